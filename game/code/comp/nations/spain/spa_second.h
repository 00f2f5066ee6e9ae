#pragma once
// The Spanish Second Division (SPA_SECOND): 22 clubs meeting twice, three
// up and four down; a reserve team whose first team plays in the first
// division is barred from promotion from the start (fate 252). Restarted by
// the first division's change of season.
#include "league.h"

#include <vector>

class SPA_SECOND : public LEAGUE {
public:
    static constexpr int16_t CLUBS = 22;
    // A reserve team that may not go up.
    static constexpr int8_t FATE_BARRED = -4;

    SPA_SECOND(int16_t season_year, qx3_club_comp* record);
    ~SPA_SECOND() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;

    // The first 22 clubs of the division, its prize fund; 1 when all were
    // found.
    int32_t select_clubs();
    static std::vector<LEAGUE_SCHEDULE_ENTRY> calendar(int16_t season_year);
};
