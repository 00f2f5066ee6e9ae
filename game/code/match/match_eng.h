#pragma once
// The match engine record, as far as the match player and the event handler
// read and write it. The engine's own set-up, loop and actions are not yet
// built; their issue fills in the rest of the record and its operations.
#include "match_pl.h"

#include <cstdint>

struct FIXTURE;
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
};

// The zone distance between two zones; 1000 outside the table.
float zone_distance(int x1, int y1, int x2, int y2);
// The bearing from one zone to another; the ball direction for the same zone.
int16_t get_zone_direction(const QX3_MATCH_ENGINE* engine, int x1, int y1, int x2, int y2);
// The shared direction table entry for an offset (dx -8..8, dy -11..11).
int16_t zone_offset_direction(int dx, int dy);
