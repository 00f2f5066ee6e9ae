#pragma once
// The play-off state that the Italian top divisions and the Russian
// Premier Division keep in their working files: one byte, the number of
// ties of the season's play-off stage (0 when there is none). The stage's
// round table is built from it, so a loaded game can date the stage.
#include <cstdint>
#include <cstdio>

namespace italy {

// Writes the byte; the items written (1, or 0 on a write error).
int32_t save_play_off_ties(std::FILE* file, uint8_t ties);
// Reads the byte: 1, or 0 on a short read (reported; ties then 0, and the
// rest of the file fails to read as well).
int32_t load_play_off_ties(std::FILE* file, uint8_t& ties);
// A count read back that a table of `teams` clubs cannot hold (more than
// teams / 2 ties) is reported and taken as none; false then.
bool check_play_off_ties(uint8_t& ties, int16_t teams);

}  // namespace italy
