#pragma once
// The human managers: the last sixteen staff records, each with his own
// record of tactics slots, options, folders, recent files, password and
// nicknames, saved as the member "human_manager.dat" of a saved game.
//
// Not yet built: the squad-list and nickname operations (their data is
// kept and saved), the offer drafts of the transfer screens
// (never saved) and the match day's refresh of its human fixtures. The password buffers
// of a record that is none of the sixteen (or of no current manager) are
// one spare entry, so that a screen always has a buffer to edit. The object
// is absent (null) outside a game; tests put fakes of its methods in its
// place.
#include "formation.h"
#include "player_ratings.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct FIXTURE;
struct qx3_club;
struct qx3_staff;

constexpr int HUMAN_MANAGER_RECORDS = 16;
constexpr int HUMAN_TACTICS_SLOTS = 5;
constexpr int HUMAN_PATH_SIZE = 260;
constexpr int HUMAN_RECENT_FILES = 4;
constexpr int HUMAN_SQUAD_LIST = 50;
// Stored sizes: a tactics slot today and in saves older than 253,985, one
// record without its nicknames (the nickname count included), a nickname.
constexpr size_t TACTICS_SLOT_BYTES = 7885;
constexpr size_t OLD_TACTICS_SLOT_BYTES = 7797;
constexpr size_t HUMAN_MANAGER_RECORD_BYTES = 19068;
constexpr size_t NICKNAME_ENTRY_BYTES = 30;
constexpr size_t STAFF_CONTRACT_BYTES = 76;
constexpr size_t WATCHED_FIXTURE_BYTES = 79;
constexpr size_t CLUB_SCREEN_SETTINGS_BYTES = 15;

// One team's tactics of a human manager: slot 0 the club's first team, 1 its
// reserve side, 2 the senior national team, 3 its second selection, 4 the
// nation's second national side.
struct TACTICS_SLOT {
    FORMATION formation;
    int16_t view_point[2] = {};
    int16_t previous_view_point[2] = {};
    uint8_t view_mode = 1;
    uint8_t previous_view_mode = 1;
    int32_t view_toggle = 0;
    char tactics_folder[HUMAN_PATH_SIZE] = {};
    char recent_tactics_files[HUMAN_RECENT_FILES][HUMAN_PATH_SIZE] = {};
    int32_t squad_list[HUMAN_SQUAD_LIST];  // staff ids, -1 empty

    TACTICS_SLOT();
};

struct NICKNAME_ENTRY {
    int32_t staff_id = -1;
    char text[26] = {};
};

// The club screen's view, sort and filter of its squad list (15 stored
// bytes): the view flags with the attribute group, the sort key with the
// reverse bit, the filter flags, the statistics scope, the sorted
// statistics id and the sorted attribute id (255 none).
struct CLUB_SCREEN_SETTINGS {
    int32_t view_flags = 65;
    int32_t sort_flags = 8;
    int32_t filter_flags = 0x154A21;
    uint8_t stats_scope = 6;
    uint8_t stats_id = 255;
    uint8_t attribute_id = 255;

    // Traditional view with the Physical attributes, sorted by position, the
    // club screen's filter, senior club statistics, nothing sorted by column.
    void set_defaults() { *this = CLUB_SCREEN_SETTINGS{}; }
};

struct HUMAN_MANAGER_RECORD {
    TACTICS_SLOT slots[HUMAN_TACTICS_SLOTS];
    int32_t on_holiday = 0;
    uint8_t controls_reserve_team = 0;
    uint8_t controls_all_national_teams = 0;
    uint8_t reserved_bytes[2] = {};
    // The negotiation screens' working contract, as its 76 stored bytes.
    uint8_t negotiation_contract[STAFF_CONTRACT_BYTES] = {};
    int32_t reserved_word = 0;
    int32_t holiday_clock = 0;
    uint8_t current_tactics_slot = 0;
    // One byte more than the stored 50, so that a 50-character password
    // keeps its terminator.
    char password[51] = {};
    char password_entry[51] = {};
    int32_t not_playing = 0;
    int16_t commentary_speed = 125;
    // The fixture he chose to watch, as its stored record; all zero: none.
    uint8_t watched_fixture[WATCHED_FIXTURE_BYTES] = {};
    uint8_t holiday_options[5] = {};
    HOLIDAY_SELECTION_ENTRY holiday_selection[HOLIDAY_SELECTION_ENTRIES];
    char search_folder[HUMAN_PATH_SIZE] = {};
    char recent_search_files[HUMAN_RECENT_FILES][HUMAN_PATH_SIZE] = {};
    char training_folder[HUMAN_PATH_SIZE] = {};
    char recent_training_files[HUMAN_RECENT_FILES][HUMAN_PATH_SIZE] = {};
    char print_folder[HUMAN_PATH_SIZE] = {};
    CLUB_SCREEN_SETTINGS club_screen_settings;
    // Sorted by staff id.
    std::vector<NICKNAME_ENTRY> nicknames;

