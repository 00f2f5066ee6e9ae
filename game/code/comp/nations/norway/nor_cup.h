#pragma once
// The Norwegian Cup (NOR_CUP): 128 Norwegian clubs from the Premier
// Division down to clubs without a division, all in the first of seven
// rounds from May to a final at the national stadium at the end of
// October; replays from the fourth round.
#include "Cup.h"

class NOR_CUP : public CUP {
public:
    NOR_CUP(int16_t season_year, qx3_club_comp* record);
    ~NOR_CUP() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;

    // The 128 entries, the Premier Division's clubs seeded; 1 when
    // complete, 0 when short.
    int32_t select_clubs();
};
