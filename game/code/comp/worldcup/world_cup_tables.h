#pragma once
// The World Cup finals' fixed tables: the group match days and their match
// items, the knock-out rounds and their tie items, the default field, the
// knock-out's pairing order, the standing bands, targets and verdicts.
#include <cstdint>

namespace world_cup_tables {

// A match or tie item: weekday (0 Monday), time slot, venue value.
struct ITEM {
    int8_t weekday;
    int8_t slot;
    int32_t venue;
};

// The three group match days: day and month (0 January) moved to the
// nearest weekday.
struct MATCH_DAY {
    int8_t day;
    int8_t month;
    int8_t weekday;
};
extern const MATCH_DAY kGroupDays[3];
// Groups A-H (rows), match days 1-3 x two matches each.
extern const ITEM kGroupItems[8][6];

// The knock-out rounds in their order (second round, quarter-finals,
// semi-finals, final, third-place play-off).
struct ROUND {
    int16_t code;
    int8_t draw_day, draw_month, draw_weekday;
    int8_t match_day, match_month, match_weekday;
    uint8_t slot;
    int32_t venue;
    int16_t teams, ties;
    uint16_t flags;
    int8_t item_count;
    ITEM items[8];
};
extern const ROUND kKnockout[5];

// The fixed part of the default field (places 3-31), as well-known nation
// indexes; and the stand-ins for missing hosts.
extern int32_t* const kDefaultField[29];
extern int32_t* const kNoHostFirst;    // with no host
extern int32_t* const kNoHostSecond;   // with no host
extern int32_t* const kOneHostSecond;  // with one host

// The second round's entrants in tie order: {group 0-7, place 0 winner or
// 1 runner-up}.
struct GROUP_PLACE {
    int8_t group;
    int8_t place;
};
extern const GROUP_PLACE kSecondRound[16];

// Seeding positions by reputation place (1-based places 1-32).
uint8_t seeding_position(int place);
// Group position (1-4) to the finishing band: the standing and the worst
// standing, and the best standing.
uint8_t group_band(uint8_t position);
uint8_t group_best_band(uint8_t position);
// The association's target from the seeding position.
int16_t fa_target(uint8_t seeding_position);
// The verdict from the seeding position and the first standing byte.
int8_t fa_verdict(uint8_t seeding_position, uint8_t standing);

}  // namespace world_cup_tables
