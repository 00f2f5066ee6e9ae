// A shot from the moment the ball carrier decides to shoot: the order of
// its phases, the retake of a kick the referee orders taken again, the
// commentary the phases share, the shot's preparation (distance, foot,
// threshold, variant, the goalkeeper's save value, a key pass), the
// defender's challenge on the shot, and the announcement with the offside
// check.
#include "db_records.h"
#include "errors.h"
#include "fixture.h"
#include "formation.h"
#include "llist.h"
#include "match_challenge.h"
#include "match_events.h"
#include "match_frame.h"
#include "match_shot.h"
#include "utils.h"

#include <algorithm>
#include <cstdlib>

using namespace shot_phase;

// ---------------------------------------------------------------- services

namespace {
MATCH_PLAYER* default_challenge(QX3_MATCH_ENGINE* e, MATCH_PLAYER* a, int side, int type, uint8_t keeper_flag,
                                CHALLENGE_RESULT* out) {
    CHALLENGE_RESULT r;
    MATCH_PLAYER* c = e->get_opposition_challenge(a, side, type, &r.detail1, &r.detail2, &r.strength, &r.code,
                                                  &r.denies_chance, keeper_flag);
    if (out) *out = r;
    return c;
}
uint8_t default_judge(QX3_MATCH_ENGINE* e, MATCH_PLAYER* c, MATCH_PLAYER* v, uint8_t code, uint8_t* w, int8_t* sv,
                      uint8_t* x) {
    return e->judge_challenge(c, v, code, static_cast<char>(255), w, sv, x);
}
void default_card(QX3_MATCH_ENGINE* e, MATCH_PLAYER* c, MATCH_PLAYER* v, uint8_t* kind, uint8_t w, int8_t sv,
                  bool n, float* m) {
    e->decide_card_at_challenge(c, v, kind, w, sv, n, m);
}
MATCH_PLAYER* default_offside(QX3_MATCH_ENGINE* e, int side, int row, int target, MATCH_PLAYER* shooter) {
    return e->find_offside_player(static_cast<uint8_t>(side), static_cast<int8_t>(row), static_cast<int8_t>(target),
                                  shooter);
}
int default_path(QX3_MATCH_ENGINE* e, int x, int y, int s1, int end, int s2) {
    return e->walk_shot_path(x, y, s1, end, s2);
}
int16_t default_save(MATCH_PLAYER* k, int8_t x, int8_t y, int variant, uint8_t type, uint8_t* reach,
                     uint8_t* parry) {
    return k->get_save_score(x, y, variant, type, reach, parry);
}
uint8_t default_foot(MATCH_PLAYER* p, int type, int8_t fx, int8_t fy, int8_t tx, int8_t ty, float d,
                     int16_t* pen) {
    return p->get_kick_foot(static_cast<int16_t>(type), fx, fy, tx, ty, d, pen);
}
void default_turn(MATCH_PLAYER* p) { match_step_play.take_turn(p); }
}  // namespace

const SHOT_SERVICES shot_services_defaults = {
    default_challenge, default_judge, default_card, default_offside,
    default_path,      default_save,  default_foot, default_turn,
};
SHOT_SERVICES shot_services = shot_services_defaults;

// ---------------------------------------------------------------- small helpers

int SHOT::side() const { return shooter->side; }
int SHOT::behind_goal_row() const {
    if (shooter->side > 1) side_error(__LINE__);
    return shooter->side == 0 ? 12 : -1;
}
bool SHOT::keeper_in_goal() const { return K && e->get_player_slot_position(K) == POS_GK; }
bool SHOT::in_attacked_area() const {
    return is_in_penalty_area(shooter->side == 0 ? 1 : 0, shooter->zone_x, shooter->zone_y);
}

