#pragma once
// The Northern Irish League Cup (NIR_LGE_CUP): the first division clubs in
// a drawn order, then the premier division clubs; from a preliminary round
// in January to an April final.
#include "Cup.h"

#include <cstdint>

class NIR_LGE_CUP : public CUP {
public:
    NIR_LGE_CUP(int16_t season_year, qx3_club_comp* record);
    ~NIR_LGE_CUP() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;

    // The entries: 1 when all are made, 0 when clubs are missing (the cup
    // then sleeps for the season).
    int32_t select_clubs();
};
