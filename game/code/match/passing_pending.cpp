// The passing services: the real operations, and the quiet set scene tests
// start from (nobody challenges, the referee sees nothing, nobody is
// offside, no run is found, the kick is comfortable, the goalkeeper holds
// what he claims).
#include "match_eng.h"
#include "match_events.h"
#include "match_passing.h"
#include "match_pl.h"

namespace {
MATCH_PLAYER* no_challenge(QX3_MATCH_ENGINE*, MATCH_PLAYER*, int, int, uint8_t*, uint8_t*, int16_t*, uint8_t*,
                           uint8_t* denies, int) {
    if (denies) *denies = 0;
    return nullptr;
}
int not_through(QX3_MATCH_ENGINE*, MATCH_PLAYER*) { return 0; }
void no_injury(QX3_MATCH_ENGINE*, MATCH_PLAYER*, int16_t, MATCH_PLAYER*, int16_t, bool) {}
uint8_t no_foul(QX3_MATCH_ENGINE*, MATCH_PLAYER*, MATCH_PLAYER*, uint8_t, char, uint8_t*, int8_t*, uint8_t* dived) {
    if (dived) *dived = 0;
    return 0;
}
bool no_contact_foul(QX3_MATCH_ENGINE*, MATCH_PLAYER*, int16_t, uint8_t*, int8_t*) { return false; }
uint8_t card_unchanged(QX3_MATCH_ENGINE*, MATCH_PLAYER*, MATCH_PLAYER*, uint8_t* result, uint8_t, int8_t, bool,
                       float* weight) {
    if (weight) *weight = 1.5f;
    return result ? *result : 0;
}
void lone_card_unchanged(QX3_MATCH_ENGINE*, MATCH_PLAYER*, uint8_t*, uint8_t, int8_t, bool, float* weight) {
    if (weight) *weight = 1.5f;
}
MATCH_PLAYER* nobody_offside(QX3_MATCH_ENGINE*, uint8_t, int8_t, int8_t, MATCH_PLAYER*) { return nullptr; }
void keep_pending_foul(QX3_MATCH_ENGINE* e, int16_t code, MATCH_PLAYER* offender, MATCH_PLAYER* victim, uint8_t flag,
                       uint8_t kind, uint8_t x, uint8_t y, uint8_t arg, uint8_t severity) {
    // Only one foul waits at a time: the first one is kept.
    if (!e || e->pending_foul.offender) return;
    e->pending_foul = {kind, x, y, arg, severity, code, offender, victim, flag};
}
bool no_clear_run(QX3_MATCH_ENGINE*, MATCH_PLAYER*, bool) { return false; }
bool no_run_target(QX3_MATCH_ENGINE*, MATCH_PLAYER*, int8_t*, int8_t*, uint8_t) { return false; }
void no_side_reaction(QX3_MATCH_ENGINE*, int, float) {}
// The calling action fails; a holder shielding the ball keeps it unless the
// challenge reaches his hold value.
CHALLENGE_OUTCOME challenge_nothing(QX3_MATCH_ENGINE*, MATCH_PLAYER*, MATCH_PLAYER*, int16_t strength, uint8_t, int,
                                    int, bool, const CHALLENGE_HOLD* hold) {
    return hold && strength < hold->value ? CHALLENGE_OUTCOME::held : CHALLENGE_OUTCOME::ball_won;
}
void own_offence_nothing(QX3_MATCH_ENGINE*, MATCH_PLAYER*, uint8_t, uint8_t, int8_t) {}
// A foul given: a direct free kick where the victim stands.
void foul_free_kick(QX3_MATCH_ENGINE* e, MATCH_PLAYER*, MATCH_PLAYER* victim, uint8_t, uint8_t, uint8_t, int8_t,
                    uint8_t, uint8_t) {
    if (!e || !victim) return;
    e->restart = 6;
    e->ball_x = victim->zone_x;
    e->ball_y = victim->zone_y;
    e->possession_side = victim->side;
    e->ball_holder = nullptr;
}
bool remark_catch(QX3_MATCH_ENGINE*, MATCH_PLAYER* challenger, MATCH_PLAYER*, uint8_t code, int16_t strength,
                  uint8_t) {
    if (code == 1 && challenger) return challenger->goalkeeper_catch(static_cast<int16_t>(strength - 200));
    return true;
}
void no_turn(MATCH_PLAYER*) {}
// Every kick is taken comfortably with the preferred foot.
uint8_t no_foot(MATCH_PLAYER* p, int16_t, int8_t, int8_t, int8_t, int8_t, float, int16_t* difficulty) {
    if (difficulty) *difficulty = 0;
    return p ? p->preferred_foot : 2;
}
bool catch_holds(MATCH_PLAYER* p, int16_t) {
    if (p) p->take_possession();
    return true;
}
void no_goal_line(MATCH_PLAYER*, float) {}
void no_reaction(MATCH_PLAYER*, float) {}
void no_foul_reaction(MATCH_PLAYER*, bool) {}
void no_went_down(MATCH_PLAYER*) {}
bool guards_goal_rule(MATCH_PLAYER* p) { return p && p->guards_goal(); }
void handler_event(QX3_MATCH_ENGINE* e, int16_t id, int8_t player, int8_t side, int8_t player2, int8_t side2,
                   int32_t value) {
    if (e && e->event_handler) e->event_handler->add_event(id, e, player, side, player2, side2, value);
}
}  // namespace


