// The European World Cup qualifying section's fixed tables.
#include "wc_europe_tables.h"

namespace wc_europe_tables {

namespace {
enum : int8_t { WED = 2, SAT = 5 };
enum : int8_t { MAR = 2, JUN = 5, SEP = 8, OCT = 9, NOV = 10 };
constexpr uint16_t bit(int stage) { return static_cast<uint16_t>(1u << (stage + 1)); }
}  // namespace

const MODE kModes[4] = {
    {10, 8, 9, 10, 11, 50, 8, 0},
    {9, 7, 8, 9, 10, 49, 8, static_cast<uint16_t>(bit(2) | bit(4) | bit(6) | bit(7))},
    {9, 7, 8, 9, 10, 48, 6, static_cast<uint16_t>(bit(2) | bit(4) | bit(7))},
    {8, 6, 7, 8, 9, 47, 6, static_cast<uint16_t>(bit(-1) | bit(0) | bit(1) | bit(3) | bit(4) | bit(5) | bit(6))},
};

const ROUND_DATE kGroupRounds[10] = {
    {2, SEP, 0, SAT, 1}, {6, SEP, 0, WED, 2}, {7, OCT, 0, SAT, 1}, {11, OCT, 0, WED, 2}, {24, MAR, 1, SAT, 1},
    {28, MAR, 1, WED, 2}, {6, JUN, 1, WED, 2}, {2, SEP, 1, SAT, 1}, {6, SEP, 1, WED, 2}, {7, OCT, 1, SAT, 1},
};
const ROUND_DATE kPlayoffDraw = {11, OCT, 1, WED, 1};
const ROUND_DATE kPlayoffMatch = {11, NOV, 1, SAT, 1};

const BAND kBands[4][9] = {
    {{0, 1}, {10, 11}, {15, 16}, {19, 20}, {20, 21}, {30, 31}, {40, 41}, {-1, 0}},
    {{0, 1}, {9, 10}, {14, 15}, {18, 19}, {27, 28}, {36, 37}, {45, 46}, {-1, 0}},
    {{0, 1}, {9, 10}, {13, 14}, {16, 17}, {18, 19}, {27, 28}, {36, 37}, {45, 46}, {-1, 0}},
    {{0, 1}, {8, 9}, {12, 13}, {15, 16}, {16, 17}, {24, 25}, {32, 33}, {40, 41}, {-1, 0}},
};

uint8_t seeding_level(int mode, int index) {
    if (mode < 0 || mode > 3) return 0;
    uint8_t level = 0;
    for (const BAND& b : kBands[mode]) {
        if (b.from < 0 || index < b.from) break;
        level = b.level;
    }
    return level;
}

uint8_t group_code(uint8_t p) {
    static const uint8_t codes[6] = {1, 16, 19, 28, 37, 46};
    return p >= 1 && p <= 6 ? codes[p - 1] : p;
}
uint8_t group_best_code(uint8_t p) {
    static const uint8_t codes[6] = {1, 10, 19, 28, 37, 46};
    return p >= 1 && p <= 6 ? codes[p - 1] : p;
}
uint8_t playoff_code(uint8_t p) { return p == 1 ? 11 : p == 2 ? 16 : p; }

}  // namespace wc_europe_tables