namespace shot_phase {

void raise(SHOT& s, int id, const MATCH_PLAYER* p, int value) { step_play::raise(s.e, id, p, nullptr, value); }
void raise2(SHOT& s, int id, const MATCH_PLAYER* a, const MATCH_PLAYER* b, int value) {
    step_play::raise(s.e, id, a, b, value);
}
void raise_side(SHOT& s, int id, int side, int value) {
    if (!s.e->event_handler) return;
    s.e->event_handler->add_event(static_cast<int16_t>(id), s.e, -1, static_cast<int8_t>(side), -1, -1, value);
}
void nudge_morale(MATCH_PLAYER* p, int change) {
    if (p->change_morale(static_cast<int8_t>(change))) p->refresh_match_attributes(0);
}
int staff_pressure(const MATCH_PLAYER* p) { return p->staff ? p->staff->pressure : 0; }
int staff_determination(const MATCH_PLAYER* p) { return p->staff ? p->staff->determination : 0; }
bool nation_byte_is_8(const QX3_MATCH_ENGINE* e, int side) {
    if (!e->fixture) return false;
    const qx3_club* club = side == 0 ? e->fixture->home : e->fixture->away;
    return club && club->nation && club->nation->first_language == 8;
}
void side_error(int line) { report_fatal("match_pl.cpp", line); }

// ---------------------------------------------------------------- shared commentary

namespace {
// The first of the events that the player may raise, raised for him.
bool first_allowed(SHOT& s, MATCH_PLAYER* p, std::initializer_list<int> ids) {
    if (!p) return false;
    for (int id : ids)
        if (p->can_raise_event(static_cast<int16_t>(id))) {
            raise(s, id, p);
            return true;
        }
    return false;
}
// The engine's player behind an entry of the challenger list (the list
// holds copies of the players).
MATCH_PLAYER* listed_player(SHOT& s, const void* entry) {
    if (!entry) return nullptr;
    const MATCH_PLAYER* copy = static_cast<const MATCH_PLAYER*>(entry);
    for (MATCH_PLAYER& p : s.e->players)
        if (&p == copy) return &p;
    for (MATCH_PLAYER& p : s.e->players)
        if (p.side == copy->side && p.squad_no == copy->squad_no && p.staff == copy->staff) return &p;
    return nullptr;
}
}  // namespace

void shooter_reaction(SHOT& s) { first_allowed(s, s.shooter, {8606, 8625, 8626, 8631}); }
bool try_opponent_reaction(SHOT& s, MATCH_PLAYER* o) {
    return first_allowed(s, o, {8607, 8608, 8624, 8627, 8628, 8629});
}
void opponent_reaction(SHOT& s, MATCH_PLAYER* o) { try_opponent_reaction(s, o); }
void scorer_reaction(SHOT& s) { first_allowed(s, s.shooter, {8607, 8608, 8609, 8624, 8627, 8628, 8629}); }
void afterthoughts(SHOT& s) {
    if (s.shooter->can_raise_event(8609)) raise(s, 8609, s.shooter);
    if (s.shooter->can_raise_event(8610)) raise(s, 8610, s.shooter);
}

void pressure_remark(SHOT& s, int d) {
    if (s.B0 >= -135 || s.type == 58) return;
    const int n = s.count;
    if (get_random(n * n + d) == 0) return;
    MATCH_PLAYER* o1 = nullptr;
    MATCH_PLAYER* o2 = nullptr;
    if (n == 1 && s.list) {
        s.list->rewind();
        o1 = listed_player(s, s.list->get_next());
        if (o1) {
            raise2(s, 8532, s.shooter, o1);
            opponent_reaction(s, o1);
            return;
        }
    } else if (n == 2 && get_random(2) != 0 && s.list) {
        s.list->rewind();
        o1 = listed_player(s, s.list->get_next());
        o2 = listed_player(s, s.list->get_next());
        if (o1 && o2) {
            raise2(s, 8533, o1, o2);
            if (!try_opponent_reaction(s, o1)) opponent_reaction(s, o2);
            return;
        }
    }
    // No challenger named (or a list shorter than its count).
    raise(s, 8498, s.shooter);
}

// ---------------------------------------------------------------- retake

void retake(SHOT& s) {
    MATCH_PLAYER* p = s.shooter;
    QX3_MATCH_ENGINE* e = s.e;
    e->attack_danger = s.entry_danger;
    e->attack_build_up = s.entry_build_up;
    if (s.went_in) e->apply_foul_reaction(p, 1.45f);
    raise(s, 8439, p);
    p->shot_composure = s.entry_composure;
    if (s.goal_credited) {
        change_goal_counters(p, -1);
        s.goal_credited = false;
    }
    p->set_zone(s.entry_x, s.entry_y);
    p->take_possession();
    p->shoot(s.type, s.entry_score, s.event, 1, 0, nullptr);
}

// ---------------------------------------------------------------- preparation

void prepare(SHOT& s) {
    MATCH_PLAYER* p = s.shooter;
    QX3_MATCH_ENGINE* e = s.e;
    // 1.
    const int gy = s.goal_row();
    s.D = p->get_distance_to(4, gy);
    s.Y = 5 * (trunc_saturated(s.D * 9 + 2.5) / 5);
    s.T = s.type == 51 ? 120 : 240;
    s.path_kind = (s.type == 3 || s.type == 57) ? 5 : 6;
    s.great_chance = e->attack_danger >= 1680;
    // 2. The weak-foot difficulty costs composure and score.
    int16_t pen = 0;
    s.F = shot_services.get_kick_foot(p, s.type, p->zone_x, p->zone_y, 4, static_cast<int8_t>(gy), s.D + 1.0f, &pen);
    p->shot_composure = static_cast<int16_t>(p->shot_composure - pen / 2);
    s.score -= get_random(pen);
    // 3. The pass that set him up.
    if (s.mode == 1 && p == e->previous_holder && e->previous_passer && p->action != 17 && p->action != 18 &&
        (p->ball_time > -100 || s.score > 100)) {
        s.key_pass = true;
        MATCH_PLAYER* passer = e->previous_passer;
        if (passer->action != 52 && passer->action != 55) {
            ++passer->key_passes;
            passer->rating = static_cast<int16_t>(passer->rating + p->ball_time / 3 + 225);
            e->attack_build_up += 275;
        }
    }
    // 4.
    s.K = e->get_goalkeeper(1 - (p->side & 1));
    if (!s.K) report_fatal("match_pl.cpp", __LINE__);
    // 5.
    switch (s.type) {
    case 22: case 57: s.variant = 0; break;
    case 23: case 26: case 27: s.variant = 1; break;
    case 24: case 25: case 28: s.variant = get_random(3) != 0 ? 1 : 0; break;
    case 58: s.variant = get_random(4) == 0 ? 1 : 0; break;
    default: s.variant = get_random(2); break;
    }
    s.KV = shot_services.get_save_score(s.K, p->zone_x, p->zone_y, s.variant, static_cast<uint8_t>(s.type), &s.KR,
                                        &s.KP);
    s.great_keeper = s.KP == 0 && s.KV >= 376;
    s.good_keeper = s.KP == 0 && s.KV >= 261 && s.KV <= 375;
}

// ---------------------------------------------------------------- challenge on the shot

namespace {
bool in_own_area(const MATCH_PLAYER* c) {
    return is_in_penalty_area(c->side == 0 ? 0 : 1, c->zone_x, c->zone_y);
}
}  // namespace

bool challenge(SHOT& s) {
    MATCH_PLAYER* p = s.shooter;
    QX3_MATCH_ENGINE* e = s.e;
    const int ps = p->side & 1;
    // 1.
    CHALLENGE_RESULT r;
    MATCH_PLAYER* c = nullptr;
    if (!(e->ball_height == 4 || s.mode == 4 || s.type == 51 || s.type == 53))
        c = shot_services.opposition_challenge(e, p, ps, 109, s.KR, &r);
    s.C = c;
    const uint8_t a = c ? r.code : 0;
    turn_services.check_injury(e, p, 109, c, a, false);
    if (!c) return false;
    const int cs = c->side & 1;
    const int16_t S = r.strength;
    const bool N = r.denies_chance != 0;
    // 2.
    uint8_t k = 0, w = 0, x = 0;
    int8_t sv = 0;
    const bool asked = S >= p->challenge_bonus;
    if (asked) {
        k = shot_services.judge_challenge(e, c, p, a, &w, &sv, &x);
        // 3.
        if (e->live && in_own_area(c) &&
            (is_foul_challenge(a) || x || get_random(c->opponent_feeling) < -10) && get_random(3) != 0)
            raise(s, 8552, c);
    }
    bool appeal = false;
    if (k != 0 && get_random(50) == 0 && !N) {
        // 4. Advantage: the shot goes on with the foul pending.
        e->record_pending_foul(a, c, p, 0, k, static_cast<uint8_t>(p->zone_x), static_cast<uint8_t>(p->zone_y), w,
                               static_cast<uint8_t>(sv));
        s.mode = 2;
    } else if (k != 0) {
        // 5. The foul is given.
        float m = 1.5f;
        shot_services.decide_card(e, c, p, &k, w, sv, N, &m);
        raise2(s, challenge_foul_remark(a), c, p);
        int ce = 0;
        switch (k) {
        case 2: ce = 8185; break;
        case 3: ce = 8183; break;
        case 4: ce = 8184; break;
        case 5: ce = 8182; break;
        default: ce = sv > get_random(7) + 2 ? 8458 : 0; break;
        }
        int restart_event;
        bool penalty = false;
        if (k == 7) {
            e->restart = 7;
            restart_event = 8057;
        } else if (s.in_attacked_area()) {
            penalty = true;
            if (!ce) {
                const int d = get_random(4);
                if (d == 0) raise_side(s, 8425, ps);
                if (d == 1) raise_side(s, 8428, ps);
            }
            e->restart = 5;
            e->penalty_victim = p;
            c->rating = static_cast<int16_t>(c->rating - 500);
            if (get_random(staff_pressure(c)) == 0) nudge_morale(c, -get_random(10));
            restart_event = 8058;
        } else {
            e->restart = 6;
            restart_event = 8057;
        }
        e->ball_x = p->zone_x;
        e->ball_y = p->zone_y;
        e->possession_side = static_cast<uint8_t>(ps);
        e->ball_holder = nullptr;
        if (penalty) raise_side(s, 8058, ps);
        if (ce) {
            if (get_random(4) == 0) {
                const int first = get_random(sv);
                if (first > get_random(20) && nation_byte_is_8(e, ps)) raise_side(s, 8437, 0);
                raise(s, 8457, c);
            }
            raise(s, ce, c);
        }
        if (k >= 3 && k <= 6) e->take_player_off(c, 0);
        if (restart_event == 8057) raise_side(s, 8057, ps);
        if (!is_foul_challenge(a)) {
            const bool serious = (k >= 3 && k <= 6) || penalty;
            if (x) {
                raise(s, 8413, p);
                if (serious && get_random(2) == 0) raise_side(s, 8409, cs);
            } else if (get_random(9) == 0) {
                raise_side(s, 8415, cs);
                if (get_random(3) == 0) raise_side(s, 8416, cs);
                if (serious && get_random(2) == 0) raise_side(s, 8409, cs);
            }
            e->apply_foul_reaction(c, m);
            c->react_to_foul(false);
        }
        c->rating = static_cast<int16_t>(c->rating - 25);
        return true;
    } else if (x && (s.in_attacked_area() || N)) {
        // 6.
        appeal = true;
    }
    // 7. The contest.
    c->action = a;
    ++c->tackles;
    const uint16_t pos = e->get_player_slot_position(c);
    const bool wide_midfield = (pos & (POS_M | POS_AM)) && (pos & (POS_L | POS_R));
    c->rating = static_cast<int16_t>(c->rating - (wide_midfield ? 59 : 70));
    // 8.
    if (s.score > S) {
        c->busy_steps = static_cast<int8_t>(c->busy_steps + r.detail2);
        return false;
    }
    // 9. The shot is stopped.
    if ((is_foul_challenge(a) || x || get_random(c->opponent_feeling) < -10) && in_own_area(c) &&
        get_random(2) == 0) {
        raise2(s, challenge_foul_remark(a), c, p);
        const int d = get_random(50);
        raise_side(s, d == 0 ? 8427 : d == 1 ? 8426 : 8424, ps);
    } else {
        int remark = 0;
        switch (a) {
        case 19: case 33: case 45: remark = 8034; break;
        case 21: case 46: remark = get_random(6) + c->jumping + 3 >= p->jumping ? 8029 : 8548; break;
        case 34: case 44: remark = 8528; break;
        case 41: remark = 8033; break;
        case 42: case 43: remark = 8036; break;
        case 1:
            if (!c->goalkeeper_catch(static_cast<int16_t>(std::clamp<int32_t>(S - s.score, -32768, 32767))))
                return true;
            break;
        default: break;
        }
        if (remark) raise2(s, remark, c, p);
    }
    // 10.
    c->take_possession();
    c->set_challenge_bonus(S - s.score - 200);
    bool loose = false;
    if (c->challenge_bonus < challenge_loose_threshold(a) && e->ball_height != 4 && e->ball_height != -1) {
        e->release_ball(p->zone_x, p->zone_y, 1, cs, false, true, nullptr);
        if (e->restart == 0) {
            const int wr = c->work_rate_roll > get_random(10) ? 1 : 0;
            const int ag = c->agility_roll > get_random(10) ? 1 : 0;
            c->busy_steps = static_cast<int8_t>(get_random(3 - wr - ag));
            loose = true;
        } else if (appeal) {
            p->check_went_down();
        }
    } else {
        if (e->ball_height >= 0 && e->ball_height <= 3) e->ball_height = 0;
        int to_y;
        if (cs == 0 && e->ball_height != -1)
            to_y = p->zone_y >= 9 ? 11 : p->zone_y + 3;
        else
            to_y = p->zone_y <= 3 ? 0 : p->zone_y - 3;
        c->face_towards(p->zone_x, p->zone_y, 4, static_cast<int8_t>(to_y));
    }
    // 11.
    ++c->tackles_won;
    const bool defender = (pos & (POS_SW | POS_D)) != 0;
    c->rating = static_cast<int16_t>(c->rating + (defender ? (loose ? 120 : 200) : (loose ? 240 : 400)));
    p->busy_steps = static_cast<int8_t>(p->busy_steps + r.detail1);
    if (s.in_attacked_area()) ++c->key_tackles;
    if (loose && get_random(7) == 0) raise(s, 8001, c);
    return true;
}

// ---------------------------------------------------------------- announcement and offside

namespace {
int foot_variant(int e, int f) {
    const bool left = f == 0;
    switch (e) {
    case 8070: return left ? 8071 : 8072;
    case 8078: return left ? 8079 : 8080;
    case 8083: return left ? 8084 : 8085;
    case 8086: return left ? 8087 : 8088;
    case 8089: return left ? 8090 : 8091;
    default: return e;
    }
}
int keeper_variant(int e) {
    switch (e) {
    case 8073: return 8074;
    case 8075: return 8076;
    case 8099: return 8100;
    case 8101: return 8102;
    case 8113: return 8114;
    case 8115: return 8116;
    default: return e;
    }
}
}  // namespace

bool announce(SHOT& s) {
    MATCH_PLAYER* p = s.shooter;
    QX3_MATCH_ENGINE* e = s.e;
    const int ps = p->side & 1;
    // 1. Only when nobody challenged (a failed challenge skips them too).
    if (!s.C && s.type != 3 && s.type != 51 && s.type != 53 && s.type != 57 && s.mode != 4) {
        const bool area = s.in_attacked_area();
        if (area && s.count == 0 && MATCH_PLAYER::is_close_range_action(p->action))
            raise(s, 8003, p);
        else if (get_random(10) == 0 && s.Y >= 20 && s.Y <= 35 && !area && p->zone_x >= 3 && p->zone_x <= 5)
            raise(s, 8545, p, s.Y);
    }
    // 2. The stronger foot is mostly not mentioned.
    if (s.F == p->preferred_foot && get_random(10) != 0) s.F = -1;
    // 3.
    if (s.type == 3 && !s.C && s.count == 0) {
        raise(s, s.event, p, 7);
    } else if (s.type == 26 || s.type == 27) {
        if (s.keeper_in_goal()) {
            if (s.KR == 4 && p->get_distance_to(s.K->zone_x, s.K->zone_y) > 1.5f) {
                raise2(s, 8160, p, s.K);
                raise2(s, s.event, p, s.K);
            } else {
                s.event = keeper_variant(s.event);
                raise2(s, s.event, p, s.K);
            }
            s.KR = 0;
        } else {
            raise(s, s.event, p);
        }
    } else {
        if (s.F != -1) s.event = foot_variant(s.event, s.F);
        raise(s, s.event, p);
    }
    // 4.
    p->action = 109;
    // 5.
    if (s.mode == 1 && s.type != 51 && s.type != 53) {
        MATCH_PLAYER* o = shot_services.find_offside_player(e, ps, p->zone_y, s.goal_row(), p);
        if (o) {
            if (get_random(500) == 0) {
                raise(s, 8056, o);
                ++e->side_stats[ps].offsides;
                ++o->offsides;
                e->ball_x = o->zone_x;
                e->ball_y = o->zone_y;
                e->restart = 7;
                e->possession_side = static_cast<uint8_t>(1 - ps);
                e->ball_holder = nullptr;
                return true;
            }
            e->record_pending_foul(-1, o, nullptr, 0, 8, static_cast<uint8_t>(o->zone_x),
                                   static_cast<uint8_t>(o->zone_y), 255, 255);
            s.mode = 2;
        }
    }
    return false;
}

}  // namespace shot_phase

