#pragma once
// European championship qualifying (EURO_CHAMP_QUAL): the European sides but
// the hosts in nine groups of five or six (the competition's own table is
// group 1, stages 0-7 the others), the runners-up compared in a table of
// their results against the top four of their groups (stage 8), the best one
// or three qualifying directly and the others in two-legged play-offs (stage
// 9). The mode is the number of European hosts of the finals. A game whose
// year is 1999 takes the 1998 campaign's groups and results. Extra saved
// state: the played group fixtures, the mode and the finals mark.
#include "fixture.h"
#include "league.h"

#include <cstdint>
#include <cstdio>
#include <vector>

class CUP_STAGE;

class EURO_CHAMP_QUAL : public LEAGUE {
public:
    static constexpr int32_t MAX_ENTRANTS = 51;
    static constexpr int32_t GROUPS = 9;

    std::vector<qx3_club*> entrants;
    int32_t entrant_count = 0;
    int8_t european_hosts = 1;  // the mode
    std::vector<qx3_club*> group_grid;  // 9 groups x 7 (a sixth or seventh place for the overflow)
    int32_t finals_marked = 0;
    int8_t last_group_stage = 7;
    int8_t runners_up_stage = 8;
    int8_t playoff_stage = 9;
    std::vector<FIXTURE> played_group_fixtures;
    bool held = false;
    bool short_of_entrants = false;

    EURO_CHAMP_QUAL(int16_t year, qx3_club_comp* record);
    ~EURO_CHAMP_QUAL() override;

    int32_t process_fixture(FIXTURE& fixture, const uint8_t* match_stats) override;
    void start_new_season() override;
    bool is_finished(int32_t with_stages, int32_t run_end) override;
    bool process_day(const DATE* today, int8_t end_of_day) override;
    int32_t load_extra(std::FILE* file) override;
    void save_extra(std::FILE* file) override;
    void advance_stage() override;
    int32_t defers_new_season() override;
    void record_season_history() override;
    char* get_stage_name_text(char* out, int32_t length, int16_t stage, int16_t round, uint8_t place_kind,
                              const qx3_club_comp* comp) override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t* out, const FIXTURE* fixture,
                             int32_t value) override;
    void build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value, int32_t value_2,
                         int32_t full, COMP_TEXT* text) override;
    void rank_teams() override;
    TEAM_STATS_ROW* set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t standing, uint8_t best,
                                         uint8_t worst) override;
    int16_t get_fa_target(qx3_club* national_side) override;
    int8_t get_fa_verdict(qx3_club* national_side) override;
    qx3_club_comp* get_target_comp() override;
    int32_t setup_season() override;

    // The mode and the entrants; false when Europe has too few sides (the
    // edition is then never drawn). Without a European host the campaign is
    // played as with one.
    bool choose_entrants();
    int16_t get_group_size(int32_t stage_index) const;
    // The draw into the grid. Entrants beyond the mode's places (one host:
    // 50 sides for 48 places) join the groups of five in the last pass's
    // order, so that every entrant plays.
    bool draw_groups();
    int16_t grid_size(int32_t group) const;
    bool create_group_stage(int32_t stage_index, const std::vector<qx3_club*>& clubs);
    bool create_runners_up_table();
    void update_runners_up_table();
    void start_playoffs();
    void mark_qualifiers();
    bool make_draw();
    bool use_real_draw();
    bool add_real_fixture(int32_t stage_index, int day, int month, int year, qx3_club* home, int home_goals,
                          qx3_club* away, int away_goals);

    LEAGUE* group(int32_t stage_index);
    LEAGUE* runners_up_table();
    CUP_STAGE* playoff();
    int32_t group_of(const qx3_club* club);
};
