#pragma once
// The Polish Cup (POL_CUP): 80 clubs from August to June: 44 lower-division
// clubs and the Second Division in the first round, seeded apart, the
// First Division from the third round, away at lower-division clubs.
#include "Cup.h"

#include <vector>

class POL_CUP : public CUP {
public:
    static constexpr int16_t CLUBS = 80;

    POL_CUP(int16_t season_year, qx3_club_comp* record);
    ~POL_CUP() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;

    // The 80 entries; 1 when all were filled, else 0 (the cup then sleeps
    // for the season).
    int32_t select_clubs();
    static std::vector<CUP_ROUND> rounds(int16_t season_year);
};
