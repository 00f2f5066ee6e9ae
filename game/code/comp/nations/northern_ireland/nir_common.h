#pragma once
// What the Northern Irish leagues share: the calendars of the premier and
// first divisions and their Christmas pair of matchdays.
#include "league.h"
#include "nation_frame.h"

#include <cstdint>
#include <vector>

namespace northern_ireland {

// The two Christmas matchdays after the Saturday nearest 16 December, by
// the day of December it fell on (13 to 19).
void christmas_pair(int32_t day_of_december, nation_frame::MATCHDAY out[2]);

// The calendars (36 matchdays each). The matchdays nearest 13 and 17
// January fall on one date in some years: the later is then played in the
// evening of the fourth day after it.
std::vector<LEAGUE_SCHEDULE_ENTRY> premier_calendar(int16_t season_year);
std::vector<LEAGUE_SCHEDULE_ENTRY> first_calendar(int16_t season_year);

}  // namespace northern_ireland
