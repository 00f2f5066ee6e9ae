#pragma once
// The Portuguese Second Division B (POR_SECOND_B), the third level, played
// only when Portugal's lower level is: three regional zones by latitude,
// North (twenty clubs, the league's own table), Central (nineteen, stage 0)
// and South (twenty, stage 1), each a double round robin from August to
// June with its winner promoted and four relegated to the Third Division.
// Restarted by the Premier Division.
#include "league.h"

#include <vector>

class POR_SECOND_B : public LEAGUE {
public:
    static constexpr int16_t NORTH_CLUBS = 20;
    static constexpr int16_t CENTRAL_CLUBS = 19;
    static constexpr int16_t SOUTH_CLUBS = 20;

    POR_SECOND_B(int16_t season_year, qx3_club_comp* record);
    ~POR_SECOND_B() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;
    void rank_teams() override;
    TEAM_STATS_ROW* set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t position, uint8_t best,
                                         uint8_t worst) override;
    int16_t get_club_list(std::vector<qx3_club*>& out) override;

    // The North zone's twenty; in the first season (2000) the clubs of the
    // zone records first become clubs of this division with their zone.
    // 1 when exactly twenty were found.
    int32_t select_clubs();
    // The Central (0) or South (1) zone as a stage; false (reported) when it
    // cannot be made.
    bool create_zone_stage(int32_t index);
    static std::vector<LEAGUE_SCHEDULE_ENTRY> calendar(int16_t season_year);
};
