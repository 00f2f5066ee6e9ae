#pragma once
// The Croatian Second Division (CRO_SECOND): eighteen clubs in a double
// round robin from late August to early May; the top two go up, the last
// five drop into the pool. Restarted by the First Division.
#include "league.h"

#include <vector>

class CRO_SECOND : public LEAGUE {
public:
    static constexpr int16_t CLUBS = 18;

    CRO_SECOND(int16_t season_year, qx3_club_comp* record);
    ~CRO_SECOND() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;

    // The first eighteen clubs of the division and the prize fund; 1 when
    // all were found.
    int32_t select_clubs();
    static std::vector<LEAGUE_SCHEDULE_ENTRY> calendar(int16_t season_year);
};
