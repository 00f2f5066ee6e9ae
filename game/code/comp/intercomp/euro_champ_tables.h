#pragma once
// The European championship finals' fixed tables: the group match days and
// their match items, the knock-out rounds and their tie items, the
// knock-out's pairing order, the seeding positions, bands, targets and
// verdicts.
#include "world_cup_tables.h"

#include <cstdint>

namespace euro_champ_tables {

using world_cup_tables::GROUP_PLACE;
using world_cup_tables::ITEM;
using world_cup_tables::MATCH_DAY;
using world_cup_tables::ROUND;

extern const MATCH_DAY kGroupDays[3];
// Groups 1-4 (rows), match days 1-3 x two matches each.
extern const ITEM kGroupItems[4][6];
// Quarter-finals, semi-finals, final.
extern const ROUND kKnockout[3];
// The quarter-finals' entrants in tie order: {group 0-3, 0 winner or 1
// runner-up}.
extern const GROUP_PLACE kQuarterFinals[8];

// Seeding positions by reputation place (1-based, 1-16).
uint8_t seeding_position(int place);
uint8_t group_band(uint8_t position);        // the standing
uint8_t group_best_band(uint8_t position);   // the best standing
uint8_t group_worst_band(uint8_t position);  // the worst standing
int16_t fa_target(uint8_t seeding_position);
int8_t fa_verdict(uint8_t seeding_position, uint8_t standing);

}  // namespace euro_champ_tables
