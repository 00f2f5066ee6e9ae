#pragma once
// The Argentine Second Division (ARG_SECOND): thirty clubs in two zones,
// the interior (seventeen, the league's own table) and the metropolitan
// (thirteen, stage 0), each a double round robin from August to May; then
// the First Promotion of the zones' top two (stage 1: its winner goes up),
// the Second Promotion of the next four of each zone and the First
// Promotion's losers (stage 2: its winner goes up), and two promotion ties
// (stages 3 and 4) of the runners-up against the Premier Division's clubs
// with the third- and fourth-worst averages. Each zone also relegates two
// clubs by the three-season average. Restarted by the Premier Division.
// Extra saved state: the average records of each zone.
#include "Cup.h"
#include "league.h"

#include <vector>

class ARG_SECOND : public LEAGUE {
public:
    static constexpr int16_t INTERIOR_CLUBS = 17;
    static constexpr int16_t METROPOLITAN_CLUBS = 13;
    static constexpr int32_t FIRST_PROMOTION = 1;
    static constexpr int32_t SECOND_PROMOTION = 2;
    static constexpr int32_t FIRST_TIE = 3;
    static constexpr int32_t SECOND_TIE = 4;
    static constexpr int32_t STAGES = 5;

    // The club whose relegation by average is being announced, else null.
    qx3_club* relegating_club = nullptr;

    ARG_SECOND(int16_t season_year, qx3_club_comp* record);
    ~ARG_SECOND() override;

    void start_new_season() override;
    bool process_day(const DATE* today, int8_t end_of_day) override;
    void advance_stage() override;
    void record_season_history() override;
    void update_extra_table(int32_t new_season) override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t* delivery,
                             const FIXTURE* fixture, int32_t value) override;
    void build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value, int32_t value_2,
                         int32_t full, COMP_TEXT* text) override;
    void rank_teams() override;
    bool is_first_match_of_tie(const FIXTURE&, const FIXTURE*) override { return false; }
    TEAM_STATS_ROW* set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t position, uint8_t best,
                                         uint8_t worst) override;
    int32_t setup_season() override;
    bool has_promotion() override { return true; }
    bool has_relegation() override { return true; }

    // The interior zone's seventeen; 1 when all were found.
    int32_t select_clubs();
    // The metropolitan zone (stage 0); false (reported) when it cannot be
    // made.
    bool create_metropolitan_zone();
    // The table of zone z (0 interior, 1 metropolitan), or null.
    LEAGUE* zone(int32_t z) const;
    // The knock-out stage k (1-4), or null.
    CUP* cup_stage(int32_t k) const;

    static std::vector<LEAGUE_SCHEDULE_ENTRY> interior_calendar(int16_t season_year);
    static std::vector<LEAGUE_SCHEDULE_ENTRY> metropolitan_calendar(int16_t season_year);
    static std::vector<CUP_ROUND> stage_rounds(int32_t stage, int16_t season_year);

private:
    void end_regular_season();
    void make_promotion_ties();
    // A stage that cannot be made ends the season's stages there.
    void stop_stages_here(int line);
    // The zone row of a second-division club, or null.
    LEAGUE_ROW* zone_row(const qx3_club* club);
};
