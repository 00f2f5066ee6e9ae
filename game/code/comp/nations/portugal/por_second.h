#pragma once
// The Portuguese Second Division (POR_SECOND): eighteen clubs, August to
// May, three up and three down; a B team whose senior club plays in the
// Premier Division can win neither the title nor promotion. Restarted by
// the Premier Division.
#include "league.h"

#include <vector>

class POR_SECOND : public LEAGUE {
public:
    static constexpr int16_t CLUBS = 18;

    POR_SECOND(int16_t season_year, qx3_club_comp* record);
    ~POR_SECOND() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;

    // The first eighteen clubs of the division, the barred B teams and the
    // prize fund; 1 when all were found.
    int32_t select_clubs();
    static std::vector<LEAGUE_SCHEDULE_ENTRY> calendar(int16_t season_year);
};
