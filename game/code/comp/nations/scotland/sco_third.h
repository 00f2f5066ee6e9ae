#pragma once
// The Scottish Third Division (SCO_THIRD): ten clubs meeting four times, two
// up; the bottom of the Scottish chain.
#include "league.h"

class SCO_THIRD : public LEAGUE {
public:
    SCO_THIRD(int16_t season_year, qx3_club_comp* record);
    ~SCO_THIRD() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;

    // The first 10 clubs of the division; no prize fund.
    int32_t select_clubs();
};
