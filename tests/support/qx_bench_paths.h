// The build folder's files that the benchmarks read, found from the program's
// own place (build/tests/bench/NAME), so that no object file holds a clone's
// own path and a clone in another folder shares the compiler cache.
#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <system_error>

// The build folder followed by the suffix; the text lives for the whole run.
inline const char* qx_bench_build_folder(const char* suffix) {
    static std::map<std::string, std::string> known;
    auto found = known.find(suffix);
    if (found != known.end()) return found->second.c_str();
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::string build = error ? std::string(".") : program.parent_path().parent_path().parent_path().string();
    return known.emplace(suffix, build + suffix).first->second.c_str();
}
