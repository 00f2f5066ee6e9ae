#pragma once
// The Irish League Cup (IRE_LGE_CUP): 24 clubs in six groups of four from
// the clubs' reserve divisions, the groups' fourth places of A and C taken
// by a Munster and a Leinster club; the first round pairs within the groups,
// the final has two legs.
#include "Cup.h"

#include <cstdint>

class IRE_LGE_CUP : public CUP {
public:
    IRE_LGE_CUP(int16_t season_year, qx3_club_comp* record);
    ~IRE_LGE_CUP() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;

    // The entries: 1 when all are made, 0 when clubs are missing (the cup
    // then sleeps for the season).
    int32_t select_clubs();
};
