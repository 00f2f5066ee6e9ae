#pragma once
// European club seeding. Not built yet: no nation has places, so no club is
// given a European place by its league position.
#include <cstdint>

struct qx3_nation;

namespace UEFA_SEEDING {
// The nation's Champions League and UEFA Cup places.
inline void get_club_entry(const qx3_nation*, int* champions_league, int* uefa_cup) {
    *champions_league = 0;
    *uefa_cup = 0;
}
// The losing semi-finalists of a nation's main cup (-1 for a missing club).
// Not built yet: nothing is recorded.
inline void record_cup_semi_finalists(int32_t, int32_t, int32_t) {}
}
