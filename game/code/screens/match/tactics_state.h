#pragma once
// The working state of the tactics screen and its two sub-screens: a
// self-contained copy of a side's formation, instructions, captain, takers,
// shoot-out order and (during a live match) its twenty match players with
// the substitutions being prepared, edited with one level of undo and
// written back to the team sheet, the manager's tactics slot and the running
// engine only by commit.
#include "comp_text.h"
#include "fixture.h"
#include "formation.h"
#include "match_pl.h"
#include "match_stats.h"

#include <cstdint>

struct qx3_club;
struct qx3_staff;
struct QX3_MATCH_ENGINE;

// Slot codes of a match player (and of a stored match's player entry).
constexpr uint8_t SLOT_CODE_NO_PLAYER = 251;
constexpr uint8_t SLOT_CODE_SUBSTITUTED = 252;
constexpr uint8_t SLOT_CODE_SENT_OFF = 253;
constexpr uint8_t SLOT_CODE_WAITING = 254;
constexpr uint8_t SLOT_CODE_BENCH = 255;

constexpr int TACTICS_SELECTION_SLOTS = 20;
constexpr int TACTICS_MAX_SUBSTITUTIONS = 9;
constexpr int TACTICS_SHOOTOUT_PLACES = 11;
// A buffer for a person's name as the database writes it (it needs 105).
constexpr int TACTICS_NAME_SIZE = 128;

// Tabs of the tactics screen.
constexpr uint8_t TACTICS_TAB_OVERVIEW = 1, TACTICS_TAB_WITH_BALL = 2, TACTICS_TAB_WITHOUT_BALL = 3;

struct TACTICS_WORKSHEET {
    FORMATION formation;
    uint8_t tab = TACTICS_TAB_OVERVIEW;
    uint8_t previous_tab = TACTICS_TAB_OVERVIEW;
    // Ball zone: lateral index 0-2 in the low 16 bits, lengthwise 0-3 high.
    int32_t zone = 0;
    int32_t previous_zone = 0;
    int32_t runs_shown = 0;
    MATCH_PLAYER match_players[TACTICS_SELECTION_SLOTS];
    uint8_t substitutions_on[TACTICS_MAX_SUBSTITUTIONS] = {};
    uint8_t substitutions_off[TACTICS_MAX_SUBSTITUTIONS] = {};
    uint8_t substitution_count = 0;
    int32_t captain = -1;
    qx3_staff* playmakers[2] = {};
    qx3_staff* set_piece_takers[5][2] = {};
    int8_t shootout_order[TACTICS_SHOOTOUT_PLACES];
    int32_t changed = 0;

    TACTICS_WORKSHEET();
};

// The stored match's detail record copied member by member.
void copy_match_stats_record(MATCH_STATS_RECORD& destination, const MATCH_STATS_RECORD& source);

// The index 0-47 of a single player-instruction bit (0-31 first word,
// 32-47 second word), 255 for anything else; and the value of an index.
uint8_t get_instruction_index(uint32_t first_word, uint32_t second_word);
uint64_t get_instruction_value(int index);

// The eight preset names shown in the player's language.
extern const char* const TACTICS_TRANSLATED_PRESET_NAMES[8];
// The name a preset is shown with: one of the eight translated, else its own.
void get_preset_display_name(const char* name, char* out, int length);

// What commit writes into the team's sheet, one call per value in commit's
// order: the captain, the set-piece takers, the shoot-out order and the
// playmakers. By default the calls go to the team's TACTICS store; a test
// may put a recorder in its place.
class TACTICS_SHEET_WRITER {
public:
    virtual ~TACTICS_SHEET_WRITER() = default;
    virtual void set_captain(const qx3_staff* staff, qx3_club* club, int team_kind);
    virtual void set_set_piece_taker(int kind, int choice, const qx3_staff* staff, qx3_club* club, int team_kind);
    virtual void set_shootout_taker(int position, int slot, qx3_club* club, int team_kind);
    virtual void set_playmaker(int choice, const qx3_staff* staff, qx3_club* club, int team_kind);
};

class TACTICS_SCREEN_STATE {
public:
    qx3_club* club = nullptr;
    QX3_MATCH_ENGINE* engine = nullptr;
    int32_t team_kind = 0;
    int32_t live_match = 0;
    int32_t stored_match = -1;
    int32_t penalty_takers_mode = 0;
    MATCH_STATS_RECORD stored_record;
    FIXTURE fixture;
    int32_t fixture_known = 0;
    qx3_club* opponent = nullptr;
    uint8_t side = 0;
    uint8_t is_home = 0;
    uint8_t kit = 1;
    FORMATION* formation_in_use = nullptr;
    qx3_staff* predicted_opposition[TACTICS_SELECTION_SLOTS] = {};
    // A state that could not be built whole stays view-only.
    int32_t view_only = 1;
    TACTICS_WORKSHEET working;
    TACTICS_WORKSHEET undo;
    TACTICS_WORKSHEET initial;
    uint32_t zone_clipboard[FORMATION_SLOTS] = {};
    uint32_t all_zones_clipboard[FORMATION_COLUMN_THIRDS * FORMATION_ROW_QUARTERS * FORMATION_SLOTS] = {};
    uint8_t clipboard_kind = 0;
    int32_t undo_available = 0;
    // Where commit writes the sheet; null: the team's TACTICS store.
    TACTICS_SHEET_WRITER* sheet_writer = nullptr;

