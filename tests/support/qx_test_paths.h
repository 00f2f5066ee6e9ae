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
// it is told so.
inline const char* qx_test_folder(const char* name, const char* suffix = "") {
    static std::map<std::string, std::string> known;
    const std::string key = std::string(name) + '\n' + suffix;
    auto found = known.find(key);
    if (found != known.end()) return found->second.c_str();
    const char* value = std::getenv(name);
    std::string folder;
    if (value == nullptr || *value == '\0') {
        // Listing the tests reads no folder; a test run outside CTest finds
        // no file and names the variable in its failure.
        std::fprintf(stderr, "%s is not set: run the tests through ctest\n", name);
        folder = std::string("<") + name + " not set>";
    } else {
        folder = value;
    }
    return known.emplace(key, folder + suffix).first->second.c_str();
}
