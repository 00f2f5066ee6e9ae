#pragma once
// A Welsh cup that opens with groups and ends in a knock-out of eight
// (WEL_LGE_CUP, WEL_PRM_CUP). The league object plays the first group, each
// further group is a stage, and the knock-out is the last stage, made when
// every group is over. The clubs are drawn into the groups from a pool, in
// pot order; the pool travels in the saved game as club ids. The two cups
// differ only in the values of their GROUP_CUP_VALUES.
#include "league.h"
#include "nation_frame.h"

#include <cstdint>
#include <cstdio>
#include <vector>

class CUP_STAGE;
class WELSH_GROUP_CUP;

namespace wales {

struct RANK_BAND {
    int count;
    uint8_t position;
};

struct GROUP_CUP_VALUES {
    const char* source;
    uint8_t ruling_body;
    int32_t groups;      // G; the knock-out is stage G - 1
    int32_t group_size;  // S
    uint8_t tie_breaks[4];
    int16_t first_group_code;
    nation_frame::MATCHDAY group_days[6];
    nation_frame::CUP_ROUND_ROW knockout[3];
    int32_t winners_per_group;  // qualifiers straight from each group; the best two of the next place follow
    int16_t weight_places;      // the staff records' scale of the knock-out
    RANK_BAND bands[6];         // the statistics' first positions by reputation
    uint8_t (*zone)(int which, uint8_t code);  // group codes: 0 expected, 1 best, 2 worst
    void (*build_pool)(WELSH_GROUP_CUP& cup);
};

}  // namespace wales

class WELSH_GROUP_CUP : public LEAGUE {
public:
    // The clubs drawn into the groups, in pot order; a slot is emptied when
    // its club is placed in a group.
    std::vector<qx3_club*> group_pool;
    int32_t group_pool_size = 0;

    WELSH_GROUP_CUP(const wales::GROUP_CUP_VALUES& values, int16_t season_year, qx3_club_comp* record);
    ~WELSH_GROUP_CUP() override;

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

    // The clubs of group g (0 the league's own, g for stage g - 1), taken
    // from the pool: slots g, g + G, g + 2G ...
    std::vector<qx3_club*> take_group(int32_t g);
    int32_t select_clubs();
    bool make_group_stage(int32_t k);
    bool make_knockout_stage();
    CUP_STAGE* knockout() const;
    int32_t knockout_index() const { return values_.groups - 1; }
    int16_t group_code(int32_t stage) const { return static_cast<int16_t>(values_.first_group_code + 1 + stage); }

    const wales::GROUP_CUP_VALUES& values_;

private:
    // The season's groups after the pool: false when a step failed (the
    // cup then sleeps for the season).
    bool set_up_groups();
};
