#pragma once
// What the French leagues share: the calendars of the First Division (also
// the CFA pool's), of the Second Division (also the lower-division pool's)
// and of the National; and what the cups share: a dormant season kept
// whole for the save.
#include "Cup.h"
#include "league.h"

#include <cstdint>
#include <vector>

namespace france {

std::vector<LEAGUE_SCHEDULE_ENTRY> first_calendar(int16_t season_year);     // 34
std::vector<LEAGUE_SCHEDULE_ENTRY> second_calendar(int16_t season_year);    // 38
std::vector<LEAGUE_SCHEDULE_ENTRY> national_calendar(int16_t season_year);  // 38

// A cup left dormant for the season for want of clubs keeps its rounds'
// (empty) tie tables, so that a save writes the sleeping season whole and a
// load brings it back.
void keep_dormant_season(CUP& cup);

}  // namespace france
