#pragma once
// The European World Cup qualifying section's fixed tables: the stages and
// group sizes of each mode, the group calendar, the play-off's round, the
// seeding bands and the standing codes.
#include <cstdint>

namespace wc_europe_tables {

struct MODE {
    int8_t groups, last_group_stage, runners_up_stage, playoff_stage;
    int8_t planned_stages;
    int8_t entrants;
    int8_t playoff_teams;  // the runners-up who play the European play-off
    uint16_t six_team_stages;  // bit s + 1: stage index s (-1 the competition) has six teams
};
extern const MODE kModes[4];

// The group calendar: day, month (0 January), year offset, weekday, slot.
struct ROUND_DATE {
    int8_t day, month, year_offset, weekday;
    uint8_t slot;
};
extern const ROUND_DATE kGroupRounds[10];
// The play-off: draw and first-leg dates (year offset 1).
extern const ROUND_DATE kPlayoffDraw;
extern const ROUND_DATE kPlayoffMatch;

// Seeding bands: for each mode the first entrant index of each band and its
// level, eight at most ({-1, 0} ends).
struct BAND {
    int8_t from;
    uint8_t level;
};
extern const BAND kBands[4][9];
uint8_t seeding_level(int mode, int index);

// Group position (1-6) to the standing codes.
uint8_t group_code(uint8_t position);       // the current and the worst
uint8_t group_best_code(uint8_t position);  // the best possible
uint8_t playoff_code(uint8_t position);

}  // namespace wc_europe_tables
