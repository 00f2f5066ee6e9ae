#pragma once
// The player statistics: every player's match figures of the current season
// by scope (1 non-competitive, 2 league, 3 cup, 4 continental, 5
// international, 6 senior club), his form and the average match rating of
// all matches; his career history season by season in "player stats
// history.tmp" and the languages that every staff member speaks. One global
// object while a game runs; its member is "player stats.dat".
#include "Date.h"
#include "file_llist.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct qx3_club;
struct qx3_staff;
struct qx3_staff_player;
struct FIXTURE;
struct KEY_NATION;

constexpr size_t SEASON_STATS_SIZE = 32;
constexpr size_t OLD_SEASON_STATS_SIZE = 16;  // saves of version 253972 and older
constexpr size_t PLAYER_STATS_ENTRY_SIZE = 39;
constexpr size_t CAREER_ROW_SIZE = 43;
constexpr size_t OLD_CAREER_ROW_SIZE = 27;  // saves older than version 253973
constexpr size_t LANGUAGE_ENTRY_SIZE = 6;

// One scope's season figures (32 bytes).
struct SEASON_STATS {
    uint8_t appearances = 0, substitute = 0, goals = 0, conceded = 0, penalties_scored = 0, penalties_taken = 0,
            assists = 0, team_for = 0, team_against = 0, won = 0, lost = 0, yellow = 0, red = 0, man_of_match = 0;
    int16_t rating_sum = 0;  // -1 marks a free block of the table
    int16_t passes_tried = 0, passes_completed = 0, tackles = 0, dribbles = 0, shots = 0, shots_on_target = 0;
    int32_t minutes = 0;

    void encode(uint8_t* bytes, size_t size = SEASON_STATS_SIZE) const;
    static SEASON_STATS decode(const uint8_t* bytes, size_t size = SEASON_STATS_SIZE);
};

// A player's entry (39 bytes in the save).
struct PLAYER_STATS_ENTRY {
    int32_t blocks[6] = {-1, -1, -1, -1, -1, -1};
    int32_t history_first = -1, history_last = -1;
    int16_t league_apps = 0, league_goals = 0;
    uint8_t ratings[3] = {};  // the last five ratings, 4 bits each, oldest first

    void encode(uint8_t* bytes) const;
    static PLAYER_STATS_ENTRY decode(const uint8_t* bytes);
    // Rating i (0 the oldest .. 4 the newest); 0 none.
    int rating(int i) const;
    void push_rating(int r);
};

// A season at a club in one scope (43 bytes): the node of the history file
// and the row of the career table.
struct CAREER_ROW {
    int16_t year = 0;  // 0: a row to drop
    int32_t club_id = -1;
    SEASON_STATS block;
    int32_t fee = -1;
    uint8_t scope_kind = 0;  // scope in bits 3-5, move kind in bits 0-2

    int scope() const { return (scope_kind >> 3) & 7; }
    int kind() const { return scope_kind & 7; }
    void encode(uint8_t* bytes) const;
    static CAREER_ROW decode(const uint8_t* bytes);
    static CAREER_ROW decode_old(const uint8_t* bytes);
};

struct LANGUAGE_ENTRY {
    int32_t staff_id = -1;
    uint8_t language = 0;  // 1-60
    uint8_t level = 0;     // 0-10
};

class PLAYER_STATS {
public:
    // An empty object without a history file (the tests' fakes derive from it).
    PLAYER_STATS() = default;
    // A saved game's statistics (path), or a new game's (null): empty blocks,
    // an entry per player, then the languages and the careers imported from
    // the database.
    explicit PLAYER_STATS(const char* save_path);
    virtual ~PLAYER_STATS();
    PLAYER_STATS(const PLAYER_STATS&) = delete;
    PLAYER_STATS& operator=(const PLAYER_STATS&) = delete;

    int load_from_disk(const char* path);
    int save_to_disk(const char* path) const;
    // Set when the saved member was damaged (the load is refused).
    bool load_failed = false;

    // After every match (shown: the match was watched).
    void add_match(const FIXTURE* fixture, const uint8_t* match_stats, bool shown = false);

    SEASON_STATS* get_season_block(const qx3_staff_player* player, int scope);
    SEASON_STATS* create_season_block(const qx3_staff_player* player, int scope);
    // The statistic of the type (1-22) in the scope (1-6; 100-102 or type 19
    // the overall rating).
    virtual double get_stat_value(const qx3_staff_player* player, int scope, int type, float default_value) const;
    int format_stat_text(const qx3_staff_player* player, int scope, int type, char* buffer, int length, int split,
                         int per_game, int show_zero) const;
    int form_of(const qx3_staff_player* player) const;
    int form_text_of(const qx3_staff_player* player, char* buffer, int length) const;
    double last_rating_of(const qx3_staff_player* player) const;
    int club_league_total(const qx3_staff_player* player, int which) const;
    double average_rating() const { return pairs_[1] > 0 ? pairs_[0] / pairs_[1] : 6.8; }

