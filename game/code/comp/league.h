#pragma once
// The base of every league competition: the table with its tie-break rules,
// the schedule and the generated round robins, the season with its fates,
// promotion and relegation, and the league's save file.
#include "comp.h"
#include "fixture.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct FILE_READER;
struct FILE_WRITER;
struct qx3_club;
struct qx3_club_comp;

constexpr int LEAGUE_ROW_BYTES = 59;
constexpr int LEAGUE_BLOCK_BYTES = 14;
constexpr int HEAD_TO_HEAD_BYTES = 14;
constexpr int FIXED_FIXTURE_BYTES = 16;
constexpr int LEAGUE_MAX_TEAMS = 50;

// Fates of a row.
constexpr int8_t FATE_NONE = -1;
constexpr int8_t FATE_PROMOTED = 0;
constexpr int8_t FATE_PROMOTION_PLAY_OFF = 1;
constexpr int8_t FATE_RELEGATION_PLAY_OFF = 2;
constexpr int8_t FATE_RELEGATED = 3;
constexpr int8_t FATE_CHAMPIONS = 5;
constexpr int8_t FATE_QUALIFIED_B = 6;  // the kind of flags bit 3
constexpr int8_t FATE_QUALIFIED_A = 7;  // the kind of flags bit 2
constexpr int8_t FATE_NOTHING_TO_PLAY_FOR = -2;

// Played, won, drawn, lost, goals for and against, points (14 bytes).
struct LEAGUE_BLOCK {
    uint8_t played = 0;
    uint8_t won = 0;
    uint8_t drawn = 0;
    uint8_t lost = 0;
    int16_t goals_for = 0;
    int16_t goals_against = 0;
    int16_t points = 0;
};

// The record of a row against one opponent, from the row's side.
struct HEAD_TO_HEAD {
    qx3_club* club = nullptr;
    LEAGUE_BLOCK block;
};

// A table row (59 bytes in the file). The first four members come first so
// that a row can be written as {club, fate, best, worst}.
struct LEAGUE_ROW {
    LEAGUE_ROW() = default;
    LEAGUE_ROW(qx3_club* c, int8_t f, uint8_t best, uint8_t worst)
        : club(c), fate(f), best_position(best), worst_position(worst) {}
    qx3_club* club = nullptr;    // null: an empty row
    int8_t fate = FATE_NONE;     // byte 55
    uint8_t best_position = 0;   // byte 57, 1-based
    uint8_t worst_position = 0;  // byte 58, 1-based
    uint8_t position = 0;        // byte 4: place after the last sort, or the head-to-head rank during it
    uint8_t row_flag = 0;        // byte 56: nonzero when the side is not a first team
    LEAGUE_BLOCK overall;        // bytes 13-26
    LEAGUE_BLOCK home;           // bytes 27-40
    LEAGUE_BLOCK away;           // bytes 41-54
    std::vector<HEAD_TO_HEAD> head_to_head;  // team count - 1 entries, or none
    std::vector<uint8_t> position_history;   // matches_per_club places, or none
};

// A match day of the schedule (65 bytes in the file).
struct MOVED_MATCH {
    int32_t venue_flags = 0;
    int8_t weekday = -1;
    int8_t time_slot = -1;
    int8_t notice = -1;  // -1 ends the list and marks a used item
};
struct LEAGUE_SCHEDULE_ENTRY {
    uint16_t day_of_year = 0;
    uint16_t year_offset = 0;
    uint8_t time_slot = 0;
    MOVED_MATCH moved_matches[8];
    int32_t venue_flags = 0;
};
void encode_schedule_entry(const LEAGUE_SCHEDULE_ENTRY& e, uint8_t* bytes);
void decode_schedule_entry(const uint8_t* bytes, LEAGUE_SCHEDULE_ENTRY& e);

// One match of a fixed fixture list (16 bytes).
struct FIXED_FIXTURE {
    DATE date;
    int32_t home_id = -1;
    int32_t away_id = -1;
};

using LEAGUE_TABLE = std::vector<LEAGUE_ROW>;
using ROW_COMPARE = int (*)(const LEAGUE_ROW& a, const LEAGUE_ROW& b);

class LEAGUE : public COMP {
public:
    int16_t matches_per_club = -1;
    int16_t schedule_count = 0;
    uint16_t result_rules = 0;
    int32_t table_view = 0;  // 0 overall, 1 home, 2 away
    LEAGUE_TABLE rows;
    uint8_t finished = 0;
    int16_t kept_value_1 = -1;
    int16_t kept_value_2 = 0;
    std::vector<LEAGUE_SCHEDULE_ENTRY> schedule;
    uint8_t zone_counts[4] = {};  // promotion, promotion play-off, relegation play-off, relegation
    uint8_t win_points = 3;
    uint8_t draw_points = 1;
    uint8_t fixture_tag = FIXTURE_LEAGUE;
    uint8_t tie_break_rules[4] = {};
    DATE last_fixture_date;
    DATE last_processed_date;
    uint16_t league_flags = 3;
    int16_t fixture_value = 0;
    int32_t season_complete = 0;
    uint8_t prize_mode = 2;
    int16_t required_capacity = -1;
    int16_t required_seats = -1;
    ROW_COMPARE custom_compare = nullptr;
    int32_t level_points_undecided = 0;
    std::vector<FIXED_FIXTURE> fixed_fixtures;
    // Set when load_from_disk made the statistics and the stages: the league
    // then frees them itself (otherwise the concrete league owns them).
    bool owns_parts = false;

