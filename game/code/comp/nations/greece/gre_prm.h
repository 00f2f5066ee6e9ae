#pragma once
// The Greek Premier Division (GRE_PRM): sixteen clubs in the first season
// of a game, fourteen afterwards, in a double round robin from August to
// May. In the first season it shrinks: the last two go down and, unless
// the twelfth is clear of the thirteenth, a relegation play-off group of
// three or four clubs sends two more. The head of the Greek chain: its
// change-over exchanges clubs with the Second Division and the lower
// division below it.
#include "league.h"

#include <vector>

namespace greece {
constexpr int16_t FIRST_SEASON = 2000;
constexpr int16_t PLAY_OFF_GROUP = 1100;
// The clubs of a division in the season of the year.
inline int16_t division_clubs(int16_t season_year) { return season_year == FIRST_SEASON ? 16 : 14; }
// The relegation play-off group of a division (its stage 0): the clubs
// given, in order, each starting from its regular-season record with no
// match played; their division rows get fate 2. False when it cannot be
// made (reported).
bool make_play_off_group(LEAGUE& division, const std::vector<int32_t>& places, uint8_t relegated,
                         const char* source);
// The fates of the play-off group written back to the division's rows:
// relegated or safe.
int32_t record_division_fate(LEAGUE& division, qx3_club* club, int32_t fate, int32_t stage_index,
                             const FIXTURE* fixture);
// No play-off: the relegation places become `places` and the table's
// fates are given again.
void relegate_without_play_off(LEAGUE& division, uint8_t places);
// The division's calendar: 30 dates in the first season, else 26.
std::vector<LEAGUE_SCHEDULE_ENTRY> division_calendar(bool premier, int16_t season_year);
std::vector<LEAGUE_SCHEDULE_ENTRY> play_off_calendar(int16_t season_year);
}  // namespace greece

class GRE_PRM : public LEAGUE {
public:
    GRE_PRM(int16_t season_year, qx3_club_comp* record);
    ~GRE_PRM() override;

    void start_new_season() override;
    bool process_day(const DATE* today, int8_t end_of_day) override;
    void advance_stage() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t* delivery,
                             const FIXTURE* fixture, int32_t value) override;
    int32_t setup_season() override;

    int32_t select_clubs();
    void create_playoff_stage();
    // Two lower-division clubs up to the Second Division, its relegated
    // clubs down to the lower division.
    void exchange_lower_division();
};
