#pragma once
// Filling a list of positions from a list of candidate players so that the
// sum of their position ratings is high, each player used once.
#include "player_ratings.h"

#include <cstdint>

struct qx3_club;
struct qx3_staff;
struct MATCH_MAN;

// Fills out[0 .. position_count + extra_count - 1] (cleared first) with the
// players for the main places and then the extra places; 1 when it ran, 0
// when it had nothing to do. instructions (two words per place),
// marking_types and alt_positions may be null. With free_extra every main
// place that the goalkeeper rule empties adds one extra place, so the arrays
// (positions, out and the given per-place arrays) must then have room for
// position_count more entries.
int assign_best_players_to_positions(qx3_staff* const* candidates, int candidate_count, const int16_t* positions,
                                     int position_count, int extra_count, qx3_staff** out, int32_t options,
                                     qx3_club* club, MATCH_MAN* match_man, qx3_staff* judge, int free_extra,
                                     const int32_t* instructions, const uint8_t* marking_types,
                                     int32_t team_instructions, const int16_t* alt_positions);
