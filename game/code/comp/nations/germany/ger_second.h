#pragma once
// The German Second Division (GER_SECOND): eighteen clubs meeting twice,
// three up and four down; restarted by the First Division's change of
// season.
#include "league.h"

class GER_SECOND : public LEAGUE {
public:
    GER_SECOND(int16_t season_year, qx3_club_comp* record);
    ~GER_SECOND() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;

    // The first 18 clubs of the division and its prize fund.
    int32_t select_clubs();
};
