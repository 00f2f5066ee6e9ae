#pragma once
// The Belgian Second Division (BEL_SECOND): eighteen clubs meeting twice,
// the champion up. Three period tables (matchdays 1-10, 11-22, 23-34) made
// from the division's own results; each period's winner earns a place in a
// play-off group of four, filled up from the final table, whose winner goes
// up too. The sixteenth drops into the third division's promotion play-off,
// the last two go down. Eleven bytes of extra saved state: which periods'
// winners have been dealt with and two reserved words.
#include "league.h"

#include <cstdint>

class BEL_SECOND : public LEAGUE {
public:
    static constexpr int32_t PLAYOFF_STAGE = 3;

    int32_t reserved_words[2] = {};
    uint8_t period_done[3] = {};

    BEL_SECOND(int16_t season_year, qx3_club_comp* record);
    ~BEL_SECOND() override;

    void start_new_season() override;
    int32_t process_fixture(FIXTURE& fixture, const uint8_t* match_stats) override;
    bool process_day(const DATE* today, int8_t end_of_day) override;
    int32_t load_extra(std::FILE* file) override;
    void save_extra(std::FILE* file) override;
    void advance_stage() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;
    int32_t record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t* delivery,
                             const FIXTURE* fixture, int32_t value) override;
    void build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value, int32_t value_2,
                         int32_t full, COMP_TEXT* text) override;
    TEAM_STATS_ROW* set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t expected, uint8_t best,
                                         uint8_t worst) override;
    void end_of_stage() override;

    int32_t select_clubs();
    // The table of period p (0-2): the division's clubs, no fixtures.
    void create_period_stage(int32_t p);
    // The play-off group of four (stage 3).
    void create_playoff_group();
    // News 17 to the division's managers: the club's play-off place for
    // period p (1-3).
    void post_period_winner_news(qx3_club* club, int32_t p);
    // The period of a matchday of the division (0-2).
    static int32_t period_of_round(int32_t round_index);
};
