#pragma once
// What the Scottish leagues share: their calendars (the Premier Division's
// of 1999 and from 2000, the First Division's, the one of the Second and
// Third Divisions), the Christmas matchday, the schedules of the split
// groups and of the 1999 play-off group, and their stage codes.
#include "league.h"

#include <cstdint>
#include <vector>

namespace scotland {

constexpr int16_t CHAMPIONSHIP_GROUP = 1099;
constexpr int16_t RELEGATION_GROUP = 1100;
constexpr int16_t PLAYOFF_GROUP = 160;
// The season of the ten-club Premier Division and its play-off group.
constexpr int16_t FIRST_SEASON = 1999;

// The matchday after the Saturday nearest 18 December, by that Saturday's
// distance d in days from 1 December: its day (no weekday move unless the
// weekday is given) and its time slot. A d outside 14-21 is reported.
struct CHRISTMAS_DAY {
    int8_t day;
    int8_t weekday;  // -1 the date stands
    uint8_t slot;
};
CHRISTMAS_DAY christmas_matchday(int32_t d, bool premier);

// The calendars of the whole league.
std::vector<LEAGUE_SCHEDULE_ENTRY> premier_calendar(int16_t season_year);  // 36 in 1999, else 38
std::vector<LEAGUE_SCHEDULE_ENTRY> first_calendar(int16_t season_year);    // 36
std::vector<LEAGUE_SCHEDULE_ENTRY> lower_calendar(int16_t season_year);    // 36, Second and Third
// The five matchdays of a split group and the three of the play-off group.
std::vector<LEAGUE_SCHEDULE_ENTRY> split_group_calendar(int16_t season_year);
std::vector<LEAGUE_SCHEDULE_ENTRY> playoff_group_calendar(int16_t season_year);

// The Premier Division meets three times and then splits (from 2000).
inline bool splits(int16_t season_year) { return season_year != FIRST_SEASON; }

}  // namespace scotland
