#pragma once
// The body of the two Italian cups run as leagues (ITA_CUP, ITA_C_CUP): the
// league object plays the first group, each further group is a stage, and
// when every group is over the knock-out is made as the last stage from the
// group qualifiers and the clubs that enter late, its first round drawn at
// once. The clubs are kept in `entered_clubs` in the order the stages take
// them; the list travels in the saved game as club ids.
#include "league.h"
#include "nation_frame.h"

#include <cstdint>
#include <cstdio>
#include <vector>

class CUP_STAGE;
class ITA_GROUP_CUP;

namespace italy {

struct GROUP_CUP_VALUES {
    const char* source;
    int32_t groups;        // the knock-out is stage groups - 1
    int32_t group_size;
    int32_t entered;       // the length of entered_clubs
    int16_t first_group_code;
    int32_t prize;
    int16_t qualified_round;  // the knock-out round a group winner reaches
    const char* through_text;
    nation_frame::MATCHDAY group_days[5];
    nation_frame::CUP_ROUND_ROW knockout[5];
    int16_t knockout_clubs;
    int16_t leftover_block;   // the statistics' blocks after the bracket
    uint8_t zone_place[6];    // group place 1.. -> the whole cup's place (0 unused)
    uint8_t zone_worst[6];
    int32_t (*select)(ITA_GROUP_CUP& cup);
    // The knock-out's clubs and their seeds after the groups.
    bool (*knockout_clubs_of)(ITA_GROUP_CUP& cup, std::vector<qx3_club*>& clubs, std::vector<int8_t>& seeds);
    // Whether the cup is played this season at all.
    bool (*played)(const ITA_GROUP_CUP& cup);
};

}  // namespace italy

class ITA_GROUP_CUP : public LEAGUE {
public:
    std::vector<qx3_club*> entered_clubs;
    int32_t entered_club_count = 0;

    ITA_GROUP_CUP(const italy::GROUP_CUP_VALUES& values, int16_t season_year, qx3_club_comp* record);
    ~ITA_GROUP_CUP() override;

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
    TEAM_STATS_ROW* set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t position, uint8_t best,
                                         uint8_t worst) override;
    int32_t setup_season() override;

    // The next `count` non-empty entries, each cleared as it is taken.
    std::vector<qx3_club*> take_entries(int32_t count);
    // The group tables, the league's own first; null for a group not made.
    std::vector<LEAGUE*> group_tables() const;
    bool make_group_stage(int32_t k);
    bool make_knockout_stage();
    CUP_STAGE* knockout() const;
    int32_t knockout_index() const { return values_.groups - 1; }
    int16_t group_code(int32_t stage) const { return static_cast<int16_t>(values_.first_group_code + 1 + stage); }

    const italy::GROUP_CUP_VALUES& values_;

private:
    // The season's groups after the club choice: false when a step failed
    // (the cup then sleeps for the season).
    bool set_up_groups();
};
