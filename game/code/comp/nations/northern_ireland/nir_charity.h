#pragma once
// The Northern Irish Charity Shield (NIR_CHARITY): one match in August
// between the latest cup winner and the latest premier division champion.
#include "Cup.h"

#include <cstdint>

class NIR_CHARITY : public CUP {
public:
    NIR_CHARITY(int16_t season_year, qx3_club_comp* record);
    ~NIR_CHARITY() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;
    // The two clubs are not ranked.
    void rank_teams() override {}
    // The entries: 1 when all are made, 0 when clubs are missing (the cup
    // then sleeps for the season).
    int32_t select_clubs();
};
