// Least behaviour of the engine and player operations that the passing code
// calls and whose own code is not built yet: nobody challenges, the referee
// sees nothing, nobody is offside, no run is found, the kick needs no foot,
// the kick is comfortable, the goalkeeper holds what he claims. Each forwards through the passing
// services table so that tests can put fakes in.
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
bool challenge_nothing(QX3_MATCH_ENGINE*, const CHALLENGE_OUTCOME& c) {
    return !c.holding || c.strength >= c.hold_value;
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
bool guards_goal_rule(MATCH_PLAYER* p) {
    if (!p) return false;
    if (p->get_distance_to(4, p->side == 0 ? 0 : 11) <= 1.0f) return true;
    return p->engine && p->engine->is_last_man(p);
}
void handler_event(QX3_MATCH_ENGINE* e, int16_t id, int8_t player, int8_t side, int8_t player2, int8_t side2,
                   int32_t value) {
    if (e && e->event_handler) e->event_handler->add_event(id, e, player, side, player2, side2, value);
}
}  // namespace

const PASSING_SERVICES passing_services_defaults = {
    no_challenge,   not_through,       no_injury,        no_foul,         no_contact_foul,  card_unchanged,
    lone_card_unchanged, nobody_offside, keep_pending_foul, no_clear_run,  no_run_target,    no_side_reaction,
    challenge_nothing, own_offence_nothing, foul_free_kick, remark_catch, no_turn,     no_foot,         catch_holds,      no_goal_line,
    no_goal_line,   no_reaction,       no_foul_reaction, no_went_down,    guards_goal_rule, handler_event,
};
PASSING_SERVICES passing_services = passing_services_defaults;

MATCH_PLAYER* QX3_MATCH_ENGINE::get_opposition_challenge(MATCH_PLAYER* attacker, int side, int attack_type,
                                                         uint8_t* detail1, uint8_t* detail2, int16_t* strength,
                                                         uint8_t* code, uint8_t* denies_chance, int keeper_flag) {
    return passing_services.get_opposition_challenge(this, attacker, side, attack_type, detail1, detail2, strength,
                                                     code, denies_chance, keeper_flag);
}
int QX3_MATCH_ENGINE::is_through_on_goal(MATCH_PLAYER* attacker) {
    return passing_services.is_through_on_goal(this, attacker);
}
void QX3_MATCH_ENGINE::check_injury(MATCH_PLAYER* first, int16_t action, MATCH_PLAYER* second, int16_t second_action,
                                    bool first_only) {
    passing_services.check_injury(this, first, action, second, second_action, first_only);
}
uint8_t QX3_MATCH_ENGINE::judge_challenge(MATCH_PLAYER* challenger, MATCH_PLAYER* victim, uint8_t code, char style,
                                          uint8_t* foul_class, int8_t* severity, uint8_t* dived) {
    return passing_services.judge_challenge(this, challenger, victim, code, style, foul_class, severity, dived);
}
bool QX3_MATCH_ENGINE::judge_contact_foul(MATCH_PLAYER* player, int16_t action, uint8_t* foul_class,
                                          int8_t* severity) {
    return passing_services.judge_contact_foul(this, player, action, foul_class, severity);
}
uint8_t QX3_MATCH_ENGINE::decide_card_at_challenge(MATCH_PLAYER* offender, MATCH_PLAYER* victim, uint8_t* result,
                                                   uint8_t reason, int8_t severity, bool denies_chance,
                                                   float* weight) {
    return passing_services.decide_card_at_challenge(this, offender, victim, result, reason, severity, denies_chance,
                                                     weight);
}
void QX3_MATCH_ENGINE::decide_card(MATCH_PLAYER* offender, uint8_t* result, uint8_t reason, int8_t severity,
                                   bool denies_chance, float* weight) {
    passing_services.decide_card(this, offender, result, reason, severity, denies_chance, weight);
}
MATCH_PLAYER* QX3_MATCH_ENGINE::find_offside_player(uint8_t side, int8_t ball_row, int8_t target_row,
                                                    MATCH_PLAYER* receiver) {
    return passing_services.find_offside_player(this, side, ball_row, target_row, receiver);
}
void QX3_MATCH_ENGINE::record_pending_foul(int16_t code, MATCH_PLAYER* offender, MATCH_PLAYER* victim, uint8_t flag,
                                           uint8_t kind, uint8_t x, uint8_t y, uint8_t arg, uint8_t severity) {
    passing_services.record_pending_foul(this, code, offender, victim, flag, kind, x, y, arg, severity);
}
bool QX3_MATCH_ENGINE::has_clear_run(MATCH_PLAYER* player, bool ignore_own_zone) {
    return passing_services.has_clear_run(this, player, ignore_own_zone);
}
bool QX3_MATCH_ENGINE::find_run_target(MATCH_PLAYER* player, int8_t* x, int8_t* y, uint8_t flags) {
    return passing_services.find_run_target(this, player, x, y, flags);
}
void QX3_MATCH_ENGINE::apply_side_reaction(int side, float factor) {
    passing_services.apply_side_reaction(this, side, factor);
}
bool QX3_MATCH_ENGINE::resolve_challenge(const CHALLENGE_OUTCOME& c) {
    return passing_services.resolve_challenge(this, c);
}
void QX3_MATCH_ENGINE::resolve_own_offence(MATCH_PLAYER* offender, uint8_t kind, uint8_t card_value,
                                           int8_t severity) {
    passing_services.resolve_own_offence(this, offender, kind, card_value, severity);
}

void MATCH_PLAYER::take_turn() { passing_services.take_turn(this); }
uint8_t MATCH_PLAYER::get_kick_foot(int16_t kind, int8_t from_x, int8_t from_y, int8_t to_x, int8_t to_y, float d,
                                    int16_t* difficulty) {
    return passing_services.get_kick_foot(this, kind, from_x, from_y, to_x, to_y, d, difficulty);
}
bool MATCH_PLAYER::goalkeeper_catch(int16_t margin) { return passing_services.goalkeeper_catch(this, margin); }
void MATCH_PLAYER::ball_at_attacked_goal_line(float strength) {
    passing_services.ball_at_attacked_goal_line(this, strength);
}
void MATCH_PLAYER::ball_at_own_goal_line(float strength) { passing_services.ball_at_own_goal_line(this, strength); }
void MATCH_PLAYER::apply_reaction(float factor) { passing_services.apply_reaction(this, factor); }
void MATCH_PLAYER::react_to_foul(bool off_pitch) { passing_services.react_to_foul(this, off_pitch); }
void MATCH_PLAYER::check_went_down() { passing_services.check_went_down(this); }
bool MATCH_PLAYER::guards_goal() { return passing_services.guards_goal(this); }
void QX3_MATCH_ENGINE::give_challenge_foul(MATCH_PLAYER* offender, MATCH_PLAYER* victim, uint8_t code, uint8_t kind,
                                           uint8_t card_value, int8_t severity, uint8_t no_advantage,
                                           uint8_t went_down) {
    passing_services.give_challenge_foul(this, offender, victim, code, kind, card_value, severity, no_advantage,
                                         went_down);
}
bool QX3_MATCH_ENGINE::challenge_remark(MATCH_PLAYER* challenger, MATCH_PLAYER* victim, uint8_t code,
                                        int16_t strength, uint8_t went_down) {
    return passing_services.challenge_remark(this, challenger, victim, code, strength, went_down);
}
