#pragma once
// The Norwegian Premier Division (NOR_PRM): fourteen clubs meeting twice
// in a calendar-year season, the twelfth to the play-off against the First
// Division's third, two down; the top of the Norwegian chain, so it carries
// out the change of season: promotion and relegation, four risers out of
// the eight second-division groups, the groups redrawn from south to north
// and the First Division's new season.
#include "league.h"

#include <vector>

class NOR_PRM : public LEAGUE {
public:
    NOR_PRM(int16_t season_year, qx3_club_comp* record);
    ~NOR_PRM() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    TEAM_STATS_ROW* set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t expected, uint8_t best,
                                         uint8_t worst) override;
    int32_t setup_season() override;

    // The first 14 clubs of the division and its prize fund.
    int32_t select_clubs();
    // Four Norwegian group clubs, the best by reputation, into the First
    // Division, and its relegated clubs down to Group 1 (as many as came up).
    static void promote_from_second_division();
    // The first 96 group clubs in club-table order into the eight groups of
    // twelve, the southernmost in Group 1.
    static void regroup_second_division();
};
