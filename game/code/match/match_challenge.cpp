// Which opponent challenges for the ball and how, whether an attacker is
// through on goal, and what follows when a challenge beats the player on
// the ball (or he commits an offence himself in playing it).
#include "Database_ratings.h"
#include "errors.h"
#include "fixture.h"
#include "formation.h"
#include "match_challenge.h"
#include "match_eng.h"
#include "match_pl.h"
#include "match_services.h"
#include "db_records.h"
#include "utils.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

namespace {

int tr(double x) { return trunc_saturated(x); }

bool on_grid(int x, int y) { return x >= 0 && x < ZONE_COLUMNS && y >= 0 && y < ZONE_ROWS; }
bool keeper_slot(const QX3_MATCH_ENGINE* e, const MATCH_PLAYER* p) {
    return p && (e->get_player_slot_position(p) & POS_GK) != 0;
}
bool in_own_area(const MATCH_PLAYER* p) { return p->is_in_penalty_area(static_cast<int8_t>(p->side & 1)) != 0; }
bool in_attacked_area(const MATCH_PLAYER* p) {
    return p->is_in_penalty_area(static_cast<int8_t>(1 - (p->side & 1))) != 0;
}
int8_t who(const MATCH_PLAYER* p) { return p ? static_cast<int8_t>(p->squad_no) : -1; }
int8_t side_of(const MATCH_PLAYER* p) { return p ? static_cast<int8_t>(p->side) : -1; }

void raise(QX3_MATCH_ENGINE* e, int id, const MATCH_PLAYER* p, int side, const MATCH_PLAYER* p2 = nullptr) {
    challenge_services.raise_event(e, static_cast<int16_t>(id), who(p), static_cast<int8_t>(side), who(p2),
                                   side_of(p2), 0);
}

// The codes a defender may use for one attack type.
struct CODES {
    int clean = 0;
    int rash = 0;     // -1: drawn (42, 43, 45 or 46)
    int cynical = 0;  // 0: none; -1: 47 one time in five
};

int rash_by_draw() {
    switch (get_random(4)) {
    case 1: return 45;
    case 2: return 43;
    case 3: return 46;
    default: return 42;
    }
}

}  // namespace

// ---------------------------------------------------------------- through on goal

uint8_t QX3_MATCH_ENGINE::is_through_on_goal(MATCH_PLAYER* a) {
    if (!a) return 0;
    const int s = a->side & 1, opp = 1 - s;
    if (s == 0 ? a->zone_y <= 5 : a->zone_y >= 6) return 0;
    if (on_grid(a->zone_x, a->zone_y) && zone_table[a->zone_x][a->zone_y].count[opp] > 0) return 0;
    double d = a->get_distance_to_goal() + 0.5;
    if (!a->is_facing_attacked_goal()) d += 1;
    const int gy = s == 0 ? 11 : 0;
    for (int i = 0; i < 20; ++i) {
        const MATCH_PLAYER* q = &players[opp * 20 + i];
        if (q->slot < 0 || get_player_slot_position(q) == POS_GK) continue;
        if (zone_distance(q->zone_x, q->zone_y, 4, gy) <= d) return 0;
    }
    for (int i = 0; i < 20; ++i) {
        const MATCH_PLAYER* q = &players[s * 20 + i];
        if (q == a || q->slot < 0 || get_player_slot_position(q) == POS_GK) continue;
        if (zone_distance(q->zone_x, q->zone_y, 4, gy) < d) return 2;
    }
    return 1;
}

// ---------------------------------------------------------------- opposition challenge

