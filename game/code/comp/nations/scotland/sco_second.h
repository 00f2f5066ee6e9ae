#pragma once
// The Scottish Second Division (SCO_SECOND): ten clubs meeting four times,
// two up and, from 2000, two down.
#include "league.h"

class SCO_SECOND : public LEAGUE {
public:
    SCO_SECOND(int16_t season_year, qx3_club_comp* record);
    ~SCO_SECOND() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;

    // The first 10 clubs of the division; no prize fund.
    int32_t select_clubs();
};
