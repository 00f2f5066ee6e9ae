#pragma once
// The Greek Super Cup (GRE_SUPER): one match in August between the premier
// division's title holder and the cup holder (the premier division's
// runner-up after a double).
#include "Cup.h"

#include <vector>

class GRE_SUPER : public CUP {
public:
    GRE_SUPER(int16_t season_year, qx3_club_comp* record);
    ~GRE_SUPER() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;

    // The two clubs: 1 when both are known; 0 when the holder of both has
    // no runner-up on record (reported: no match this season).
    int32_t select_clubs();
    static std::vector<CUP_ROUND> rounds(int16_t season_year);
};