MATCH_PLAYER* QX3_MATCH_ENGINE::get_opposition_challenge(MATCH_PLAYER* attacker, int side, int attack_type,
                                                         uint8_t* detail1, uint8_t* detail2, int16_t* strength,
                                                         uint8_t* code, uint8_t* denies_chance,
                                                         uint8_t keeper_flag) {
    // Each challenge starts here: no earlier judgement's flags carry over.
    challenge_went_down = 0;
    challenge_appeal = 0;
    uint8_t denies = 0;
    if (denies_chance) *denies_chance = 0;
    // 1.
    if (attacker) side = attacker->side & 1;
    const int d_side = side == 0 ? 1 : 0;
    // 2.
    if (ball_height == -1 && attacker && (attacker == goalkeeper[0] || attacker == goalkeeper[1])) return nullptr;
    // 3.
    double g = zone_distance(ball_x, ball_y, 4, side == 0 ? 11 : 0) + 0.5;
    if (g > 1) g = g / 2 + (g / 2) * (g / 2) + 1;
    // 4.
    if (!on_grid(ball_x, ball_y)) return nullptr;
    const ZONE_CELL& cell = zone_table[ball_x][ball_y];
    const int in_zone = cell.count[d_side];
    if (in_zone == 0) return nullptr;

    const bool keeper_attacker = attacker && keeper_slot(this, attacker);
    const int32_t d_team = formation[d_side] ? formation[d_side]->team_instructions : 0;
    bool clear_tested = false;
    uint8_t through = 0;
    int ahead_mates = 1;

    MATCH_PLAYER* chosen = nullptr;
    int chosen_z = 0;
    uint8_t chosen_code = 0, chosen_d1 = 0, chosen_d2 = 0;

    for (int i = 0; i < in_zone && i < ZONE_CELL_PLAYERS; ++i) {
        MATCH_PLAYER* o = cell.players[d_side][i];
        if (!o) {
            set_error_detail("QX3_MATCH_ENGINE::get_opposition_challenge - empty zone entry");
            report_fatal("match_eng.cpp", __LINE__);
        }
        if (o->slot < 0 || o->busy_steps > 1) continue;
        // The challenge is his action: it starts from fresh match values.
        o->refresh_match_attributes(0);
        const bool keeper = keeper_slot(this, o);
        const bool pressing = (o->action & 0x100) != 0;

        // 5. Weight.
        double t;
        if (ball_height == 4) {
            t = 3.5;
        } else {
            const uint64_t w = get_player_instructions(o);
            if (w & 0x200)
                t = (d_team & 0x20) ? 0.5 : (d_team & 0x40) ? 4.0 : 2.0;
            else
                t = (w & 0x800) ? 0.5 : (w & 0x1000) ? 4.0 : 2.0;
        }
        if (g > 5) t *= 0.05;
        if (attacker) {
            if (attacker == o->nemesis) t *= 2.25;
            if (attacker == o->marking_target) t *= 2;
            if (ball_height < 4) {
                const int k = o->decisions_roll;
                const int first = get_random(30 - k);
                const int second = get_random(30 - k);
                const int16_t w = static_cast<int16_t>(attacker->challenge_bonus + 6 * second - 6 * first);
                t *= 1 + 0.0025 * w;
            }
        }
        t *= (0.075 - 0.0025 * o->caution_count * o->decisions_roll) * o->aggression + 0.5;
        if (!keeper) t *= static_cast<double>(o->condition) * o->condition * 1e-8;
        if (approach[d_side] == 5) t *= 0.25;
        if (t < 0.05) t = 0.05;

        // 6. Willingness.
        CODES codes;
        const double v_most = o->positioning_roll + o->work_rate_roll - g;
        auto refuses = [&](int s_value, double v) { return get_random(tr(s_value / t)) >= v; };
        bool skip = false;
        switch (attack_type) {
        case 12: case 13: case 14: {
            const int s = keeper_attacker ? 3 : pressing ? 10 : 20;
            skip = refuses(s, v_most);
            codes = {34, -1, 44};
            break;
        }
        case 15: case 16: case 103: {
            const int s = keeper_attacker ? 3 : pressing ? 5 : 10;
            skip = refuses(s, v_most);
            codes = {33, -1, 44};
            break;
        }
        case 59: {
            const int s = keeper_attacker ? 3 : pressing ? 20 : 60;
            skip = refuses(s, v_most);
            codes = {12, 50, 50};
            break;
        }
        case 108: {
            if (ball_height >= 4) {
                skip = true;
                break;
            }
            int s = keeper_attacker ? 10 : pressing ? 500 : 1000;
            if (is_in_penalty_area(d_side, ball_x, ball_y)) s += 1300;
            skip = refuses(s, (10.5 - g) * o->aggression + o->positioning_roll + o->work_rate_roll);
            codes = {34, -1, 44};
            break;
        }
        case 17: case 18: {
            if (!attacker) {
                skip = true;
                break;
            }
            int s = 0;
            bool test = true;
            if (!keeper) {
                if (keeper_flag)
                    s = 2;
                else
                    s = keeper_attacker ? 3 : pressing ? (attack_type == 18 ? 4 : 8) : (attack_type == 18 ? 8 : 12);
            } else if (chosen || in_zone > 1) {
                s = 12;
            } else if (o->zone_x == 4 && o->zone_y == (d_side == 0 ? 0 : 11)) {
                s = 2;
            } else {
                test = false;
            }
            if (test) {
                const double v = o->positioning_roll + o->work_rate_roll - g / 2;
                skip = get_random(tr(s / t)) + attacker->pace_roll >= v;
            }
            codes = {19, -1, 44};
            break;
        }
        case 21: case 37: case 46: case 56: {
            int s;
            bool test = true;
            if (keeper) {
                const int u = (o->zone_x == 4 && (o->zone_y == 0 || o->zone_y == 11)) ? 10 : 3;
                s = tr(std::pow(static_cast<double>(in_zone), 5) * o->decisions_roll + u);
            } else if (get_random(g >= 2 ? 10 : 100) > g) {
                test = false;
                s = 0;
            } else {
                s = (pressing || keeper_attacker) ? 1 : 3;
            }
            if (test) {
                const int v = get_random(tr(o->jumping * 2)) + o->positioning_roll;
                skip = get_random(s) >= v;
            }
            codes = {21, 46, -1};
            break;
        }
        case 109: {
            bool test = true;
            int s = 0;
            if (keeper) {
                if (in_own_area(o))
                    s = shootout_state != 0 ? 5 : (!keeper_flag ? 30 : 6);
                else
                    test = false;
            } else if (!keeper_flag) {
                s = pressing ? 2 : 4;
            } else if (o->anticipation_roll != 0) {
                test = false;
            } else {
                s = 2;
            }
            if (test) skip = refuses(s, v_most);
            if (ball_height > 1)
                codes = {12, 46, 46};
            else
                codes = {34, -1, 44};
            break;
        }
        default: {
            char text[128];
            std::snprintf(text, sizeof text, "QX3_MATCH_ENGINE::get_opposition_challenge - Unknown attack type %ld",
                          static_cast<long>(attack_type));
            set_error_detail(text);
            report_failure("match_eng.cpp", __LINE__);
            skip = true;
            break;
        }
        }
        if (skip) continue;

        // 7. A challenge that stops a clear run on goal.
        if (attacker && attack_type != 21 && attack_type != 59) {
            if (!clear_tested) {
                clear_tested = true;
                through = is_through_on_goal(attacker);
                ahead_mates = 0;
                const int as = attacker->side & 1;
                for (int k = 0; k < 20; ++k) {
                    const MATCH_PLAYER* q = &players[as * 20 + k];
                    if (q == attacker || q->slot < 0) continue;
                    if (as == 0 ? q->zone_y > attacker->zone_y : q->zone_y < attacker->zone_y) ++ahead_mates;
                }
            }
            if (through != 0) {
                denies = 1;
            } else {
                const MATCH_PLAYER* deepest = deepest_outfielder[d_side];
                const bool deeper = d_side == 1 ? o->zone_y >= (deepest ? deepest->zone_y : 255)
                                                : (deepest ? deepest->zone_y : 12) >= o->zone_y;
                if ((deeper && get_random(10) == 0) || (keeper && get_random(2) == 0)) {
                    const bool own_third = d_side == 0 ? o->zone_y <= 2 : o->zone_y >= 9;
                    if (ahead_mates == 0 && !(is_wide_column(o->zone_x) && own_third)) denies = 1;
                }
            }
            if (denies_chance) *denies_chance = denies;
        }

        // 8. The urge to foul.
        const double base = o->frustration * 0.01 + 0.75;
        const double aggression_value = (attacker && attacker == o->nemesis)
                                            ? base * (o->aggression_level + 5) * 2.5
                                            : (base * o->aggression_level + 5) * 0.5;
        int y = get_random(tr(aggression_value));
        bool cynical_offered = codes.cynical != 0;
        if (attacker && !is_in_attacking_third(attacker->side & 1, attacker->zone_y) && denies == 0 &&
            o->caution_count == 0) {
            const int a = get_random(12);
            if (a < get_random(tr(o->aggression))) {
                bool provoked = get_random(1000) + 7500 < attacker->rating;
                if (!provoked) provoked = get_random(10000) < get_staff_reputation(attacker->staff, o->staff, 0);
                if (provoked) {
                    y += get_random(10);
                    if (o->decisions_roll != 0) cynical_offered = false;
                }
            }
        }

        // 9. The code.
        const int p_area = in_own_area(o) ? 1 : 0;
        const int dr = o->decisions_roll;
        const int c_flag = denies;
        const int sports = o->staff ? o->staff->sportsmanship : 0;
        int chosen_code_now = 0;
        if (attack_type == 21 && get_random(sports * 200 + p_area * 1500 + 250) == 0) {
            chosen_code_now = 37;
        } else {
            const int a = o->caution_count * (dr + 5) + p_area * dr * 14 + dr * c_flag * 20;
            if (get_random(25 * a + 20) < y) {
                chosen_code_now = codes.rash == -1 ? rash_by_draw() : codes.rash;
            } else {
                int cynical = 0;
                if (cynical_offered) {
                    if (codes.cynical == -1)
                        cynical = get_random(5) == 0 ? 47 : 0;
                    else
                        cynical = codes.cynical;
                }
                if (cynical &&
                    get_random((p_area * (dr + 10) + 10) * 500 + dr * (sports + 100) * c_flag * 80) < y * y) {
                    chosen_code_now = cynical;
                } else {
                    if (c_flag == 1 && !keeper && g >= 2 && ball_height != 4 && dr != 0) continue;
                    chosen_code_now = codes.clean;
                }
            }
        }

        // 10. Strength.
        uint8_t c8 = static_cast<uint8_t>(chosen_code_now), d1 = 0, d2 = 0;
        const int16_t s = challenge_services.get_challenge_strength(o, &c8, &d1, &d2);
        int z = get_random(s);
        if (c8 != 41) {
            if (attack_type == 17) z += get_random(tr(o->pace_roll * o->acceleration));
            if (attack_type == 18) z += o->pace_roll * o->pace_roll;
        }
        // 11.
        const bool counts = z > 0 || p_area || (dr == 0 && get_random(100) < o->work_rate_roll);
        if (!counts) continue;
        if (!chosen || z > chosen_z) {
            chosen = o;
            chosen_z = z;
            chosen_code = c8, chosen_d1 = d1, chosen_d2 = d2;
        }
    }
    if (!chosen) return nullptr;
    // 12.
    chosen->apply_fatigue(0, chosen_code);
    if (strength) *strength = static_cast<int16_t>(std::clamp(chosen_z, -32768, 32767));
    if (code) *code = chosen_code;
    if (detail1) *detail1 = chosen_d1;
    if (detail2) *detail2 = chosen_d2;
    return chosen;
}

