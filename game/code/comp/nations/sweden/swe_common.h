#pragma once
// What the Swedish competitions share: the records of the chain (the
// second division's six regional groups in their orders), the leagues'
// calendars and the play-offs' rounds, and the stadium position of a club.
#include "Cup.h"
#include "league.h"

#include <cstdint>
#include <vector>

struct qx3_club;
struct qx3_club_comp;
class SWE_SECOND;

namespace sweden {

constexpr int32_t GROUPS = 6;
// The groups in the second division's order: North (the league's own
// table), East Svealand, West Svealand, East Gotaland, West Gotaland, South
// Gotaland (stages 0-4).
enum GROUP : int32_t { NORTH, EAST_SVEALAND, WEST_SVEALAND, EAST_GOTALAND, WEST_GOTALAND, SOUTH_GOTALAND };
constexpr int16_t GROUP_CODES[GROUPS] = {1132, 1133, 1134, 1135, 1136, 1137};
constexpr int16_t PROMOTION_PLAYOFF_CODE = 1080;
constexpr int16_t RELEGATION_PLAYOFF_CODE = 1106;

qx3_club_comp* premier_record();
qx3_club_comp* first_record();
// "Swedish Second Division", or the North group's record standing in for
// it.
qx3_club_comp* second_record();
qx3_club_comp* lower_record();
qx3_club_comp* group_record(int32_t group);
// The group (0-5) whose record this is, or -1.
int32_t group_of_record(const qx3_club_comp* record);
LEAGUE* running_premier();
LEAGUE* running_first();
SWE_SECOND* running_second();

std::vector<LEAGUE_SCHEDULE_ENTRY> premier_calendar(int16_t season_year);  // 26
std::vector<LEAGUE_SCHEDULE_ENTRY> first_calendar(int16_t season_year);    // 30
std::vector<LEAGUE_SCHEDULE_ENTRY> group_calendar(int16_t season_year);    // 22
std::vector<CUP_ROUND> first_playoff_rounds(int16_t season_year);          // 1
// The second division's play-offs: stage 5 promotion (1 round), stage 6
// relegation (2 rounds).
std::vector<CUP_ROUND> second_playoff_rounds(int32_t stage, int16_t season_year);

// The latitude and longitude of the club's stadium city; false without one.
bool club_position(const qx3_club* club, double* latitude, double* longitude);

}  // namespace sweden
