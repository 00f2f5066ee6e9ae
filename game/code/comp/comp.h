#pragma once
// The base of every competition (`COMP`), the competition table through which
// the game reaches every running competition, and the free helpers kept with
// them (venue type, shuffle, comparators).
#include "Date.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

struct FIXTURE;
struct NEWS_ITEM;
struct qx3_club;
struct qx3_club_comp;
class COMP_STATS;
class COMP_TEXT;
struct TEAM_STATS_ROW;

constexpr uint8_t COMP_KIND_CUP = 1;
constexpr uint8_t COMP_KIND_LEAGUE = 2;

// Scope (`team_kind`).
constexpr uint8_t COMP_DOMESTIC_CLUBS = 1;
constexpr uint8_t COMP_INTERNATIONAL_CLUBS = 2;
constexpr uint8_t COMP_NATIONAL_SIDES = 4;

// One entry of `get_season_dates` (20 bytes in the original table).
struct SEASON_DATE {
    int32_t stage_index = 0;
    int32_t round_index = 0;
    int32_t comp_id = 0;
    int16_t day = 0;
    int16_t year = 0;
    int16_t code = 0;
    int16_t extra_code = 0;
};

// A schedule table as `get_schedule` gives it: league entries of 65 bytes or
// cup round descriptors of 104 bytes, in their stored byte layout.
struct COMP_SCHEDULE {
    std::vector<uint8_t> bytes;
    int16_t count = 0;
    int16_t code = 0;
    bool is_league = false;
};
constexpr int LEAGUE_SCHEDULE_ENTRY_BYTES = 65;
constexpr int CUP_ROUND_DESCRIPTOR_BYTES = 104;
constexpr int MOVED_MATCH_ITEM_BYTES = 7;

class COMP {
public:
    qx3_club_comp* record = nullptr;
    COMP_STATS* stats = nullptr;
    std::vector<COMP*> stages;
    int32_t class_value = 0;
    std::vector<uint8_t> owned_buffer_1;  // 6-byte team entries of the European club cups
    std::vector<uint8_t> owned_buffer_2;  // 19-byte entries, the first field a club id
    int32_t parent_index = -1;
    int32_t next_linked_index = -1;
    int32_t fixed_venue = -1;
    int32_t prize_base = 0;
    int32_t planned_stage_count = 0;
    int32_t last_stage_index = -1;
    int16_t count_a = 0;
    int16_t count_b = 0;
    int16_t team_list_capacity = 0;
    int16_t stage_code = 0;
    int16_t round_count = 0;
    int16_t team_count = 0;
    int16_t season_year = 0;
    uint8_t team_kind = COMP_DOMESTIC_CLUBS;
    uint8_t kind = 0;
    int8_t own_stage_index = -1;
    int32_t active = 1;
    uint8_t substitutes_named = 5;
    uint8_t substitutes_used = 3;
    uint8_t kept_byte = 0;
    int32_t season_end_done = 0;
    uint8_t marker = 255;
    uint8_t importance = 20;
    uint8_t flags = 0;
    char extension[80] = {};

    COMP();
    virtual ~COMP();
    COMP(const COMP&) = delete;
    COMP& operator=(const COMP&) = delete;

