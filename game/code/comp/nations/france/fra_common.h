#pragma once
// What the French leagues share: the calendars of the First Division (also
// the CFA pool's), of the Second Division (also the lower-division pool's)
// and of the National.
#include "league.h"

#include <cstdint>
#include <vector>

namespace france {

std::vector<LEAGUE_SCHEDULE_ENTRY> first_calendar(int16_t season_year);     // 34
std::vector<LEAGUE_SCHEDULE_ENTRY> second_calendar(int16_t season_year);    // 38
std::vector<LEAGUE_SCHEDULE_ENTRY> national_calendar(int16_t season_year);  // 38

}  // namespace france