    HUMAN_MANAGER_RECORD();
};

class HUMAN_MANAGER {
public:
    // A fresh set of sixteen records for a new game; with a save path the
    // records are read from its member, and a member that cannot be read
    // is reported (its detail in last_load_error) and leaves a fresh set.
    HUMAN_MANAGER();
    explicit HUMAN_MANAGER(const char* save_path);
    virtual ~HUMAN_MANAGER() = default;

    int load_from_disk(const char* save_path);
    int save_to_disk(const char* save_path) const;
    // The member's bytes and their reading (the version decides the older
    // layouts); a reading that fails changes nothing and gives the reason.
    std::vector<uint8_t> encode_member() const;
    bool decode_member(const uint8_t* bytes, size_t size, int32_t version, std::string* error);

    // The manager's 50-byte password buffer (empty = no password) and his
    // typed-password buffer; null = the current screen's manager.
    virtual char* get_password(const qx3_staff* manager);
    virtual char* get_password_entry(const qx3_staff* manager);
    // Sets or clears the flag, keeping the counts.
    virtual void set_not_playing(const qx3_staff* manager, int32_t value);
    virtual void set_on_holiday(const qx3_staff* manager, int32_t value);
    // Gives one manager's record the values of a new manager: tactics
    // slots from preset formation 0, user folders, options off, commentary
    // speed 125, password buffers emptied, flags cleared.
    virtual void reset_manager(const qx3_staff* manager);
    virtual int32_t on_holiday_count() const;
    // The current tactics slot's formation.
    virtual FORMATION* get_current_tactics(const qx3_staff* manager);
    // The current tactics slot itself (formation, view values, folder and
    // recent files).
    virtual TACTICS_SLOT* get_current_tactics_slot(const qx3_staff* manager);
    // Recent files of a kind (1 tactics of the current slot, 2 search, 3
    // training): the path goes to the front, an equal entry moves up, the
    // oldest drops out. get_recent_file gives entry 0-3 (empty when none).
    virtual void add_recent_file(int kind, const char* path, const qx3_staff* manager);
    virtual const char* get_recent_file(int kind, int index, const qx3_staff* manager);
    // Makes current the slot of the side about to be handled.
    virtual void select_tactics_slot(int reserve_side, qx3_club* team, const qx3_staff* manager);
    virtual int32_t is_on_holiday(const qx3_staff* manager) const;
    virtual int32_t is_not_playing(const qx3_staff* manager) const;
    // How many managers are marked not playing (newly added or resuming
    // control).
    virtual int32_t not_playing_count() const;
    virtual int controls_reserve_team(const qx3_staff* manager) const;
    virtual int controls_all_national_teams(const qx3_staff* manager) const;
    virtual void set_controls_reserve_team(int value, const qx3_staff* manager);
    virtual void set_controls_all_national_teams(int value, const qx3_staff* manager);
    virtual uint8_t get_holiday_option(int index, const qx3_staff* manager) const;
    virtual void set_holiday_option(int index, uint8_t value, const qx3_staff* manager);
    // His stored team selection for his holiday (16 entries), or null.
    virtual const HOLIDAY_SELECTION_ENTRY* get_holiday_team_selection(const qx3_staff* manager) const;
    // Whether the human manager (null: the one at the screen) has given the
    // staff member a nickname, and the nickname (null when none).
    virtual int has_nickname(const qx3_staff* staff, const qx3_staff* manager) const;
    virtual const char* get_nickname(const qx3_staff* staff, const qx3_staff* manager) const;
    // The human-control rule below, with this object's answers.
    virtual int is_team_human_controlled(const qx3_club* team, int forced, int first_team, const qx3_staff* manager,
                                         int any_side) const;

