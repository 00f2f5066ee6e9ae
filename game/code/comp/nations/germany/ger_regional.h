#pragma once
// The German regional divisions (GER_REGIONAL): the pooled competition
// "German Regional" played as two divisions of eighteen (a North of
// nineteen in the season 2000): the competition's own table is the North,
// its one league stage the South. Each club's regional division stands in
// its reserve division; B teams are barred from promotion (fate 252).
// Restarted by the First Division's change of season.
#include "league.h"

class GER_REGIONAL : public LEAGUE {
public:
    GER_REGIONAL(int16_t season_year, qx3_club_comp* record);
    ~GER_REGIONAL() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;
    void rank_teams() override;
    TEAM_STATS_ROW* set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t expected, uint8_t best,
                                         uint8_t worst) override;
    int16_t get_club_list(std::vector<qx3_club*>& out) override;
    bool has_promotion() override { return true; }
    bool has_relegation() override { return false; }

    // The North's clubs; 1 when exactly `teams` were entered.
    int32_t select_clubs();
    // The South as the stage at the index; false (reported) when it is
    // short of clubs or cannot be made.
    bool create_south_stage(int32_t stage_index);

    // A club beyond a division's count leaves it for the nation's pool.
    static void drop_surplus_club(qx3_club* club);
};
