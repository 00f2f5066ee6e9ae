#pragma once
// The English Conference (ENG_CONF): 22 clubs below the Third Division, its
// champion promoted when its ground passes, three down to the pool of lower
// clubs. Made only when England is played with its lower levels; the
// Premier Division moves it on to each new season.
#include "league.h"

class ENG_CONF : public LEAGUE {
public:
    ENG_CONF(int16_t season_year, qx3_club_comp* record);
    ~ENG_CONF() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;

    // The first 22 clubs of the division and its prize fund.
    int32_t select_clubs();
};
