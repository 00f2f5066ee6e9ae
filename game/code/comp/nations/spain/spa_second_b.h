#pragma once
// Spanish Second Division B (SPA_SECOND_B): 80 clubs in four regional groups
// of 20 (group 1 in the own table, groups 2-4 in stages 0-2); then four
// promotion groups of one club of every group and place (stages 3-6), whose
// winners go up, and a relegation play-off of the four 16th-placed clubs
// (stage 7) whose two losers meet again (stage 8) for one more place down.
// Restarted by the first division's change of season.
#include "Cup.h"
#include "league.h"

#include <vector>

class SPA_SECOND_B : public LEAGUE {
public:
    static constexpr int16_t GROUP_CLUBS = 20;
    static constexpr int32_t STAGES = 9;
    static constexpr int32_t FIRST_PROMOTION_GROUP = 3;
    static constexpr int32_t PLAYOFF = 7;
    static constexpr int32_t PLAYOFF_FINAL = 8;
    // The promotion groups' patterns: group (1-4) of the club in each place.
    static const int8_t PATTERNS[3][4][4];

    SPA_SECOND_B(int16_t season_year, qx3_club_comp* record);
    ~SPA_SECOND_B() override;

    void start_new_season() override;
    bool process_day(const DATE* today, int8_t end_of_day) override;
    void advance_stage() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t* delivery,
                             const FIXTURE* fixture, int32_t value) override;
    void build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value, int32_t value_2,
                         int32_t full, COMP_TEXT* text) override;
    void rank_teams() override;
    TEAM_STATS_ROW* set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t expected, uint8_t best,
                                         uint8_t worst) override;
    int32_t setup_season() override;
    bool has_promotion() override { return true; }
    bool has_relegation() override { return true; }
    int16_t get_club_list(std::vector<qx3_club*>& out) override;

    // Group 1's clubs (the database's group divisions converted first in
    // 2000); 1 when exactly 20 were found.
    int32_t select_clubs();
    void create_group(int32_t stage_index);
    void create_promotion_groups();
    void create_relegation_playoff();
    void create_relegation_final();

    // The table of group 1-4 (null when missing) and the group of a club.
    LEAGUE* group_table(int32_t group);
    LEAGUE* group_of(const qx3_club* club);
    static std::vector<LEAGUE_SCHEDULE_ENTRY> group_calendar(int16_t season_year);
    static std::vector<LEAGUE_SCHEDULE_ENTRY> promotion_calendar(int16_t season_year);
    static std::vector<CUP_ROUND> playoff_rounds(int32_t stage_index, int16_t season_year);

private:
    void stop_stages_here(int line);
};
