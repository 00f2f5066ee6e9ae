#pragma once
// What the Belgian leagues share: their calendars, the stage codes of the
// groups, periods and play-offs, and the records of the third division's
// groups and of the fourth divisions.
#include "Cup.h"
#include "league.h"

#include <cstdint>
#include <vector>

struct qx3_club;
struct qx3_club_comp;
class BEL_THIRD;

namespace belgium {

constexpr int16_t SECOND_PERIOD_CODE = 1081;  // first, second, third period: 1081-1083
constexpr int16_t SECOND_PLAYOFF_CODE = 160;
constexpr int16_t GROUP_A_CODE = 1055;
constexpr int16_t GROUP_B_CODE = 1056;
constexpr int16_t GROUP_A_PERIOD_CODE = 1117;  // A1-A3 1117-1119, B1-B3 1120-1122
constexpr int16_t GROUP_B_PERIOD_CODE = 1120;
constexpr int16_t PROMOTION_PLAYOFF_CODE = 1112;
constexpr int16_t FOURTH_PLAYOFF_CODE = 1106;

std::vector<LEAGUE_SCHEDULE_ENTRY> first_calendar(int16_t season_year);           // 34
std::vector<LEAGUE_SCHEDULE_ENTRY> second_calendar(int16_t season_year);          // 34
std::vector<LEAGUE_SCHEDULE_ENTRY> second_playoff_calendar(int16_t season_year);  // 6
std::vector<LEAGUE_SCHEDULE_ENTRY> third_calendar(int16_t season_year);           // 30
// The third division's cup stages: 7 the title play-off, 8 the promotion
// play-off, 9 the fourth-division play-off; empty for any other.
std::vector<CUP_ROUND> third_playoff_rounds(int32_t stage, int16_t season_year);

// The third division's record and its groups' records (null when missing).
qx3_club_comp* third_record();
qx3_club_comp* group_a_record();
qx3_club_comp* group_b_record();
// The fourth divisions A-D (k 0-3).
qx3_club_comp* fourth_record(int32_t k);
bool in_fourth_division(const qx3_club* club);

// The running third division, its group B (stage 0) and the second
// division (null when not running).
BEL_THIRD* running_third();
LEAGUE* group_b_of(LEAGUE* third);
LEAGUE* running_second();

}  // namespace belgium
