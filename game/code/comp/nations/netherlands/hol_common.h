#pragma once
// What the Dutch leagues share: the calendar both play on (with each
// division's television picks), the play-off groups' calendar and the
// stage codes of the periods and the play-off groups.
#include "league.h"

#include <cstdint>
#include <vector>

namespace holland {

constexpr int16_t FIRST_PERIOD_CODE = 1081;
constexpr int16_t PLAYOFF_GROUP_1_CODE = 1048;
constexpr int16_t PLAYOFF_GROUP_2_CODE = 1049;

std::vector<LEAGUE_SCHEDULE_ENTRY> premier_calendar(int16_t season_year);  // 34
std::vector<LEAGUE_SCHEDULE_ENTRY> first_calendar(int16_t season_year);    // 34
std::vector<LEAGUE_SCHEDULE_ENTRY> playoff_calendar(int16_t season_year);  // 6

}  // namespace holland
