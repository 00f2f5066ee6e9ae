#pragma once
// The Japanese J-League 1 (JAP_J1): sixteen clubs in a double round robin
// from March to November, the overall table. The same matches fill two
// stage tables, each a single round robin: a club's first meeting with an
// opponent counts for the first stage (stage 0), the second meeting for the
// second stage (stage 1). The two stage winners meet in a two-legged final
// (stage 2); a club that wins both stages is champion without one. Wins in
// golden-goal extra time give two points. The head of the Japanese chain:
// its change-over exchanges two clubs with J2 and restarts it.
#include "league.h"

class CUP_STAGE;
class LEAGUE_STAGE;

// The Japanese points of a result for the club: three for a win in ninety
// minutes, two for a win in golden-goal extra time, one each for a draw
// after extra time (a shoot-out, where the rules have one, gives its loser
// nothing). The rule word and points are the league's.
int16_t japanese_result_points(const LEAGUE& league, const qx3_club* club, const FIXTURE& fixture);

// The first `teams` clubs of the league's division in club-table order
// into a new table; every further club of the division leaves it. 1 when
// all were found.
int32_t select_japanese_clubs(LEAGUE& league, int16_t teams);

class JAP_J1 : public LEAGUE {
public:
    static constexpr int16_t CLUBS = 16;
    static constexpr int32_t STAGES = 3;
    static constexpr int16_t FIRST_STAGE_CODE = 1081;
    static constexpr int16_t SECOND_STAGE_CODE = 1082;
    static constexpr int16_t FINAL_ROUND_CODE = 150;

    JAP_J1(int16_t season_year, qx3_club_comp* record);
    ~JAP_J1() override;

    int32_t process_fixture(FIXTURE& fixture, const uint8_t* match_stats) override;
    void start_new_season() override;
    bool process_day(const DATE* today, int8_t end_of_day) override;
    void advance_stage() override;
    void record_season_history() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t* delivery,
                             const FIXTURE* fixture, int32_t value) override;
    void build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value, int32_t value_2,
                         int32_t full, COMP_TEXT* text) override;
    TEAM_STATS_ROW* set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t position, uint8_t best,
                                         uint8_t worst) override;
    int32_t setup_season() override;
    int16_t get_result_points(const qx3_club* club, const FIXTURE& fixture) override {
        return japanese_result_points(*this, club, fixture);
    }

    // The first sixteen clubs of the division (later ones lose it), the
    // prize fund and the television money; 1 when all were found.
    int32_t select_clubs();
    // Stage `index` (0 or 1) from J1's clubs; false (reported) when not made.
    bool create_league_stage(int32_t index);
    // The final of the two stage winners; false (reported) when not made.
    bool create_final();
    // The stage a regular-season match counts for: the first meeting of the
    // two clubs goes to the first stage, the second to the second.
    int32_t stage_of_match(const FIXTURE& fixture) const;

    LEAGUE_STAGE* league_stage(int32_t index) const;
    CUP_STAGE* final_stage() const;

    // The position values the statistics row keeps for the table (-1) or a
    // stage; false when nothing is stored.
    static bool map_zones(int32_t stage_index, int8_t row_fate, uint8_t& position, uint8_t& best, uint8_t& worst);
};
