#pragma once
// The Finnish First Division (FIN_FIRST), in three phases of a calendar
// year: a North section (the division itself) and a South section (stage
// 0) of ten; then a championship group of both sections' top five, starting
// with bonus points for their places (stage 1), and two relegation sections
// of the bottom five that carry their results over (stages 2 and 3); then a
// promotion play-off against the Premier Division's eleventh (stage 4) and
// a relegation play-off against clubs of "Finnish Lower Division" (stage
// 5). Four more lower-division clubs come up directly, two from north of
// 61.08 degrees where possible.
#include "Cup.h"
#include "league.h"

#include <cstdio>

class FIN_FIRST : public LEAGUE {
public:
    FIN_FIRST(int16_t season_year, qx3_club_comp* record);
    ~FIN_FIRST() override;

    void start_new_season() override;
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
    int16_t get_club_list(std::vector<qx3_club*>& out) override;
    int32_t setup_season() override;

    // The North section's ten clubs, its prize fund; a club beyond the ten
    // is reported and goes down to "Finnish Lower Division".
    int32_t select_clubs();
    // The South section as stage 0; false when it cannot be made.
    bool create_south_section();
    // The championship group and the two relegation sections.
    void create_second_phase();
    // The direct risers and both play-offs; false when none is made.
    bool create_playoffs();

    // A stage made this season, or null.
    LEAGUE* section_stage(int32_t stage) const;
    CUP* relegation_playoff() const;

    // The ids of the lower-division clubs promoted directly this season
    // (-1 none); the Premier Division moves them and clears them.
    int32_t direct_promotion_clubs[4] = {-1, -1, -1, -1};

private:
    // The club's row in its section, the North looked at first.
    LEAGUE_ROW* section_row(const qx3_club* club);
    // The stage's fixed stage-made count after a step that made none.
    void end_stages_at(int32_t last_made);
    // Whether the club took the Premier Division's side in this season's
    // promotion play-off.
    bool premier_side(const qx3_club* club) const;
};
