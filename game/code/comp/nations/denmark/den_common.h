#pragma once
// What the Danish competitions share: the calendars of the three leagues
// (even and odd season years) and the cup's rounds.
#include "Cup.h"
#include "league.h"

#include <cstdint>
#include <vector>

namespace denmark {

std::vector<LEAGUE_SCHEDULE_ENTRY> premier_calendar(int16_t season_year);  // 33
std::vector<LEAGUE_SCHEDULE_ENTRY> first_calendar(int16_t season_year);    // 30
std::vector<LEAGUE_SCHEDULE_ENTRY> second_calendar(int16_t season_year);   // 30
std::vector<CUP_ROUND> cup_rounds(int16_t season_year);                    // 8

}  // namespace denmark
