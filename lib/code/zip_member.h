#pragma once
// A saved game's member read whole into memory.
#include "zipdir.h"

#include <cstdint>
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
