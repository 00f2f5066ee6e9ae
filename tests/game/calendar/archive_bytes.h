// Reading a file's bytes and a saved-game archive's members in tests.
#pragma once

#include "byte_codec.h"
#include "zipdir.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace archive_bytes {

inline std::vector<uint8_t> file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The names of an archive's members, in their order.
inline std::vector<std::string> member_names(const std::string& path) {
    std::vector<uint8_t> b = file_bytes(path);
    std::vector<std::string> out;
    if (b.size() < static_cast<size_t>(ZIP_DIRECTORY_SIZE)) return out;
    int32_t count = le::get_i32(b.data() + 8);
    for (int32_t i = 0; i < count && i < ZIP_DIRECTORY_ENTRIES; ++i)
        out.emplace_back(reinterpret_cast<const char*>(b.data() + ZIP_HEADER_SIZE + ZIP_ENTRY_SIZE * i + 8));
    return out;
}

// The unpacked bytes of one member of an archive (empty when it has none).
inline std::vector<uint8_t> member_bytes(const std::string& archive, const std::string& member) {
    std::vector<uint8_t> out;
    ZFILE* z = zopen(archive.c_str(), member.c_str(), 0, 0, 0);
    if (!z) return out;
    uint8_t chunk[65536];
    for (int guard = 0; guard < 100000; ++guard) {
        size_t got = zread(chunk, 1, sizeof chunk, z);
        out.insert(out.end(), chunk, chunk + got);
        if (got < sizeof chunk) break;
    }
    zclose(&z);
    return out;
}

// Copies an archive member by member into a new one, with the bytes of one
// member replaced; false when a member cannot be written.
inline bool copy_archive(const std::string& from, const std::string& to, const std::string& member,
                         const std::vector<uint8_t>& bytes) {
    std::remove(to.c_str());
    for (const std::string& name : member_names(from)) {
        const std::vector<uint8_t> b = name == member ? bytes : member_bytes(from, name);
        ZFILE* z = zopen(to.c_str(), name.c_str(), 1, ZIP_KIND_SAVED_GAME, ZIP_FORMAT_RLE);
        if (!z) return false;
        const bool written = b.empty() || zwrite(b.data(), 1, b.size(), z) == b.size();
        if (zclose(&z) != 1 || !written) return false;
    }
    return true;
}

// The members of two saves whose bytes differ, each in quotes.
inline std::string differing_members(const std::string& a, const std::string& b) {
    std::string out;
    for (const std::string& m : member_names(a))
        if (member_bytes(a, m) != member_bytes(b, m)) out += " \"" + m + "\"";
    return out;
}

}  // namespace archive_bytes