// ---------------------------------------------------------------- challenge outcome

namespace {

int foul_remark(int a) {
    switch (a) {
    case 1: return 8177;
    case 12: return 8180;
    case 19: case 33: return 8174;
    case 21: return 8176;
    case 34: return 8178;
    case 41: return 8175;
    case 42: return 8171;
    case 43: return 8172;
    case 44: return 8173;
    case 45: return 8170;
    case 46: return 8179;
    default: return 8169;
    }
}

int loose_threshold(int a) { return a == 19 ? 400 : (a == 33 || a == 45) ? 250 : 100; }

qx3_club* club_of_side(const QX3_MATCH_ENGINE* e, int side) {
    if (!e->fixture) return nullptr;
    return side == 0 ? e->fixture->home : e->fixture->away;
}

// One time in `pressure` the player's morale falls by up to nine.
void penalty_morale(MATCH_PLAYER* p) {
    const int pressure = p->staff ? p->staff->pressure : 0;
    if (get_random(pressure) != 0) return;
    const int fall = get_random(10);
    if (p->change_morale(static_cast<int8_t>(-fall))) p->refresh_match_attributes(0);
}

// The card events of a given foul: one time in four the build-up remarks
// first, then the card; a red card sends the offender off.
void raise_card(QX3_MATCH_ENGINE* e, int card_event, MATCH_PLAYER* offender, int severity, int victim_side,
                uint8_t kind) {
    if (!card_event) return;
    if (get_random(4) == 0) {
        const int a = get_random(severity);
        const bool flagged = a > get_random(20);
        qx3_club* club = club_of_side(e, victim_side);
        if (flagged && club && club->nation && club->nation->first_language == 8) raise(e, 8437, nullptr, 0);
        raise(e, 8457, offender, offender->side);
    }
    raise(e, card_event, offender, offender->side);
    if (kind >= 3 && kind <= 6) e->take_player_off(offender, 0);
}

}  // namespace

