#pragma once
// Step play of one match player: the services his movement, his turn and the
// ball holder's decision call in the engine's challenge, passing, shooting
// and loose-ball code. Those owners are built elsewhere; each service is
// reached through one table of functions (as in match_services.h) so that
// tests put recording fakes into it and the owners' code replaces the
// defaults.
#include "match_eng.h"
#include "match_pl.h"
#include "utils.h"

#include <cstdint>

class LLIST;

// What the pass choice hands back besides the receiver.
struct PASS_CHOICE {
    int16_t kind = 0;
    int16_t detail = 0;
    int8_t x = 0, y = 0;
    int32_t receiver_value = 0;
};

// What an opposition challenge hands back besides the challenger.
struct CHALLENGE_RESULT {
    int16_t strength = 0;
    uint8_t code = 0;
    uint8_t detail1 = 0, detail2 = 0;
    uint8_t denies_chance = 0;
};

struct TURN_SERVICES {
    // The challenge code's QX3_MATCH_ENGINE::get_opposition_challenge(attacker, side, attack type).
    MATCH_PLAYER* (*get_opposition_challenge)(QX3_MATCH_ENGINE* e, MATCH_PLAYER* attacker, int side, int attack_type,
                                              CHALLENGE_RESULT* out);
    // QX3_MATCH_ENGINE::get_challengers(player, &total, list).
    uint8_t (*get_challengers)(QX3_MATCH_ENGINE* e, MATCH_PLAYER* p, int16_t* total, LLIST* list);
    // QX3_MATCH_ENGINE::can_join_zone(player, x, y).
    bool (*can_join_zone)(QX3_MATCH_ENGINE* e, MATCH_PLAYER* p, int x, int y);
    // QX3_MATCH_ENGINE::has_clear_run(player, ignore_own_zone).
    bool (*has_clear_run)(QX3_MATCH_ENGINE* e, MATCH_PLAYER* p, bool ignore_own_zone);
    // QX3_MATCH_ENGINE::find_run_target(player, &x, &y, flags).
    bool (*find_run_target)(QX3_MATCH_ENGINE* e, MATCH_PLAYER* p, int8_t* x, int8_t* y, uint8_t flags);
    // QX3_MATCH_ENGINE::is_through_on_goal(attacker): 0, 1 or 2.
    uint8_t (*is_through_on_goal)(QX3_MATCH_ENGINE* e, MATCH_PLAYER* p);
    // QX3_MATCH_ENGINE::get_defensive_cover(player).
    bool (*get_defensive_cover)(QX3_MATCH_ENGINE* e, MATCH_PLAYER* p);
    // QX3_MATCH_ENGINE::get_shot_mode(): 1 normal, 2 while advantage runs.
    uint8_t (*get_shot_mode)(QX3_MATCH_ENGINE* e);
    // The challenge outcome on the ball player V: the judgement (true when a
    // foul was given, which ends the action), the challenger's credit for
    // winning the ball, the remark (false when a keeper's catch failed) and
    // the possession with the winner's new bonus (true when the ball ran
    // loose).
    bool (*judge_challenge_outcome)(QX3_MATCH_ENGINE* e, MATCH_PLAYER* V, MATCH_PLAYER* O, int strength, int code,
                                    int attack_kind, int delay, int denies_chance);
    void (*credit_ball_won)(QX3_MATCH_ENGINE* e, MATCH_PLAYER* O, int code);
    bool (*challenge_remark)(QX3_MATCH_ENGINE* e, MATCH_PLAYER* V, MATCH_PLAYER* O, int strength, int code);
    bool (*settle_possession)(QX3_MATCH_ENGINE* e, MATCH_PLAYER* V, MATCH_PLAYER* O, int code, int bonus,
                              int loose_threshold);

    // Built by the injury code; least behaviour here until it lands.
    // QX3_MATCH_ENGINE::check_injury(first, his action, second, his action, first_only).
    void (*check_injury)(QX3_MATCH_ENGINE* e, MATCH_PLAYER* a, int action_a, MATCH_PLAYER* b, int action_b,
                         bool first_only);

    // Built by the passing and loose-ball code; least behaviour here until it lands.
    // QX3_MATCH_ENGINE::check_ball_out_of_play(side).
    int (*check_ball_out_of_play)(QX3_MATCH_ENGINE* e, int side);
    // QX3_MATCH_ENGINE::choose_pass(x, y, kind): the receiver or null.
    MATCH_PLAYER* (*choose_pass)(QX3_MATCH_ENGINE* e, MATCH_PLAYER* holder, int x, int y, int kind,
                                 PASS_CHOICE* out);
    // MATCH_PLAYER::play_pass(kind, receiver, detail, x, y).
    void (*play_pass)(MATCH_PLAYER* p, int kind, MATCH_PLAYER* receiver, int detail, int x, int y);
    // MATCH_PLAYER::clear_ball(ball_height, from_own_third).
    void (*clear_ball)(MATCH_PLAYER* p, int height, int from_own_third);
    // MATCH_PLAYER::hold_ball(late).
    void (*hold_ball)(MATCH_PLAYER* p, int late);

    // Built by the shooting code; least behaviour here until it lands.
    // MATCH_PLAYER::get_shot_score(&type, &event).
    int32_t (*get_shot_score)(MATCH_PLAYER* p, uint8_t* type, int16_t* event);
    // MATCH_PLAYER::shoot(type, score, event, mode, count, challengers).
    void (*shoot)(MATCH_PLAYER* p, int type, int32_t score, int event, int mode, int count, LLIST* challengers);
};

extern TURN_SERVICES turn_services;
extern const TURN_SERVICES turn_services_defaults;
// The same table with every service of another owner doing nothing (tests
// of one rule list at a time start from it).
extern const TURN_SERVICES turn_services_quiet;

// The referee's list of the challenge codes that are fouls: 37, 42-50, 96 and 97.
bool is_foul_challenge(int code);

// Small helpers shared by the step-play code.
namespace step_play {
inline int tr(double v) { return static_cast<int>(v); }
inline int16_t clamp_bonus(int v) { return static_cast<int16_t>(v < -200 ? -200 : v > 200 ? 200 : v); }
// The goal row a side attacks and the one it defends.
inline int goal_row(int side) { return (side & 1) == 0 ? 11 : 0; }
inline int own_goal_row(int side) { return (side & 1) == 0 ? 0 : 11; }
inline bool in_attacking_box(int side, int x, int y) { return is_in_penalty_area((side & 1) == 0 ? 1 : 0, x, y); }
inline bool in_own_box(int side, int x, int y) { return is_in_penalty_area((side & 1) == 0 ? 0 : 1, x, y); }
inline bool in_own_half(int side, int y) { return (side & 1) == 0 ? y < 6 : y > 5; }
inline bool in_own_third(int side, int y) { return (side & 1) == 0 ? y < 3 : y > 8; }
inline bool on_grid(int x, int y) { return x >= 0 && x < ZONE_COLUMNS && y >= 0 && y < ZONE_ROWS; }
inline bool keeper_slot(const MATCH_PLAYER* p) { return p && p->get_slot_position() == POS_GK; }
// Queues a commentary event naming one or two players, or only a side.
void raise(QX3_MATCH_ENGINE* e, int id, const MATCH_PLAYER* a, const MATCH_PLAYER* b = nullptr, int value = 0);
void raise_side(QX3_MATCH_ENGINE* e, int id, int side);
// Shows the standard error report for an internal error with its detail.
void report(const char* detail, int line);
}  // namespace step_play
