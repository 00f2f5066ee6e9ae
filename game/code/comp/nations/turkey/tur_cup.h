#pragma once
// The Turkish Cup (TUR_CUP): 64 clubs in seven single-match rounds from
// October to May: sixteen lower-division clubs and twenty second-division
// clubs start, the Second Division's best ten enter in the second round
// and the First Division in the third. A club plays in the pool of the
// division it played in last season.
#include "Cup.h"

#include <vector>

class TUR_CUP : public CUP {
public:
    static constexpr int16_t CLUBS = 64;
    static constexpr int32_t PRIZE = 600000;

    TUR_CUP(int16_t season_year, qx3_club_comp* record);
    ~TUR_CUP() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;

    // The season set-up this cup shares with the Polish Cup: the prize fund
    // and the round table of the cup's own class.
    static int32_t setup_cup_season(CUP& cup, const char* source);

    // The 64 entries, each pool within its slice; 1 when all were filled,
    // 0 when a slice is short (the cup then sleeps for the season).
    int32_t select_clubs();
    static std::vector<CUP_ROUND> rounds(int16_t season_year);
};
