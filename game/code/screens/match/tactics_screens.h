#pragma once
// The tactics screen: a side's formation, positions with and without the
// ball in each of twelve ball zones, player instructions and marking,
// captain and shoot-out order, and during a live match its substitutions;
// with its Team Instructions and player instructions pop-ups. The screen
// works on a TACTICS_SCREEN_STATE (parameter 0) and commits it on "Ok" or
// when the manager's turn ends with the screen still in his history.
#include "tactics_state.h"

#include <cstdint>

struct qx3_club;

// Opens the tactics screen for the current manager: 1 when a screen was
// pushed. A null side, or the live-match flag together with the penalty
// takers mode, gives the error box and opens nothing. The club screen's
// tactics page passes (side, kind, null, 1, -1, 0) for a side the manager
// runs and (side, kind, null, 0, the id of its last stored match, 0) for
// any other; the match view (side, kind, engine, live flag, -1, 0), or
// (side, kind, engine, 0, -1, 1) for the shoot-out takers; the match report
// (side, kind, null, 0, the match's stored id, 0).
int32_t open_tactics_screen(qx3_club* club, int32_t team_kind, void* engine, int32_t live_match, int32_t stored_match,
                            int32_t penalty_takers);

void draw_tactics_screen();
void draw_reserve_tactics_screen();
int32_t handle_tactics_screen(int32_t item);

void build_team_instructions_screen();
void draw_team_instructions_screen();
int32_t team_instructions_action(int32_t item);

void draw_player_instructions_screen();
int32_t player_instructions_action(int32_t item);

// Commands of the tactics screen's items.
enum : int32_t {
    TACTICS_CMD_TEAM_INSTRUCTIONS = 1,
    TACTICS_CMD_PRESET = 2,
    TACTICS_CMD_LOAD = 3,
    TACTICS_CMD_SAVE = 5,
    TACTICS_CMD_SAVE_AS = 6,
    TACTICS_CMD_SAVE_FOR = 8,
    TACTICS_CMD_DELETE = 9,
    TACTICS_CMD_UNLOCK = 10,
    TACTICS_CMD_LOCK = 11,
    TACTICS_CMD_RECENT = 12,
    TACTICS_CMD_VIEW = 13,
    TACTICS_CMD_LAST_MATCH = 14,
    TACTICS_CMD_UNDO = 15,
    TACTICS_CMD_COPY = 16,
    TACTICS_CMD_COPY_ALL = 17,
    TACTICS_CMD_PASTE = 18,
    TACTICS_CMD_REFLECT = 19,
    TACTICS_CMD_RUNS = 20,
    TACTICS_CMD_TAB = 21,
    TACTICS_CMD_ROW = 22,
    TACTICS_CMD_CAPTAIN = 23,
    TACTICS_CMD_PENALTY = 24,
    TACTICS_CMD_LABEL = 25,
    TACTICS_CMD_INSTRUCTION = 26,
    TACTICS_CMD_MARKING = 27,
    TACTICS_CMD_PITCH = 28,
    TACTICS_CMD_MARKER = 29,
    TACTICS_CMD_RUN_MARKER = 30,
    TACTICS_CMD_ZONE = 31,
    TACTICS_CMD_CANCEL = 32,
    TACTICS_CMD_OK = 33,
    TACTICS_CMD_PENALTY_TAKERS = 34,
};

// The parameter slots of the tactics screen.
namespace tactics_param {
constexpr int STATE = 0, SIDE = 1, ENGINE = 2, TEAM_KIND = 3, LIVE = 4, SAVE_FOR = 5, RECENT = 6, STORED_MATCH = 7,
              PENALTY_TAKERS = 8, PRESET = 9, VIEW = 10;
}

// The player instruction value shown and the one a click sets in a list
// view 7-19 for the slot's instruction words: the text, whether it is the
// first of its cycle, and the index (get_instruction_index) of the next.
struct TACTICS_INSTRUCTION_CELL {
    const char* text = "";
    bool first = true;
    uint8_t next_index = 255;
};
TACTICS_INSTRUCTION_CELL get_instruction_cell(int view, uint32_t first_word, uint32_t second_word);
// The marking type after the given one in its cycle (1, 2, 4).
int next_marking_type(int marking_byte);

// The tactics screen's pitch (after the list).
void draw_tactics_pitch(TACTICS_SCREEN_STATE& state);

// The nearest of the 31 candidate positions to a point on the upright
// pitch (x0, y0)-(x1, y1), or 0 when none is within 800 pixels; and the grid
// cell (27 x 36) that overlaps a rectangle most (packed spot), or -1.
uint16_t find_nearest_position(const FORMATION& formation, const MATCH_PLAYER* players, int x, int y, int x0, int y0,
                               int x1, int y1);
int64_t find_largest_overlap_cell(int rx0, int ry0, int rx1, int ry1, int x0, int y0, int x1, int y1);
