#pragma once
// One shot from the moment the ball carrier decides to shoot until play
// restarts or someone else has the ball: the working state the phases share
// (preparation, the defender's challenge, the announcement and offside, the
// strike and path, misses, saves and goals) and the phases themselves.
#include "match_eng.h"
#include "match_pl.h"
#include "match_turn.h"

#include <cstdint>

class LLIST;

// The services a shot asks of the challenge, referee, lines, goalkeeping and
// turn code, reached through one table so that tests can put recording fakes
// in; the defaults call the engine and the players.
struct SHOT_SERVICES {
    // QX3_MATCH_ENGINE::get_opposition_challenge(attacker, side, type, ...,
    // keeper flag).
    MATCH_PLAYER* (*opposition_challenge)(QX3_MATCH_ENGINE* e, MATCH_PLAYER* attacker, int side, int attack_type,
                                          uint8_t keeper_flag, CHALLENGE_RESULT* out);
    // QX3_MATCH_ENGINE::judge_challenge(challenger, victim, code, style, ...).
    uint8_t (*judge_challenge)(QX3_MATCH_ENGINE* e, MATCH_PLAYER* c, MATCH_PLAYER* v, uint8_t code,
                               uint8_t* card_value, int8_t* severity, uint8_t* went_down);
    // QX3_MATCH_ENGINE::decide_card_at_challenge(offender, victim, &kind, ...).
    void (*decide_card)(QX3_MATCH_ENGINE* e, MATCH_PLAYER* c, MATCH_PLAYER* v, uint8_t* kind, uint8_t card_value,
                        int8_t severity, bool denies_chance, float* factor);
    // QX3_MATCH_ENGINE::find_offside_player(side, row, target row, shooter).
    MATCH_PLAYER* (*find_offside_player)(QX3_MATCH_ENGINE* e, int side, int row, int target_row,
                                         MATCH_PLAYER* shooter);
    // QX3_MATCH_ENGINE::walk_shot_path(x, y, strength, target end, kind).
    int (*walk_shot_path)(QX3_MATCH_ENGINE* e, int x, int y, int strength, int target_end, int kind);
    // MATCH_PLAYER::get_save_score asked of the goalkeeper.
    int16_t (*get_save_score)(MATCH_PLAYER* keeper, int8_t x, int8_t y, int variant, uint8_t type, uint8_t* reach,
                              uint8_t* parry);
    // MATCH_PLAYER::get_kick_foot(kind, from, to, distance, &difficulty).
    uint8_t (*get_kick_foot)(MATCH_PLAYER* p, int type, int8_t fx, int8_t fy, int8_t tx, int8_t ty, float d,
                             int16_t* difficulty);
    // MATCH_PLAYER::take_turn() of the other players at a long shot.
    void (*take_turn)(MATCH_PLAYER* p);
};
extern SHOT_SERVICES shot_services;
extern const SHOT_SERVICES shot_services_defaults;

// The working state of one call of MATCH_PLAYER::shoot.
struct SHOT {
    MATCH_PLAYER* shooter = nullptr;
    QX3_MATCH_ENGINE* e = nullptr;
    // The arguments (the score as it stands, and as it came in).
    int type = 0;
    int32_t score = 0;
    int32_t entry_score = 0;
    int event = 0;
    int mode = 1;
    int count = 0;  // low byte of the challenger count
    LLIST* list = nullptr;
    // Values at entry, restored by a retake.
    int32_t entry_danger = 0, entry_build_up = 0;
    int16_t entry_composure = 0;
    int8_t entry_x = 0, entry_y = 0;
    // Preparation.
    float D = 0;
    int Y = 0;
    int T = 240;
    int path_kind = 6;
    bool great_chance = false;
    int F = 2;
    int variant = 0;
    MATCH_PLAYER* K = nullptr;
    int KV = 0;
    uint8_t KR = 0, KP = 0;
    bool great_keeper = false, good_keeper = false;
    bool key_pass = false;
    bool goal_credited = false;
    // The challenger of the shot, if any.
    MATCH_PLAYER* C = nullptr;
    // Strike and outcome.
    int P = 0;
    int O = 0;
    int B0 = 0;
    int8_t own = 0, opp = 0;
    uint8_t away_lead = 0, aggregate = 0, round_variant_3 = 0;
    // Set when a goal went in (the retake then costs the scorer).
    bool went_in = false;

    int side() const;
    // The row of the goal the shooter attacks, and the row behind it.
    int goal_row() const { return side() == 0 ? 11 : 0; }
    int behind_goal_row() const;
    bool keeper_in_goal() const;
    bool in_attacked_area() const;
};

namespace shot_phase {
// Shared commentary of the shot.
void shooter_reaction(SHOT& s);
void opponent_reaction(SHOT& s, MATCH_PLAYER* o);
bool try_opponent_reaction(SHOT& s, MATCH_PLAYER* o);
void scorer_reaction(SHOT& s);
void afterthoughts(SHOT& s);
void pressure_remark(SHOT& s, int divisor);
// The retake of a mode-5 or mode-6 kick: puts the shooter back and shoots
// again in mode 1.
void retake(SHOT& s);
// Phases; each returns true when the call ends there.
void prepare(SHOT& s);
// The defender's challenge; the challenger, if any, is left in s.C (a
// challenger there with the call going on is a challenge that failed).
bool challenge(SHOT& s);
bool announce(SHOT& s);
bool strike(SHOT& s);
void miss(SHOT& s);
void keeper_contest(SHOT& s);
// The shooter's share of score and save value, 0 when both are 0.
float save_share(int32_t score, int32_t keeper_value);
void goal(SHOT& s);
// Events: for a player (and his side), with two players, and for a side.
void raise(SHOT& s, int id, const MATCH_PLAYER* p, int value = 0);
void raise2(SHOT& s, int id, const MATCH_PLAYER* a, const MATCH_PLAYER* b, int value = 0);
void raise_side(SHOT& s, int id, int side, int value = 0);
// The scorer's five goal counters (those that count, not -1000) and his
// match goals moved by d.
void change_goal_counters(MATCH_PLAYER* p, int d);
// Morale change with the attributes refreshed when it moved.
void nudge_morale(MATCH_PLAYER* p, int change);
int staff_pressure(const MATCH_PLAYER* p);
int staff_determination(const MATCH_PLAYER* p);
// The nation record of the side's club holds 8 in its byte 119.
bool nation_byte_is_8(const QX3_MATCH_ENGINE* e, int side);
// An internal error of the goal line (a side that is neither 0 nor 1).
void side_error(int line);
}  // namespace shot_phase
