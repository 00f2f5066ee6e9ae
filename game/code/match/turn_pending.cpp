// The engine services that the step play calls: the real operations, and
// the quiet set (nobody challenges, nothing is found, passes, clearances,
// holds and shots do nothing) that tests of one rule list start from.
#include "match_turn.h"
#include "match_challenge.h"

#include <algorithm>

namespace {
bool can_join(QX3_MATCH_ENGINE* e, MATCH_PLAYER* p, int x, int y);
MATCH_PLAYER* no_challenge(QX3_MATCH_ENGINE*, MATCH_PLAYER*, int, int, CHALLENGE_RESULT* out) {
    if (out) *out = CHALLENGE_RESULT{};
    return nullptr;
}
uint8_t no_challengers(QX3_MATCH_ENGINE*, MATCH_PLAYER*, int16_t* total, LLIST*) {
    if (total) *total = 0;
    return 0;
}
bool no_clear_run(QX3_MATCH_ENGINE*, MATCH_PLAYER*, bool) { return false; }
bool no_run_target(QX3_MATCH_ENGINE*, MATCH_PLAYER*, int8_t*, int8_t*, uint8_t) { return false; }
uint8_t not_through(QX3_MATCH_ENGINE*, MATCH_PLAYER*) { return 0; }
bool no_cover(QX3_MATCH_ENGINE*, MATCH_PLAYER*) { return false; }
uint8_t normal_shot_mode(QX3_MATCH_ENGINE*) { return 1; }
bool no_foul(QX3_MATCH_ENGINE*, MATCH_PLAYER*, MATCH_PLAYER*, int, int, int, int, int) { return false; }
void credit_won(QX3_MATCH_ENGINE*, MATCH_PLAYER* O, int code) {
    if (!O) return;
    O->action = static_cast<int16_t>(code);
    O->tackles++;
}
bool no_remark(QX3_MATCH_ENGINE*, MATCH_PLAYER*, MATCH_PLAYER*, int, int) { return true; }
bool held(QX3_MATCH_ENGINE*, MATCH_PLAYER*, MATCH_PLAYER* O, int, int bonus, int) {
    if (!O) return false;
    O->take_possession();
    O->challenge_bonus = static_cast<int16_t>(bonus);
    return false;
}
void no_injury(QX3_MATCH_ENGINE*, MATCH_PLAYER*, int, MATCH_PLAYER*, int, bool) {}
int in_play(QX3_MATCH_ENGINE*, int) { return 0; }
MATCH_PLAYER* no_pass(QX3_MATCH_ENGINE*, MATCH_PLAYER*, int, int, int, PASS_CHOICE* out) {
    if (out) *out = PASS_CHOICE{};
    return nullptr;
}
void pass_nothing(MATCH_PLAYER*, int, MATCH_PLAYER*, int, int, int) {}
void clear_nothing(MATCH_PLAYER*, int, int) {}
void hold_nothing(MATCH_PLAYER*, int) {}
int32_t shot_score(MATCH_PLAYER* p, uint8_t* type, int16_t* event) { return p->get_shot_score(type, event); }
void shoot_nothing(MATCH_PLAYER*, int, int32_t, int, int, int, LLIST*) {}
// The challenge code's own operations.
MATCH_PLAYER* opposition_challenge(QX3_MATCH_ENGINE* e, MATCH_PLAYER* attacker, int side, int type,
                                   CHALLENGE_RESULT* out) {
    CHALLENGE_RESULT r;
    MATCH_PLAYER* o = e->get_opposition_challenge(attacker, side, type, &r.detail1, &r.detail2, &r.strength, &r.code,
                                                  &r.denies_chance, 0);
    if (!o) r.strength = 0;
    if (out) *out = r;
    return o;
}
uint8_t challengers(QX3_MATCH_ENGINE* e, MATCH_PLAYER* p, int16_t* total, LLIST* list) {
    return e->get_challengers(p, total, list);
}
bool can_join(QX3_MATCH_ENGINE* e, MATCH_PLAYER* p, int x, int y) { return e->can_join_zone(p, x, y); }
bool clear_run(QX3_MATCH_ENGINE* e, MATCH_PLAYER* p, bool ignore_own_zone) { return e->has_clear_run(p, ignore_own_zone); }
bool run_target(QX3_MATCH_ENGINE* e, MATCH_PLAYER* p, int8_t* x, int8_t* y, uint8_t flags) {
    return e->find_run_target(p, x, y, flags);
}
uint8_t through(QX3_MATCH_ENGINE* e, MATCH_PLAYER* p) { return e->is_through_on_goal(p); }
bool cover(QX3_MATCH_ENGINE* e, MATCH_PLAYER* p) { return e->get_defensive_cover(p) != 0; }
uint8_t shot_mode(QX3_MATCH_ENGINE* e) { return e->get_shot_mode(); }
bool judge_outcome(QX3_MATCH_ENGINE* e, MATCH_PLAYER* V, MATCH_PLAYER* O, int strength, int code, int attack_kind,
                   int, int denies_chance) {
    return e->challenge_judgement(V, O, static_cast<int16_t>(std::clamp(strength, -32768, 32767)),
                                  static_cast<uint8_t>(code), attack_kind, denies_chance != 0);
}
void credit_challenge(QX3_MATCH_ENGINE* e, MATCH_PLAYER* O, int code) {
    e->credit_challenge(O, static_cast<uint8_t>(code));
}
bool remark(QX3_MATCH_ENGINE* e, MATCH_PLAYER* V, MATCH_PLAYER* O, int strength, int code) {
    return e->challenge_remark(O, V, static_cast<uint8_t>(code),
                               static_cast<int16_t>(std::clamp(strength, -32768, 32767)), e->challenge_went_down);
}
bool possession(QX3_MATCH_ENGINE* e, MATCH_PLAYER* V, MATCH_PLAYER* O, int, int, int threshold) {
    return e->settle_challenge_possession(V, O, threshold, e->challenge_appeal != 0);
}
void injury(QX3_MATCH_ENGINE* e, MATCH_PLAYER* a, int action_a, MATCH_PLAYER* b, int action_b, bool first_only) {
    e->check_injury(a, static_cast<int16_t>(action_a), b, static_cast<int16_t>(action_b), first_only);
}
int out_of_play(QX3_MATCH_ENGINE* e, int side) { return e->check_ball_out_of_play(side); }
MATCH_PLAYER* pass_choice(QX3_MATCH_ENGINE* e, MATCH_PLAYER*, int x, int y, int kind, PASS_CHOICE* out) {
    uint8_t type = 0, into_space = 0;
    int8_t tx = 0, ty = 0;
    int32_t best = 0;
    MATCH_PLAYER* r = e->choose_pass(x, y, &type, &into_space, &tx, &ty, &best, kind);
    if (out) {
        out->kind = type;
        out->detail = into_space;
        out->x = tx;
        out->y = ty;
        out->receiver_value = best;
    }
    return r;
}
void pass(MATCH_PLAYER* p, int kind, MATCH_PLAYER* receiver, int detail, int x, int y) {
    p->play_pass(static_cast<int8_t>(kind), receiver, static_cast<uint8_t>(detail), static_cast<int8_t>(x),
                 static_cast<int8_t>(y));
}
void clear(MATCH_PLAYER* p, int height, int from_own_third) {
    p->clear_ball(static_cast<int8_t>(height), from_own_third != 0);
}
void hold(MATCH_PLAYER* p, int late) { p->hold_ball(late); }
}  // namespace

const TURN_SERVICES turn_services_quiet = {
    no_challenge, no_challengers, can_join,  no_clear_run, no_run_target, not_through,  no_cover,
    normal_shot_mode, no_foul,    credit_won, no_remark,    held,          no_injury,    in_play,
    no_pass,      pass_nothing,   clear_nothing, hold_nothing, shot_score,    shoot_nothing,
};

const TURN_SERVICES turn_services_defaults = {
    opposition_challenge, challengers, can_join, clear_run, run_target, through, cover,
    shot_mode, judge_outcome, credit_challenge, remark, possession, injury, out_of_play,
    pass_choice, pass, clear, hold, shot_score, shoot_nothing,
};
TURN_SERVICES turn_services = turn_services_defaults;

