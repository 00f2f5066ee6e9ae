#pragma once
// The Dutch First Division (HOL_FIRST): eighteen clubs meeting twice, the
// champion up; four period tables made from the league's own results, each
// winner earning a play-off place; six First Division clubs and the
// Premier Division's 16th and 17th in two play-off groups of four, each
// winner playing in the Premier Division next season. Four bytes of extra
// saved state: which periods' places have been given.
#include "league.h"

#include <cstdint>

class HOL_FIRST : public LEAGUE {
public:
    uint8_t period_decided[4] = {};

    HOL_FIRST(int16_t season_year, qx3_club_comp* record);
    ~HOL_FIRST() override;

    void start_new_season() override;
    int32_t process_fixture(FIXTURE& fixture, const uint8_t* match_stats) override;
    bool is_finished(int32_t with_stages, int32_t run_end) override;
    int32_t load_extra(std::FILE* file) override;
    void save_extra(std::FILE* file) override;
    void advance_stage() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;
    int32_t record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t* delivery,
                             const FIXTURE* fixture, int32_t value) override;
    void build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value, int32_t value_2,
                         int32_t full, COMP_TEXT* text) override;
    TEAM_STATS_ROW* set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t expected, uint8_t best,
                                         uint8_t worst) override;
    void end_of_stage() override;

    // The first 18 clubs of the division.
    int32_t select_clubs();
    // The table of period k (0-3): the main table's clubs, no fixtures of
    // its own; a club already sure of a play-off place cannot win it.
    void create_period_stage(int32_t k);
    // The two play-off groups; false (reported) when fewer than eight clubs
    // are found or a group cannot be made.
    bool create_playoff_groups();
    // News 18 to the division's managers: the club's play-off place for
    // period p (1-4).
    void post_period_news(qx3_club* club, int32_t p);
    // The period of a round of the main league (0-3).
    static int32_t period_of_round(int32_t round_index);
};
