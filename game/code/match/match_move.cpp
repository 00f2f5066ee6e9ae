// A match player's move by one zone: a positional move or chase off the ball,
// or a run with the ball that the opposition may challenge; every completed
// move updates the zone lists, tires the player, lets his markers follow,
// picks up a loose ball he reaches and turns him to face the play.
#include "db_records.h"
#include "errors.h"
#include "formation.h"
#include "match_eng.h"
#include "match_events.h"
#include "match_pl.h"
#include "match_services.h"
#include "match_turn.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace step_play;

namespace step_play {
void raise(QX3_MATCH_ENGINE* e, int id, const MATCH_PLAYER* a, const MATCH_PLAYER* b, int value) {
    if (!e || !e->event_handler) return;
    e->event_handler->add_event(static_cast<int16_t>(id), e, a ? static_cast<int8_t>(a->squad_no) : -1,
                                a ? static_cast<int8_t>(a->side) : -1, b ? static_cast<int8_t>(b->squad_no) : -1,
                                b ? static_cast<int8_t>(b->side) : -1, value);
}
void raise_side(QX3_MATCH_ENGINE* e, int id, int side) {
    if (!e || !e->event_handler) return;
    e->event_handler->add_event(static_cast<int16_t>(id), e, -1, static_cast<int8_t>(side), -1, -1, 0);
}
void report(const char* detail, int line) {
    set_error_detail(detail);
    report_failure("match_pl.cpp", line);
}
}  // namespace step_play

