#pragma once
// The French Second Division (FRA_SECOND): 20 clubs, three up, three down,
// no position prize money; its television money by the division each club
// came from.
#include "league.h"

class FRA_SECOND : public LEAGUE {
public:
    FRA_SECOND(int16_t season_year, qx3_club_comp* record);
    ~FRA_SECOND() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;

    // The first 20 clubs of the division, its prizes and television money.
    int32_t select_clubs();
};
