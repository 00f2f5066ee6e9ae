#pragma once
// The Danish First Division (DEN_FIRST): sixteen clubs meeting twice, two
// up and three down; restarted by the Premier Division.
#include "league.h"

class DEN_FIRST : public LEAGUE {
public:
    DEN_FIRST(int16_t season_year, qx3_club_comp* record);
    ~DEN_FIRST() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;

    // The first 16 clubs of the division and its prize fund.
    int32_t select_clubs();
};
