#pragma once
// The English FA Trophy (ENG_FA_TROPHY): the 22 Conference clubs and the ten
// most reputable English clubs of the pool of lower clubs in five rounds
// with replays, two-legged semi-finals and a final at the national stadium.
// Made only when England is played with its lower levels.
#include "Cup.h"

class ENG_FA_TROPHY : public CUP {
public:
    ENG_FA_TROPHY(int16_t season_year, qx3_club_comp* record);
    ~ENG_FA_TROPHY() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;

    // The 32 clubs; 1 when all were found, 0 when not.
    int32_t select_clubs();
};
