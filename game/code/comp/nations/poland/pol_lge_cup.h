#pragma once
// The Polish League Cup (POL_LGE_CUP): 36 clubs from July to April, two
// legs a round but the final: the clubs promoted into the Second Division
// play the first round, the other Second Division clubs enter in the
// second, the First Division in the third and fourth.
#include "Cup.h"

#include <vector>

class POL_LGE_CUP : public CUP {
public:
    static constexpr int16_t CLUBS = 36;
    static constexpr int32_t PRIZE = 400000;

    POL_LGE_CUP(int16_t season_year, qx3_club_comp* record);
    ~POL_LGE_CUP() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;

    int32_t select_clubs();
    static std::vector<CUP_ROUND> rounds(int16_t season_year);
};
