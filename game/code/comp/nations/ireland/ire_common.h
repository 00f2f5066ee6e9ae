#pragma once
// What the Irish leagues share: the calendars of the Premier and First
// Divisions and their Christmas matchday.
#include "league.h"
#include "nation_frame.h"

#include <cstdint>
#include <vector>

namespace ireland {

// The Christmas matchday of an Irish league: the Sunday nearest 26
// December, or, when that Sunday is 24 or 25 December, the Wednesday
// nearest 22 December in the evening.
nation_frame::MATCHDAY christmas_matchday(int16_t season_year);

std::vector<LEAGUE_SCHEDULE_ENTRY> premier_calendar(int16_t season_year);  // 33
std::vector<LEAGUE_SCHEDULE_ENTRY> first_calendar(int16_t season_year);    // 36

}  // namespace ireland

struct qx3_club;
#include <functional>

namespace ireland {

// A club of the pool that the test accepts, drawn by picking slots at
// random(pool size) until one holds such a club; its slot is emptied. The
// picks are bounded: past the bound the pool is walked in order. Null when
// the pool holds no such club.
qx3_club* draw_from_pool(std::vector<qx3_club*>& pool, const std::function<bool(const qx3_club*)>& wanted);

}  // namespace ireland
