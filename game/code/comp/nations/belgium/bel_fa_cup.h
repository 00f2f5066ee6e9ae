#pragma once
// The Belgian Cup (BEL_FA_CUP): 112 clubs in eight rounds from August to a
// final in May; 44 fourth-division clubs by reputation and the third
// division start, the second division enters in the second round and the
// first division in the fourth; two-legged semi-finals.
#include "Cup.h"

class BEL_FA_CUP : public CUP {
public:
    BEL_FA_CUP(int16_t season_year, qx3_club_comp* record);
    ~BEL_FA_CUP() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;

    // The 112 entries; 1 when complete, 0 when short, -1 without a table.
    int32_t select_clubs();
};
