#pragma once
// The European section of World Cup qualifying (WC_EUROPE_LEAGUE): the
// European sides that do not qualify without playing, in groups of five or
// six (the competition's own table is group 1, stages 0 to last_group_stage
// the others), the runners-up compared in a table of their results against
// the top four of their groups, two-legged play-offs, and one runner-up drawn
// for the play-off against Asia. The mode (0-3) is the number of European
// hosts and holders of the finals. A competition made in 2000 takes that
// campaign's fixed groups and fixtures. Extra saved state: the mode, the
// played group fixtures, the finals mark and the entrant list.
#include "fixture.h"
#include "league.h"

#include <cstdint>
#include <cstdio>
#include <vector>

class CUP_STAGE;

class WC_EUROPE_LEAGUE : public LEAGUE {
public:
    static constexpr int32_t MAX_ENTRANTS = 50;

    std::vector<qx3_club*> entrants;
    int32_t entrant_count = 0;
    uint8_t mode = 1;
    std::vector<qx3_club*> group_grid;  // groups x 6
    int32_t finals_marked = 0;
    int8_t last_group_stage = 7;
    int8_t runners_up_stage = 8;
    int8_t playoff_stage = 9;
    std::vector<FIXTURE> played_group_fixtures;
    // Set when this edition's entrant list was short: reported once, no draw.
    bool short_of_entrants = false;

    WC_EUROPE_LEAGUE(int16_t year, qx3_club_comp* record);
    ~WC_EUROPE_LEAGUE() override;

    int32_t process_fixture(FIXTURE& fixture, const uint8_t* match_stats) override;
    void start_new_season() override;
    bool process_day(const DATE* today, int8_t end_of_day) override;
    int32_t load_extra(std::FILE* file) override;
    void save_extra(std::FILE* file) override;
    void advance_stage() override;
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
    void end_of_stage() override;

    // Mode, entrants; false (the stage indexes left) when Europe has too few
    // sides: the edition is then never drawn.
    bool choose_entrants();
    void set_stage_indexes();
    int16_t get_group_size(int32_t stage_index) const;
    // The draw into the grid; false when no draw can be made.
    bool draw_groups();
    bool fill_first_group(const std::vector<qx3_club*>& clubs);
    bool create_group_stage(int32_t stage_index, const std::vector<qx3_club*>* clubs = nullptr);
    bool create_runners_up_table();
    void update_runners_up_table();
    void start_playoffs();
    void mark_qualifiers();
    // The groups of the draw day (or of the fixed campaign).
    bool make_draw();
    bool use_real_draw();
    bool add_real_fixture(int32_t stage_index, int day, int month, int year, qx3_club* home, qx3_club* away);
    qx3_club* get_asian_playoff_team();

    LEAGUE* group(int32_t stage_index);
    LEAGUE* runners_up_table();
    CUP_STAGE* playoff();
    // The stage index of the group whose table holds the club, -2 none.
    int32_t group_of(const qx3_club* club);
};
