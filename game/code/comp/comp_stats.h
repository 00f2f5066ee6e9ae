#pragma once
// A competition's statistics of one season: a row per club and a row per
// player, the running streaks carried into the next season, the records of
// the season and of all time with their archived seasons, and the news of
// broken records.
#include "Date.h"
#include "record_utils.h"

#include <cstdint>
#include <cstdio>
#include <vector>

struct qx3_club;
struct qx3_staff;
struct qx3_staff_player;
struct FIXTURE;
struct NEWS_ITEM;
class COMP;
class FILE_LLIST;
class COMP_TEXT;

constexpr int TEAM_STATS_ROW_BYTES = 118;
constexpr int PLAYER_STATS_ROW_BYTES = 45;
constexpr int OLD_PLAYER_STATS_ROW_BYTES = 29;
constexpr int STREAK_CARRY_BYTES = 28;
constexpr int MATCH_TOTALS_BYTES = 100;
constexpr int COMP_RECORD_SET_BYTES = 617;
constexpr int COMP_SEASON_RECORDS_BYTES = 619;
constexpr int RECORD_SPAN_BYTES = 20;
constexpr int RECORD_TALLY_BYTES = 24;
constexpr int COMP_RECORD_TYPES = 22;
constexpr int32_t NEWS_RECORD_BROKEN = 1001;
constexpr int PAST_SEASONS_ROOM = 500;
constexpr int MATCH_DETAIL_BYTES = 3410;

// Result codes of the form arrays.
constexpr uint8_t RESULT_WIN = 3;
constexpr uint8_t RESULT_SCORE_DRAW = 2;
constexpr uint8_t RESULT_GOALLESS_DRAW = 1;
constexpr uint8_t RESULT_DEFEAT = 253;


struct TEAM_STATS_ROW {
    int32_t club_id = 0;
    uint8_t games = 0;
    uint8_t home_games = 0;
    int32_t home_attendance = 0;
    uint8_t form[5] = {};  // newest first
    uint8_t home_form[5] = {};
    uint8_t away_form[5] = {};
    RECORD_SPAN won_run;
    RECORD_SPAN lost_run;
    RECORD_SPAN unbeaten_run;
    RECORD_SPAN winless_run;
    uint8_t goals_for = 0;
    uint8_t goals_against = 0;
    uint8_t penalties_1 = 0;
    uint8_t penalties_2 = 0;
    uint8_t corner_goals = 0;
    uint8_t ifk_goals = 0;
    uint8_t dfk_goals = 0;
    uint8_t yellow_cards = 0;
    uint8_t red_cards = 0;
    uint8_t ranking_position = 0;  // byte 114
    uint8_t zones[3] = {};         // bytes 115-117: zone_1 .. zone_3
};

struct PLAYER_STATS_ROW {
    int32_t player_id = 0;
    int32_t staff_id = 0;
    int32_t club_id = 0;
    uint8_t appearances = 0;
    uint8_t substitute_appearances = 0;
    uint8_t goals = 0;
    uint8_t conceded = 0;
    uint8_t penalties_1 = 0;
    uint8_t penalties_2 = 0;
    uint8_t assists = 0;
    uint8_t team_goals = 0;
    uint8_t team_conceded = 0;
    uint8_t games_won = 0;
    uint8_t games_lost = 0;
    uint8_t yellow_cards = 0;
    uint8_t red_cards = 0;
    uint8_t man_of_match = 0;
    uint16_t rating_total = 0;
    uint8_t last_round_index = 255;
    int16_t passes = 0;
    int16_t passes_completed = 0;
    int16_t tackles = 0;
    int16_t dribbles = 0;
    int16_t shots = 0;
    int16_t shots_on_target = 0;
    int32_t minutes = 0;
};

struct STREAK_CARRY {
    int32_t club_id = 0;
    struct RUN {
        int16_t count = 0;
        int16_t day = 0;
        uint16_t year = 0;
    } runs[4];  // won, lost, unbeaten, winless
};

