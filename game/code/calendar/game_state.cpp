#include "game_state.h"

#include "Database.h"
#include "byte_codec.h"

#include <algorithm>

#include <ctime>

DATE current_date = DATE::from_day_of_year(0, 2000);
uint8_t time_of_day = 0;
DATE last_date = DATE::from_day_of_year(0, 2000);
uint8_t last_time_of_day = 0;
DATE game_start_date = DATE::from_day_of_year(0, 2000);
int32_t unique_game_id = 0;
uint8_t database_size = 1;
int32_t save_game_version = -SAVE_GAME_VERSION;
int32_t game_language = -1;

int32_t leagues_selected = 0;
int32_t foreground_leagues = 0;
qx3_nation* default_nation = nullptr;

std::vector<STAFF_STATE> staff_runtime_table;
std::vector<CLUB_STATE> club_runtime_table;
std::vector<int32_t> club_reputation_order;

int32_t total_play_seconds = 0;
int32_t play_timer_start = 0;
namespace {
int32_t system_seconds() { return static_cast<int32_t>(std::time(nullptr)); }
}
int32_t (*seconds_now)() = system_seconds;

int32_t game_in_progress = 0;
int32_t game_has_save_name = 0;
int32_t game_changed_since_save = 1;
DATE last_save_date = DATE::from_day_of_year(0, 2000);
int32_t disk_full_flag = 0;
int32_t no_memory_flag = 0;

int32_t fresh_game = 0;
int32_t restored_game = 0;
int32_t computer_bids_enabled = 1;

void STAFF_STATE::write_bytes(uint8_t* b) const {
    le::put_i32(b, club_contract);
    le::put_i32(b + 4, loan_contract);
    b[8] = open_offers;
    b[9] = national_playing_time;
    b[10] = discontent;
    b[11] = interest_flags;
}

STAFF_STATE STAFF_STATE::read_bytes(const uint8_t* b) {
    STAFF_STATE s;
    s.club_contract = le::get_i32(b);
    s.loan_contract = le::get_i32(b + 4);
    s.open_offers = b[8];
    s.national_playing_time = b[9];
    s.discontent = b[10];
    s.interest_flags = b[11];
    return s;
}

void CLUB_STATE::write_bytes(uint8_t* b) const {
    le::put_i32(b, european_place);
    b[4] = static_cast<uint8_t>(expectation);
    b[5] = unhappy_players;
}

CLUB_STATE CLUB_STATE::read_bytes(const uint8_t* b) {
    CLUB_STATE c;
    c.european_place = le::get_i32(b);
    c.expectation = static_cast<int8_t>(b[4]);
    c.unhappy_players = b[5];
    return c;
}

STAFF_STATE* get_staff_state(int32_t staff_id) {
    if (staff_id < 0 || staff_id >= static_cast<int32_t>(staff_runtime_table.size())) return nullptr;
    return &staff_runtime_table[static_cast<size_t>(staff_id)];
}

CLUB_STATE* get_club_state(int32_t club_id) {
    if (club_id < 0 || club_id >= static_cast<int32_t>(club_runtime_table.size())) return nullptr;
    return &club_runtime_table[static_cast<size_t>(club_id)];
}

int32_t get_european_place(const qx3_club* club) {
    const CLUB_STATE* state = club ? get_club_state(club->id) : nullptr;
    return state ? state->european_place : -1;
}

void set_european_place(const qx3_club* club, int32_t comp_id) {
    if (CLUB_STATE* state = club ? get_club_state(club->id) : nullptr) state->european_place = comp_id;
}

void update_play_time() {
    int32_t now = seconds_now();
    total_play_seconds += now - play_timer_start;
    play_timer_start = now;
}

void reset_game_state() {
    current_date = DATE::from_day_of_year(0, 2000);
    time_of_day = 0;
    last_date = DATE::from_day_of_year(0, 2000);
    last_time_of_day = 0;
    game_start_date = DATE::from_day_of_year(0, 2000);
    unique_game_id = 0;
    database_size = 1;
    save_game_version = -SAVE_GAME_VERSION;
    leagues_selected = 0;
    foreground_leagues = 0;
    default_nation = nullptr;
    staff_runtime_table.clear();
    club_runtime_table.clear();
    club_reputation_order.clear();
    total_play_seconds = 0;
    play_timer_start = 0;
    game_in_progress = 0;
    game_has_save_name = 0;
    game_changed_since_save = 1;
    last_save_date = DATE::from_day_of_year(0, 2000);
    disk_full_flag = 0;
    no_memory_flag = 0;
    fresh_game = 0;
    restored_game = 0;
    computer_bids_enabled = 1;
}

void sort_club_order(int refill) {
    if (refill) {
        club_reputation_order.resize(static_cast<size_t>(std::max(0, database.club_count)));
        for (size_t i = 0; i < club_reputation_order.size(); ++i) club_reputation_order[i] = static_cast<int32_t>(i);
    }
    auto reputation = [](int32_t id) -> int32_t {
        return id >= 0 && id < database.club_count ? database.clubs[id].reputation : INT32_MIN;
    };
    std::stable_sort(club_reputation_order.begin(), club_reputation_order.end(),
                     [&](int32_t a, int32_t b) { return reputation(a) > reputation(b); });
}
