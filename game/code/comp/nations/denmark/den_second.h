#pragma once
// The Danish Second Division (DEN_SECOND): sixteen clubs meeting twice,
// three up and four down into the pool "A Lower Division"; restarted by the
// Premier Division.
#include "league.h"

class DEN_SECOND : public LEAGUE {
public:
    DEN_SECOND(int16_t season_year, qx3_club_comp* record);
    ~DEN_SECOND() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;

    // The first 16 clubs of the division and its prize fund.
    int32_t select_clubs();
};
