#pragma once
// What the Norwegian competitions share: the calendars of the Premier and
// First Division (calendar-year seasons, even and odd years), the two May
// pairs of matchdays, the promotion play-off round, and the latitude order
// of the second-division groups.
#include "Cup.h"
#include "league.h"

#include <cstdint>
#include <vector>

struct qx3_club;

namespace norway {

constexpr int16_t PLAYOFF_ROUND_CODE = 160;
constexpr int32_t GROUPS = 8;
constexpr int32_t GROUP_SIZE = 12;

// A matchday fixed by the two May rules: day, month, weekday (-1 not
// moved) and time slot.
struct PAIR_DAY {
    int8_t day;
    int8_t month;
    int8_t weekday;
    uint8_t slot;
};
// The 1 May pair: 30 April in the evening and the Sunday nearest 3 May
// when that Sunday falls on 2 May or later; else the Sunday nearest 26
// April and 30 April in the evening.
void may_first_pair(int16_t year, PAIR_DAY out[2]);
// The 17 May pair: the Wednesday nearest 13 May in the evening and 16 May
// when that Wednesday falls on 14 May or earlier; else 16 May and the
// Wednesday nearest 20 May in the evening.
void may_seventeenth_pair(int16_t year, PAIR_DAY out[2]);

// The Premier Division's 26 matchdays.
std::vector<LEAGUE_SCHEDULE_ENTRY> premier_calendar(int16_t season_year);
// The First Division's: 30 matchdays for 16 clubs, 26 for 14.
std::vector<LEAGUE_SCHEDULE_ENTRY> first_calendar(int16_t season_year, bool sixteen_clubs);
// The two-legged play-off of the First Division's third and the Premier
// Division's twelfth.
std::vector<CUP_ROUND> playoff_round(int16_t season_year);
// The cup's seven rounds, the final on its Sunday.
std::vector<CUP_ROUND> cup_rounds(int16_t season_year);
// The Sunday of the cup final: the Sunday nearest 31 October, or the
// Sunday nearest 24 October when that one falls on 2 or 3 November.
DATE cup_final_day(int16_t season_year);

// The record index of second-division group k (0-7).
int32_t group_index(int32_t k);
// Whether the club's division is one of the eight groups.
bool in_a_group(const qx3_club* club);

}  // namespace norway
