#pragma once
// The base of every knock-out competition (`CUP`): the round descriptors, the
// team entries and the tie tree; the draw, the tie decisions with replays,
// legs, extra time and shoot-outs; the fixtures a round makes, the daily
// work, the fates with their news and records, the season history and the
// cup's save file.
#include "comp.h"
#include "comp_file_io.h"
#include "comp_util.h"
#include "fixture.h"
#include "league.h"  // MOVED_MATCH

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct qx3_club;
struct qx3_club_comp;

constexpr int CUP_TEAM_ENTRY_BYTES = 6;
constexpr int CUP_TIE_BYTES = 53;
constexpr int CUP_MATCH_RECORD_BYTES = 10;

// Team fates.
constexpr uint8_t CUP_FATE_IN = 0;
constexpr uint8_t CUP_FATE_WINNER = 1;
constexpr uint8_t CUP_FATE_RUNNER_UP = 2;
constexpr uint8_t CUP_FATE_THIRD = 3;
constexpr uint8_t CUP_FATE_FOURTH = 4;
constexpr uint8_t CUP_FATE_OUT = 255;

// Draw rules (`draw_rules`).
constexpr uint16_t DRAW_LESSER_CLUB_AT_HOME = 0x1;
constexpr uint16_t DRAW_NATIONS_APART = 0x4;
constexpr uint16_t DRAW_HIGHER_SEED_AT_HOME = 0x8;
// Round bits of `match_rules`.
constexpr uint16_t ROUND_MOVED_MATCHES = 0x100;
constexpr uint16_t ROUND_FIXED_PAIRING = 0x200;
constexpr uint16_t ROUND_SEEDED_DRAW = 0x400;
// Fixture rules (a round's rule words, carried by the fixture's comp_value_2).
constexpr uint16_t RULE_SHOOTOUT = 0x1;
constexpr uint16_t RULE_EXTRA_TIME = 0x2;
constexpr uint16_t RULE_NO_AWAY_GOALS = 0x4;
constexpr uint16_t RULE_LEG_WINS = 0x10;
constexpr uint16_t RULE_SHOOTOUT_5 = 0x20;
constexpr uint16_t RULE_LEVEL_TO_HOME = 0x800;
constexpr uint16_t RULE_LEVEL_TO_AWAY = 0x1000;
constexpr uint16_t RULE_POINTS = 0x2000;
constexpr uint16_t RULE_AWAY_GOALS_AET = 0x4000;
// Fixture `bits`: a level result may stand (a replay can follow).
constexpr uint16_t FIXTURE_DRAW_ALLOWED = 0x400;

// A round descriptor (104 bytes in files). Dates are days of the year with
// the year as an offset from the season year.
struct CUP_ROUND {
    int16_t draw_day = 0;
    int8_t draw_year_offset = 0;
    int16_t match_day = 0;
    int8_t match_year_offset = 0;
    uint8_t time_slot = 0;
    int16_t round_code = 0;
    int16_t fixture_round = 0;
    uint16_t draw_rules = 0;
    uint16_t match_rules = 0;
    uint16_t replay_rules = 0;
    uint16_t second_replay_rules = 0;
    int32_t venue_flags = 0;
    uint8_t fixture_type = 0;
    int16_t team_count = 0;
    int16_t tie_count = 0;
    int16_t entrant_count = 0;
    int16_t first_entrant = 0;
    int8_t max_replays = 0;
    int8_t legs = 0;
    uint8_t replay_days = 0;
    MOVED_MATCH moved_matches[8];
    uint8_t best_position = 0;
    int32_t match_money = 0;
    int32_t winner_money = 0;
    int32_t loser_money = 0;
};
void encode_cup_round(const CUP_ROUND& r, uint8_t* bytes);
void decode_cup_round(const uint8_t* bytes, CUP_ROUND& r);
// A schedule table of descriptors as get_schedule gives it.
void cup_rounds_to_schedule(const std::vector<CUP_ROUND>& rounds, int16_t code, COMP_SCHEDULE& out);
std::vector<CUP_ROUND> cup_rounds_from_schedule(const COMP_SCHEDULE& table);

// A team of the cup (6 bytes in files, the club's id in place of the link).
struct CUP_TEAM_ENTRY {
    qx3_club* club = nullptr;  // null: not yet known
    int8_t seed = 0;
    uint8_t fate = CUP_FATE_IN;
};
void encode_cup_entry(const CUP_TEAM_ENTRY& e, uint8_t* bytes);
// The club from its id (null for -1 or an id outside the table).
void decode_cup_entry(const uint8_t* bytes, CUP_TEAM_ENTRY& e);

