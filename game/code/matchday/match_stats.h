#pragma once
// The match statistics store: one 3,410-byte record per played match, kept in
// the fixed-size temporary file "match_stats_matches.tmp" (slot i at byte
// i x 3,410) and split into four rolling quarters, so that matches of
// human-run clubs and big competitions outlive minor ones. A small index of
// the slots lives in memory and travels in the save as "match_stats.dat".
// The same record, built on the fly, describes a match while it is shown.
#include "byte_codec.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct FIXTURE;
struct QX3_MATCH_ENGINE;
class MATCH_EVENT_HANDLER;

constexpr size_t MATCH_STATS_RECORD_SIZE = 3410;
constexpr int MATCH_STATS_KEY_EVENTS = 50;
constexpr int MATCH_STATS_SIDE_PLAYERS = 20;
constexpr int32_t MATCH_STATS_QUARTERS = 4;
// The capacities a game is made with ("Matches Stored"), and the largest one
// a saved index may hold.
constexpr int32_t MATCH_STATS_SMALL = 5000;
constexpr int32_t MATCH_STATS_NORMAL = 10000;
constexpr int32_t MATCH_STATS_LARGE = 20000;

// Byte offsets of the record, of a side block within it and of a player
// entry within a side block.
namespace match_stats_layout {
constexpr size_t home_id = 0, away_id = 4, year = 8, day = 10;
constexpr size_t action_zones = 12;  // 20 x int16
constexpr size_t attendance = 52, gate_receipts = 56, man_of_the_match = 60, referee = 64;
constexpr size_t spare = 68;  // 8 bytes no rule fills (written as zeros)
constexpr size_t quick_result = 76, last_minute = 77, period_end = 79, substep = 81, shootout = 83;
constexpr size_t key_events = 87;  // 50 x 4 bytes
constexpr size_t key_event_size = 4;
constexpr size_t side_block[2] = {287, 1840};
constexpr size_t side_block_size = 1553;
constexpr size_t log_ref = 3393;  // 13 bytes
constexpr size_t weather = 3406;  // 4 bytes

namespace side {
constexpr size_t goals = 0, shootout_goals = 1;
constexpr size_t conceded_mark = 2, penalties_awarded = 3, penalties_scored = 4, goals_by_kind = 5, shots = 8,
                 shots_on_target = 9;
constexpr size_t corners = 10, free_kicks = 11, throw_ins = 12, fouls = 13, offsides = 14, yellow_cards = 15,
                 red_cards = 16;
constexpr size_t passes_tried = 17, passes_completed = 19, tackles_tried = 21, tackles_won = 23, headers_tried = 25,
                 headers_won = 27, interceptions = 29;
constexpr size_t shares = 31;  // possession, defensive, middle, attacking third; 5 bytes each
constexpr size_t kit = 51, captain = 52, positions = 53, extra_positions = 75, team_instructions = 97;
constexpr size_t manager = 101, manager_reputations = 105, club_reputation = 111;
constexpr size_t players = 113, player_size = 72;
}  // namespace side

namespace player {
constexpr size_t staff = 0, player_record = 4, first_name = 8, second_name = 12, common_name = 16,
                 date_of_birth = 20;
constexpr size_t shirt = 28, slot = 29, slot_to_take = 30, must_go_off = 31, condition = 32;
constexpr size_t goals = 33, goals_conceded = 34, penalties_taken = 35, penalties_scored = 36, shots = 37,
                 shots_on_target = 38, assists = 39, opponents_beaten = 40;
constexpr size_t fouls_committed = 41, fouls_suffered = 42, offsides = 43, yellow_cards = 44, sendings_off = 45,
                 first_card_reason = 46, second_card_reason = 47;
constexpr size_t minute_substituted = 48, morale = 49, minute_on = 50, minute_injured = 51, minute_sent_off = 52;
constexpr size_t rating = 53, period_condition = 54, reputations = 56, counters = 62, interceptions = 71;
}  // namespace player
static_assert(side_block[1] == side_block[0] + side_block_size);
static_assert(log_ref == side_block[1] + side_block_size);
static_assert(side::players + MATCH_STATS_SIDE_PLAYERS * side::player_size == side_block_size);
static_assert(key_events + MATCH_STATS_KEY_EVENTS * key_event_size == side_block[0]);
static_assert(weather + 4 == MATCH_STATS_RECORD_SIZE);
}  // namespace match_stats_layout

