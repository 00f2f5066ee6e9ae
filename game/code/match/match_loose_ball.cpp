// Balls nobody controls: knocking the ball loose and scattering it, the ball
// leaving the pitch (throw-in, corner, goal kick), the contest of both sides
// for a loose ball with its fouls, cards and restarts, and one player's
// attempt on a ball crossing his zone.
#include "errors.h"
#include "formation.h"
#include "match_eng.h"
#include "match_passing.h"
#include "match_pl.h"
#include "match_services.h"
#include "db_records.h"
#include "utils.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
bool on_the_grid(int x, int y) { return x >= 0 && x < ZONE_COLUMNS && y >= 0 && y < ZONE_ROWS; }

int personality(const MATCH_PLAYER* p, int8_t qx3_staff::*field) {
    return p && p->staff ? p->staff->*field : 0;
}
}  // namespace

int spread_draw(int x, int n) {
    const int minus = get_random(n);
    const int plus = get_random(n);
    return x - minus + plus;
}

int8_t QX3_MATCH_ENGINE::player_index(const MATCH_PLAYER* p) const {
    if (!p) return -1;
    const std::ptrdiff_t i = p - players;
    if (i < 0 || i >= 40) return -1;
    return static_cast<int8_t>(i % 20);
}

void QX3_MATCH_ENGINE::raise_event(int id, const MATCH_PLAYER* player, int side, const MATCH_PLAYER* player2,
                                   int value) {
    passing_services.add_event(this, static_cast<int16_t>(id), player_index(player), static_cast<int8_t>(side),
                               player_index(player2), player2 ? static_cast<int8_t>(player2->side) : int8_t(-1),
                               value);
}

bool MATCH_PLAYER::in_keeper_slot() const { return get_slot_position() == POS_GK; }

// ---------------------------------------------------------------- knocking the ball loose

int QX3_MATCH_ENGINE::release_ball(int8_t x, int8_t y, int spread, int side, bool keep_on_pitch, bool stagger,
                                   MATCH_PLAYER* player) {
    // 1.
    if (ball_holder) ball_holder->release_ball();
    ball_x = static_cast<int8_t>(x);
    ball_y = static_cast<int8_t>(y);
    possession_side = 255;
    // 2.
    if (side == -1) side = get_random(2) == 0 ? 1 : 0;
    side &= 1;
    if (spread < 0) spread = 0;
    // 3.
    int nx, ny;
    if (!keep_on_pitch && (x < 2 || x > 6) && get_random(2) != 0) {
        nx = x < 2 ? -1 : 9;
        ny = spread_draw(y, spread + 1);
    } else {
        // The draws repeat until the row is on the pitch; the attempts are
        // bounded so that a ball released off the rows cannot loop for ever.
        int tries = 0;
        do {
            nx = spread_draw(x, spread + 1);
            ny = spread_draw(y, spread + 1);
        } while (keep_on_pitch && (ny < 0 || ny >= ZONE_ROWS) && ++tries < 1000);
        if (keep_on_pitch) ny = std::clamp(ny, 0, ZONE_ROWS - 1);
    }
    // 4.
    ball_travel = static_cast<int16_t>(spread == 0 ? 0 : get_random(spread + 1) + 1);
    // 5.
    if (nx != x || ny != y) ball_direction = get_zone_direction(this, x, y, nx, ny);
    ball_height = static_cast<int8_t>(get_random(4));
    // 6.
    ball_x = static_cast<int8_t>(nx);
    ball_y = static_cast<int8_t>(ny);
    last_touch_side = static_cast<uint8_t>(side);
    side_pressure[side]++;
    if (side_pressure[1 - side] > 0) side_pressure[1 - side] -= 10;
    // 7.
    if (stagger)
        for (MATCH_PLAYER& p : players)
            if (p.slot >= 0 && p.anticipation_roll == 0 && get_random(3) == 0)
                p.busy_steps = static_cast<int8_t>(p.busy_steps + get_random(2));
    // 8.
    if (player && nx == 4 && (ny == -1 || ny == 12) && get_random(4) != 0) {
        const bool attacked = (player->side == 0) == (ny == 12);
        if (attacked)
            passing_services.ball_at_attacked_goal_line(player, 1.0f);
        else
            passing_services.ball_at_own_goal_line(player, 1.0f);
        if (restart != 0) return restart;
    }
    // 9.
    return check_ball_out_of_play(side);
}

