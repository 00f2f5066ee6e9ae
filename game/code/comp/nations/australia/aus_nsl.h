#pragma once
// The Australian National Soccer League (AUS_NSL): sixteen clubs in a
// double round robin from October to May, then the finals of the top six
// in three knock-out stages: stage 0 the Elimination Finals (3rd v 6th,
// 4th v 5th, two legs) and the Minor Semi Final, stage 1 the Major Semi
// Final (1st v 2nd, two legs), stage 2 the Preliminary Final and the Grand
// Final, whose winner is the champion. The top of the table, the minor
// premiers, stands third in the history. No promotion, no relegation.
#include "Cup.h"
#include "league.h"

class CUP_STAGE;

class AUS_NSL : public LEAGUE {
public:
    static constexpr int16_t CLUBS = 16;
    static constexpr int32_t STAGES = 3;

    AUS_NSL(int16_t season_year, qx3_club_comp* record);
    ~AUS_NSL() override;

    void start_new_season() override;
    bool is_finished(int32_t with_stages, int32_t run_end) override;
    void advance_stage() override;
    void record_season_history() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t* delivery,
                             const FIXTURE* fixture, int32_t value) override;
    void build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value, int32_t value_2,
                         int32_t full, COMP_TEXT* text) override;
    uint8_t get_winners_list_places() override { return 3; }
    TEAM_STATS_ROW* set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t expected, uint8_t best,
                                         uint8_t worst) override;
    void set_fixture_substitutes(FIXTURE& fixture) override;
    int32_t setup_season() override;

    // The first sixteen clubs of the division; 1 when all were found.
    int32_t select_clubs();
    // Stages 0 and 1 from the final table; false (reported) when not made.
    bool create_semi_finals();
    // Stage 2 from the results of stages 0 and 1; false (reported) when a
    // club is missing or the stage cannot be made.
    bool create_deciding_finals();
    // A finals stage made so far, or null.
    CUP_STAGE* finals_stage(int32_t index) const;

    // The three positions the club's statistics row keeps, as this league
    // maps them for the table (-1) and each finals stage.
    static void map_zones(int32_t stage_index, uint8_t& expected, uint8_t& best, uint8_t& worst);
};
