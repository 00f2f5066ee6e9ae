#pragma once
// The Croatian Cup (CRO_CUP): 48 clubs in six rounds. The eighteen best
// pool clubs and fourteen Second Division clubs play a preliminary round;
// its winners meet the other four Second Division clubs and the First
// Division in the first round; quarter finals, semi finals and the final
// over two legs.
#include "Cup.h"

#include <vector>

class CRO_CUP : public CUP {
public:
    static constexpr int16_t CLUBS = 48;
    static constexpr int32_t PRIZE = 100000;
    static constexpr size_t POOL_ENTRIES = 18;
    static constexpr size_t SECOND_ENTRIES = 18;
    static constexpr size_t FIRST_ENTRIES = 12;
    static constexpr size_t POOL_LIMIT = 200;

    CRO_CUP(int16_t season_year, qx3_club_comp* record);
    ~CRO_CUP() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;

    // The 48 entries; 1 when every slice was filled, 0 when a slice came up
    // short (the cup then sleeps for the season). No slice takes more clubs
    // than its places.
    int32_t select_clubs();
    static std::vector<CUP_ROUND> rounds(int16_t season_year);
};