    LEAGUE();
    ~LEAGUE() override;

    // Overridden operations of the base.
    int32_t process_fixture(FIXTURE& fixture, const uint8_t* match_stats) override;
    void start_new_season() override;
    bool is_finished(int32_t with_stages, int32_t run_end) override;
    bool process_day(const DATE* today, int8_t end_of_day) override;
    int32_t load_from_disk(int32_t current) override;
    void save_to_disk(int32_t current) override;
    void advance_stage() override {}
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

    // The operations a league adds.
    virtual int16_t get_result_points(const qx3_club* club, const FIXTURE& fixture);
    virtual void end_of_stage();
    virtual bool has_promotion();
    virtual bool has_relegation();
    virtual int16_t get_club_list(std::vector<qx3_club*>& out);
    virtual void store_final_positions();
    virtual uint8_t get_club_marker(const qx3_club*) { return 255; }
    virtual void set_club_marker(const qx3_club*, uint8_t) {}
    virtual void process_promotion_relegation(int32_t pairwise);

    // Saving: the whole file, as a status (the virtual save_to_disk reports
    // the same failures and discards the status).
    int32_t save_file(int32_t current);
    // The file's name for the argument (empty when it cannot be made).
    std::string file_name(int32_t current, bool reading) const;

    // The table.
    LEAGUE_ROW* get_table_row(int32_t i) { return &rows[static_cast<size_t>(i)]; }
    void init_table_row(int32_t i, qx3_club* club, uint8_t row_flag, LEAGUE_TABLE* table = nullptr);
    LEAGUE_TABLE copy_table() const;
    void free_table(LEAGUE_TABLE* table = nullptr);
    LEAGUE_ROW* find_club_row(const qx3_club* club, LEAGUE_TABLE* table = nullptr);
    LEAGUE_ROW* find_row(const qx3_club* club) { return find_club_row(club); }
    void enter_result(FIXTURE& fixture, LEAGUE_TABLE* table, int32_t count, int set_codes, int16_t* home_points,
                      int16_t* away_points);
    int32_t sort_table(LEAGUE_TABLE* table = nullptr);
    static int compare_best_position(const LEAGUE_ROW& a, const LEAGUE_ROW& b);
    int32_t would_clinch_title(const qx3_club* club, const FIXTURE& fixture);
    void compute_matches_per_club();

    // The schedule and the fixtures.
    void set_fixed_fixture(FIXED_FIXTURE& entry, int day, int month, int year, const char* home_name,
                           const char* away_name);
    int32_t create_round_robin();
    static void build_pairing_table(std::vector<std::vector<int>>& pairs, int n);
    void shuffle_table(int n);
    void reschedule_tv_fixtures(const DATE& date);
    void send_group_fixtures_news();
    void send_opening_fixtures_news(std::vector<const qx3_club*>* informed);
    DATE schedule_date(size_t entry) const;

    // The season.
    void pay_position_prize_money();
    void exchange_clubs(LEAGUE* upper, LEAGUE* lower, int contracts, int pairwise, int expected_up,
                        int expected_down);
    static void move_club_to_division(qx3_club* club, qx3_club_comp* division, int vacancy);
    static void set_club_division(qx3_club* club, qx3_club_comp* division, int ignored);
    void set_club_status_by_fate(int8_t status, int32_t fate_not, int32_t fate_is, int downward);
    void notify_manager_manager();
    void pay_tv_rights(int32_t amount, const qx3_club_comp* division);
    int32_t sum_position_shares(int32_t amount);
    uint8_t get_decider_margin(const LEAGUE_ROW& row, uint8_t& importance);

    // The league members of the save file and of a league stage's block:
    // the run of fields both hold in the same order (round count to the next
    // linked index; read gives the record id, not yet checked) and the tail.
    void write_fields(FILE_WRITER& w) const;
    int32_t read_fields(FILE_READER& r);
    bool write_tail(std::FILE* f, bool stage_block);
    bool read_tail(std::FILE* f, bool stage_block, bool old_layout);

    // This league as a member-by-member copy of the source, with its own
    // schedule and table.
    void assign_copy(const LEAGUE& source);
};

// The schedule builders of the concrete leagues.
void set_league_round_date(std::vector<LEAGUE_SCHEDULE_ENTRY>& schedule, int16_t index, int16_t day, int8_t month,
                           uint16_t year_offset, int16_t weekday, uint8_t time_slot, int16_t season_year,
                           int32_t venue_flags);
void set_league_round_item(std::vector<LEAGUE_SCHEDULE_ENTRY>& schedule, int16_t index, int16_t item,
                           int16_t weekday, int8_t time_slot, int8_t notice, int32_t venue_flags);
// The schedule entry used by match day `previous` + 1 (state starts at 0).
int16_t next_round_slot(int16_t previous, int& state, int32_t comp_id, int16_t teams, int16_t rounds, int16_t count,
                        uint16_t flags);

// The C library's generator, which the league shuffle alone uses.
void league_srand(uint32_t seed);
int league_rand();

// The 59-byte row image (club ids in place of the club links; the two block
// pointers written as 0).
void encode_league_row(const LEAGUE_ROW& row, uint8_t* bytes);
void decode_league_row(const uint8_t* bytes, LEAGUE_ROW& row, int32_t* club_id);
