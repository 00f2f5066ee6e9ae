#pragma once
// The Northern Irish Gold Cup (NIR_GOLD_CUP): the twenty premier and first
// division clubs in a drawn order, from a preliminary round in September to
// a November final, with two-legged semi-finals a week apart.
#include "Cup.h"

#include <cstdint>

class NIR_GOLD_CUP : public CUP {
public:
    NIR_GOLD_CUP(int16_t season_year, qx3_club_comp* record);
    ~NIR_GOLD_CUP() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;

    // The entries: 1 when all are made, 0 when clubs are missing (the cup
    // then sleeps for the season).
    int32_t select_clubs();
};