void QX3_MATCH_ENGINE::give_challenge_foul(MATCH_PLAYER* o, MATCH_PLAYER* v, uint8_t a, uint8_t k, uint8_t w,
                                           int8_t sv, uint8_t no_advantage, uint8_t x, const CHALLENGE_HOLD* hold) {
    if (!o || !v) return;
    const int vs = v->side & 1, os = o->side & 1;
    const bool aerial = is_foul_challenge(a);
    float m = 1.5f;
    decide_card_at_challenge(o, v, &k, w, sv, no_advantage != 0, &m);
    raise(this, foul_remark(a), o, os, v);
    int card_event;
    switch (k) {
    case 2: card_event = 8185; break;
    case 3: card_event = 8183; break;
    case 4: card_event = 8184; break;
    case 5: card_event = 8182; break;
    default: card_event = get_random(7) + 2 < sv ? 8458 : 0; break;
    }
    bool penalty = false;
    if (k == 7) {
        restart = 7;
    } else if (in_attacked_area(v)) {
        penalty = true;
        if (!card_event) {
            const int r = get_random(4);
            if (r == 0) raise(this, 8425, nullptr, vs);
            if (r == 1) raise(this, 8428, nullptr, vs);
        }
        restart = 5;
        penalty_victim = v;
        o->rating = static_cast<int16_t>(o->rating - 500);
        // A holder's challenger loses the rating but not his nerve.
        if (!hold) penalty_morale(o);
    } else {
        restart = 6;
    }
    ball_x = v->zone_x;
    ball_y = v->zone_y;
    if (ball_holder) ball_holder->release_ball();
    ball_holder = nullptr;
    possession_side = static_cast<uint8_t>(vs);
    if (penalty) raise(this, 8058, nullptr, vs);
    raise_card(this, card_event, o, sv, vs, k);
    if (!penalty) raise(this, 8057, nullptr, vs);
    if (!aerial) {
        const bool serious = (k >= 3 && k <= 6) || penalty;
        if (x) {
            raise(this, 8413, v, vs);
        } else if (get_random(9) == 0) {
            raise(this, 8415, nullptr, os);
            if (get_random(3) == 0) raise(this, 8416, nullptr, os);
        }
        if (serious && get_random(2) == 0) raise(this, 8409, nullptr, os);
        apply_foul_reaction(o, m);
        o->react_to_foul(false);
    }
    o->rating = static_cast<int16_t>(o->rating - 25);
}