    // The fixture he chose to watch (kept as its 79 stored bytes): a null fixture clears the choice; 1 when stored or cleared,
    // 0 when refused. The choice for the slot being played can be made only
    // while the match day's opening screen runs.
    virtual int set_watched_fixture(const FIXTURE* fixture, const qx3_staff* manager);
    virtual int is_watching_fixture(const FIXTURE* fixture, const qx3_staff* manager) const;
    // Whether any human manager in play chose the fixture.
    int is_fixture_watched(const FIXTURE* fixture) const;
    // Drops every choice that can no longer be watched; 1.
    int clear_unwatchable_fixtures();

    int16_t get_commentary_speed(const qx3_staff* manager) const;
    void set_commentary_speed(int16_t value, const qx3_staff* manager);
    int32_t get_holiday_clock(const qx3_staff* manager) const;
    int set_holiday_clock(int32_t value, const qx3_staff* manager);
    CLUB_SCREEN_SETTINGS* get_club_screen_settings(const qx3_staff* manager);
    // The squad list of the manager's current tactics slot (null: the
    // current screen's manager): fifty places, the team's penalty order.
    // The player's place, or -1.
    virtual int find_in_squad_list(const qx3_staff* player, const qx3_staff* manager) const;
    qx3_staff* get_squad_list_player(int place, const qx3_staff* manager);
    void set_squad_list_player(int place, const qx3_staff* player, const qx3_staff* manager);
    void remove_from_squad_list(const qx3_staff* player, const qx3_staff* manager);
    void clear_squad_list_position(int place, const qx3_staff* manager);
    void swap_squad_list_positions(int a, int b, const qx3_staff* manager);
    // Empties the places whose players no longer belong to the team (its
    // squad, or for a national side its called-up players).
    void filter_squad_list(const qx3_club* team, const qx3_staff* manager);
    // The folder of a kind: 1 the current slot's tactics folder, 2 search,
    // 3 training, any other the print folder.
    char* get_user_folder_path(const qx3_staff* manager, int kind);

    // The record of a manager (null: the current screen's), or null with
    // the error box when he is none of the records.
    HUMAN_MANAGER_RECORD* record_of(const qx3_staff* manager);
    const HUMAN_MANAGER_RECORD* record_of(const qx3_staff* manager) const;
    int32_t record_count() const { return static_cast<int32_t>(records_.size()); }
    HUMAN_MANAGER_RECORD& record(int index) { return records_[static_cast<size_t>(index)]; }

    static constexpr int PASSWORD_SIZE = 51;
    std::string last_load_error;

private:
    std::vector<HUMAN_MANAGER_RECORD> records_;
    int32_t not_playing_count_ = 0;
    int32_t on_holiday_count_ = 0;
    // The password buffers of a manager that is none of the records.
    char spare_password_[PASSWORD_SIZE] = {};
    char spare_password_entry_[PASSWORD_SIZE] = {};

    void build_fresh();
    void reset_record(HUMAN_MANAGER_RECORD& r);
    // The record index of a manager (null: the current screen's), or -1.
    int index_of(const qx3_staff* manager) const;
};

// The one instance while a game exists; null otherwise.
extern HUMAN_MANAGER* human_manager;

// Whether a human manager runs the team now: its manager (or the given one)
// is one of the sixteen human managers and, unless forced, neither on
// holiday nor not playing; a reserve side or second selection needs his
// control option unless any_side; a second national side without a human
// manager of its own follows its senior side.
int is_team_human_controlled(const qx3_club* team, int forced, int first_team, const qx3_staff* manager, int any_side);

// Whether the manager may watch the fixture: unplayed, and in a time slot
// in which none of the teams he runs plays.
int can_watch_fixture(const FIXTURE* fixture, const qx3_staff* manager);

// The stored bytes of a tactics slot (7,885) and their reading; the older
// slot (7,797 bytes) holds the 6,283-byte formation.
void encode_tactics_slot(const TACTICS_SLOT& slot, uint8_t* out);
void decode_tactics_slot(const uint8_t* in, TACTICS_SLOT& slot, bool old_layout);