    // The virtual operations, in their table order.
    virtual int32_t process_fixture(FIXTURE& fixture, const uint8_t* match_stats);
    virtual void start_new_season();
    virtual bool is_season_over();
    virtual bool is_finished(int32_t include_stages, int32_t run_end);
    virtual bool process_day(const DATE* today, int8_t end_of_day);
    virtual int32_t load_from_disk(int32_t flag);
    virtual void save_to_disk(int32_t flag);
    virtual int32_t load_extra(std::FILE* file);
    virtual void save_extra(std::FILE* file);
    virtual void advance_stage();
    virtual int32_t defers_new_season();
    virtual void record_season_history();
    virtual void update_extra_table(int32_t value);
    virtual char* get_stage_name_text(char* out, int32_t length, int16_t stage, int16_t round, uint8_t place_kind,
                                      const qx3_club_comp* comp);
    // The schedule of a stage (-1 the competition itself); false when none.
    virtual bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out);
    virtual int32_t announce_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, const FIXTURE* fixture,
                                       int32_t value);
    virtual int32_t record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t* out,
                                     const FIXTURE* fixture, int32_t value);
    virtual void build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value,
                                 int32_t value_2, int32_t full, COMP_TEXT* text);
    virtual char* get_club_status_text(char* out, qx3_club* club, int32_t stage_index);
    virtual uint8_t get_winners_list_places();
    virtual uint8_t get_match_importance(const FIXTURE& fixture, int32_t side, int32_t* value);
    // Every club of the competition and its stages, each once, at most 200.
    virtual int16_t get_all_clubs(std::vector<qx3_club*>& out, int32_t kind);
    virtual void rank_teams();
    virtual bool is_first_match_of_tie(const FIXTURE& fixture, const FIXTURE* other);
    virtual int32_t allows_rearrangement(const FIXTURE& fixture);
    virtual TEAM_STATS_ROW* set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t zone_1, uint8_t zone_2,
                                                 uint8_t zone_3);
    virtual void unnamed_operation(int32_t value);
    virtual int16_t get_fa_target(qx3_club* national_side);
    virtual int8_t get_fa_verdict(qx3_club* national_side);
    virtual qx3_club_comp* get_target_comp();
    virtual void set_fixture_substitutes(FIXTURE& fixture);
    virtual bool is_club_in_comp(const qx3_club* club) = 0;
    virtual bool update_club_standing(qx3_club* club) = 0;
    virtual int32_t has_host_nation();
    virtual int32_t setup_season();

    // index -1 the competition itself, 0 to last_stage_index a stage; else
    // reported, null.
    COMP* get_stage(int32_t index);
    COMP* get_display_stage();
    int32_t get_group_run_start(int32_t index);
    bool is_round_completed(int32_t stage_index, int32_t round_index);
    // The dated rounds of every planned stage, sorted; empty when none.
    std::vector<SEASON_DATE> get_season_dates();
    bool is_club_eligible(const qx3_club* club);
    uint8_t get_fixture_importance(const FIXTURE& fixture, int32_t side, int32_t* value);
    bool is_club_still_competing(const qx3_club* club);
    void get_club_current_standing(const qx3_club* club, int16_t* stage_code_out, int16_t* round_code_out,
                                   uint8_t* fate_out);
    DATE get_start_date();

    // The news of the base and their texts (full 0: the headline): prize
    // money (26, when the amount is at least 50 times the club's reputation),
    // TV money (31) and a reserve side's relegation or a cancelled promotion
    // (35). Only clubs with a human manager get news 26 and 31.
    void post_prize_money_news(qx3_club* club, int64_t amount, int8_t final_position, int16_t round_code,
                               const FIXTURE* fixture, uint8_t title_kind);
    void build_prize_money_text(const NEWS_ITEM& item, int32_t full, COMP_TEXT* text);
    void post_tv_rights_news(qx3_club* club, int32_t amount);
    void build_tv_rights_text(const NEWS_ITEM& item, int32_t full, COMP_TEXT* text);
    void post_reserve_relegation_news(const qx3_club_comp* other, qx3_club* club, qx3_club* other_club,
                                      uint8_t reason);
    void build_reserve_relegation_text(const NEWS_ITEM& item, int32_t full, COMP_TEXT* text);

    bool is_stage() const { return own_stage_index != -1; }
    // The top competition of a stage (through the competition table), or null.
    COMP* top_comp() const;
};

// The competition table: one entry per competition record, indexed by id,
// null where the competition does not run.
extern std::vector<COMP*> comp_table;
// The running competition of a record id, or null.
COMP* get_comp(int32_t comp_id);
// Allocates the table and enters every competition of the key-nation lists
// at its record id, then the friendly competitions; 0 on failure.
int build_competition_table();
void free_competition_table();

// 1 home, 2 away, 3 neutral: where the fixture is played for the club.
int32_t get_venue_type(const qx3_club* club, const FIXTURE& fixture);
// 3n swaps of two positions drawn with get_random; returns 3n.
int32_t shuffle_int_array(int32_t* values, int16_t n);

struct KEYED_FLOAT {
    int32_t key;
    float value;
};
struct KEYED_DOUBLE {
    int32_t key;
    double value;
};
// Larger value first; equal floats by key ascending. Negative, 0, positive.
int compare_float_desc(const KEYED_FLOAT& a, const KEYED_FLOAT& b);
// Larger value first; equal values equal.
int compare_double_desc(const KEYED_DOUBLE& a, const KEYED_DOUBLE& b);
// The order of the season dates.
int compare_season_dates(const SEASON_DATE& a, const SEASON_DATE& b);