// ---------------------------------------------------------------- the ball leaving the pitch

int QX3_MATCH_ENGINE::check_ball_out_of_play(int side) {
    if (restart != 0) return 1;
    possession_side = 255;
    if (ball_holder) ball_holder->release_ball();
    int kind, to, event;
    if (ball_x < 0 || ball_x >= ZONE_COLUMNS) {
        kind = 2;
        to = side == 0 ? 1 : 0;
        event = 8054;
    } else if (ball_y < 0) {
        if (side == 1)
            kind = 4, to = 0, event = 8055;
        else
            kind = 3, to = 1, event = 8053;
    } else if (ball_y >= ZONE_ROWS) {
        if (side == 1)
            kind = 3, to = 0, event = 8053;
        else
            kind = 4, to = 1, event = 8055;
    } else {
        return 0;
    }
    restart = static_cast<uint8_t>(kind);
    possession_side = static_cast<uint8_t>(to);
    raise_event(event, nullptr, to);
    return 1;
}

// ---------------------------------------------------------------- both sides' contest

namespace {
struct CONTESTANT {
    MATCH_PLAYER* player = nullptr;
    uint8_t detail1 = 0, detail2 = 0, code = 0, denies = 0;
    int16_t strength = 0;
    int score = 0;
};

int foul_event_for(int code, bool victim) {
    if (!victim) return 8168;
    switch (code) {
    case 1: return 8177;
    case 12: return 8180;
    case 21: return 8176;
    case 37: return 8168;
    case 46: return 8179;
    default: return 8169;
    }
}
}  // namespace

// The punishment of a foul in the loose-ball contest: offender O with his
// challenge code, victim V (null for a lone offence), the card decision c
// with its weight, the foul class and severity, at the zone (x, y).
static void punish_contest_foul(QX3_MATCH_ENGINE* e, MATCH_PLAYER* O, int code, MATCH_PLAYER* V, uint8_t c,
                                uint8_t foul_class, int8_t severity, float w, int x, int y) {
    const int own = O->side & 1;
    const int fouled = 1 - own;
    // 1.
    const int foul_event = foul_event_for(code, V != nullptr);
    e->raise_event(foul_event, O, own, foul_event == 8168 ? nullptr : V);
    // 2.
    int card_event = 0;
    switch (c) {
    case 2: card_event = 8185; break;
    case 3: card_event = 8183; break;
    case 4: card_event = 8184; break;
    case 5: card_event = 8182; break;
    case 6: card_event = 8181; break;
    default:
        if (get_random(7) + 2 < foul_class) card_event = 8458;
        break;
    }
    // 3.
    bool penalty = false;
    int restart_event;
    if (c == 7) {
        e->restart = 7;
        restart_event = 8057;
    } else if (O->is_in_penalty_area(static_cast<int8_t>(own))) {
        penalty = true;
        if (card_event == 0) {
            const int r = get_random(4);
            if (r == 0) e->raise_event(8425, nullptr, fouled);
            if (r == 1) e->raise_event(8428, nullptr, fouled);
        }
        e->restart = 5;
        e->penalty_victim = V;
        O->rating = static_cast<int16_t>(O->rating - 500);
        restart_event = 8058;
    } else {
        e->restart = 6;
        restart_event = 8057;
    }
    // 4.
    e->ball_x = static_cast<int8_t>(x);
    e->ball_y = static_cast<int8_t>(y);
    e->possession_side = static_cast<uint8_t>(fouled);
    e->ball_holder = nullptr;
    // 5.
    if (penalty) e->raise_event(restart_event, nullptr, fouled);
    // 6.
    if (card_event) {
        if (get_random(4) == 0) {
            const int a = get_random(severity);
            const int b = get_random(20);
            if (a > b) e->raise_event(8437, nullptr, 0);
            e->raise_event(8457, O, own);
        }
        e->raise_event(card_event, O, own);
        if (c >= 3 && c <= 6) e->take_player_off(O, 0);
    }
    // 7.
    if (!penalty) e->raise_event(restart_event, nullptr, fouled);
    // 8.
    if (is_foul_challenge(code)) return;
    // 9.
    if (get_random(9) == 0) {
        e->raise_event(8415, nullptr, own);
        if (get_random(3) == 0) e->raise_event(8416, nullptr, own);
        if ((c >= 3 && c <= 6) || penalty)
            if (get_random(7) == 0) e->raise_event(8409, nullptr, own);
    }
    // 10.
    for (int i = 0; i < 20; ++i) {
        MATCH_PLAYER* q = e->get_player(own, i);
        if (!q->staff) continue;
        if (q == O)
            passing_services.apply_reaction(q, w);
        else if (q->slot >= 0)
            passing_services.apply_reaction(q, (w + 1.0f) * 0.5f);
        else
            passing_services.apply_reaction(q, w / 6.0f + 0.83f);
    }
    passing_services.react_to_foul(O, false);
}

