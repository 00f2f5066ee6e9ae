#pragma once
// What the German leagues share: the calendars of the First and Second
// Division and of the two regional divisions, the regional stage codes and
// the season of the regional pooling.
#include "league.h"

#include <cstdint>
#include <vector>

namespace germany {

// The season of the one-time regional pooling, whose North has 19 clubs.
constexpr int16_t POOLING_SEASON = 2000;
constexpr int16_t NORTH_CODE = 1107;
constexpr int16_t SOUTH_CODE = 1110;

std::vector<LEAGUE_SCHEDULE_ENTRY> first_calendar(int16_t season_year);   // 34
std::vector<LEAGUE_SCHEDULE_ENTRY> second_calendar(int16_t season_year);  // 34
// The North's: 38 matchdays in the pooling season, else 34.
std::vector<LEAGUE_SCHEDULE_ENTRY> north_calendar(int16_t season_year);
std::vector<LEAGUE_SCHEDULE_ENTRY> south_calendar(int16_t season_year);  // 34

// Whether the nation of the competition plays its lower divisions (the
// selection's extra-division bit).
bool plays_lower_divisions(const qx3_club_comp* record);

}  // namespace germany