// Kinds of the key events.
constexpr uint8_t KEY_EVENT_GOAL = 1, KEY_EVENT_OWN_GOAL = 2, KEY_EVENT_PENALTY_GOAL = 3,
                  KEY_EVENT_PENALTY_MISSED = 4, KEY_EVENT_SENT_OFF = 5, KEY_EVENT_INJURED = 6,
                  KEY_EVENT_SHOOTOUT_SCORED = 7, KEY_EVENT_SHOOTOUT_MISSED = 8;
constexpr uint8_t KEY_EVENT_END = 255;

// One played match as its 3,410 bytes; every consumer reads these bytes.
struct MATCH_STATS_RECORD {
    uint8_t bytes[MATCH_STATS_RECORD_SIZE] = {};

    void clear() { *this = MATCH_STATS_RECORD{}; }
    const uint8_t* data() const { return bytes; }
    uint8_t* data() { return bytes; }
    int32_t i32(size_t at) const { return le::get_i32(bytes + at); }
    int16_t i16(size_t at) const { return le::get_i16(bytes + at); }
    uint8_t u8(size_t at) const { return bytes[at]; }
    void set_i32(size_t at, int32_t v) { le::put_i32(bytes + at, v); }
    void set_i16(size_t at, int16_t v) { le::put_i16(bytes + at, v); }
    void set_u8(size_t at, uint8_t v) { bytes[at] = v; }
    // Offsets of a side block and of a side's player entry (0-19).
    static size_t side_at(int side) { return match_stats_layout::side_block[side & 1]; }
    static size_t player_at(int side, int index) {
        return side_at(side) + match_stats_layout::side::players +
               static_cast<size_t>(index) * match_stats_layout::side::player_size;
    }
};

// One slot of the index: which match it holds (12 bytes in the save).
struct MATCH_STATS_INDEX_ENTRY {
    int32_t home_id = 0;
    int32_t away_id = 0;
    int16_t year = 0;
    int16_t day = 0;
};

class MATCH_STATS {
public:
    // With a save path the index is loaded from its member and the existing
    // temporary file kept; otherwise (or when loading fails) a fresh store of
    // the capacity is made with a zero-filled file.
    MATCH_STATS(const char* save_path, int32_t capacity);
    ~MATCH_STATS() = default;
    MATCH_STATS(const MATCH_STATS&) = delete;
    MATCH_STATS& operator=(const MATCH_STATS&) = delete;

    std::vector<MATCH_STATS_INDEX_ENTRY> index;
    int32_t capacity = 0;
    int32_t next_slot[MATCH_STATS_QUARTERS] = {};
    int32_t log_generation = 0;
    int32_t stored_capacity = 0;

    // At the end of a played match: builds the record and stores it, except
    // for a quick result of the "Reserve" competition. False without an
    // engine or record.
    bool add_match(QX3_MATCH_ENGINE* engine, MATCH_STATS_RECORD* record);
    // Fills the record from the engine (live: while the match is shown).
    static bool build_match_record(QX3_MATCH_ENGINE* engine, MATCH_STATS_RECORD* record, bool live);
    // Saves the event log, takes a slot when the fixture has none, and
    // writes the record and its index entry.
    bool store_match_record(FIXTURE* fixture, MATCH_STATS_RECORD* record, MATCH_EVENT_HANDLER* handler);
    static uint8_t choose_quarter(const FIXTURE* fixture, const MATCH_STATS_RECORD* record);
    // True when the global store's slot holds a match of the two clubs
    // (either order) on the date; -1 is false quietly, other bad ids are
    // reported.
    static bool check_match_id(int32_t match_id, int32_t club1, int32_t club2, int16_t year, int16_t day);
    // Tests of the store's readers may answer check_match_id themselves.
    static std::function<bool(int32_t, int32_t, int32_t, int16_t, int16_t)> check_match_id_hook;
    bool read_match_record(int32_t match_id, MATCH_STATS_RECORD* out);
    // The stored match's fixture, from the fixture manager; false when gone.
    bool find_fixture(int32_t match_id, FIXTURE* out);
    bool load_from_disk(const char* save_path);
    bool save_to_disk(const char* save_path);

    // The slots of quarter q (first, one past the last).
    int32_t quarter_begin(int q) const { return stored_capacity * q / MATCH_STATS_QUARTERS; }
    int32_t quarter_end(int q) const { return stored_capacity * (q + 1) / MATCH_STATS_QUARTERS; }
    // The path of the detail file.
    static std::string file_path();

private:
    void create_fresh(int32_t new_capacity);
    bool id_in_range(int32_t match_id) const { return match_id >= 0 && match_id < capacity; }
};

// The game's store while a game exists; null otherwise.
extern MATCH_STATS* match_stats;