namespace {
int toward(int from, int to) { return from < to ? from + 1 : from > to ? from - 1 : from; }
int staff_pressure(const MATCH_PLAYER* p) { return p->staff ? p->staff->pressure : 10; }
int staff_temperament(const MATCH_PLAYER* p) { return p->staff ? p->staff->temperament : 10; }

// The morale change after a run, with the attributes refreshed when it moved.
void nudge_morale(MATCH_PLAYER* p, int change) {
    if (p->change_morale(static_cast<int8_t>(change))) p->refresh_match_attributes(0);
}

float pitch_fatigue_factor(int pitch) {
    switch (pitch) {
    case 1: return 1.4f;
    case 2: return 1.2f;
    case 4: return 1.05f;
    case 8: return 1.45f;
    case 16: return 1.05f;
    case 32: return 1.15f;
    case 64: return 1.1f;
    default: return 1.0f;
    }
}

// Flank of a column from the player's point of view: -1 his left, 1 his
// right, 0 the centre.
int flank_of(int side, int x) {
    if (x < 2) return side == 0 ? -1 : 1;
    if (x > 6) return side == 0 ? 1 : -1;
    return 0;
}

// The commentary of a run, by where he stands (raised with the yards to goal).
void run_commentary(QX3_MATCH_ENGINE* e, MATCH_PLAYER* p) {
    const int s = p->side & 1;
    const int G = goal_row(s);
    const float D = zone_distance(p->zone_x, p->zone_y, 4, G);
    int Y = static_cast<int8_t>(tr(D * 9 + 2.5));
    Y = (Y / 5) * 5;
    if (Y < 1) Y = 1;
    const int y = p->zone_y, x = p->zone_x;
    const bool attacking_end = s == 0 ? y >= 8 : y <= 3;
    const bool middle = y >= 4 && y <= 7;
    const int flank = flank_of(s, x);
    int id = 0;
    if (attacking_end) {
        if (flank < 0)
            id = 8544;
        else if (flank > 0)
            id = 8546;
        else if (!in_attacking_box(s, x, y))
            id = 8545;
    } else if (middle) {
        if (flank < 0)
            id = 8541;
        else if (flank > 0)
            id = 8543;
        else if (x >= 3 && x <= 5 && (y == 5 || y == 6) && get_random(2) != 0)
            id = 8542;
    } else {
        id = flank < 0 ? 8538 : flank > 0 ? 8540 : 8539;
    }
    if (id) raise(e, id, p, nullptr, Y);
}

// Whether the other side's formation plays the offside trap.
bool plays_offside_trap(const QX3_MATCH_ENGINE* e, int other) {
    const FORMATION* f = e->formation[other & 1];
    return f && (f->team_instructions & 1024);
}

// The commentary of a run or turn that went past its challenger (or met none).
void action_commentary(QX3_MATCH_ENGINE* e, MATCH_PLAYER* p, MATCH_PLAYER* O, int action, uint8_t breakaway,
                       uint8_t mode, int nx, int ny) {
    const int s = p->side & 1, other = 1 - s;
    const int x = p->zone_x, y = p->zone_y, G = goal_row(s);
    const bool in_box = in_attacking_box(s, x, y);
    if (action == 15) {
        raise(e, O ? 8009 : 8008, p, O);
        return;
    }
    if (action != 17 && action != 18) {
        char text[96];
        std::snprintf(text, sizeof text, "MATCH_PLAYER::move_to() - unknown action %d", action);
        report(text, __LINE__);
        return;
    }
    if (action == 18) {
        if (in_box || mode == 4) breakaway = 0;
    } else {
        if (in_box || in_own_half(s, y)) breakaway = 0;
        if (mode == 4) {
            raise(e, p->action == 15 ? 8402 : 8201, p);
            return;
        }
    }
    if (O) {
        if (keeper_slot(O)) {
            raise(e, in_box ? 8021 : 8536, p, O);
        } else if ((p->acceleration > 15 || p->acceleration - O->acceleration > 10) &&
                   get_random(tr(p->dribbling)) < get_random(30)) {
            raise(e, 8563, p, O);
        } else {
            raise(e, 8010, p, O);
        }
    }
    if (breakaway && (action == 17 || is_in_attacking_third(s, y)) &&
        e->nearest_distance(other, x, y, 1) > 1.5f) {
        bool trap = plays_offside_trap(e, other);
        if (action == 18) trap = trap && get_random(2) == 0;
        raise(e, trap ? 8414 : 8005, p);
        return;
    }
    if (O) return;
    int id;
    const bool new_flank = is_wide_column(nx);
    if (in_attacking_box(s, nx, ny) && !in_box)
        id = 8016;
    else if (new_flank && ny == G && y != G)
        id = 8534;
    else if (s == 0 ? (ny == 6 && y < 6) : (ny == 5 && y > 5))
        id = 8017;
    else if (in_own_half(s, y) && (s == 0 ? ny < y : ny > y))
        id = 8020;
    else if (is_in_attacking_third(s, y) && is_wide_column(x) && !new_flank)
        id = 8014;
    else if (new_flank && (s == 0 ? (nx < x && nx < 2) : (nx > x && nx > 6)))
        id = 8018;
    else if (new_flank && (s == 0 ? (nx > x && nx > 6) : (nx < x && nx < 2)))
        id = 8019;
    else if (MATCH_PLAYER* m = p->marker_count ? p->markers[0] : nullptr;
             m && m->zone_x == x && m->zone_y == y && m->positioning_roll > get_random(3) && m->busy_steps < 2) {
        raise(e, 8562, p, m);
        return;
    } else if (p->action == 17 || p->action == 18)
        id = 8012;
    else if (in_box)
        id = 8401;
    else if (is_in_attacking_third(s, y))
        id = 8403;
    else
        id = 8402;
    raise(e, id, p);
}

// The challenger won the ball from the runner (who keeps his zone).
void challenger_wins(QX3_MATCH_ENGINE* e, MATCH_PLAYER* p, MATCH_PLAYER* O, const CHALLENGE_RESULT& c, int v,
                     uint8_t breakaway) {
    const int S = c.strength, A = c.code;
    if (!turn_services.challenge_remark(e, p, O, S, A)) return;
    // 1.
    O->take_possession();
    // 2.
    const int s = p->side & 1;
    if (in_attacking_box(s, p->zone_x, p->zone_y)) {
        p->rating = static_cast<int16_t>(p->rating - 250);
        if (get_random(staff_pressure(p) * 30 + 20) == 0) nudge_morale(p, -get_random(3));
    } else if (in_own_third(s, p->zone_y)) {
        p->rating = static_cast<int16_t>(p->rating - 100);
    } else {
        p->rating = static_cast<int16_t>(p->rating - 20);
    }
    // 3.
    O->challenge_bonus = clamp_bonus(S - v - 200);
    // 4.
    const int threshold = challenge_loose_threshold(A);
    const bool loose = turn_services.settle_possession(e, p, O, A, O->challenge_bonus, threshold);
    // 5.
    O->tackles_won++;
    const uint16_t opos = O->get_slot_position();
    int R = (opos & (POS_SW | POS_D)) ? (loose ? 120 : 200) : (loose ? 240 : 400);
    if (p->zone_y >= 3 && p->zone_y <= 8) R = tr(R * 0.85);
    O->rating = static_cast<int16_t>(O->rating + R);
    if (breakaway || zone_distance(O->zone_x, O->zone_y, 4, own_goal_row(O->side)) <= 1.0f || e->is_last_man(O)) {
        O->rating = static_cast<int16_t>(O->rating + 300);
        O->key_tackles++;
        if (get_random(O->morale * 30 + 50) == 0) nudge_morale(O, get_random(5));
    }
    // 6.
    p->busy_steps = static_cast<int8_t>(p->busy_steps + c.detail1);
    if (loose && get_random(7) == 0) raise(e, 8001, O);
}
}  // namespace