// The ten result bytes of a fixture, from its own point of view (255 = not
// played): goals, two further bytes, goals after extra time, shoot-out
// scores, first-leg goals.
struct CUP_MATCH_RECORD {
    uint8_t bytes[CUP_MATCH_RECORD_BYTES] = {};
    uint8_t home_goals() const { return bytes[0]; }
    uint8_t away_goals() const { return bytes[1]; }
    uint8_t home_goals_aet() const { return bytes[4]; }
    uint8_t away_goals_aet() const { return bytes[5]; }
    uint8_t home_shootout() const { return bytes[6]; }
    uint8_t away_shootout() const { return bytes[7]; }
};
void copy_fixture_result(const FIXTURE& f, CUP_MATCH_RECORD& out);

// A tie (53 bytes in files). Teams are entry indexes; a feeder is the tie of
// an earlier round whose winner fills the slot. A new tie is all zeros.
struct CUP_TIE {
    int16_t home = 0;
    int16_t away = 0;
    uint8_t home_result = 0;
    uint8_t away_result = 0;
    int16_t next_tie = 0;
    int16_t next_slot = 0;  // 1 home, 0 away
    int16_t home_feeder = 0;
    int16_t away_feeder = 0;
    int16_t home_feeder_round = 0;
    int16_t away_feeder_round = 0;
    int16_t next_round = 0;
    CUP_MATCH_RECORD matches[3];
    uint8_t replays = 0;
    uint8_t legs_played = 0;
    uint8_t state = 0;  // 0 not drawn, 1 drawn, 2 to be scheduled, 3 scheduled

    // The cleared tie of a new season: no teams, no links, nothing played.
    void clear();
    // Exchanges the sides with their feeders.
    void swap_sides();
};
void encode_cup_tie(const CUP_TIE& t, uint8_t* bytes);
void decode_cup_tie(const uint8_t* bytes, CUP_TIE& t);

// A placed team during a draw (7 bytes in the original): entry, the feeder
// round and tie of its slot, and its seed value (-1 without a team).
struct CUP_DRAW_ITEM {
    int16_t entry = -1;
    int16_t feeder_round = -1;
    int16_t feeder_tie = -1;
    int8_t seed = -1;
};
// Higher seed value first.
int compare_draw_items(const CUP_DRAW_ITEM& a, const CUP_DRAW_ITEM& b);

class CUP : public COMP {
public:
    std::vector<CUP_ROUND> round_table;
    std::vector<CUP_TEAM_ENTRY> entries;
    int8_t current_round = 0;
    int8_t draw_round = 0;
    std::vector<std::vector<CUP_TIE>> tie_table;
    uint8_t finished = 0;
    // The match detail record of the result being entered, handed with the
    // fates to the managers' records (null outside process_fixture).
    const uint8_t* fate_match_stats = nullptr;
    // Set when load_from_disk made the statistics and the stages: the cup
    // then frees them itself (otherwise the concrete cup owns them).
    bool owns_parts = false;

    CUP();
    ~CUP() override;

