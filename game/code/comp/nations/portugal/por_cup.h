#pragma once
// The Portuguese Cup (POR_CUP): 164 clubs in eight single-match rounds from
// September to the May final at the national stadium, drawn level ties
// replayed: the third level and below from the Second Round, the Second
// Division from the Third, the Premier Division from the Fourth and one
// Premier Division club, drawn at random, from the Fifth.
#include "Cup.h"

#include <vector>

class POR_CUP : public CUP {
public:
    static constexpr int16_t CLUBS = 164;
    static constexpr int32_t PRIZE = 800000;

    POR_CUP(int16_t season_year, qx3_club_comp* record);
    ~POR_CUP() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;

    // The 164 entries; 1 when all were filled, else 0 (reported: the cup
    // then sleeps for the season rather than wait on empty entries).
    int32_t select_clubs();
    static std::vector<CUP_ROUND> rounds(int16_t season_year);
};
