#pragma once
// The tactics store: the formations computer-run sides choose from, the
// preset formations, one team sheet per club and national side (and two
// more per human manager), and the results computer sides had with each
// formation. Saved as the save-game member "tactics.dat".
#include "formation.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct qx3_club;
struct qx3_staff;
struct FIXTURE;

constexpr size_t TEAM_SHEET_SIZE = 145;
constexpr size_t OLD_TEAM_SHEET_SIZE = 137;
constexpr size_t FORMATION_RESULT_STATS_SIZE = 40;
constexpr int32_t TACTICS_AI_FORMATIONS = 21;
constexpr int32_t TACTICS_PRESET_FORMATIONS = 17;
constexpr int32_t TACTICS_EXTRA_SHEETS = 32;
constexpr int32_t TACTICS_APPENDED_SHEETS = 16;
// Saves whose version id is below this (in absolute value) hold formations
// and team sheets of the older layouts.
constexpr int32_t TACTICS_CURRENT_LAYOUT_VERSION = 253985;
constexpr int TEAM_SHEET_SELECTION = 20;
constexpr int TEAM_SHEET_SET_PIECE_KINDS = 5;
constexpr int TEAM_SHEET_SHOOTOUT_TAKERS = 11;

// Byte offsets of a stored team sheet.
namespace team_sheet_layout {
constexpr size_t formation_index = 0;
constexpr size_t selection = 2;
constexpr size_t captain = 82;
constexpr size_t penalty_takers = 86;
constexpr size_t set_piece_takers = 94;
constexpr size_t shootout_order = 134;
}  // namespace team_sheet_layout
static_assert(team_sheet_layout::shootout_order + TEAM_SHEET_SHOOTOUT_TAKERS == TEAM_SHEET_SIZE);

struct TEAM_SHEET {
    int16_t formation_index = 0;
    int32_t selection[TEAM_SHEET_SELECTION];  // staff indexes, -1 empty
    int32_t captain = -1;
    int32_t penalty_takers[2];
    int32_t set_piece_takers[TEAM_SHEET_SET_PIECE_KINDS][2];  // kinds: free kicks left, right, corners left, right, playmaker
    int8_t shootout_order[TEAM_SHEET_SHOOTOUT_TAKERS];        // selection slots, -1 none

    TEAM_SHEET() { clear(); }
    // The empty sheet: formation 0, everything else -1.
    void clear();
};

struct FORMATION_RESULT_STATS {
    int16_t formation_index = 0;
    int16_t played = 0;
    int16_t won = 0;
    int16_t drawn = 0;
    int16_t lost = 0;
    int16_t goals_for = 0;
    int16_t goals_against = 0;
    int16_t points = 0;
    double attack_score = 0;
    double points_score = 0;
    double defence_score = 0;
};

void encode_team_sheet(const TEAM_SHEET& s, uint8_t* out);
void decode_team_sheet(const uint8_t* in, TEAM_SHEET& s);
// The older 137-byte sheet, without penalty takers (they become -1).
void decode_old_team_sheet(const uint8_t* in, TEAM_SHEET& s);
void encode_formation_result(const FORMATION_RESULT_STATS& r, uint8_t* out);
void decode_formation_result(const uint8_t* in, FORMATION_RESULT_STATS& r);

// The preset and computer formation files in the order they are read, and
// the names the presets are given.
extern const char* const TACTICS_AI_FILES[TACTICS_AI_FORMATIONS];
extern const char* const TACTICS_PRESET_FILES[TACTICS_PRESET_FORMATIONS];
extern const char* const TACTICS_PRESET_NAMES[TACTICS_PRESET_FORMATIONS];
// The shape codes of a manager's preferred formations 1-9.
extern const int32_t TACTICS_PREFERRED_SHAPES[9];

class TACTICS {
public:
    // Formation index i: preset i below the preset count, then AI formation
    // i - preset count. Result record i belongs to formation index i.
    std::vector<FORMATION_RESULT_STATS> formation_stats;
    int32_t formation_stats_count = 0;
    int32_t reserved_word = 0;
    int32_t preferred_formation_shapes[9] = {};
    std::vector<FORMATION> ai_formations;
    int32_t ai_formation_count = 0;
    std::vector<FORMATION> preset_formations;
    int32_t preset_formation_count = 0;
    std::vector<TEAM_SHEET> team_sheets;
    int32_t team_sheet_count = 0;

    // With a save path the store is loaded from it; without one, or when the
    // load fails, a fresh store is built.
    explicit TACTICS(const char* save_path);
    ~TACTICS();

    int load_from_disk(const char* save_path);
    int save_to_disk(const char* save_path);
    int record_formation_result(const FIXTURE* fixture);

    FORMATION* get_formation(int16_t index, int presets_only);
    FORMATION* get_team_formation(qx3_club* team, int second_team);
    int set_team_formation_index(qx3_club* team, int index, int second_team);

    qx3_staff* get_selected_player(int slot, qx3_club* team, int second_team);
    int set_selected_player(int slot, qx3_staff* staff, qx3_club* team, int second_team);
    int clear_selected_slot(int slot, qx3_club* team, int second_team);
    int clear_selection(qx3_club* team, int second_team);
    int find_selected_player(const qx3_staff* staff, qx3_club* team, int second_team);
    int swap_selected_slots(int a, int b, qx3_club* team, int second_team);
    int remove_player_from_team_sheet(const qx3_staff* staff, int also_takers, qx3_club* team, int second_team);
    int find_captain_slot(int mark_absent, qx3_club* team, int second_team);
    int32_t get_captain(qx3_club* team, int second_team);
    int set_captain_from_slot(int slot, qx3_club* team, int second_team);
    int set_captain(const qx3_staff* staff, qx3_club* team, int second_team);
    qx3_staff* get_penalty_taker(int which, qx3_club* team, int second_team);
    int set_penalty_taker(int which, const qx3_staff* staff, qx3_club* team, int second_team);
    qx3_staff* get_set_piece_taker(int kind, int choice, qx3_club* team, int second_team);
    int set_set_piece_taker(int kind, int choice, const qx3_staff* staff, qx3_club* team, int second_team);
    // The playmakers, first (0) and second (1) choice: the sheet's fifth
    // set-piece kind.
    qx3_staff* get_playmaker(int choice, qx3_club* team, int second_team) {
        return get_set_piece_taker(4, choice, team, second_team);
    }
    int set_playmaker(int choice, const qx3_staff* staff, qx3_club* team, int second_team) {
        return set_set_piece_taker(4, choice, staff, team, second_team);
    }
    int get_shootout_taker(int k, qx3_club* team, int second_team);
    int set_shootout_taker(int k, int slot, qx3_club* team, int second_team);
    int get_team_sheet_index(qx3_club* team, int second_team);
    int copy_team_sheet(TEAM_SHEET& out, qx3_club* team, int second_team);
    int store_team_sheet(const TEAM_SHEET& sheet, qx3_club* team, int second_team);

private:
    void build_fresh();
    void free_all();
    // The sheet the team and flag name, or null (reported when the team is null).
    TEAM_SHEET* sheet_of(qx3_club* team, int second_team);
};

// The one store while a game exists; null otherwise.
extern TACTICS* tactics;