bool QX3_MATCH_ENGINE::challenge_remark(MATCH_PLAYER* o, MATCH_PLAYER* v, uint8_t a, int16_t strength, uint8_t x,
                                        const CHALLENGE_HOLD* hold) {
    if (!o || !v) return true;
    const int vs = v->side & 1, os = o->side & 1;
    const bool aerial = is_foul_challenge(a);
    if ((aerial || x || get_random(o->opponent_feeling) < -10) && in_own_area(o) && get_random(2) == 0) {
        raise(this, foul_remark(a), o, os, v);
        const int r = get_random(50);
        int remark;
        if (hold)
            remark = r == 1 ? 8426 : (r <= 10 && r % 2 == 0) ? 8427 : 8424;
        else
            remark = r == 1 ? 8426 : r <= 5 ? 8427 : 8424;
        raise(this, remark, nullptr, vs);
    } else if (a == 1) {
        const int margin = hold ? strength - hold->value : strength - 200;
        if (!o->goalkeeper_catch(static_cast<int16_t>(std::clamp(margin, -32768, 32767)))) return false;
    } else {
        int remark = 0;
        switch (a) {
        case 19: case 33: case 45: remark = 8034; break;
        case 21: case 46: remark = get_random(6) + o->jumping + 3 >= v->jumping ? 8029 : 8548; break;
        case 34: case 44: remark = 8528; break;
        case 41: remark = 8033; break;
        case 42: case 43: remark = 8036; break;
        default: break;
        }
        if (remark) raise(this, remark, o, os, v);
    }
    return true;
}

