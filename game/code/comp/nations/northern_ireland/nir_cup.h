#pragma once
// The Northern Irish Cup (NIR_CUP): twelve lower-division clubs of the
// best reputation and the twenty of the premier and first divisions, from
// January to a May final; drawn ties are replayed, and up to the
// quarter-finals a lower-division club is at home against a senior club.
#include "Cup.h"

#include <cstdint>

class NIR_CUP : public CUP {
public:
    NIR_CUP(int16_t season_year, qx3_club_comp* record);
    ~NIR_CUP() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;

    // The entries: 1 when all are made, 0 when clubs are missing (the cup
    // then sleeps for the season).
    int32_t select_clubs();
};
