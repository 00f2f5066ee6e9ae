#pragma once
// The Swedish Second Division (SWE_SECOND), played only when Sweden's lower
// levels are: 72 clubs in six regional groups of twelve (North in the
// league's own table, the other five as stages 0-4), each a double
// round-robin from April to November. The six winners play the promotion
// play-off (stage 5) for three First Division places; each group's tenth
// meets twelve lower-division clubs in the relegation play-off (stage 6);
// twelve more lower-division clubs come up directly. Extra saved state:
// the twelve direct risers' ids.
#include "Cup.h"
#include "league.h"

#include <cstdint>

class SWE_SECOND : public LEAGUE {
public:
    static constexpr int32_t PROMOTION_PLAYOFF = 5;
    static constexpr int32_t RELEGATION_PLAYOFF = 6;
    static constexpr int32_t STAGES = 7;

    // Club ids of the twelve lower-division clubs that come up directly at
    // the next change of season; -1 none. Used up by that change of season.
    int32_t promoted_lower_clubs[12] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

    SWE_SECOND(int16_t season_year, qx3_club_comp* record);
    ~SWE_SECOND() override;

    void start_new_season() override;
    bool process_day(const DATE* today, int8_t end_of_day) override;
    int32_t load_extra(std::FILE* file) override;
    void save_extra(std::FILE* file) override;
    void advance_stage() override;
    void record_season_history() override {}
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;
    int32_t record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t* delivery,
                             const FIXTURE* fixture, int32_t value) override;
    void build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value, int32_t value_2,
                         int32_t full, COMP_TEXT* text) override;
    void rank_teams() override;
    TEAM_STATS_ROW* set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t expected, uint8_t best,
                                         uint8_t worst) override;
    int16_t get_club_list(std::vector<qx3_club*>& out) override;
    bool has_promotion() override { return true; }
    bool has_relegation() override { return true; }

    // The North group's twelve.
    int32_t select_clubs();
    // Group stage k (0-4); false (reported) when it cannot be made.
    bool make_regional_group(int32_t k);
    bool make_promotion_playoff();
    bool make_relegation_playoff();
    // The table of group g (0 North ... 5 South Gotaland), or null.
    LEAGUE* group(int32_t g) const;
    CUP* relegation_playoff() const;

private:
    void drop_surplus_club(qx3_club* club);
    void stop_stages_here(int line);
};
