#pragma once
// The Japanese league cup (JAP_J_CUP): the 27 clubs of J1 and J2 in
// two-legged ties from April to the semi-finals, then a one-match final at
// the national stadium in November. The five J1 clubs with the lowest
// random seeds enter in the second round.
#include "Cup.h"

#include <vector>

class JAP_J_CUP : public CUP {
public:
    static constexpr int16_t CLUBS = 27;
    static constexpr int32_t PRIZE = 2000000;

    JAP_J_CUP(int16_t season_year, qx3_club_comp* record);
    ~JAP_J_CUP() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;

    // The J2 clubs, then the J1 clubs with a random seed from 0 to 19,
    // highest first. 1 when all were found, 0 when not (reported).
    int32_t select_clubs();
    static std::vector<CUP_ROUND> rounds(int16_t season_year);
};