    TACTICS_SCREEN_STATE() = default;
    TACTICS_SCREEN_STATE(qx3_club* club, QX3_MATCH_ENGINE* engine, int32_t team_kind, int32_t live_match,
                         int32_t stored_match, int32_t penalty_takers_mode);
    // A member-by-member copy; a null source is reported and leaves the
    // state default-built.
    explicit TACTICS_SCREEN_STATE(const TACTICS_SCREEN_STATE* source);
    TACTICS_SCREEN_STATE(const TACTICS_SCREEN_STATE&) = delete;
    TACTICS_SCREEN_STATE& operator=(const TACTICS_SCREEN_STATE&) = default;
    ~TACTICS_SCREEN_STATE() = default;

    int commit();
    int get_title(char* buffer, int length, uint16_t* foreground, uint16_t* background);
    int predict_opposing_lineup();
    int order_shootout_takers();

    // ---- Undo ----
    // The first half of an undo step: 0 when view-only.
    int begin_change();
    // A refused change: the worksheet as before, no undo.
    void refuse_change();
    int undo_last_change();

    // ---- Selection slot queries ----
    qx3_staff* get_slot_player(int slot, int opponent);
    int is_slot_on_pitch(int slot, int* formation_slot, int opponent);
    int is_slot_on_bench(int slot, int opponent);
    int find_match_player_for_position(int formation_slot, int* waiting, int opponent);
    int get_slot_bookings(int slot, int opponent);
    int get_slot_sendings_off(int slot, int opponent);
    int get_slot_goals(int slot, int opponent);
    int get_slot_match_rating(int slot, int opponent);
    int is_slot_man_of_the_match(int slot, int opponent);
    int get_slot_condition(int slot, int opponent);
    int get_slot_status_text(int slot, char* buffer, int length, uint16_t* colour, int opponent);
    int get_slot_number_text(int slot, char* buffer, int length, int number_only, int opponent);
    int get_slot_name(int slot, char* buffer, int length, int no_position_text, int form, int opponent);
    int get_slot_label(int slot, char* buffer, int length, int form, int opponent);
    int get_opposite_player_slot(int slot, int opponent);
    qx3_staff* get_marked_player(int slot, int opponent);
    qx3_staff* get_marker(int slot, int opponent);
    // The slot code of a selection slot (251 when none), decoded once from
    // the source of the state's situation.
    uint8_t get_slot_code(int slot, int opponent) const;
    // The selection slot of a staff id among 0-19, or -1.
    int find_slot_of_staff(int32_t staff_id, int opponent);

    // ---- Edits ----
    int set_set_piece_taker(int kind, int choice, qx3_staff* player);
    int set_playmaker(int choice, qx3_staff* player);
    int set_shootout_taker(int position, int slot);
    int swap_shootout_takers(int a, int b);
    int set_player_instruction(int slot, uint32_t first_word, uint32_t second_word);
    int set_team_instruction(int32_t value);
    int set_marking_type(int slot, int value);
    int set_marking_target(int slot, qx3_staff* player);
    int set_captain(qx3_staff* player);
    int apply_preset(int index);
    int load_formation_file(const char* path, int preset);
    int save_formation_file(const char* path, qx3_staff* lock_manager);
    int get_zone_position(int slot, uint32_t* position);
    int get_previous_zone_position(int slot, uint32_t* position);
    int set_zone_position(int slot, uint32_t position);
    int swap_zone_positions(int a, int b);
    int paste_positions();
    int copy_positions(int all_zones);
    int reflect_positions();
    int has_custom_positions(int slot);
    int set_slot_position(int slot, uint16_t position, int run);
    int swap_formation_slots(int a, int b);
    // The situation (phase) of the current tab: 1 "With Ball", else 0.
    int current_phase() const { return working.tab == TACTICS_TAB_WITH_BALL ? 1 : 0; }

    // ---- Live match ----
    int swap_slots(int a, int b, int opponent);
    int record_substitution(int on, int off);
    int apply_substitution(int on, int off);
    int choose_captain_on_pitch();
    int build_leaving_summary(COMP_TEXT& text);
    // The match minute of the engine's clock, capped at the period's end.
    int match_minute() const;

private:
    void build_from_stored_match();
    void build_from_engine();
    void build_before_match();
    void fill_worksheet(int own);
    // The match player of a selection slot: the working copy for the own
    // side, the engine's for the opponent; null outside a live match.
    const MATCH_PLAYER* live_player(int slot, int opponent) const;
    size_t stored_player_at(int slot, int opponent) const;
    int best_rated_on_pitch() const;
    qx3_staff* current_manager() const;
};

// Screen callbacks of the tactics screen's state.
void leave_tactics_screen();
void close_tactics_screen();
// Frees a state that parameter 0 owns.
void release_tactics_screen_state(void* state);
