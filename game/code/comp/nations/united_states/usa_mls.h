#pragma once
// The American Major League (USA_MLS): twelve clubs in three conferences of
// four. The league's own table is the Eastern Conference; the Central and
// Western Conferences are its stages 0 and 1. Each conference plays its own
// quadruple round robin; 22 inter-conference rounds complete the 32 matches
// of every club, and each result reaches every conference table that holds
// one of its clubs. The top two of each conference and the two best thirds
// play the play-offs (stage 2, fixed places, two legs), the two semi-final
// winners the MLS Cup at the national stadium (stage 3).
#include "league.h"

#include <vector>

class CUP_STAGE;
class LEAGUE_STAGE;

constexpr int16_t MLS_EASTERN = 1043;
constexpr int16_t MLS_CENTRAL = 1147;
constexpr int16_t MLS_WESTERN = 1044;
constexpr int16_t MLS_PLAY_OFFS = 160;
constexpr int16_t MLS_CUP = 1047;

// The conference of a club by which well-known club it is: 1043, 1147,
// 1044, or 0 for a club outside the league (a league club that is none of
// the twelve is reported and gets 0).
int16_t get_mls_conference_code(const qx3_club* club);
// The all-star side of a league club: 1043 East or 1044 West, else as the
// conference code.
int16_t get_mls_all_star_side(const qx3_club* club);

class USA_MLS : public LEAGUE {
public:
    static constexpr int16_t CLUBS = 4;
    static constexpr int32_t STAGES = 4;

    USA_MLS(int16_t season_year, qx3_club_comp* record);
    ~USA_MLS() override;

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
    void rank_teams() override;
    TEAM_STATS_ROW* set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t position, uint8_t best,
                                         uint8_t worst) override;
    int32_t setup_season() override;
    int16_t get_club_list(std::vector<qx3_club*>& out) override;

    // The four Eastern clubs into the table; 1 when all were found.
    int32_t select_clubs();
    // The three conferences' round robins and the inter-conference rounds,
    // then the season's calendar; 1 on success.
    int32_t build_conferences();
    bool create_central_conference();
    bool create_western_conference();
    // Stage 2 from the three conference tables; false (reported) when not made.
    bool create_play_off_stage();
    // Stage 3 from the semi-final winners; false (reported) when not made.
    bool create_final();

    // The clubs of the league's division of a conference, in club-table order.
    static std::vector<qx3_club*> conference_clubs(int16_t code);
    // The conference table of a stage index (-1 the league itself, 0, 1).
    LEAGUE* conference_table(int32_t index);
    CUP_STAGE* cup_stage(int32_t index) const;

    // The play-off list from each conference's top three rows, in
    // conference order (rows 1, 2, 3 with their points): best third, best
    // winner, second third, second winner, best runner-up, third winner,
    // second runner-up, third runner-up.
    static std::vector<const LEAGUE_ROW*> play_off_order(const LEAGUE_ROW* const top_three[3][3]);
    // The pairs of the inter-conference round (0-21), as rows 0-3 of the
    // tables 0 Eastern, 1 Central, 2 Western, home side first.
    struct PAIRING {
        uint8_t home_table, home_row, away_table, away_row;
    };
    static std::vector<PAIRING> inter_conference_round(int32_t round);
    // The position values the statistics row keeps for a table or stage.
    static void map_zones(int32_t stage_index, uint8_t& position, uint8_t& best, uint8_t& worst);

private:
    void set_rules();
    // Files one inter-conference match; a club that already plays that day
    // has the match on a free day near the round's date.
    void file_inter_conference_match(FIXTURE& fixture, const std::vector<DATE>& barred);
};
