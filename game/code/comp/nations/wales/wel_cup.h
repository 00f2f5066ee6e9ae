#pragma once
// The Welsh Cup (WEL_CUP): up to fourteen Welsh clubs of the lower division
// and the clubs of the Welsh Premier Division, 32 in five single-match
// rounds from November to a May final.
#include "Cup.h"

#include <cstdint>

class WEL_CUP : public CUP {
public:
    WEL_CUP(int16_t season_year, qx3_club_comp* record);
    ~WEL_CUP() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;

    // The entries: 1 when all 32 are made, 0 when clubs are missing (the
    // cup then sleeps for the season).
    int32_t select_clubs();
};
