#pragma once
// The Dutch Premier Division (HOL_PRM): eighteen clubs meeting twice, the
// last down and the 16th and 17th into the First Division's play-off
// groups; the top of the Dutch chain, so it exchanges the clubs and
// restarts the First Division at the change of season.
#include "league.h"

class HOL_PRM : public LEAGUE {
public:
    HOL_PRM(int16_t season_year, qx3_club_comp* record);
    ~HOL_PRM() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;
    TEAM_STATS_ROW* set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t expected, uint8_t best,
                                         uint8_t worst) override;

    // The first 18 clubs of the division, its prize fund and television
    // money.
    int32_t select_clubs();
};
