// The source and build folders of the tests, read from the environment that
// CTest gives every test (cmake/qx.cmake), so that no object file holds a
// clone's own path and a clone in another folder shares the compiler cache.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

// The folder named by the variable, followed by the suffix; the text lives
// for the whole run. Without the variable the test cannot find its files, so
// the run stops with a message (the listing of the tests does not read it).
inline const char* qx_test_folder(const char* name, const char* suffix = "") {
    static std::map<std::string, std::string> known;
    const std::string key = std::string(name) + '\n' + suffix;
    auto found = known.find(key);
    if (found != known.end()) return found->second.c_str();
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        std::fprintf(stderr, "%s is not set: run the tests through ctest\n", name);
        std::exit(2);
    }
    return known.emplace(key, std::string(value) + suffix).first->second.c_str();
}
