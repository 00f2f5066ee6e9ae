#pragma once
// The Belgian Third Division (BEL_THIRD): two regional groups of sixteen,
// A in the division's own table and B as stage 0, each pair of a group
// meeting twice. Six period tables (stages 1-6, kept in the order A1, A2,
// A3, B1, B2, B3) give each group's period winners a promotion play-off
// place. At the end: the group winners up and playing for the title (stage
// 7), three clubs of each group and the second division's sixteenth in the
// promotion play-off (stage 8), each group's fourteenth against twelve
// fourth-division clubs (stage 9), and four more fourth-division clubs up
// directly. Twenty-two bytes of extra saved state: the period flags and
// the direct risers.
#include "league.h"

#include <cstdint>

class BEL_THIRD : public LEAGUE {
public:
    static constexpr int32_t GROUP_B = 0;
    static constexpr int32_t TITLE_PLAYOFF = 7;
    static constexpr int32_t PROMOTION_PLAYOFF = 8;
    static constexpr int32_t FOURTH_PLAYOFF = 9;
    static constexpr int32_t STAGES = 10;

    // Club ids of the four fourth-division clubs that come up directly at
    // the next change of season; -1 none. Used up by that change of season.
    int32_t direct_promotion_clubs[4] = {-1, -1, -1, -1};
    // Period 1 A, 1 B, 2 A, 2 B, 3 A, 3 B: 1 once that winner is dealt with.
    uint8_t group_period_done[6] = {};

    BEL_THIRD(int16_t season_year, qx3_club_comp* record);
    ~BEL_THIRD() override;

    void start_new_season() override;
    int32_t process_fixture(FIXTURE& fixture, const uint8_t* match_stats) override;
    bool process_day(const DATE* today, int8_t end_of_day) override;
    int32_t load_extra(std::FILE* file) override;
    void save_extra(std::FILE* file) override;
    void advance_stage() override;
    void record_season_history() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;
    int32_t record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t* delivery,
                             const FIXTURE* fixture, int32_t value) override;
    void build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value, int32_t value_2,
                         int32_t full, COMP_TEXT* text) override;
    void rank_teams() override;
    TEAM_STATS_ROW* set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t expected, uint8_t best,
                                         uint8_t worst) override;
    void end_of_stage() override;
    int16_t get_club_list(std::vector<qx3_club*>& out) override;

    // Group A's sixteen (in 2000 the two group records are merged first).
    int32_t select_clubs();
    // The merge of 2000: the clubs of the two group records into the
    // division, each keeping its group.
    void merge_group_records();
    // Group B as stage 0; false (reported) when it cannot be made.
    bool create_group_b();
    // The period stage of a group (0 A, 1 B) and period (1-3); made when
    // missing and `create`; -1 when none.
    int32_t find_period_stage(int32_t period, int32_t group, bool create);
    bool create_title_playoff();
    bool create_promotion_playoff();
    bool create_fourth_division_playoff();
    void post_period_winner_news(qx3_club* club, int32_t period);
    // Group B's table (stage 0), or null.
    LEAGUE* group_b() const;
    // The group table a club plays in by its group (A unless B).
    LEAGUE* group_of(const qx3_club* club) const;

private:
    void drop_surplus_club(qx3_club* club, int32_t group);
    void stop_stages_here(int line);
};
