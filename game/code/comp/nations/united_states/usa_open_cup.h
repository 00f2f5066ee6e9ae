#pragma once
// The US Open Cup (USA_OPEN_CUP): 32 clubs, ten each from the A-League and
// the USISL and the twelve league clubs, in five single-match rounds from
// June to the final at the national stadium in October. The first round's
// seeded draw puts every league club against a lower-division club.
#include "Cup.h"

#include <vector>

class USA_OPEN_CUP : public CUP {
public:
    static constexpr int16_t CLUBS = 32;
    static constexpr int32_t PRIZE = 1000000;

    USA_OPEN_CUP(int16_t season_year, qx3_club_comp* record);
    ~USA_OPEN_CUP() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;

    // The 32 entries; 1 when all were filled, 0 when not (reported).
    int32_t select_clubs();
    static std::vector<CUP_ROUND> rounds(int16_t season_year);
};
