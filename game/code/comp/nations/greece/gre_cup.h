#pragma once
// The Greek Cup (GRE_CUP), a league in form: 56 clubs, of which 54 are
// drawn into nine groups of six (one round robin each) and two are drawn
// out. The top two of each group and the two drawn out meet in a
// knock-out of 20 from December to the final in May. The league object
// plays group 1, stages 0-7 are groups 2-9 and stage 8 is the knock-out.
// The pool of drawn clubs travels in the saved game as club ids.
#include "Cup.h"
#include "league.h"

#include <cstdint>
#include <cstdio>
#include <vector>

class CUP_STAGE;

class GRE_CUP : public LEAGUE {
public:
    static constexpr int32_t POOL = 56;
    static constexpr int32_t GROUPS = 9;
    static constexpr int32_t KNOCKOUT = 8;
    static constexpr int16_t FIRST_GROUP = 1000;

    // The clubs drawn for the season; a slot is emptied when its club is
    // placed in a group, and the two drawn out stay in slots 54 and 55.
    std::vector<qx3_club*> club_pool;
    int32_t club_pool_size = 0;

    GRE_CUP(int16_t season_year, qx3_club_comp* record);
    ~GRE_CUP() override;

    void start_new_season() override;
    bool is_finished(int32_t with_stages, int32_t run_end) override;
    int32_t load_extra(std::FILE* file) override;
    void save_extra(std::FILE* file) override;
    void advance_stage() override;
    void record_season_history() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t* delivery,
                             const FIXTURE* fixture, int32_t value) override;
    void build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value, int32_t value_2,
                         int32_t full, COMP_TEXT* text) override;
    void rank_teams() override;
    TEAM_STATS_ROW* set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t expected, uint8_t best,
                                         uint8_t worst) override;
    int32_t setup_season() override;

    // The season's 56 clubs into the pool: 1 when all were found, 0 when
    // fewer (reported; the places stay empty and the cup sleeps).
    int32_t draw_clubs();
    int32_t create_first_group();
    int32_t create_group_stage(int32_t index);
    bool create_knockout_stage();
    CUP_STAGE* knockout() const;
    static std::vector<LEAGUE_SCHEDULE_ENTRY> group_calendar(int16_t season_year);
    static std::vector<CUP_ROUND> knockout_rounds(int16_t season_year);
    static int16_t group_code(int32_t stage) { return static_cast<int16_t>(FIRST_GROUP + 1 + stage); }

private:
    // The groups after the draw: false when a step failed (the cup then
    // sleeps for the season).
    bool set_up_groups();
};
