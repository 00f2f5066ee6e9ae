// The European championship finals' fixed tables.
#include "euro_champ_tables.h"

namespace euro_champ_tables {

namespace {
enum : int8_t { MON, TUE, WED, THU, FRI, SAT, SUN };
enum : int8_t { JUN = 5 };
}  // namespace

const MATCH_DAY kGroupDays[3] = {{9, JUN, SUN}, {15, JUN, SAT}, {19, JUN, WED}};

const ITEM kGroupItems[4][6] = {
    {{SAT, 2, 4}, {MON, 2, 128}, {THU, 2, 4}, {SAT, 1, 128}, {TUE, 1, 4}, {TUE, 1, 128}},
    {{SUN, 1, 64}, {MON, 1, 4096}, {THU, 1, 64}, {SAT, 2, 4096}, {TUE, 2, 4096}, {TUE, 2, 64}},
    {{SUN, 2, 256}, {TUE, 1, 1024}, {FRI, 1, 256}, {SUN, 1, 1024}, {WED, 2, 1024}, {WED, 2, 256}},
    {{SUN, 1, 512}, {TUE, 2, 2048}, {FRI, 2, 512}, {SUN, 2, 2048}, {WED, 1, 512}, {WED, 1, 2048}},
};

const ROUND kKnockout[3] = {
    {120, 20, JUN, THU, 22, JUN, SAT, 1, 1, 8, 4, 0x383, 4, {{SAT, 1, 64}, {SAT, 2, 4}, {SUN, 2, 128}, {SUN, 1, 256}}},
    {130, 24, JUN, MON, 26, JUN, WED, 1, 1, 4, 2, 0x383, 2, {{WED, 2, 64}, {WED, 1, 128}}},
    {150, 27, JUN, THU, 30, JUN, SUN, 1, 4, 2, 1, 0x283, 0, {}},
};

// Group 2 winner v group 1 runner-up, 3 v 4, 1 v 2, 4 v 3.
const GROUP_PLACE kQuarterFinals[8] = {{1, 0}, {0, 1}, {2, 0}, {3, 1}, {0, 0}, {1, 1}, {3, 0}, {2, 1}};

uint8_t seeding_position(int place) {
    static const uint8_t first[4] = {1, 2, 3, 3};
    if (place >= 1 && place <= 4) return first[place - 1];
    if (place <= 8) return 5;
    if (place <= 12) return 9;
    return 13;
}

uint8_t group_band(uint8_t p) { return p == 1 ? 5 : p == 2 || p == 3 ? 9 : p == 4 ? 13 : p; }
uint8_t group_best_band(uint8_t p) { return p == 1 || p == 2 ? 1 : p == 3 ? 9 : p == 4 ? 13 : p; }
uint8_t group_worst_band(uint8_t p) { return group_band(p); }

int16_t fa_target(uint8_t p) {
    if (p == 1) return -1;
    if (p == 2) return 150;
    if (p < 5) return 130;
    if (p <= 8) return 120;
    return -4;
}

int8_t fa_verdict(uint8_t p, uint8_t s) {
    static const int8_t table[3][3] = {{0, -1, -2}, {2, 0, -1}, {3, 2, 0}};
    const int row = p <= 2 ? 0 : p <= 8 ? 1 : 2;
    const int col = s <= 4 ? 0 : s <= 8 ? 1 : 2;
    return table[row][col];
}

}  // namespace euro_champ_tables
