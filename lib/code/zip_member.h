#pragma once
// A saved game's member read whole into memory, or written from it.
#include "zipdir.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// 1 with the member's bytes in out; 0 when the archive has no such member;
// -1 when it has one that cannot be opened.
inline int read_member_bytes(const char* archive, const char* member, std::vector<uint8_t>* out) {
    out->clear();
    ZFILE* z = zopen(archive, member, 0, ZIP_KIND_SAVED_GAME, ZIP_FORMAT_RLE);
    if (!z) return zget_size(archive, member) == 0 ? 0 : -1;
    uint8_t chunk[65536];
    for (int guard = 0; guard < 100000; ++guard) {
        const size_t got = zread(chunk, 1, sizeof chunk, z);
        out->insert(out->end(), chunk, chunk + got);
        if (got < sizeof chunk) break;
    }
    zclose(&z);
    return 1;
}

// Writes the bytes as the member: 0 done; 1 the member could not be opened;
// 2 a write or the close failed.
inline int write_member_bytes(const char* archive, const char* member, const std::vector<uint8_t>& bytes) {
    ZFILE* z = zopen(archive, member, 1, ZIP_KIND_SAVED_GAME, ZIP_FORMAT_RLE);
    if (!z) return 1;
    const bool written = zwrite(bytes.data(), 1, bytes.size(), z) == bytes.size();
    const bool closed = zclose(&z) != 0;
    return written && closed ? 0 : 2;
}

// A manager's member read for its load: 1 with the bytes in out; 0 when the
// member is absent or is the four zero bytes that older saves kept in its
// place (a fresh start); -1 when it cannot be opened, with the error set as
// "<owner>::load_from_disk() - unable to open "<member>"".
inline int read_saved_member(const char* archive, const char* member, const char* owner, std::vector<uint8_t>* out,
                             std::string* error) {
    const int read = read_member_bytes(archive, member, out);
    if (read < 0) {
        *error = std::string(owner) + "::load_from_disk() - unable to open \"" + member + "\"";
        return -1;
    }
    if (read == 0) return 0;
    static const uint8_t stub[4] = {0, 0, 0, 0};
    if (out->size() == 4 && std::memcmp(out->data(), stub, 4) == 0) return 0;
    return 1;
}

// The load error of a damaged member: "<owner>::load_from_disk() - "<member>"
// is damaged: <why>".
inline std::string damaged_member_error(const char* owner, const char* member, const std::string& why) {
    return std::string(owner) + "::load_from_disk() - \"" + member + "\" is damaged: " + why;
}
