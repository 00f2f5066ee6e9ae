#pragma once
// The fitness and injuries of every player. One entry per staff record holds
// his fitness (long-term, lost while injured or idle), match condition
// (short-term freshness) and jadedness (match load), his current injury, his
// recurring injury and his injury history chain. Entries are brought forward
// lazily: every query first applies the days elapsed since the entry's last
// update in one step. The manager also owns the 77 injury types, the day's
// match knocks, the illness outbreaks at clubs and the injury news. Saved as
// the member "injury.dat"; the history nodes live in "injury_history.tmp".
//
// The game's queries below (exists, get_condition, get_jadedness,
// get_injury_status, get_current_injury) go through the match service table
// (match_services.h), whose entries reach the running object; tests put
// fakes there.
#include "Date.h"
#include "file_llist.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct qx3_club;
struct qx3_nation;
struct qx3_staff;
struct FIXTURE;
struct NEWS_ITEM;
class COMP_TEXT;
class LLIST;

constexpr int INJURY_TYPE_COUNT = 77;
constexpr int INJURY_GROUP_COUNT = 12;
constexpr uint8_t INJURY_FREE = 255;

// One row of the injury type table.
struct INJURY_TYPE {
    uint8_t type;
    uint8_t group;          // body-part group 0-11 (0 illnesses)
    uint8_t rarity;         // the range of the type's draw: the lower, the likelier
    int16_t minimum_days;
    int16_t variable_days;
    uint8_t playing_again;  // percentage of the length after which he plays again
    int32_t recurrable;
    uint8_t level;          // 0 minor, 1 middling, 2 serious, 255 any
    const char* name;
    const char* name_with_article;
};
// A body-part group and the types a random draw of it may give.
struct INJURY_GROUP {
    uint8_t group;
    uint8_t first_type;
    uint8_t last_type;
    const char* name;
};
extern const INJURY_TYPE injury_types[INJURY_TYPE_COUNT];
extern const INJURY_GROUP injury_groups[INJURY_GROUP_COUNT];

// A player's fitness entry (31 bytes in "injury.dat").
struct PLAYER_FITNESS {
    DATE last_update;
    int16_t fitness = 10000;
    int16_t condition = 10000;
    int16_t jadedness = 0;
    int32_t current_injury = -1;
    uint8_t recurring_type = INJURY_FREE;
    int8_t recurring_level = 0;
    int32_t history_first = -1;
    int32_t history_last = -1;
    uint8_t notice_given = 0;
    uint8_t last_type = INJURY_FREE;
    uint8_t workload = 50;

    static constexpr int BYTES = 31;
    void write_bytes(uint8_t* out) const;
    static PLAYER_FITNESS read_bytes(const uint8_t* in);
    bool operator==(const PLAYER_FITNESS&) const = default;
};

// One injury (48 bytes; a slot of type 255 is free). The first 44 bytes are
// a history node.
struct INJURY_RECORD {
    uint8_t type = INJURY_FREE;
    uint8_t match[31] = {};  // the compact record of the match it happened in
    DATE start;
    int16_t full_recovery_days = 0;
    int16_t playing_again_days = 0;
    int16_t full_recovery_countdown = 0;
    int16_t playing_again_countdown = 0;

    static constexpr int BYTES = 48;
    static constexpr int NODE_BYTES = 44;
    static constexpr int GOALS_FOR_AT = 25;  // within match: 255 = no match
    bool has_match() const { return match[GOALS_FOR_AT] != 255; }
    void write_bytes(uint8_t* out) const;  // 48 bytes
    static INJURY_RECORD read_bytes(const uint8_t* in, int size);  // 48, or a 44-byte node
    bool operator==(const INJURY_RECORD&) const = default;
};

// A saved game's return dates of a player (22 bytes).
struct RETURN_NOTICE {
    DATE light_training;
    DATE full_training;
    int32_t staff = -1;
    uint8_t mode = 0;
    uint8_t type = 0;
    static constexpr int BYTES = 22;
    bool operator==(const RETURN_NOTICE&) const = default;
};

// An illness going round a club from its date (17 bytes).
struct ILLNESS_OUTBREAK {
    DATE date;
    uint8_t type = 0;
    int32_t club_id = -1;
    int32_t nation_id = -1;  // where it was caught, -1 none
    static constexpr int BYTES = 17;
    bool operator==(const ILLNESS_OUTBREAK&) const = default;
};

// A knock taken today in a match (6 bytes).
struct MATCH_KNOCK {
    int32_t staff = -1;
    uint8_t group = 0;
    uint8_t severity = 0;
    static constexpr int BYTES = 6;
    bool operator==(const MATCH_KNOCK&) const = default;
};

// The days an update applies, by kind.
struct FITNESS_DAYS {
    int32_t out = 0, rest = 0, half = 0, full = 0;
};
// The fitness and condition after the days, from the old values (no draws).
struct FITNESS_RESULT {
    int16_t fitness;
    int16_t condition;
};
FITNESS_RESULT apply_fitness_days(int16_t fitness, int16_t condition, int16_t jadedness, int natural_fitness,
                                  int workload, const FITNESS_DAYS& days);
// The days of an injured player's update: E elapsed days, D days since the
// injury's start (after them), P playing-again and T full-recovery days.
FITNESS_DAYS split_injury_days(int32_t elapsed, int32_t since_start, int32_t playing_again, int32_t full_recovery);

constexpr int32_t NEWS_INJURY = 2000;
constexpr int32_t NEWS_TRAINING_RESUMED = 2001;
constexpr int32_t INJURY_MATCH_MARK = 270569;  // news 2000: arguments 16-26 hold the match