// ---------------------------------------------------------------- the shot

void MATCH_PLAYER::set_challenge_bonus(int v) { challenge_bonus = static_cast<int16_t>(std::clamp(v, -200, 200)); }

bool MATCH_PLAYER::is_close_range_action(int code) {
    return code == 12 || code == 13 || code == 21 || code == 37 || code == 46 || code == 59;
}

void MATCH_PLAYER::shoot(int type, int32_t score, int32_t event, uint8_t mode, int32_t count, LLIST* challengers) {
    if (!engine) return;
    refresh_match_attributes(0);
    SHOT s;
    s.shooter = this;
    s.e = engine;
    s.type = type & 0xff;
    s.score = score;
    s.entry_score = score;
    s.event = event;
    s.mode = mode;
    s.count = count & 0xff;
    s.list = challengers;
    s.entry_danger = engine->attack_danger;
    s.entry_build_up = engine->attack_build_up;
    s.entry_composure = shot_composure;
    s.entry_x = zone_x;
    s.entry_y = zone_y;
    // A side with nobody left on the pitch has no keeper to beat: the shot
    // is not taken, rather than ending the program.
    if (!engine->get_goalkeeper(1 - (side & 1))) return;
    // 1.
    prepare(s);
    // 2.
    if (challenge(s)) return;
    // 3.
    if (announce(s)) return;
    // 4.
    if (strike(s)) return;
    // 5.
    if (s.O == 1 || s.O == 14 || s.O == 15)
        keeper_contest(s);
    else
        miss(s);
}
