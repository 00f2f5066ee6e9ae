#pragma once
// What the Finnish competitions share: the calendars of the Premier
// Division and of the First Division's sections, groups and play-offs, the
// cup's rounds, the stage codes, and the latitude rules of the First
// Division's sections.
#include "Cup.h"
#include "league.h"

#include <cstdint>
#include <vector>

struct qx3_club;

namespace finland {

// The First Division's stages and their codes.
enum STAGE : int8_t { NORTH = -1, SOUTH = 0, CHAMPIONSHIP = 1, NORTH_RELEGATION = 2, SOUTH_RELEGATION = 3,
                      PROMOTION_PLAYOFF = 4, RELEGATION_PLAYOFF = 5 };
constexpr int32_t STAGES = 6;
int16_t stage_code(int32_t stage);  // 1053, 1054, 1099, 1148, 1149, 1112, 1106

// A club lies north when its stadium city is above this latitude.
constexpr double NORTH_LATITUDE = 61.08;
// 1 north, -1 south, 0 without a stadium city.
int32_t club_side(const qx3_club* club);

std::vector<LEAGUE_SCHEDULE_ENTRY> premier_calendar(int16_t season_year);       // 33
std::vector<LEAGUE_SCHEDULE_ENTRY> section_calendar(int16_t season_year);       // 18
std::vector<LEAGUE_SCHEDULE_ENTRY> championship_calendar(int16_t season_year);  // 9
std::vector<LEAGUE_SCHEDULE_ENTRY> relegation_calendar(int16_t season_year);    // 10
// The one round of the promotion (stage 4) or relegation play-off (stage 5).
std::vector<CUP_ROUND> playoff_round(int16_t season_year, int32_t stage);
std::vector<CUP_ROUND> cup_rounds(int16_t season_year);  // 7

}  // namespace finland