bool QX3_MATCH_ENGINE::challenge_judgement(MATCH_PLAYER* v, MATCH_PLAYER* o, int16_t strength, uint8_t a,
                                           int attack_kind, bool no_advantage, const CHALLENGE_HOLD* hold) {
    challenge_went_down = 0;
    challenge_appeal = 0;
    if (!v || !o) return false;
    const int os = o->side & 1;
    // 1. A shielded ball is judged only when the challenge reaches the
    // holder's value, or one time in five.
    uint8_t w = 0, x = 0;
    int8_t sv = 0;
    uint8_t k = 0;
    if (!hold || strength >= hold->value || get_random(5) == 0)
        k = judge_challenge(o, v, a, static_cast<char>(attack_kind), &w, &sv, &x);
    challenge_went_down = x;
    const bool aerial = is_foul_challenge(a);
    // 2.
    if (live && in_own_area(o) && (aerial || x || get_random(o->opponent_feeling) < -10) && get_random(3) != 0)
        raise(this, 8552, o, os);
    if (k == 0) {
        // 3.
        if (x && (in_attacked_area(v) || no_advantage)) challenge_appeal = 1;
        return false;
    }
    if (get_random(hold ? 30 : 10) == 0 && !no_advantage) {
        // 4. The referee waits.
        record_pending_foul(a, o, v, 0, k, static_cast<uint8_t>(v->zone_x), static_cast<uint8_t>(v->zone_y), w,
                            static_cast<uint8_t>(sv));
        return false;
    }
    // 5.
    give_challenge_foul(o, v, a, k, w, sv, no_advantage, x, hold);
    return true;
}

void QX3_MATCH_ENGINE::credit_challenge(MATCH_PLAYER* o, uint8_t a) {
    if (!o) return;
    o->action = a;
    ++o->tackles;
    const uint16_t pos = get_player_slot_position(o);
    const bool wide_midfield = (pos & (POS_M | POS_AM)) && (pos & (POS_L | POS_R));
    o->rating = static_cast<int16_t>(o->rating - (wide_midfield ? 59 : 70));
}

bool QX3_MATCH_ENGINE::settle_challenge_possession(MATCH_PLAYER* v, MATCH_PLAYER* o, int threshold, bool appeal) {
    if (!v || !o) return false;
    const int os = o->side & 1;
    if (o->challenge_bonus < threshold && ball_height != 4 && ball_height != -1) {
        challenge_services.release_ball(this, v->zone_x, v->zone_y, 1, os, false, true, nullptr);
        if (restart == 0) {
            const int wr = o->work_rate_roll > get_random(10) ? 1 : 0;
            const int ag = o->agility_roll > get_random(10) ? 1 : 0;
            o->busy_steps = static_cast<int8_t>(get_random(3 - wr - ag));
            return true;
        }
        if (appeal) v->check_went_down();
        return false;
    }
    const int8_t to_y =
        static_cast<int8_t>(os == 0 ? (v->zone_y >= 9 ? 11 : v->zone_y + 3) : (v->zone_y <= 3 ? 0 : v->zone_y - 3));
    if (ball_height < 4 && ball_height != -1) {
        ball_height = 0;
        o->face_towards(v->zone_x, v->zone_y, 4, to_y);
    } else if (ball_height == -1 && os == 0) {
        o->face_towards(v->zone_x, v->zone_y, 4, to_y);
    }
    return false;
}

int challenge_loose_threshold(int code) { return loose_threshold(code); }
int challenge_foul_remark(int code) { return foul_remark(code); }

