#pragma once
// The Russian First Division (RUS_FIRST): eighteen clubs from April to
// November, the top two promoted and the bottom three relegated to the
// Second Division's Central zone; restarted by the Premier Division.
#include "league.h"

#include <vector>

class RUS_FIRST : public LEAGUE {
public:
    static constexpr int16_t CLUBS = 18;

    RUS_FIRST(int16_t season_year, qx3_club_comp* record);
    ~RUS_FIRST() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;

    // The first eighteen clubs of the division, ordered by reputation with
    // a few draws; 1 when all were found.
    int32_t select_clubs();
    static std::vector<LEAGUE_SCHEDULE_ENTRY> calendar(int16_t season_year);
};