    // Overridden operations of the base.
    int32_t process_fixture(FIXTURE& fixture, const uint8_t* match_stats) override;
    void start_new_season() override;
    bool is_finished(int32_t include_stages, int32_t run_end) override;
    bool process_day(const DATE* today, int8_t end_of_day) override;
    int32_t load_from_disk(int32_t current) override;
    void save_to_disk(int32_t current) override { save_cup_to_disk(current); }
    void record_season_history() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t announce_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, const FIXTURE* fixture,
                               int32_t value) override;
    int32_t record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t* out, const FIXTURE* fixture,
                             int32_t value) override;
    uint8_t get_match_importance(const FIXTURE& fixture, int32_t side, int32_t* value) override;
    void rank_teams() override;
    bool is_club_in_comp(const qx3_club* club) override;
    bool update_club_standing(qx3_club* club) override;
    int32_t setup_season() override;

    // The operations a cup adds, in their order.
    virtual qx3_club* pick_lesser_club(qx3_club* a, qx3_club* b);
    virtual int32_t map_fixture_tree();
    virtual int32_t decide_tie(FIXTURE* fixture);
    virtual int32_t decide_two_leg_tie(CUP_TIE& tie, FIXTURE& fixture);

    // The save file; 1 when written whole (the virtual save_to_disk reports
    // the same failures and drops the status).
    int32_t save_cup_to_disk(int32_t current);
    // The cup members of the save file and of a cup stage's block: the run of
    // fields both hold (finished, the round and entry counts, the season, the
    // current and draw rounds, in a stage's block its index, the team kind,
    // the stage code, the parent and next linked indexes; read gives the two
    // counts, not yet checked), and the rounds, entries and ties.
    void write_fields(FILE_WRITER& w, bool stage_block) const;
    void read_fields(FILE_READER& r, bool stage_block, int16_t& round_total, int16_t& entry_total);
    void write_tables(FILE_WRITER& w) const;
    // The file's name for the argument ("%s_%d.tmp", "/" made "_", other
    // bytes that cannot stand in a file name made "_").
    std::string file_name(int32_t current);

    // The draw.
    int32_t make_round_draw(int32_t round);
    void sort_round_teams(int32_t round);
    void check_round_teams_for_nation(int32_t round);
    void randomize_round_teams(int32_t round);
    void arrange_home_sides(int32_t round, int32_t tie);
    void keep_shared_grounds_apart(int32_t round);

    // Ties and results.
    int32_t find_tie_of_fixture(const FIXTURE* fixture);
    FIXTURE* find_last_tie_fixture(int32_t round, int32_t tie);
    void add_second_leg_rules(FIXTURE& second_leg, const CUP_TIE& tie);
    void set_team_zone_codes(int32_t entry, int32_t round);
    void pay_tie_prize_money(int32_t winner, int32_t loser, int32_t round, const FIXTURE* fixture);

    // Fixtures and daily work.
    int32_t complete_round(int32_t round);
    int32_t schedule_tie(int32_t round, int32_t tie, int32_t flag);
    void move_round_matches(const DATE& date, int32_t round);
    void announce_partial_tie(int32_t round, int32_t tie);
    // Virtual so that the fixture manager's tests can watch the calls.
    virtual void relabel_two_leg_codes(int32_t home_id, int16_t round_index, int32_t away_id);
    int32_t get_possible_teams(int32_t round, int32_t tie, int32_t home_side, std::vector<int16_t>& out);
    // The fixture of a tie whose teams became known after its round was made.
    void make_completed_tie_fixture(int32_t round, int32_t tie);

    // Fates and history.
    void report_semi_final_losers();

    // Dates of a round.
    DATE draw_date(int32_t round) const;
    DATE match_date(int32_t round) const;
    void set_draw_date(int32_t round, const DATE& date);
    bool has_third_place_round() const {
        return !round_table.empty() && round_table.back().round_code == ROUND_THIRD_PLACE;
    }
    int32_t rounds() const { return static_cast<int32_t>(round_table.size()); }
    // The number of entries that enter in some round.
    int32_t entrant_total() const;
    CUP_TEAM_ENTRY* entry_at(int32_t index);
    qx3_club* club_of(int32_t index);

protected:
    // Makes `tie_table` for the rounds, every tie zeroed; false for a round
    // without ties.
    bool allocate_ties();
    // The fixture's common fields for a tie of a round (steps 1-4).
    FIXTURE tie_fixture_template(int32_t round, int32_t tie);
    void postpone_to_tomorrow(FIXTURE& f);
    void send_tie_news(const FIXTURE& f, int32_t round, bool test_moved);
    bool still_running() const;
    void rebuild_draw_date_order(int32_t round, const DATE& date);
    int32_t place_draw_item(int32_t round, const CUP_DRAW_ITEM& item, int& pass, bool nation_test);
    // The replay of a drawn match; 0 when the tie has had its third match
    // (reported), else 1.
    int32_t replay_tie(FIXTURE& fixture, CUP_TIE& tie, int32_t m, int32_t round);
    void third_match(FIXTURE& fixture, CUP_TIE& tie, int32_t round);
    void finish_when_decided();
    void second_leg_of(FIXTURE& first_leg, CUP_TIE& tie, int32_t round);
};

// Descriptor setters of the concrete cups: the draw date, the match date
// with its time slot and venue rule, and a moved-match item (a value out of
// range is fatal).
void set_date_entry(std::vector<CUP_ROUND>& table, int16_t index, int day, int month, int year_offset, int weekday,
                    int16_t base_year);
void set_cup_round_date(std::vector<CUP_ROUND>& table, int16_t index, int day, int month, int year_offset,
                        int weekday, uint8_t time_slot, int16_t base_year, int32_t venue_flags);
void set_cup_round_item(std::vector<CUP_ROUND>& table, int16_t index, int16_t item, int16_t weekday, int8_t time_slot,
                        int8_t notice, int32_t venue_flags);

// Sort comparators of team entries: seed higher first (desc) or lower first
// (asc); equal seeds by the clubs' reputation, lower first.
int compare_cup_entries_desc(const CUP_TEAM_ENTRY& a, const CUP_TEAM_ENTRY& b);
int compare_cup_entries_asc(const CUP_TEAM_ENTRY& a, const CUP_TEAM_ENTRY& b);

// The stage records of a competition's file: the kind byte, the sizes and the
// stage's block (kind 1 cup stage, 2 league stage). write gives false when
// the file fails or a stage is of neither kind; read gives null for a short
// read or sizes beyond their tables (the stage is freed).
bool write_stage_record(std::FILE* file, COMP* stage);
COMP* read_stage_record(std::FILE* file);
