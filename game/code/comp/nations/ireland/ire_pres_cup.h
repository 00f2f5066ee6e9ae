#pragma once
// The Irish Presidents Cup (IRE_PRES_CUP): one match in August between the
// latest Premier Division champion and the latest Senior Challenge Cup
// winner.
#include "Cup.h"

#include <cstdint>

class IRE_PRES_CUP : public CUP {
public:
    IRE_PRES_CUP(int16_t season_year, qx3_club_comp* record);
    ~IRE_PRES_CUP() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;
    // The two clubs are not ranked.
    void rank_teams() override {}
    // The entries: 1 when all are made, 0 when clubs are missing (the cup
    // then sleeps for the season).
    int32_t select_clubs();
};