namespace {
// The draw against the distance to the goal the player attacks that lets
// the referee wait (0) or give the foul at once.
int distance_draw(const MATCH_PLAYER* p) {
    return get_random(static_cast<int32_t>(std::trunc(p->get_distance_to_goal() * 10 + 2)));
}

// A challenge the referee judged a foul (value): given at once after the
// distance draw, or when it denied a chance, with the card decision (true
// when it was punished); else it waits for advantage.
bool challenge_foul(QX3_MATCH_ENGINE* e, MATCH_PLAYER* o, const CONTESTANT& c, MATCH_PLAYER* v, uint8_t value,
                    uint8_t cls, int8_t sev, int x, int y) {
    if (distance_draw(o) != 0 || c.denies) {
        float weight = 1.5f;
        uint8_t result = value;
        result = passing_services.decide_card_at_challenge(e, o, v, &result, cls, sev, c.denies != 0, &weight);
        if (result == 0) return false;
        punish_contest_foul(e, o, c.code, v, result, cls, sev, weight, x, y);
        return true;
    }
    passing_services.record_pending_foul(e, c.code, o, v, 0, value, static_cast<uint8_t>(x), static_cast<uint8_t>(y),
                                         cls, static_cast<uint8_t>(sev));
    return false;
}

// The player's own contact in playing the ball: judged, then one time in
// ten left for advantage, else the card decision (true when punished; the
// victim is named in the commentary only).
bool contact_foul(QX3_MATCH_ENGINE* e, MATCH_PLAYER* o, uint8_t code, MATCH_PLAYER* v, int x, int y) {
    uint8_t cls = 0;
    int8_t sev = 0;
    if (!passing_services.judge_contact_foul(e, o, code, &cls, &sev)) return false;
    if (get_random(10) == 0) {
        passing_services.record_pending_foul(e, code, o, nullptr, 0, 1, static_cast<uint8_t>(x),
                                             static_cast<uint8_t>(y), cls, static_cast<uint8_t>(sev));
        return false;
    }
    float weight = 1.5f;
    uint8_t result = 1;
    passing_services.decide_card(e, o, &result, cls, sev, false, &weight);
    if (result == 0) return false;
    punish_contest_foul(e, o, code, v, result, cls, sev, weight, x, y);
    return true;
}
}  // namespace