const PASSING_SERVICES passing_services_quiet = {
    no_challenge,   not_through,       no_injury,        no_foul,         no_contact_foul,  card_unchanged,
    lone_card_unchanged, nobody_offside, keep_pending_foul, no_clear_run,  no_run_target,    no_side_reaction,
    challenge_nothing, own_offence_nothing, foul_free_kick, remark_catch, no_turn,     no_foot,         catch_holds,      no_goal_line,
    no_goal_line,   no_reaction,       no_foul_reaction, no_went_down,    guards_goal_rule, handler_event,
};

// The real operations of the engine and the players.
const PASSING_SERVICES passing_services_defaults = {
    [](QX3_MATCH_ENGINE* e, MATCH_PLAYER* attacker, int side, int type, uint8_t* d1, uint8_t* d2, int16_t* strength,
       uint8_t* code, uint8_t* denies, int keeper_flag) {
        return e->get_opposition_challenge(attacker, side, type, d1, d2, strength, code, denies,
                                           static_cast<uint8_t>(keeper_flag));
    },
    [](QX3_MATCH_ENGINE* e, MATCH_PLAYER* attacker) { return static_cast<int>(e->is_through_on_goal(attacker)); },
    [](QX3_MATCH_ENGINE* e, MATCH_PLAYER* first, int16_t action, MATCH_PLAYER* second, int16_t second_action,
       bool first_only) { e->check_injury(first, action, second, second_action, first_only); },
    [](QX3_MATCH_ENGINE* e, MATCH_PLAYER* challenger, MATCH_PLAYER* victim, uint8_t code, char style, uint8_t* cls,
       int8_t* severity, uint8_t* dived) {
        return e->judge_challenge(challenger, victim, code, style, cls, severity, dived);
    },
    [](QX3_MATCH_ENGINE* e, MATCH_PLAYER* p, int16_t action, uint8_t* cls, int8_t* severity) {
        return e->judge_contact_foul(p, action, cls, severity);
    },
    [](QX3_MATCH_ENGINE* e, MATCH_PLAYER* offender, MATCH_PLAYER* victim, uint8_t* result, uint8_t reason,
       int8_t severity, bool denies, float* weight) {
        return e->decide_card_at_challenge(offender, victim, result, reason, severity, denies, weight);
    },
    [](QX3_MATCH_ENGINE* e, MATCH_PLAYER* offender, uint8_t* result, uint8_t reason, int8_t severity, bool denies,
       float* weight) { e->decide_card(offender, result, reason, severity, denies, weight); },
    [](QX3_MATCH_ENGINE* e, uint8_t side, int8_t ball_row, int8_t target_row, MATCH_PLAYER* receiver) {
        return e->find_offside_player(side, ball_row, target_row, receiver);
    },
    [](QX3_MATCH_ENGINE* e, int16_t code, MATCH_PLAYER* offender, MATCH_PLAYER* victim, uint8_t flag, uint8_t kind,
       uint8_t x, uint8_t y, uint8_t arg, uint8_t severity) {
        e->record_pending_foul(code, offender, victim, flag, kind, x, y, arg, severity);
    },
    [](QX3_MATCH_ENGINE* e, MATCH_PLAYER* p, bool ignore_own_zone) { return e->has_clear_run(p, ignore_own_zone); },
    [](QX3_MATCH_ENGINE* e, MATCH_PLAYER* p, int8_t* x, int8_t* y, uint8_t flags) {
        return e->find_run_target(p, x, y, flags);
    },
    [](QX3_MATCH_ENGINE* e, int side, float factor) { e->apply_side_reaction(side, factor); },
    [](QX3_MATCH_ENGINE* e, MATCH_PLAYER* v, MATCH_PLAYER* o, int16_t strength, uint8_t code, int attack_kind,
       int extra_delay, bool no_advantage, const CHALLENGE_HOLD* hold) {
        return e->resolve_challenge(v, o, strength, code, attack_kind, extra_delay, no_advantage, hold);
    },
    [](QX3_MATCH_ENGINE* e, MATCH_PLAYER* offender, uint8_t kind, uint8_t card_value, int8_t severity) {
        e->resolve_own_offence(offender, kind, card_value, severity);
    },
    [](QX3_MATCH_ENGINE* e, MATCH_PLAYER* offender, MATCH_PLAYER* victim, uint8_t code, uint8_t kind,
       uint8_t card_value, int8_t severity, uint8_t no_advantage, uint8_t went_down) {
        e->give_challenge_foul(offender, victim, code, kind, card_value, severity, no_advantage, went_down);
    },
    [](QX3_MATCH_ENGINE* e, MATCH_PLAYER* challenger, MATCH_PLAYER* victim, uint8_t code, int16_t strength,
       uint8_t went_down) { return e->challenge_remark(challenger, victim, code, strength, went_down); },
    [](MATCH_PLAYER* p) { p->take_turn(); },
    [](MATCH_PLAYER* p, int16_t kind, int8_t fx, int8_t fy, int8_t tx, int8_t ty, float d, int16_t* difficulty) {
        return p->get_kick_foot(kind, fx, fy, tx, ty, d, difficulty);
    },
    [](MATCH_PLAYER* p, int16_t margin) { return p->goalkeeper_catch(margin); },
    [](MATCH_PLAYER* p, float strength) { p->ball_at_attacked_goal_line(strength); },
    [](MATCH_PLAYER* p, float strength) { p->ball_at_own_goal_line(strength); },
    [](MATCH_PLAYER* p, float factor) { p->apply_reaction(factor); },
    [](MATCH_PLAYER* p, bool off_pitch) { p->react_to_foul(off_pitch); },
    [](MATCH_PLAYER* p) { p->check_went_down(); },
    [](MATCH_PLAYER* p) { return p->guards_goal(); },
    handler_event,
};
PASSING_SERVICES passing_services = passing_services_defaults;

