#pragma once
// The Polish First Division (POL_FIRST): sixteen clubs from July to May;
// the 14th meets the Second Division's third in a play-off, the last two
// go down. The head of the Polish chain: its change-over exchanges clubs
// with the Second Division, four clubs come up from the lower pool and the
// Second Division's relegated go down to it.
#include "league.h"

#include <vector>

class POL_FIRST : public LEAGUE {
public:
    static constexpr int16_t CLUBS = 16;
    static constexpr int32_t SHARE = 50000;

    POL_FIRST(int16_t season_year, qx3_club_comp* record);
    ~POL_FIRST() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;

    // The first sixteen clubs of the division and the prize fund.
    int32_t select_clubs();
    // Four of the lower pool up by reputation (none with fewer than four
    // candidates), the Second Division's relegated down; never more up
    // than go down.
    void exchange_with_lower_division();
    static std::vector<LEAGUE_SCHEDULE_ENTRY> calendar(int16_t season_year);
};
