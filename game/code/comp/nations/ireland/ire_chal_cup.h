#pragma once
// The Irish Senior Challenge Cup (IRE_CHAL_CUP): 42 clubs, five from each
// provincial senior league in the first round and the 22 clubs of the
// Premier and First Divisions from the second; drawn ties are replayed.
#include "Cup.h"

#include <cstdint>

class IRE_CHAL_CUP : public CUP {
public:
    IRE_CHAL_CUP(int16_t season_year, qx3_club_comp* record);
    ~IRE_CHAL_CUP() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;

    // The entries: 1 when all are made, 0 when clubs are missing (the cup
    // then sleeps for the season).
    int32_t select_clubs();
};
