#pragma once
// The program-wide values of the running game: the game clock, the game's
// identity and selections, the runtime tables kept beside the database's
// staff and club records, the play timer and the flags that tell the setup,
// the loop and the save code what has happened. A new game or a loaded game
// sets them, the calendar advances them, and "general.dat" of a saved game
// stores those that travel with the game.
#include "Date.h"

#include <cstdint>
#include <vector>

struct qx3_club;
struct qx3_nation;

// "Today" for every competition and manager, and its time slot (0 morning,
// 1 afternoon, 2 evening).
extern DATE current_date;
extern uint8_t time_of_day;
// The last date and slot whose management work has been done.
extern DATE last_date;
extern uint8_t last_time_of_day;
// The day human play begins.
extern DATE game_start_date;
// Identifies one game across its saves: from "-seed" or the clock.
extern int32_t unique_game_id;
// The database size option in force when the game was created: 1 normal,
// 2 minimum, 4 maximum.
extern uint8_t database_size;

// Version id of the saved-game layout: the current layout, stored negated;
// a loaded game keeps the value it was saved with, so that every manager's
// reader can consult it. Comparisons use its absolute value.
constexpr int32_t SAVE_GAME_VERSION = 254002;
extern int32_t save_game_version;
inline int32_t saved_version_magnitude() { return save_game_version < 0 ? -save_game_version : save_game_version; }

// The language id of the game configuration (-1 none).
extern int32_t game_language;

// Nations whose leagues are played (foreground and background), of which
// in the foreground; the nation selected first (none: null).
extern int32_t leagues_selected;
extern int32_t foreground_leagues;
extern qx3_nation* default_nation;

// One entry per staff record, indexed by staff id. 12 bytes on disk:
// int32 club contract index, int32 loan contract index (other parts of the
// game call it the national contract), uint8 open offers, uint8 national-side
// playing time, uint8 discontent, uint8 interest flags (low nibble: computer
// clubs interested; 0x30 a code; 0x40 set by an ARSE line; 0x80 rebel).
struct STAFF_STATE {
    int32_t club_contract = -1;
    int32_t loan_contract = -1;
    uint8_t open_offers = 0;
    uint8_t national_playing_time = 0;
    uint8_t discontent = 0;
    uint8_t interest_flags = 0;

    static constexpr int BYTES = 12;
    void write_bytes(uint8_t* bytes) const;
    static STAFF_STATE read_bytes(const uint8_t* bytes);
    bool operator==(const STAFF_STATE&) const = default;
};
constexpr uint8_t INTEREST_CLUBS_MASK = 0x0F;
// The match credit that the database code keeps per player is the
// national-side playing-time byte read as signed (-100 for every player of a
// new game).
inline int8_t get_match_credit(const STAFF_STATE& state) { return static_cast<int8_t>(state.national_playing_time); }
inline void set_match_credit(STAFF_STATE& state, int8_t credit) {
    state.national_playing_time = static_cast<uint8_t>(credit);
}
constexpr uint8_t INTEREST_CODE_MASK = 0x30;
constexpr uint8_t INTEREST_ARSE = 0x40;
constexpr uint8_t INTEREST_REBEL = 0x80;

// One entry per club record. 6 bytes on disk: int32 European place, int8
// expectation, uint8 unhappy players. A new game starts each at -1, 0, 0.
struct CLUB_STATE {
    int32_t european_place = -1;
    int8_t expectation = 0;
    uint8_t unhappy_players = 0;

    static constexpr int BYTES = 6;
    void write_bytes(uint8_t* bytes) const;
    static CLUB_STATE read_bytes(const uint8_t* bytes);
    bool operator==(const CLUB_STATE&) const = default;
};

// The runtime tables: empty while no game exists. The staff table's count
// is the staff count of the database the game was created with; the club
// tables always hold one entry per club record.
extern std::vector<STAFF_STATE> staff_runtime_table;
extern std::vector<CLUB_STATE> club_runtime_table;
// Every club id, ordered by the club's reputation, highest first.
extern std::vector<int32_t> club_reputation_order;

// With refill, puts every club id into club_reputation_order (one per club
// record); then orders it by the clubs' reputations, highest first (equal
// reputations by id, so that the order is the same on every machine). Other
// parts of the game call it DATABASE::sort_club_order.
void sort_club_order(int refill);

// The entry of a staff id or club id, or null outside the table.
STAFF_STATE* get_staff_state(int32_t staff_id);
CLUB_STATE* get_club_state(int32_t club_id);
// The competition id of the European place a club has already secured for
// next season (-1 none, and with no runtime table); setting it does nothing
// without the table.
int32_t get_european_place(const qx3_club* club);
void set_european_place(const qx3_club* club, int32_t comp_id);

// Seconds of real time played in this game, and when the current stretch
// of play began (seconds since 1 January 1970; reset at every save and load).
extern int32_t total_play_seconds;
extern int32_t play_timer_start;
// Seconds since 1 January 1970 now; tests may replace the source.
extern int32_t (*seconds_now)();
// Adds the stretch since play_timer_start to the total and starts a new one.
void update_play_time();

extern int32_t game_in_progress;
extern int32_t game_has_save_name;
extern int32_t game_changed_since_save;
extern DATE last_save_date;
extern int32_t disk_full_flag;
extern int32_t no_memory_flag;

// The loop's and setup's flags: the game about to run is new, or restored;
// computer-run clubs bid (an auto-setup file may switch it off).
extern int32_t fresh_game;
extern int32_t restored_game;
extern int32_t computer_bids_enabled;

// Every value back to how the program starts: flags 0 except
// game_changed_since_save and computer_bids_enabled, tables empty.
void reset_game_state();