// The 22 records of a competition (617 bytes in files).
struct COMP_RECORD_SET {
    uint8_t titles = 255;
    int32_t titles_club = -1;
    struct CLUB_VALUE {
        int16_t value = -1;
        int32_t club = -1;
        int16_t season = 0;
    } points, goals, conceded;
    struct CARDS {
        uint8_t yellow = 255;
        uint8_t red = 0;
        int32_t club = -1;
        int16_t season = 0;
    } discipline;
    int32_t high_attendance = -1;
    DATED_RECORD high_attendance_match;
    int32_t low_attendance = -1;
    DATED_RECORD low_attendance_match;
    int32_t average_attendance = -1;
    int32_t average_attendance_club = -1;
    int16_t average_attendance_season = 0;
    DATED_RECORD biggest_win;
    DATED_RECORD highest_scoring;
    RECORD_SPAN runs[4];  // records 11-14
    int32_t run_clubs[4] = {-1, -1, -1, -1};
    struct PLAYER_COUNT {
        uint8_t value = 255;
        RECORD_TALLY player;
        int32_t club = -1;
        int16_t season = 0;
    } top_scorer;
    uint8_t match_goals = 255;
    RECORD_TALLY match_goals_player;
    DATED_RECORD match_goals_match;
    PLAYER_COUNT assists;
    float average_rating = -1.0f;
    RECORD_TALLY average_rating_player;
    uint8_t average_rating_apps = 0;
    int32_t average_rating_club = -1;
    int16_t average_rating_season = 0;
    PLAYER_COUNT man_of_match;
    struct PLAYER_CARDS {
        uint8_t yellow = 255;
        uint8_t red = 0;
        RECORD_TALLY player;
        int32_t club = -1;
        int16_t season = 0;
    } player_discipline;
    struct AGE {
        DATE birth;
        RECORD_TALLY player;
        DATED_RECORD match;
    } youngest, oldest;
};
void encode_record_set(const COMP_RECORD_SET& s, uint8_t* bytes);
void decode_record_set(const uint8_t* bytes, COMP_RECORD_SET& s);
// Writes only the empty markers (every other field keeps its content); 0
// for a null set (reported).
int clear_comp_record_set(COMP_RECORD_SET* set);

struct COMP_SEASON_RECORDS {
    int16_t season = 0;
    COMP_RECORD_SET records;
};

class COMP_STATS {
public:
    std::vector<STREAK_CARRY> carry_list;
    int32_t carry_remaining = 0;
    std::vector<TEAM_STATS_ROW> team_rows;
    int32_t team_capacity = 0;
    uint8_t team_sort_key = 254;
    std::vector<PLAYER_STATS_ROW> player_rows;
    int32_t player_capacity = 0;
    uint8_t player_sort_key = 254;
    COMP_RECORD_SET all_time_records;
    COMP_RECORD_SET season_records;
    int32_t history_first = -1;
    int32_t history_last = -1;
    int16_t seasons_closed = 0;
    COMP* owner = nullptr;
    int32_t broken_flags[COMP_RECORD_TYPES + 1] = {};
    int32_t any_broken = 0;
    TEAM_STATS_ROW* standing_row = nullptr;
    int32_t match_totals[25] = {};

    explicit COMP_STATS(COMP* owner_comp);
    ~COMP_STATS();
    COMP_STATS(const COMP_STATS&) = delete;
    COMP_STATS& operator=(const COMP_STATS&) = delete;

    int32_t team_count() const { return static_cast<int32_t>(team_rows.size()); }
    int32_t player_count() const { return static_cast<int32_t>(player_rows.size()); }

    // Feeding.
    int add_fixture_result(const FIXTURE* fixture, const uint8_t* detail, int16_t home_points, int16_t away_points);
    TEAM_STATS_ROW* set_team_position(const qx3_club* club, uint8_t value);
    int add_match_totals(const uint8_t* detail);

