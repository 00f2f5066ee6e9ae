#pragma once
// The French National (FRA_THIRD): 20 clubs, three up, four down into the
// pool of lower clubs (the First Division's exchange).
#include "league.h"

class FRA_THIRD : public LEAGUE {
public:
    FRA_THIRD(int16_t season_year, qx3_club_comp* record);
    ~FRA_THIRD() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;

    // The first 20 clubs of the division, its prizes and television money.
    int32_t select_clubs();
};