class INJURY_MANAGER {
public:
    // With a saved game's path the member "injury.dat" is read: an absent
    // member starts fresh, a damaged one leaves load_error set (the load is
    // refused). Without a path the new game's starting state is made.
    explicit INJURY_MANAGER(const char* save_path);
    ~INJURY_MANAGER();
    INJURY_MANAGER(const INJURY_MANAGER&) = delete;
    INJURY_MANAGER& operator=(const INJURY_MANAGER&) = delete;

    std::string load_error;

    // ---- the game's entry points (through the service table) ----
    static bool exists();
    static int16_t get_condition(qx3_staff* staff, int as_percent);
    static int16_t get_jadedness(qx3_staff* staff);
    static int get_injury_status(qx3_staff* staff);
    static const INJURY_RECORD* get_current_injury(qx3_staff* staff);
    // The engine's knock (kind = the body-part group 1-11); the severity
    // now stored for him is returned.
    static int add_knock(qx3_staff* staff, int group, int severity);
    static void add_illness_outbreak(const DATE& date, int type, int32_t club_id, const qx3_nation* nation);
    static int32_t add_injury(int32_t type, int32_t starting, qx3_staff* staff, FIXTURE* fixture, int32_t may_spread,
                              int32_t extra, int8_t recurrence, int32_t mark_only);
    // Names: the buffer must hold more than 29 characters (a body part 20).
    static int get_injury_name(int32_t type, char* buffer, int32_t length, int form);
    static int get_injury_name_gender(int32_t type);
    static int get_body_part_name(int32_t group, char* buffer, int32_t length);
    static int get_injury_body_part(int32_t type);
    static int get_player_injury_name(qx3_staff* staff, char* buffer, int32_t length, int form);
    static int get_injury_time_text(qx3_staff* staff, char* buffer, int32_t length, int to_full_recovery, int rough);
    static void get_injury_match_text(const INJURY_RECORD& node, COMP_TEXT* text);
    static int build_return_news_text(const NEWS_ITEM& item, int full_text, COMP_TEXT* text);

    // ---- the object ----
    // The entry points' work on this object.
    int16_t condition_of(qx3_staff* staff, int as_percent);
    int16_t jadedness_of(int32_t staff_id) const;
    int status_of(qx3_staff* staff);
    const INJURY_RECORD* injury_of(qx3_staff* staff);
    int knock(qx3_staff* staff, int group, int severity);
    void outbreak(const DATE& date, int type, int32_t club_id, const qx3_nation* nation);
    int32_t injure(int32_t type, int32_t starting, qx3_staff* staff, FIXTURE* fixture, int32_t may_spread,
                   int32_t extra, int8_t recurrence, int32_t mark_only);

    int16_t get_match_condition(qx3_staff* staff, int as_percent);
    int get_recurring_injury_level(const qx3_staff* staff) const;
    uint8_t get_recurring_injury_type(const qx3_staff* staff) const;
    int get_last_recurrable_injury(const qx3_staff* staff, uint8_t* type) const;
    const MATCH_KNOCK* get_knock(const qx3_staff* staff) const;
    // A new list of his 44-byte history nodes (caller frees); null when none.
    LLIST* get_injury_history(qx3_staff* staff);

    void update_player_to_today(qx3_staff* staff);
    void set_training_workload(qx3_staff* staff, int value);
    void record_match_load(qx3_staff* staff, int16_t condition, int load);
    void apply_daily_rest(int32_t staff_id);
    // After a played match: the match statistics record's two sides.
    void process_match(FIXTURE* fixture, const uint8_t* match_stats);
    void reset_staff_member(int32_t staff_id);
    // The staff member's injury history dropped, his fitness kept.
    void rewind_history(int32_t staff_id);
    void set_preseason_fitness();
    void daily_update();
    int choose_injury_type(int group, int level, const qx3_staff* staff) const;
    void end_injury(qx3_staff* staff, int announce);
    bool is_in_close_season_break(const qx3_staff* staff) const;
    void spread_illnesses();
    void send_return_notices();
    void send_return_news(qx3_staff* staff, int full, int type, int mode, int days);
    void announce_injury(qx3_staff* staff, const INJURY_RECORD& record, int32_t extra);

    bool save_to_disk(const char* save_path) const;
    // 1 read, 0 absent, -1 damaged (load_error says how).
    int load_from_disk(const char* save_path);
    // The member's bytes, and their reading (false with the reason).
    std::vector<uint8_t> encode_member() const;
    bool decode_member(const uint8_t* bytes, size_t size, int32_t save_version, std::string* error);

    // The tables, for the screens and tests.
    std::vector<PLAYER_FITNESS> fitness;
    std::vector<INJURY_RECORD> records;
    std::vector<RETURN_NOTICE> notices;
    std::vector<ILLNESS_OUTBREAK> outbreaks;
    std::vector<MATCH_KNOCK> knocks;

    PLAYER_FITNESS* entry(int32_t staff_id);
    const PLAYER_FITNESS* entry(int32_t staff_id) const;

    void create_fresh();
    // Lists anew the entries with a recurring type, after they were written
    // into `fitness` directly.
    void index_recurring();

private:
    struct EMPTY {};
    std::unique_ptr<FILE_LLIST> history_;
    // The indices of the entries with a recurring type, in table order.
    std::vector<int32_t> recurring_;

    void random_injuries();
    void maybe_make_recurring(PLAYER_FITNESS& e, const INJURY_RECORD& record);
    void set_recurring(PLAYER_FITNESS& e, uint8_t type);
    void plan_retirement_through_injury(qx3_staff* s, PLAYER_FITNESS& e, const INJURY_TYPE& row, int type,
                                        int8_t recurrence, int p);
    void lasting_damage(qx3_staff* staff, int type, int group);
    int32_t take_free_slot();
};

// The object while a game runs; null otherwise.
extern INJURY_MANAGER* injury_manager;
