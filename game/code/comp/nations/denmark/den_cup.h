#pragma once
// The Danish Cup (DEN_CUP), found as "Danish Cup" or "Dong Cup": 92 clubs
// in eight rounds; the pool and the Second Division start in the first
// round, the First Division joins in the second and third, the Premier
// Division in the fourth and fifth; two-legged semi-finals drawn in
// September and played in March, the final at the national stadium.
#include "Cup.h"

class DEN_CUP : public CUP {
public:
    DEN_CUP(int16_t season_year, qx3_club_comp* record);
    ~DEN_CUP() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;

    // The 92 entries; 1 when complete, 0 when short.
    int32_t select_clubs();
};