CHALLENGE_OUTCOME QX3_MATCH_ENGINE::resolve_challenge(MATCH_PLAYER* v, MATCH_PLAYER* o, int16_t strength,
                                                      uint8_t a, int attack_kind, int extra_delay,
                                                      bool no_advantage, const CHALLENGE_HOLD* hold) {
    if (!v || !o) return CHALLENGE_OUTCOME::catch_dropped;
    const int os = o->side & 1;
    // 1.-5.
    if (challenge_judgement(v, o, strength, a, attack_kind, no_advantage, hold)) return CHALLENGE_OUTCOME::foul_given;
    const bool appeal = challenge_appeal != 0;
    // 6. Ball won.
    credit_challenge(o, a);
    if (hold && strength < hold->value) return CHALLENGE_OUTCOME::held;
    // 7. An appeal for a penalty, or the challenge remark.
    if (!challenge_remark(o, v, a, strength, challenge_went_down, hold)) return CHALLENGE_OUTCOME::catch_dropped;
    // 8. Possession.
    o->take_possession();
    o->challenge_bonus =
        static_cast<int16_t>(std::clamp(hold ? strength - hold->value - 200 : strength - 400, -200, 200));
    const bool loose = settle_challenge_possession(v, o, loose_threshold(a), appeal);
    // 9. Credit.
    ++o->tackles_won;
    const uint16_t pos = get_player_slot_position(o);
    const bool defender = (pos & (POS_SW | POS_D)) != 0;
    o->rating = static_cast<int16_t>(o->rating + (defender ? (loose ? 120 : 200) : (loose ? 240 : 400)));
    v->busy_steps = static_cast<int8_t>(v->busy_steps + extra_delay);
    if (!hold && v->ball_time > 0 &&
        (zone_distance(o->zone_x, o->zone_y, 4, os == 0 ? 0 : 11) <= 1.0f || is_last_man(o)))
        ++o->key_tackles;
    if (loose && get_random(7) == 0) raise(this, 8001, o, os);
    return loose ? CHALLENGE_OUTCOME::ball_loose : CHALLENGE_OUTCOME::ball_won;
}

void QX3_MATCH_ENGINE::resolve_own_offence(MATCH_PLAYER* p, uint8_t kind, uint8_t card_value, int8_t severity,
                                           bool on_shot_path) {
    if (!p) return;
    const int ps = p->side & 1, other = 1 - ps;
    // 1.-3.
    float m = 1.5f;
    decide_card(p, &kind, card_value, severity, false, &m);
    raise(this, 8168, p, ps);
    int card_event;
    switch (kind) {
    case 2: card_event = 8185; break;
    case 3: card_event = 8183; break;
    case 4: card_event = 8184; break;
    case 6: card_event = 8181; break;
    default: card_event = get_random(7) + 2 < severity ? 8458 : 0; break;
    }
    // 4.
    bool penalty = false;
    if (kind == 7) {
        restart = 7;
    } else if (in_own_area(p)) {
        penalty = true;
        if (!card_event) {
            const int r = get_random(4);
            if (r == 0) raise(this, 8425, nullptr, other);
            if (r == 1) raise(this, 8428, nullptr, other);
        }
        restart = 5;
        penalty_victim = nullptr;
        p->rating = static_cast<int16_t>(p->rating - 500);
        if (!on_shot_path) penalty_morale(p);
    } else {
        restart = 6;
    }
    // 5.
    ball_x = p->zone_x;
    ball_y = p->zone_y;
    if (ball_holder) ball_holder->release_ball();
    ball_holder = nullptr;
    possession_side = static_cast<uint8_t>(other);
    if (penalty) raise(this, 8058, nullptr, other);
    // 6.-7.
    raise_card(this, card_event, p, severity, other, kind);
    if (!penalty) raise(this, 8057, nullptr, other);
    // 8.
    if (!is_foul_challenge(p->action)) {
        if (get_random(9) == 0) {
            raise(this, 8415, nullptr, ps);
            if (get_random(3) == 0) raise(this, 8416, nullptr, ps);
        }
        if (((kind >= 3 && kind <= 6) || penalty) && get_random(2) == 0) raise(this, 8409, nullptr, ps);
        apply_foul_reaction(p, m);
        p->react_to_foul(false);
    }
    // 9.
    if (!on_shot_path) p->rating = static_cast<int16_t>(p->rating - 25);
}
