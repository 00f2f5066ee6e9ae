#pragma once
#include "../lib/TempFolder.h"
#include "update_archive.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

inline std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline bool file_exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// The distinct contents of listed file i (i + 1 lines, so sizes differ).
inline std::string member_bytes(int i, const char* version = "new") {
    std::string s;
    for (int k = 0; k <= i; ++k) s += std::string(version) + " " + update_file_table[i].name + "\n";
    return s;
}

// Writes the 53 listed files (all but the read-me entry) into a folder under
// their names on disk.
inline void write_listed_files(const TempFolder& folder, const char* version = "new") {
    for (int i = 0; i < UPDATE_FILE_COUNT; ++i)
        if (!is_readme_entry(i)) folder.write(disk_file_name(i), member_bytes(i, version));
}

inline std::string build_path(const std::string& relative) { return std::string(QX_BUILD_DIR) + "/" + relative; }

// Packs a folder with the data maker of tools/.
inline bool pack_with_tool(const std::string& folder, const std::string& archive) {
    const std::string command =
        build_path("tools/make_update/make_update") + " archive '" + folder + "' '" + archive + "' 2>/dev/null";
    return std::system(command.c_str()) == 0;
}

inline void put_int32(std::string& bytes, size_t at, int32_t value) {
    const uint32_t u = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(u >> (8 * i));
}

inline int32_t get_int32(const std::string& bytes, size_t at) {
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
    return static_cast<int32_t>(u);
}
