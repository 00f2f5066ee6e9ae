#pragma once
// Step play with the ball moving between players: the choice of pass and
// receiver, passing, receiving, a player's attempt on a passing ball, loose
// balls and the ball leaving the pitch, clearances and long balls, and
// holding the ball.
//
// The passing code calls the engine and player operations of other areas of
// the match code through the table below, so that tests can put recording
// fakes in. Its defaults are the real operations; `passing_services_quiet`
// holds the least behaviour (nobody challenges, the referee sees nothing)
// that scene tests start from.
#include "match_challenge.h"

#include <cstdint>

class MATCH_PLAYER;
struct QX3_MATCH_ENGINE;
struct qx3_staff;

struct PASSING_SERVICES {
    // Engine operations.
    MATCH_PLAYER* (*get_opposition_challenge)(QX3_MATCH_ENGINE* e, MATCH_PLAYER* attacker, int side, int attack_type,
                                              uint8_t* detail1, uint8_t* detail2, int16_t* strength, uint8_t* code,
                                              uint8_t* denies_chance, int keeper_flag);
    int (*is_through_on_goal)(QX3_MATCH_ENGINE* e, MATCH_PLAYER* attacker);
    void (*check_injury)(QX3_MATCH_ENGINE* e, MATCH_PLAYER* first, int16_t action, MATCH_PLAYER* second,
                         int16_t second_action, bool first_only);
    uint8_t (*judge_challenge)(QX3_MATCH_ENGINE* e, MATCH_PLAYER* challenger, MATCH_PLAYER* victim, uint8_t code,
                               char style, uint8_t* foul_class, int8_t* severity, uint8_t* dived);
    bool (*judge_contact_foul)(QX3_MATCH_ENGINE* e, MATCH_PLAYER* player, int16_t action, uint8_t* foul_class,
                               int8_t* severity);
    uint8_t (*decide_card_at_challenge)(QX3_MATCH_ENGINE* e, MATCH_PLAYER* offender, MATCH_PLAYER* victim,
                                        uint8_t* result, uint8_t reason, int8_t severity, bool denies_chance,
                                        float* weight);
    void (*decide_card)(QX3_MATCH_ENGINE* e, MATCH_PLAYER* offender, uint8_t* result, uint8_t reason,
                        int8_t severity, bool denies_chance, float* weight);
    MATCH_PLAYER* (*find_offside_player)(QX3_MATCH_ENGINE* e, uint8_t side, int8_t ball_row, int8_t target_row,
                                         MATCH_PLAYER* receiver);
    void (*record_pending_foul)(QX3_MATCH_ENGINE* e, int16_t code, MATCH_PLAYER* offender, MATCH_PLAYER* victim,
                                uint8_t flag, uint8_t kind, uint8_t x, uint8_t y, uint8_t arg, uint8_t severity);
    bool (*has_clear_run)(QX3_MATCH_ENGINE* e, MATCH_PLAYER* player, bool ignore_own_zone);
    bool (*find_run_target)(QX3_MATCH_ENGINE* e, MATCH_PLAYER* player, int8_t* x, int8_t* y, uint8_t flags);
    void (*apply_side_reaction)(QX3_MATCH_ENGINE* e, int side, float factor);
    // The challenge-outcome sequence on the victim V by the challenger O
    // (with the holder's value when he shields the ball).
    CHALLENGE_OUTCOME (*resolve_challenge)(QX3_MATCH_ENGINE* e, MATCH_PLAYER* victim, MATCH_PLAYER* challenger,
                                           int16_t strength, uint8_t code, int attack_kind, int extra_delay,
                                           bool no_advantage, const CHALLENGE_HOLD* hold);
    // The own-offence sequence for an offence of kind K, card value W and
    // severity Sv that is punished.
    void (*resolve_own_offence)(QX3_MATCH_ENGINE* e, MATCH_PLAYER* offender, uint8_t kind, uint8_t card_value,
                                int8_t severity);
    // Step 5 of the challenge-outcome sequence on its own: the foul of the
    // offender on the victim is given (free kick or penalty, cards,
    // remarks).
    void (*give_challenge_foul)(QX3_MATCH_ENGINE* e, MATCH_PLAYER* offender, MATCH_PLAYER* victim, uint8_t code,
                                uint8_t kind, uint8_t card_value, int8_t severity, uint8_t no_advantage,
                                uint8_t went_down);
    // Step 7 of the sequence: the winner's penalty appeal or challenge remark
    // (a goalkeeper's claim is his catch); false when the keeper does not
    // hold the ball.
    bool (*challenge_remark)(QX3_MATCH_ENGINE* e, MATCH_PLAYER* challenger, MATCH_PLAYER* victim, uint8_t code,
                             int16_t strength, uint8_t went_down);
    // Player operations.
    void (*take_turn)(MATCH_PLAYER* p);
    uint8_t (*get_kick_foot)(MATCH_PLAYER* p, int16_t kind, int8_t from_x, int8_t from_y, int8_t to_x, int8_t to_y,
                             float d, int16_t* difficulty);
    bool (*goalkeeper_catch)(MATCH_PLAYER* p, int16_t margin);
    void (*ball_at_attacked_goal_line)(MATCH_PLAYER* p, float strength);
    void (*ball_at_own_goal_line)(MATCH_PLAYER* p, float strength);
    void (*apply_reaction)(MATCH_PLAYER* p, float factor);
    void (*react_to_foul)(MATCH_PLAYER* p, bool off_pitch);
    void (*check_went_down)(MATCH_PLAYER* p);
    bool (*guards_goal)(MATCH_PLAYER* p);
    // Every match event the passing code raises goes through here (least
    // behaviour: the engine's event handler, when it has one).
    void (*add_event)(QX3_MATCH_ENGINE* e, int16_t id, int8_t player, int8_t side, int8_t player2, int8_t side2,
                      int32_t value);
};

extern PASSING_SERVICES passing_services;
extern const PASSING_SERVICES passing_services_defaults;
extern const PASSING_SERVICES passing_services_quiet;

// A player's attempt on a ball crossing his zone by his own rules: the
// starting entry of the match services for it.
bool contest_loose_ball_by_rules(MATCH_PLAYER* player, int margin, int ball_type, float distance, int interception);

// The pass roll of the distance term, 4 x d^4 / passing, worked out in 64
// bits and kept within the range of a draw.
int32_t pass_distance_range(float d, float passing);

// A value scattered about x: x - get_random(n) + get_random(n), the draw
// taken off first.
int spread_draw(int x, int n);

// The facing flags of a clearance: bit 1 forward, 2 high (towards higher
// columns), 4 low.
constexpr int CLEAR_FORWARD = 1, CLEAR_HIGH = 2, CLEAR_LOW = 4;
int clearance_facing_flags(int side, int direction);
