#pragma once
// The Welsh Premier Division (WEL_FIRST): eighteen clubs meeting twice,
// Wales's only league, with no promotion and no relegation.
#include "league.h"

#include <cstdint>
#include <vector>

class WEL_FIRST : public LEAGUE {
public:
    WEL_FIRST(int16_t season_year, qx3_club_comp* record);
    ~WEL_FIRST() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;

    int32_t select_clubs();
    // The 34 matchdays of the season.
    static std::vector<LEAGUE_SCHEDULE_ENTRY> calendar(int16_t season_year);
};
