// The World Cup finals' fixed tables.
#include "world_cup_tables.h"

#include "well_known.h"

namespace world_cup_tables {

namespace {
enum : int8_t { MON, TUE, WED, THU, FRI, SAT, SUN };
enum : int8_t { JUN = 5, JUL = 6 };
}  // namespace

const MATCH_DAY kGroupDays[3] = {{12, JUN, FRI}, {19, JUN, FRI}, {24, JUN, WED}};

const ITEM kGroupItems[8][6] = {
    {{WED, 1, 4}, {WED, 2, 16384}, {TUE, 1, 4096}, {TUE, 2, 1024}, {TUE, 2, 64}, {TUE, 2, 8192}},       // A
    {{THU, 1, 4096}, {THU, 2, 2048}, {WED, 1, 8192}, {WED, 2, 16384}, {TUE, 1, 4}, {TUE, 1, 1024}},     // B
    {{FRI, 1, 512}, {FRI, 2, 64}, {THU, 2, 2048}, {THU, 1, 4}, {WED, 1, 256}, {WED, 1, 4096}},          // C
    {{FRI, 1, 16384}, {SAT, 1, 1024}, {SAT, 1, 8192}, {SAT, 2, 128}, {WED, 2, 512}, {WED, 2, 2048}},    // D
    {{SAT, 1, 256}, {SAT, 2, 4}, {SAT, 1, 4096}, {SAT, 2, 64}, {THU, 1, 8192}, {THU, 1, 128}},          // E
    {{SUN, 1, 8192}, {MON, 2, 128}, {SUN, 1, 512}, {SUN, 2, 256}, {THU, 2, 16384}, {THU, 2, 1024}},     // F
    {{MON, 1, 64}, {MON, 2, 256}, {MON, 1, 16384}, {MON, 2, 2048}, {FRI, 2, 4}, {FRI, 2, 512}},         // G
    {{SUN, 1, 2048}, {SUN, 2, 512}, {SAT, 1, 1024}, {SUN, 1, 128}, {FRI, 1, 4096}, {FRI, 1, 256}},      // H
};

const ROUND kKnockout[5] = {
    {20, 26, JUN, FRI, 30, JUN, TUE, 1, 1, 16, 8, 0x383, 8,
     {{SAT, 1, 64}, {SAT, 2, 128}, {SUN, 2, 512}, {SUN, 1, 4}, {MON, 2, 16384}, {MON, 1, 2048}, {TUE, 2, 4096},
      {TUE, 1, 8192}}},
    {120, 1, JUL, WED, 4, JUL, SAT, 1, 1, 8, 4, 0x383, 4, {{FRI, 2, 4}, {FRI, 1, 1024}, {SAT, 2, 64}, {SAT, 1, 256}}},
    {130, 5, JUL, SUN, 8, JUL, WED, 2, 1, 4, 2, 0x383, 2, {{TUE, 2, 64}, {WED, 2, 4}}},
    {150, 9, JUL, THU, 12, JUL, SUN, 1, 4, 2, 1, 0x83, 0, {}},
    {140, 9, JUL, THU, 11, JUL, SAT, 1, 128, 2, 1, 0x03, 0, {}},
};

using namespace well_known;
int32_t* const kDefaultField[29] = {
    &ITALY,   &SPAIN,    &ARGENTINA, &ROMANIA,       &HOLLAND,  &NIGERIA,  &SOUTH_AFRICA, &CAMEROON,
    &TUNISIA, &MOROCCO,  &MEXICO,    &JAMAICA,       &UNITED_STATES, &ENGLAND, &SCOTLAND, &DENMARK,
    &BULGARIA, &YUGOSLAVIA, &NORWAY, &BELGIUM,      &CROATIA,  &AUSTRIA,  &COLOMBIA,     &PARAGUAY,
    &CHILE,   &SOUTH_KOREA, &JAPAN,  &SAUDI_ARABIA, &IRAN,
};
int32_t* const kNoHostFirst = &ICELAND;
int32_t* const kNoHostSecond = &HUNGARY;
int32_t* const kOneHostSecond = &CHINA;

// A1-B2, D1-C2, E1-F2, H1-G2, B1-A2, C1-D2, F1-E2, G1-H2.
const GROUP_PLACE kSecondRound[16] = {{0, 0}, {1, 1}, {3, 0}, {2, 1}, {4, 0}, {5, 1}, {7, 0}, {6, 1},
                                      {1, 0}, {0, 1}, {2, 0}, {3, 1}, {5, 0}, {4, 1}, {6, 0}, {7, 1}};

uint8_t seeding_position(int place) {
    if (place >= 1 && place <= 4) return static_cast<uint8_t>(place);
    if (place <= 8) return 5;
    if (place <= 16) return 9;
    if (place <= 24) return 17;
    return 25;
}

uint8_t group_band(uint8_t position) {
    switch (position) {
    case 1:
    case 2: return 9;
    case 3: return 17;
    case 4: return 25;
    default: return position;
    }
}

uint8_t group_best_band(uint8_t position) {
    switch (position) {
    case 1:
    case 2: return 1;
    case 3: return 17;
    case 4: return 25;
    default: return position;
    }
}

int16_t fa_target(uint8_t p) {
    if (p == 1) return -1;
    if (p == 2) return 150;
    if (p == 3 || p == 4) return 130;
    if (p >= 5 && p <= 8) return 120;
    if (p >= 9 && p <= 16) return 20;
    if (p >= 17) return -4;
    return 130;
}

int8_t fa_verdict(uint8_t p, uint8_t s) {
    static const int8_t table[4][4] = {{0, -1, -2, -3}, {2, 0, -1, -2}, {3, 2, 0, -1}, {3, 3, 2, 0}};
    auto band = [](uint8_t v) { return v <= 4 ? 0 : v <= 8 ? 1 : v <= 16 ? 2 : 3; };
    const int row = p <= 2 ? 0 : p <= 8 ? 1 : p <= 16 ? 2 : 3;
    return table[row][band(s)];
}

}  // namespace world_cup_tables