MATCH_PLAYER* QX3_MATCH_ENGINE::contest_loose_ball(int x, int y) {
    // 1.
    if (!on_the_grid(x, y)) {
        check_ball_out_of_play(last_touch_side);
        return nullptr;
    }
    // 2.
    CONTESTANT a, b;
    a.player = passing_services.get_opposition_challenge(this, nullptr, 1, 21, &a.detail1, &a.detail2, &a.strength, &a.code, &a.denies, 0);
    b.player = passing_services.get_opposition_challenge(this, nullptr, 0, 21, &b.detail1, &b.detail2, &b.strength, &b.code, &b.denies, 0);
    // 3.
    for (CONTESTANT* c : {&a, &b})
        if (c->player) c->score = c->strength + 2 * folded_angle(c->player->get_direction(), ball_direction) - 360;
    // 4. Ties go to side 1.
    CONTESTANT& W = a.score > b.score ? a : b;
    CONTESTANT& L = &W == &a ? b : a;
    if (!W.player) {
        ball_x = static_cast<int8_t>(x);
        ball_y = static_cast<int8_t>(y);
        last_passer = nullptr;
        return nullptr;
    }
    MATCH_PLAYER* w = W.player;
    MATCH_PLAYER* l = L.player;
    // 5.
    passing_services.check_injury(this, w, W.code, l, l ? int16_t(L.code) : int16_t(-1), false);
    if (l) {
        // 6.1
        w->rating = static_cast<int16_t>(w->rating + 4);
        uint8_t cls = 0, dived = 0;
        int8_t sev = 0;
        uint8_t value = passing_services.judge_challenge(this, w, l, W.code, -1, &cls, &sev, &dived);
        // 6.2
        if (live && w->is_in_penalty_area(static_cast<int8_t>(w->side & 1))) {
            bool remark = is_foul_challenge(W.code);
            if (!remark) remark = dived || get_random(w->opponent_feeling) < -10;
            if (remark && get_random(3) != 0) raise_event(8552, w, w->side);
        }
        if (value != 0) {
            // 6.3
            if (challenge_foul(this, w, W, l, value, cls, sev, x, y)) return nullptr;
        } else {
            // 6.4
            if (contact_foul(this, w, W.code, l, x, y)) return nullptr;
        }
        // 6.5 L's challenge on W.
        uint8_t cls2 = 0, dived2 = 0;
        int8_t sev2 = 0;
        const uint8_t value2 = passing_services.judge_challenge(this, l, w, L.code, -1, &cls2, &sev2, &dived2);
        if (value2 != 0) {
            if (challenge_foul(this, l, L, w, value2, cls2, sev2, x, y)) return nullptr;
        } else {
            if (contact_foul(this, l, L.code, w, x, y)) return nullptr;
        }
    } else {
        // 7.
        if (contact_foul(this, w, W.code, nullptr, x, y)) return nullptr;
    }
    // 8. W gets the ball.
    const int lscore = l ? L.score : 0;
    if (W.code == 1) {
        if (!passing_services.goalkeeper_catch(w, static_cast<int16_t>(l ? W.score - L.score : W.score + 17))) return nullptr;
    } else if (l) {
        const int jump = get_random(6);
        if (jump + w->jumping + 3 >= l->jumping) {
            if (l->in_keeper_slot() && get_random(5) != 0)
                raise_event(8527, w, w->side, l);
            else
                raise_event(8029, w, w->side, l);
        } else {
            raise_event(8548, w, w->side, l);
        }
        w->rating = static_cast<int16_t>(w->rating + 40);
        w->headers++;
        w->headers_won++;
        l->headers++;
        l->rating = static_cast<int16_t>(l->rating - (l->in_keeper_slot() ? 600 : 10));
        if (passing_services.guards_goal(w)) {
            w->rating = static_cast<int16_t>(w->rating + 300);
            w->key_headers++;
        }
    }
    // 8.3
    w->action = W.code;
    // 8.4
    const int turn = get_random(200);
    const int8_t fx = static_cast<int8_t>(x), fy = static_cast<int8_t>(y);
    if (turn >= w->agility_roll * w->anticipation_roll && w->get_distance_to_goal() >= 2.0f &&
        !passing_services.has_clear_run(this, w, false)) {
        w->face_towards(fx, fy, static_cast<int8_t>(flight_from_x), static_cast<int8_t>(flight_from_y));
    } else if (w->side == 0) {
        w->face_towards(fx, fy, 4, static_cast<int8_t>(y >= 9 ? 11 : y + 3));
    } else {
        w->face_towards(fx, fy, 4, static_cast<int8_t>(y <= 3 ? 0 : y - 3));
    }
    // 8.5
    w->take_possession();
    w->challenge_bonus = static_cast<int16_t>(std::clamp(W.score - lscore - 225, -200, 200));
    if (l) w->busy_steps = static_cast<int8_t>(w->busy_steps + W.detail2);
    passing_services.take_turn(w);
    return w;
}

