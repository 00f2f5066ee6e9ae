#pragma once
// The Northern Ireland Premier Division (NIR_PRM): ten clubs meeting four
// times, the ninth to the promotion play-off of the first division, the
// tenth down. The top of the Northern Irish chain.
#include "league.h"

class NIR_PRM : public LEAGUE {
public:
    NIR_PRM(int16_t season_year, qx3_club_comp* record);
    ~NIR_PRM() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    TEAM_STATS_ROW* set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t expected, uint8_t best,
                                         uint8_t worst) override;
    int32_t setup_season() override;

    int32_t select_clubs();
};
