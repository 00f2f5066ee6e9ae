#pragma once
// What the English leagues share: the calendars of the Premier Division, of
// the three Football League divisions and of the Conference, the play-off
// rounds, and the play-off, fate and table-zone work the three lower
// divisions have in common.
#include "Cup.h"
#include "league.h"

#include <cstdint>
#include <functional>
#include <vector>

struct qx3_club;
class COMP_TEXT;
struct TEAM_STATS_ROW;

namespace england {

// The English lower division a shared routine works for.
enum LOWER : uint8_t { FIRST = 1, SECOND = 2, THIRD = 3 };

constexpr int16_t PLAYOFF_STAGE_CODE = 160;
constexpr int16_t PLAYOFF_SEMI_FINAL = 130;
constexpr int16_t PLAYOFF_FINAL = 150;

// England is played with its lower levels (selection bit 2).
bool conference_played();

// The four matchdays of the Christmas programme after the Saturday nearest
// 16 December, chosen by that Saturday's distance from 1 December (12 to
// 18); false (reported) for another distance.
struct FIXED_DAY {
    int8_t day;
    int8_t month;
    int8_t year_offset;
    uint8_t slot;
};
bool christmas_programme(int32_t difference, FIXED_DAY out[4]);
// The Conference's two Christmas matchdays after the Saturday nearest 19
// December, by that Saturday's distance from 1 December (15 to 21).
bool conference_christmas_pair(int32_t difference, FIXED_DAY out[2]);

// The calendars of the whole league (38, 46 with or without the First
// Division's picks, 42 matchdays).
std::vector<LEAGUE_SCHEDULE_ENTRY> premier_calendar(int16_t season_year);
std::vector<LEAGUE_SCHEDULE_ENTRY> football_league_calendar(int16_t season_year, bool with_picks);
std::vector<LEAGUE_SCHEDULE_ENTRY> conference_calendar(int16_t season_year);

// The two play-off rounds of a lower division.
std::vector<CUP_ROUND> playoff_rounds(int16_t season_year, LOWER division);

// The play-off of a lower division once its league is played: the stage is
// made when none is yet (else reported), from the final places the division
// sends (6th, 3rd, 5th, 4th; the Third Division 7th, 4th, 6th, 5th).
void advance_to_playoff(LEAGUE& league, LOWER division, const char* source);

// The shared fate records of the three lower divisions (always 0).
int32_t record_lower_fate(LEAGUE& league, qx3_club* club, int32_t fate, int32_t stage_index, uint8_t* delivery);
// The headline of the play-off final's winner; false when the base text
// serves.
bool build_lower_fate_text(const LEAGUE& league, int32_t club_index, int32_t fate, const FIXTURE* fixture,
                           int32_t full, COMP_TEXT* text);
// The table zone codes of a lower division after its play-off band merge.
void lower_table_zones(LOWER division, int32_t stage_index, uint8_t& expected, uint8_t& best, uint8_t& worst);

// The season set-up the shield and the non-league cups share: the prize
// fund and the calendar of the whole competition; 1.
int32_t set_up_small_cup_season(CUP& cup, int32_t prize, const char* source);

}  // namespace england