// ---------------------------------------------------------------- one player's attempt

// The match services' entry for a player's attempt (MATCH_PLAYER::
// contest_loose_ball) starts as the player's own rules, so that tests of the
// callers can put their own in.
bool contest_loose_ball_by_rules(MATCH_PLAYER* player, int a, int type, float b, int c) {
    return player && player->contest_by_rules(a, type, b, c);
}

bool MATCH_PLAYER::contest_by_rules(int a, int type, float b, int c) {
    QX3_MATCH_ENGINE* e = engine;
    if (!e) return false;
    // 1.
    if (e->last_passer == this) return false;
    // 2.
    if (e->possession_side != side) {
        const int keen = get_random(6);
        if (2 * work_rate_roll < keen && !is_in_attacking_third(e->possession_side, zone_y)) return false;
    }
    // 10. (checked before any draw of the difficulty)
    if (type < 0 || type > 5) {
        report_failure("match_pl.cpp", 5256);
        return false;
    }
    // 3.
    const bool keeper = in_keeper_slot();
    const bool own_area = is_in_penalty_area(static_cast<int8_t>(side & 1)) != 0;
    const bool keeper_in_box = keeper && own_area;
    int P;
    if (keeper_in_box) {
        P = get_random(static_cast<int32_t>(2000 - 40 * handling));
    } else if (type == 5) {
        P = get_random(500000) + 200;
    } else {
        static const int ranges[5] = {500, 600, 700, 1000, 1800};
        P = get_random(ranges[type]);
    }
    if (type == 5) type = 4;
    if ((b >= 1.5f || type < 4) && b + 1 > 0)
        P = static_cast<int>(P * static_cast<float>(e->ball_travel + 1) / (b + 1));
    // 4.
    int16_t act;
    bool handled = false;
    if (e->last_touch_side != side && !keeper_in_box) {
        const int n = 200 * personality(this, &qx3_staff::sportsmanship) + 500 * (own_area ? 1 : 0) + 100;
        handled = get_random(n) == 0;
    }
    if (handled)
        act = 37;
    else if (type == 4)
        act = keeper ? 1 : 21;
    else if (keeper)
        act = (type == 3 && get_random(4) != 0) ? 1 : 41;
    else
        act = 36;
    const int N = action_scores[act];
    // 5.
    const int v = get_random(N) - a / 2 - P;
    // 6.
    if (v < -100) busy_steps = static_cast<int8_t>(busy_steps + get_random(2));
    // 7.
    if (v > 149) {
        uint8_t cls = 0;
        int8_t sev = 0;
        if (passing_services.judge_contact_foul(e, this, act, &cls, &sev)) {
            if (get_random(10) == 0)
                passing_services.record_pending_foul(e, act, this, nullptr, 0, 1, static_cast<uint8_t>(zone_x),
                                       static_cast<uint8_t>(zone_y), cls, static_cast<uint8_t>(sev));
            else
                passing_services.resolve_own_offence(e, this, 1, cls, sev);
            return true;
        }
    }
    // 8.
    const int L = static_cast<int>(1500 - 100 * b * b + 100 * e->ball_travel);
    if (v >= std::max(L, 160) && b >= 1.0f && b > e->ball_travel + 1) {
        if (c) {
            interceptions++;
            rating = static_cast<int16_t>(rating + 28);
        }
        busy_steps++;
        if (keeper_in_box)
            e->raise_event(8162, this, side);
        else if (e->ball_height <= 3)
            e->raise_event(8031, this, side);
        take_possession();
        action = act;
        return true;
    }
    // 9.
    if (c) {
        interceptions++;
        rating = static_cast<int16_t>(rating + 10);
    }
    if (keeper_in_box)
        e->raise_event(8404, this, side);
    else
        e->raise_event(type <= 2 ? 8510 : 8049, this, side);
    e->attack_build_up -= 300;
    const int spread = get_random(e->ball_travel) + 1;
    e->release_ball(zone_x, zone_y, spread, side, keeper_in_box, false, this);
    busy_steps = static_cast<int8_t>(busy_steps + get_random(2));
    action = act;
    return true;
}