void MATCH_PLAYER::move_to(int8_t x, int8_t y, int action_code, int breakaway_flag, int mode_flag) {
    QX3_MATCH_ENGINE* e = engine;
    if (!e) return;
    const int16_t act = static_cast<int16_t>(action_code);
    uint8_t breakaway = static_cast<uint8_t>(breakaway_flag);
    const uint8_t mode = static_cast<uint8_t>(mode_flag);
    const int s = side & 1, other = 1 - s;
    // Every action starts from fresh match values (effective attributes,
    // position fit, roll bases, action scores and rolls).
    refresh_match_attributes(0);
    // 1.
    busy_steps = static_cast<int8_t>(busy_steps + 1);
    // 2.
    if (x == zone_x && y == zone_y && act != 15 && act != 256) {
        shadow_markers();
        return;
    }
    const bool holder = e->ball_holder == this;
    // 3.
    if (!holder) turn_services.check_injury(e, this, act, nullptr, -1, true);
    // 4.
    if (!holder && !can_turn_to_zone(x, y) && agility_roll == 0 && positioning_roll == 0 && anticipation_roll == 0) {
        face_towards(zone_x, zone_y, x, y);
        shadow_markers();
        action = 111;
        return;
    }
    // 5.
    int nx = toward(zone_x, x), ny = toward(zone_y, y);
    bool lost = false;
    if (!holder) {
        if (pace_roll * pace_roll > get_random(1000)) {
            nx = toward(nx, x);
            ny = toward(ny, y);
        }
    } else {
        // 6. The run value.
        const int c = 10000 - tr(condition);
        const int N = get_random(static_cast<int>(static_cast<int64_t>(c) * c / 50000));
        if (breakaway) challenge_bonus = clamp_bonus(challenge_bonus + tr(finishing + 20));
        const int B = act == 15 ? action_scores[15] : act == 18 ? action_scores[18] : action_scores[17];
        int v = get_random(challenge_bonus - N + B);
        switch (e->pitch_condition) {
        case 1: case 2: v -= 1 + get_random(3); break;
        case 8: v -= 2 + get_random(5); break;
        case 32: v -= 3 + get_random(8); break;
        default: break;
        }
        const int h = e->ball_height;
        v -= get_random(h * h * h * 50);
        v += get_random(ball_time / 10 - 30);
        // 7. The challenge.
        CHALLENGE_RESULT cr;
        MATCH_PLAYER* O = turn_services.get_opposition_challenge(e, this, s, act, &cr);
        const int S = O ? cr.strength : 0;
        const int A = O ? cr.code : 0;
        turn_services.check_injury(e, this, act, O, A, false);
        // 8.
        if (action != 15 && action != 16 && action != 17 && action != 18 && !keeper_slot(this) &&
            get_random(20) == 0)
            run_commentary(e, this);
        // 9.
        if (O && !keeper_slot(O)) raise(e, 8013, this, O);
        // 10.
        if (O && (S >= v || get_random(5) == 0)) {
            if (turn_services.judge_challenge_outcome(e, this, O, S, A, act, cr.detail1, cr.denies_chance)) return;
        }
        // 11.
        if (O) turn_services.credit_ball_won(e, O, A);
        // 12.
        if (injury_pending || (mode != 4 && v < 1 && get_random(tr(technique * 5 + 75)) == 0 && (!O || S < v))) {
            lost = true;
        } else if (!O || v > S) {
            // 13a. Going past.
            if (!in_attacking_box(s, zone_x, zone_y) && get_random(opponent_feeling) < -10) {
                frustration = std::min(100.0f, std::max(frustration * 1.05f,
                                                         static_cast<float>((25 - staff_temperament(this)) * 2)));
                raise_side(e, 8477, other);
            }
            e->last_touch_side = static_cast<uint8_t>(s);
            e->side_pressure[s]++;
            if (e->side_pressure[other] > 0) e->side_pressure[other] -= 10;
            e->side_pressure[s] += 5;
            const int beat = tr(std::min(0.0, v - std::max(S + 50, 250) + static_cast<double>(technique) * dribbling));
            challenge_bonus = clamp_bonus(challenge_bonus + beat);
            if (e->zone_table[zone_x][zone_y].count[other] == 0) challenge_bonus = clamp_bonus(challenge_bonus + 50);
            if (O && act != 15) {
                O->busy_steps = static_cast<int8_t>(O->busy_steps + std::max<int>(cr.detail2, 2));
                const int gain = keeper_slot(O) ? 200 : 400;
                if (keeper_slot(O)) e->keeper_beaten = 1;
                e->attack_build_up += gain;
                e->attack_danger += gain;
                rating = static_cast<int16_t>(rating + 100);
                opponents_beaten++;
                if (get_random((morale + 1) * 20) == 0) nudge_morale(this, get_random(5));
            } else if (O) {
                O->busy_steps = static_cast<int8_t>(O->busy_steps + cr.detail2);
                rating = static_cast<int16_t>(rating + 75);
                opponents_beaten++;
                e->attack_build_up += 300;
                e->attack_danger += 300;
            } else {
                rating = static_cast<int16_t>(rating + 9);
                e->attack_build_up += 36;
                e->attack_danger += 36;
            }
            e->ball_height = 0;
            // 13b.
            action_commentary(e, this, O, act, breakaway, mode, nx, ny);
        } else {
            // 13c.
            challenger_wins(e, this, O, cr, v, breakaway);
            return;
        }
        if (lost) {
            // 14.
            release_ball();
            busy_steps = static_cast<int8_t>(1 + get_random(2));
            rating = static_cast<int16_t>(rating - 150);
            raise(e, 8002, this);
            if (get_random((staff_pressure(this) + 1) * 20) == 0) nudge_morale(this, -get_random(3));
        }
    }

    // 15. Arrival.
    const int ox = zone_x, oy = zone_y;
    if (nx != ox || ny != oy) {
        if (on_grid(nx, ny)) {
            ZONE_CELL& to = e->zone_table[nx][ny];
            if (to.count[s] >= ZONE_CELL_PLAYERS) {
                report("MATCH_PLAYER::move_to() - zone full", __LINE__);
            } else {
                if (on_pitch_index >= 0 && on_grid(ox, oy)) {
                    ZONE_CELL& from = e->zone_table[ox][oy];
                    if (from.count[s] > 0 && on_pitch_index < from.count[s]) {
                        MATCH_PLAYER* last = from.players[s][from.count[s] - 1];
                        from.players[s][on_pitch_index] = last;
                        last->on_pitch_index = on_pitch_index;
                        from.players[s][from.count[s] - 1] = nullptr;
                        from.count[s]--;
                    }
                }
                on_pitch_index = static_cast<int8_t>(to.count[s]);
                to.players[s][to.count[s]++] = this;
                zone_x = static_cast<int8_t>(nx);
                zone_y = static_cast<int8_t>(ny);
            }
        }
    }
    // 2. The furthest player, by the row he now stands in (a move off the
    // grid leaves him where he was).
    const int row = zone_y;
    if (s == 0) {
        MATCH_PLAYER*& f = e->furthest_outfielder[0];
        if (!f || f->zone_y < row) f = this;
    } else {
        MATCH_PLAYER*& f = e->furthest_outfielder[1];
        if ((f && f->zone_y > row) || (!f && row < 9)) f = this;
    }
    // 3.
    shadow_markers();
    // 4. Fatigue.
    if (slot >= 0) {
        double f = pitch_fatigue_factor(e->pitch_condition);
        if (e->weather[0] == 3) f *= 1.05;
        if (e->weather[0] == 4) f *= 1.1;
        f *= zone_distance(ox, oy, nx, ny) * (7 - (stamina * 0.5 + 15) / 6);
        if (e->get_player_extra_position(this) != e->get_player_slot_position(this)) f *= 1.2 - stamina * 0.005;
        const uint64_t w = e->get_player_instructions(this);
        const FORMATION* form = e->formation[s];
        const bool team_presses = form && (form->team_instructions & 256);
        if ((w & 32768) || ((w & 8192) && team_presses)) f *= 1.55 - stamina * 0.025;
        apply_fatigue(static_cast<float>(f), -1);
    }
    // 5. The ball at his feet.
    if (e->ball_holder == this || lost) {
        e->ball_x = static_cast<int8_t>(nx);
        e->ball_y = static_cast<int8_t>(ny);
        if (!on_grid(nx, ny)) turn_services.check_ball_out_of_play(e, s);
    } else {
        // 6. A loose ball in the zone he reaches.
        if (e->ball_height < 5 && e->flight_steps == 0 && e->possession_side == 255 && e->ball_x == zone_x &&
            e->ball_y == zone_y && e->ball_receiver != this && e->last_passer != this) {
            if (MATCH_PLAYER* r = e->ball_receiver) {
                if (r->side != side) {
                    raise(e, 8032, this);
                    take_possession();
                    rating = static_cast<int16_t>(rating + 28);
                }
            } else {
                const int G = goal_row(s);
                face_towards(zone_x, zone_y, 4, static_cast<int8_t>(G));
                const bool goal_rows = s == 0 ? zone_y >= 10 : zone_y <= 1;
                raise(e, e->shot_rebound && zone_x >= 3 && zone_x <= 5 && goal_rows ? 8467 : 8006, this);
                e->ball_height = 0;
                take_possession();
                rating = static_cast<int16_t>(rating + 4);
            }
        }
    }
    // 7. Facing the play.
    if (e->ball_holder != this) {
        int R;
        const MATCH_PLAYER* r = e->ball_receiver;
        if (e->possession_side == other)
            R = own_goal_row(s);
        else if (e->possession_side == s || r == this || (r && r->side == side))
            R = goal_row(s);
        else
            R = zone_y <= 5 ? 0 : 11;
        face_towards(zone_x, zone_y, static_cast<int8_t>((e->ball_x + zone_x + 4) / 3),
                     static_cast<int8_t>((e->ball_y + zone_y + R) / 3));
    }
}