    // Careers.
    int archive_current_stats(qx3_staff* staff, int32_t fee, int first_kind, int second_kind,
                              const qx3_club* recount_club, int third_kind);
    int close_season(const KEY_NATION& entry);
    // The career table in groups of six rows (scopes 1-6), newest first;
    // empty for no staff, no player data or beyond the table.
    std::vector<CAREER_ROW> get_career_history(const qx3_staff* staff) const;
    int club_career_appearances(const qx3_staff* staff, const qx3_club* club) const;
    int club_career_goals(const qx3_staff* staff, const qx3_club* club) const;
    int career_goals(const qx3_staff* staff) const;
    void clear_player(const qx3_staff* staff);

    // Languages.
    int language_level(const qx3_staff* staff, const qx3_club* club, int language, int use_contract) const;
    void set_language_level(const qx3_staff* staff, int language, int level, int sort);
    void improve_language(const qx3_staff* staff, int language, int amount, int sort);
    void forget_language(const qx3_staff* staff, int language);
    // Every language from first to last (1-60) the person has, in one pass.
    void forget_languages(const qx3_staff* staff, int first, int last);
    const std::vector<LANGUAGE_ENTRY>& languages() const { return languages_; }

    // The tables, for the tests and the screens.
    const std::vector<PLAYER_STATS_ENTRY>& entries() const { return entries_; }
    const std::vector<SEASON_STATS>& blocks() const { return blocks_; }
    const double* rating_pairs() const { return pairs_; }

    // The services the rest of the game calls (through the instance; the
    // least answers when no game runs).
    static float get_league_season_stat(qx3_staff* staff, int type);
    static int get_career_goals(qx3_staff* staff);
    static int get_club_career_appearances(qx3_staff* staff, qx3_club* club);
    static int get_club_career_goals(qx3_staff* staff, qx3_club* club);
    // The sum of his last five match ratings (a missing rating counts 6.75).
    static float get_form(qx3_staff* staff);
    static int get_language_level(qx3_staff* staff, qx3_club* club, int language, int use_contract);
    static double get_average_rating();
    static int get_scope_name(int scope, char* buffer, int length);
    static int format_stat(const qx3_staff* staff, int scope, int type, char* buffer, int length, int split = 0,
                           int per_game = 0, int show_zero = 0);
    static int get_form_text(const qx3_staff* staff, char* buffer, int length);

private:
    void new_game();
    void import_careers();
    int32_t take_block();
    const SEASON_STATS* block_of(const PLAYER_STATS_ENTRY& e, int scope) const;
    const PLAYER_STATS_ENTRY* entry_of(const qx3_staff_player* player) const;
    PLAYER_STATS_ENTRY* entry_of(const qx3_staff_player* player);
    size_t find_language(int32_t staff, int language) const;
    void sort_languages();
    int convert_old_history();
    int take_loaded(std::vector<SEASON_STATS>&& blocks, int32_t capacity, int32_t count,
                    std::vector<PLAYER_STATS_ENTRY>&& entries, const double* pairs, int32_t free_blocks,
                    const std::vector<uint8_t>& bytes, int32_t lcap, int32_t lcount);

    std::unique_ptr<FILE_LLIST> history_;
    std::vector<SEASON_STATS> blocks_;
    int32_t block_capacity_ = 100;
    int32_t free_blocks_ = 0;
    std::vector<PLAYER_STATS_ENTRY> entries_;
    double pairs_[4] = {680, 100, 680, 100};
    std::vector<LANGUAGE_ENTRY> languages_;
    // How many entries at the table's start are in (staff, language) order:
    // a lookup searches them by halves and only the rest one by one.
    size_t sorted_languages_ = 0;
    void language_table_changed();
    int32_t language_capacity_ = 100;
};

// The short column name of statistic 1-17 ("Apps", "Gls" ...); 0 after the
// error box for another type or a buffer of 50 characters or fewer.
int get_stat_column_name(int type, char* buffer, int length);
// The statistic of a block (type 1-22; the default serves types 18 and 20).
double get_block_stat(const SEASON_STATS* block, int type, float default_value);
int format_block_stat(const SEASON_STATS* block, int type, char* buffer, int length, int split, int per_game,
                      int show_zero);
// The points of a language that a staff member has from his nations at a
// new game.
int get_native_language_value(const qx3_staff* staff, int language);

// The statistic through the instance, or as for a player without a block
// when no game runs.
double get_player_stat(const qx3_staff_player* player, int scope, int type, float default_value);
// The answer of a player without a season block.
double player_stat_without_block(int type, float default_value);

// The real services behind the match's and the daily update's tables.
float player_stats_league_season_stat(qx3_staff* staff, int type);
int player_stats_career_goals(qx3_staff* staff);
int player_stats_club_career_appearances(qx3_staff* staff, qx3_club* club);
int player_stats_club_career_goals(qx3_staff* staff, qx3_club* club);
float player_stats_form(qx3_staff* staff);
double player_stats_average_rating();
void player_stats_add_match(FIXTURE* fixture, const uint8_t* match_stats);
int player_stats_language_level(qx3_staff* staff, qx3_club* club, int language);
int player_stats_last_rating(qx3_staff* staff);
void player_stats_add_language(qx3_staff* staff, int language, int level, int sort);
void player_stats_improve_language(qx3_staff* staff, int language, int amount, int sort);

// The one instance while a game exists; null otherwise.
extern PLAYER_STATS* player_stats;
