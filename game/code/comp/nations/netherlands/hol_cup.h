#pragma once
// The Dutch Cup (HOL_CUP), a league of groups: 86 Dutch clubs, twenty
// groups of four (one of three) in August, laid west to east, then a
// knock-out of 46 from September to May, which the six best of the last
// Premier Division season join in its third round and the seventh in its
// first. The competition's own table is the first group, stages 0-18 the
// others and stage 19 the knock-out. Extra saved state: the entrant pool,
// as club ids.
#include "league.h"

#include <vector>

class CUP_STAGE;

class HOL_CUP : public LEAGUE {
public:
    static constexpr int32_t POOL_SIZE = 86;
    static constexpr int32_t KNOCKOUT_STAGE = 19;

    // The entrants in group order; a club taken into a group leaves an
    // empty entry, so that after the groups only the byes remain.
    std::vector<qx3_club*> entrant_pool;
    int32_t entrant_pool_size = POOL_SIZE;

    HOL_CUP(int16_t season_year, qx3_club_comp* record);
    ~HOL_CUP() override;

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

    // The pool of 86; 1 when full, 0 when the database has too few Dutch
    // clubs (reported: the cup then sleeps for the season).
    int32_t select_clubs();
    // The first group from pool entries 0-3.
    int32_t select_main_group_clubs();
    // Group k + 2 (stage k, 0-18) from the next clubs of the pool.
    bool create_group_stage(int32_t k);
    // The knock-out's 46 entries: the group winners and runners-up paired
    // at random, the seventh of the Premier Division among the winners and
    // the six best as the third round's byes.
    bool create_knockout_stage();
    CUP_STAGE* knockout() const;

private:
    // The season's groups after the pool: the first group, its fixtures and
    // the nineteen stages; false when a step failed (reported).
    bool set_up_groups();
};