    // Lookups; a row pointer is valid until the next lookup, sort or added row.
    TEAM_STATS_ROW* find_team_row(const qx3_club* club);
    TEAM_STATS_ROW* find_team_row_by_id(int32_t club_id);
    PLAYER_STATS_ROW* find_player_row(const qx3_staff_player* player);
    TEAM_STATS_ROW* add_team_row(const qx3_club* club);
    PLAYER_STATS_ROW* add_player_row(const qx3_staff_player* player, int32_t staff_id);
    double get_team_stat(const qx3_club* club, int category);
    double get_team_row_stat(const TEAM_STATS_ROW* row, int category);
    double get_player_stat(const qx3_staff_player* player, int category);
    double get_player_row_stat(const PLAYER_STATS_ROW* row, int category);
    std::vector<TEAM_STATS_ROW> get_top_teams(int category, int32_t maximum);
    std::vector<PLAYER_STATS_ROW> get_top_players(int category, int32_t maximum, int16_t position_mask);
    int get_club_standing(qx3_club* club, uint8_t* zone_2, uint8_t* zone_1, uint8_t* zone_3);
    void sort_team_rows(uint8_t key);
    void sort_player_rows(uint8_t key);

    // Texts.
    int get_team_stat_name(int category, char* buffer, int length);
    int get_stat_name(int category, char* buffer, int length);
    int format_team_stat_value(const TEAM_STATS_ROW* row, int category, char* buffer, int length, int detail);
    int format_stat_value(const PLAYER_STATS_ROW* row, int category, char* buffer, int length, int detail);

    // The save segment; 1 when whole, 0 after a report (a damaged segment).
    int save_to_disk(std::FILE* file);
    int load_from_disk(std::FILE* file);

    // Streaks.
    void keep_running_streaks();
    void restore_streaks(TEAM_STATS_ROW& row);

    // Records and history.
    int close_season_records();
    int end_season(int archive);
    int post_record_news();
    std::vector<COMP_SEASON_RECORDS> get_past_seasons();
    int count_most_titles();
    int find_best_average_rating();
    void find_best_average_attendance();
    int fill_record_news(int32_t comp_id, const COMP_RECORD_SET* set, int type, NEWS_ITEM* item);

    // The record texts: "All Time" (scope 1) or "Current" (2); whether the
    // competition shows a record type; one screen line of a record of the
    // all-time set (scope 1) or the season's (other scopes); one line of a
    // given set; the sentence of a record-broken news item (type 1001).
    // Each gives 1, or 0 after a report for a bad argument.
    int get_records_scope_name(int scope, char* buffer, int length);
    int is_record_shown(int type);
    int build_record_text(int scope, int type, COMP_TEXT* text);
    int build_records_text(const COMP_RECORD_SET* set, int type, COMP_TEXT* text);
    int build_record_news_text(const NEWS_ITEM* item, COMP_TEXT* text);

private:
    void enter_side(const FIXTURE& f, const uint8_t* detail, int side, int16_t points);
    void check_team_records(int type, const TEAM_STATS_ROW& row, const DATED_RECORD& m, int16_t points,
                            int32_t attendance);
    void check_run_record(int type, const RECORD_SPAN& run, int32_t club_id);
    void check_player_records(int type, const PLAYER_STATS_ROW& row, const qx3_staff* staff, int match_goals,
                              const DATED_RECORD& m);
    void run_end_story(const FIXTURE& f, const qx3_club* club, const TEAM_STATS_ROW& row, int32_t count, bool win,
                       int32_t motm);
    bool friendly() const;
    bool domestic() const;
    bool old_enough() const { return seasons_closed >= 3; }
    int16_t this_season() const;
    void flag(int type);
};

// The name of a record type 1-22 ("Most Times Winner" ... "Oldest Player");
// 1, or 0 after a report (a bad type, a null buffer, a length below 50).
int get_comp_record_type_name(int type, char* buffer, int length);

// The working file of the archived seasons, shared by every live object.
FILE_LLIST* comp_history_list();
// Live statistics objects.
int32_t live_comp_stats_count();

// The position class of a player record: 1 goalkeeper, 4 defender, 16
// midfielder, 64 forward.
int16_t get_player_position_class(const qx3_staff_player* player);

#include "media_manager.h"
