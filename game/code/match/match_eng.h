#pragma once
// The match engine record, as far as the match player and the event handler
// read and write it. The engine's own set-up, loop and actions are not yet
// built; their issue fills in the rest of the record and its operations.
#include "match_pl.h"

#include <cstdint>

struct FIXTURE;
struct qx3_staff;
struct FORMATION;
struct MATCH_MAN;
class MATCH_EVENT_HANDLER;
struct PITCH_SNAPSHOT;

constexpr int MATCH_EVENT_COUNT = 635;
constexpr int ZONE_COLUMNS = 9;
constexpr int ZONE_ROWS = 12;
constexpr int ZONE_CELL_PLAYERS = 11;

// The players of each side standing in one pitch zone.
struct ZONE_CELL {
    MATCH_PLAYER* players[2][ZONE_CELL_PLAYERS] = {};
    uint8_t count[2] = {};
};

struct SIDE_STATS {
    uint8_t goals = 0;
    uint8_t shots_on_target = 0;
};

struct QX3_MATCH_ENGINE {
    uint8_t quick_result = 0;
    uint8_t pitch_condition = 0;
    uint8_t live = 0;
    uint8_t shootout_state = 0;
    uint8_t weather[4] = {};
    uint8_t kit[2] = {1, 2};
    int8_t crowd_factor[2] = {};
    int16_t team_shape_score[2] = {100, 100};
    int32_t stadium[3] = {};
    FIXTURE* fixture = nullptr;
    MATCH_MAN* match_man[2] = {};
    FORMATION* formation[2] = {};
    MATCH_PLAYER players[40];
    ZONE_CELL zone_table[ZONE_COLUMNS][ZONE_ROWS];
    MATCH_EVENT_HANDLER* event_handler = nullptr;
    SIDE_STATS side_stats[2];

    // Ball and possession state.
    MATCH_PLAYER* ball_holder = nullptr;
    uint8_t possession_side = 255;
    uint8_t last_touch_side = 255;
    int8_t ball_x = 4;
    int8_t ball_y = 6;
    int8_t ball_height = 0;
    int16_t ball_travel = 0;
    int16_t ball_direction = 0;
    uint8_t possession_flags[2] = {};
    int16_t side_pressure[2] = {};
    MATCH_PLAYER* last_passer = nullptr;
    MATCH_PLAYER* ball_receiver = nullptr;
    MATCH_PLAYER* previous_passer = nullptr;
    MATCH_PLAYER* previous_holder = nullptr;
    MATCH_PLAYER* flight_receiver = nullptr;
    int32_t attack_build_up = 0;
    int32_t attack_danger = 0;
    uint8_t keeper_beaten = 0;
    uint8_t good_first_touch = 0;
    uint8_t shot_rebound = 0;
    uint8_t set_piece_shape = 0;
    int8_t offside_row[2] = {11, 0};
    uint8_t forward_runners[2] = {};
    int8_t man_of_the_match = -1;

    int16_t clock = 0;
    int16_t period_end = 495;
    uint8_t event_raised[2][MATCH_EVENT_COUNT] = {};

    // Team decisions: set when the set-up is whole; each side's approach
    // (255 before the first decision) and the value behind it.
    uint8_t setup_done = 0;
    uint8_t approach[2] = {255, 255};
    float approach_value[2] = {-1000.0f, -1000.0f};
    MATCH_PLAYER* goalkeeper[2] = {};
    // The ball's visits to the pitch thirds (rows 0-3, 4-7, 8-11), kept by
    // the action-zone statistics.
    int32_t third_counts[3] = {};

    // The side's match player with that index (0-19), or null.
    MATCH_PLAYER* get_player(int side, int index);
    // The position bits of the player's formation slot and of its second
    // position; 0 off the pitch or without a formation.
    uint16_t get_player_slot_position(const MATCH_PLAYER* p) const;
    uint16_t get_player_extra_position(const MATCH_PLAYER* p) const;
    // The player's slot's player instructions (low and high words together).
    uint64_t get_player_instructions(const MATCH_PLAYER* p) const;
    // 1 when the ball is in side 0's penalty area, -1 in side 1's, else 0.
    int8_t get_ball_box_end() const;
    // The pitch snapshot of the live pitch view.
    void take_pitch_snapshot(PITCH_SNAPSHOT* out);
    // Opponents of the player's side standing on the line between two zones
    // (not yet built: no blockers).
    int count_opponents_on_line(const MATCH_PLAYER* p, int x1, int y1, int x2, int y2) const;
    // Whether a cross chance is on (not yet built: none).
    bool is_cross_chance(const MATCH_PLAYER* p, int x, int y) const;

    // ---- Team selection's part of the engine ----
    // Sets up the side's match player of the place (0-19) for the staff
    // member; 0 for a null staff member. A place outside 0-19 ends the
    // program.
    int place_player_in_team(MATCH_MAN* match_man, int place, qx3_staff* staff, int sheet_slot);

    // ---- Pitch entry and goalkeepers (least behaviour until the pitch
    // zones are built) ----
    // The side's players whose slot is not negative.
    int count_players_on_pitch(int side);
    // Puts the player on the touchline zone (8, 6) of the grid.
    void add_player_to_pitch(MATCH_PLAYER* p);
    // Takes the player off the grid (no replacement yet).
    void remove_player_from_pitch(MATCH_PLAYER* p, int reason);
    void clear_goalkeeper(int side);
    // The side's goalkeeper: the first player in a slot whose position is
    // exactly GK, else the first player on the pitch; null when none.
    MATCH_PLAYER* get_goalkeeper(int side);
    // The score from the side's view: own minus other (1 for an away-goals
    // lead); first legs and round variants are not built yet (flags 0).
    int8_t get_score(int side, int8_t& own, int8_t& other, uint8_t& away_lead, uint8_t& aggregate,
                     uint8_t& round_variant_3, int extra_goal);
};

// The zone distance between two zones; 1000 outside the table.
float zone_distance(int x1, int y1, int x2, int y2);
// The bearing from one zone to another; the ball direction for the same zone.
int16_t get_zone_direction(const QX3_MATCH_ENGINE* engine, int x1, int y1, int x2, int y2);
// The shared direction table entry for an offset (dx -8..8, dy -11..11).
int16_t zone_offset_direction(int dx, int dy);
