// The ball holder's decision: set pieces at a restart, and in open play the
// four option scores (pass, shot, run, hold), their noise and the choice,
// carried out as a pass, a long ball, a hold, a shot or a run.
#include "db_records.h"
#include "errors.h"
#include "formation.h"
#include "llist.h"
#include "match_eng.h"
#include "match_pl.h"
#include "match_turn.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace step_play;

namespace {

enum CHOICE { CHOICE_SHOOT = 1, CHOICE_RUN, CHOICE_HOLD, CHOICE_PASS };

// The working values of one decision.
struct DECISION {
    uint8_t mode = 0;
    // Kept in 64 bits: the rules add large terms, and no sum may wrap round.
    int64_t pass_score = 0, shot_score = 0, run_score = 0, hold_score = 0;
    MATCH_PLAYER* receiver = nullptr;
    PASS_CHOICE pass;
    uint8_t shot_type = 255;
    int16_t shot_event = 0;
    bool prepared_shot = false;
    int32_t prepared_value = 0;
    LLIST challengers;
    uint8_t run_found = 0;
    int8_t run_x = 0, run_y = 0;
    bool late_push = false;
    // The situation.
    float D = 0;
    int target_x = 0, target_y = 0;
    float back_distance = 0;
    int ahead = 0;
    uint8_t breakaway = 0;
    float space = 0;
    int crowding = 0;
    int blockers = 0;
    int challenger_count = 0;
    int16_t challenge_total = 0;
    MATCH_PLAYER* keeper = nullptr;
    int8_t own = 0, opp = 0;
    bool one_on_one = false;
};

int staff_value(const MATCH_PLAYER* p, int8_t qx3_staff::*field) { return p->staff ? p->staff->*field : 10; }

bool central_goal_row(const MATCH_PLAYER* p) {
    return p->zone_y == goal_row(p->side) && p->zone_x >= 3 && p->zone_x <= 5;
}
bool sees_goal(MATCH_PLAYER* p) {
    return p->can_see_zone(4, static_cast<int8_t>(goal_row(p->side)), false, 0, 0, nullptr);
}
bool is_pass_kind_wide(int kind) { return kind == 6 || kind == 7 || kind == 8; }

void long_ball(MATCH_PLAYER* p) { turn_services.clear_ball(p, p->engine ? p->engine->ball_height : 0, 0); }

// The open-play option scores. True when the decision already ended (a
// clearance, a late hold or a long ball from the byline).
bool option_scores(MATCH_PLAYER* p, DECISION& d) {
    QX3_MATCH_ENGINE* e = p->engine;
    const int s = p->side & 1, other = 1 - s;
    const int x = p->zone_x, y = p->zone_y, G = goal_row(s);
    const float D = d.D;
    const int bh = e->ball_height;
    const uint16_t pos = p->get_slot_position();
    const bool keeper_holder = pos == POS_GK;
    const bool own_half = in_own_half(s, y);
    const bool att_third = is_in_attacking_third(s, y);
    const bool att_box = in_attacking_box(s, x, y);
    const bool own_box = in_own_box(s, x, y);
    const bool own_third = in_own_third(s, y);
    const bool wing = is_wide_column(x);
    const bool forward = pos & POS_F;
    uint32_t w1, w2;
    p->get_player_instructions(w1, w2);

    // 1. The situation.
    if (d.mode == 4) {
        d.target_x = 4;
        d.target_y = G;
    } else {
        e->get_target_zone(p, d.target_x, d.target_y);
        d.target_x = p->choose_lane(static_cast<int8_t>(d.target_x));
        if (s == 0 ? d.target_y < y : d.target_y > y) d.back_distance = zone_distance(x, y, d.target_x, d.target_y);
    }
    d.ahead = e->count_players_ahead(y, s, 0);
    d.breakaway = turn_services.is_through_on_goal(e, p);
    d.space = e->nearest_distance(other, x, y, 1);
    d.crowding = e->zone_pressure(other, x, y, 1);
    d.keeper = e->get_goalkeeper(other);
    {
        uint8_t away = 0, agg = 0, rv = 0;
        e->get_score(s, d.own, d.opp, away, agg, rv, 0);
    }
    d.challenger_count = 0;
    int ball_time;
    if (d.mode == 4) {
        ball_time = 350;
    } else if (bh == -1) {
        ball_time = 200;
    } else {
        d.challenger_count = turn_services.get_challengers(e, p, &d.challenge_total, &d.challengers);
        if (d.challenger_count > 0) {
            const double k = std::max<int>(d.challenge_total, 0);
            int v = tr(-0.75 * d.challenger_count * k * k);
            if (v < -500)
                v = std::max(get_random((v + 500) / 3) - 500, -2000);
            else
                v = std::min(v, 32000);
            ball_time = tr(0.75 * v);
        } else {
            ball_time = tr(std::min(d.space, 3.5f) * 60 + 57);
        }
    }
    if (d.mode != 4) {
        if (!own_half) d.blockers = e->count_opponents_on_path(x, y, 4, G);
        // Any kind: the choice of pass picks the type.
        d.receiver = turn_services.choose_pass(e, p, x, y, -1, &d.pass);
        const int c = att_box ? 2 : 4;
        d.pass_score = static_cast<int64_t>(d.challenger_count + d.blockers + c) * d.pass.receiver_value / 5;
    }
    ball_time += 70;
    p->ball_time = static_cast<int16_t>(ball_time);
    ball_time = p->ball_time;

    int64_t& pass = d.pass_score;
    int64_t& shot = d.shot_score;
    int64_t& run = d.run_score;
    int64_t& hold = d.hold_score;
    const int dec = p->decisions_roll, fl = p->flair_roll, vis = p->vision_roll;

    // 2. The offside trap.
    const FORMATION* of = e->formation[other];
    if (of && (of->team_instructions & 0x400) && get_random(5) < dec && !in_attacking_box(s, x, y) &&
        !own_box && !own_half) {
        hold = 2000 - pass / 2;
        run = 4000 - pass;
    }
    // 3. The shot.
    if (bh == 4) {
        if (D < 1 || ((y == 0 || y == 11) && std::abs(x - 4) == 1))
            shot = tr(p->heading * 75 + 2500 - d.blockers * 400);
        else
            shot = -5000;
    } else if (D <= 1.5f) {
        shot = tr(p->finishing * 100 + 3000 - d.blockers * 400 + ball_time * 1.2);
    } else {
        const int lim = get_random(3) + fl / 7 + 3;
        shot = -500;
        if (D < lim && (d.mode != 4 || fl > get_random(50))) {
            const int32_t sc = turn_services.get_shot_score(p, &d.shot_type, &d.shot_event);
            const int a = get_random(tr(D * 75 - 4 * dec));
            const int b = get_random(-(a + tr(4 * dec - D * 75)));
            d.prepared_value = sc + b;
            d.prepared_shot = true;
            if (sc > 0)
                shot = tr(static_cast<double>(static_cast<int64_t>(sc) * sc / 3) -
                          D * D * 4000 / std::max<int>(fl, 1) - d.blockers * 700);
            else
                shot = (4 * (dec + vis) + 2) * sc;
        }
    }
    // 4. The score.
    if (e->approach[s] == 5) {
        pass *= 2;
        const int r = get_random((staff_value(p, &qx3_staff::professionalism) + 3 * (d.opp - d.own)) * 2);
        shot += (d.opp - d.own) * 3000;
        if (r < 1) p->match_motivation = static_cast<int8_t>(p->match_motivation - 1);
    } else if (d.opp < d.own - 2) {
        pass *= 2;
        shot += (d.opp - d.own) * 3000 + 6000;
    }
    // 5. Clear of the defence.
    if (bh < 4 && D > 0) {
        if (d.breakaway == 2) {
            const int t = tr(D);
            run += tr(get_random(5) * tr((p->dribbling * p->dribbling + 1) * 0.5) * static_cast<double>(t * t * t));
        }
        if (d.keeper && d.keeper->zone_x == x && d.keeper->zone_y == y && e->zone_table[x][y].count[other] == 1) {
            const int a = get_random(tr(p->finishing * 10));
            const int b = get_random(tr(p->dribbling * 10));
            d.one_on_one = true;
            run += tr((b - a) * (D * 50 + 150));
        }
    }
    // 6. Late in a narrow lead.
    if (d.breakaway == 0 && pass < 3000 && d.mode != 4 && get_random(20) + 70 < e->clock / 11 && !att_box &&
        dec != 0 && bh < 3) {
        const int a = get_random(staff_value(p, &qx3_staff::sportsmanship));
        if (a < get_random(10) && e->keeps_men_behind_ball(s)) {
            int8_t own = 0, opp = 0;
            uint8_t away = 0, agg = 0, rv = 0;
            const int lead = e->get_score(s, own, opp, away, agg, rv, 1);
            if (lead >= 1 && lead <= 2) {
                if (wing && att_third) {
                    turn_services.hold_ball(p, 1);
                    p->action = 16;
                    return true;
                }
                if (!own_half && ball_time >= -19 && shot < 0) {
                    d.late_push = true;
                    run += 4000;
                }
            }
        }
    }
    // 7. Close in.
    if (D < 3 && shot >= 1) hold -= shot / 5;
    // 8. A goalkeeper on the ball.
    if (keeper_holder) {
        if (p->positioning_roll != 0) run += tr(p->flair * 250 - 5000);
        if (own_half) shot -= 25000;
    }
    // 9. The opposing keeper.
    if (MATCH_PLAYER* k = d.keeper; k && !own_half) {
        if (!(k->get_slot_position() & POS_GK)) {
            shot += 5000;
        } else if (k->busy_steps != 0 && get_random(tr(D * 20)) < vis + 5) {
            shot += 1500;
        }
        const int ks = k->side & 1;
        const bool centre = k->zone_x == 4 && k->zone_y == own_goal_row(ks);
        if (!in_own_box(ks, k->zone_x, k->zone_y)) {
            if (get_random(tr(D)) < vis + 5) shot -= tr(p->dribbling * 100 - 2500);
        } else if (!centre) {
            if (get_random(tr(D * D * 3)) < p->morale + vis - 10) shot -= tr(p->dribbling * 40 - 1500);
            if (k->zone_x == x && k->zone_y == y) run += tr((p->morale + p->dribbling) * 100 - 3000);
        } else {
            if (!k->can_reach_shot(static_cast<int8_t>(x), static_cast<int8_t>(y)) && get_random(tr(D * 10)) < vis)
                shot -= tr(p->dribbling * 40 - 1000);
        }
    }
    // 10. Height and angle.
    if (bh == 4 && D > 1)
        shot += tr(D * D * -750);
    else if (y == G && x >= 4 && x <= 6)
        shot += 5000 - std::abs(x - 4) * 2000;
    // 11. No outlet.
    if (!d.receiver && d.ahead == 0) pass -= 2000;
    // 12. Clearance.
    if (own_third && bh != -1 && dec != 0 && pass < 4000 - e->clock && e->keeps_men_behind_ball(s)) {
        turn_services.clear_ball(p, bh, 1);
        return true;
    }
    // 13. Panic.
    if ((own_box && d.space <= 1.5f) || (own_third && d.space < 1)) {
        const int a = get_random(tr(3000 - d.space * 1000));
        if (get_random(pass + 2000) < a && bh != -1 && d.mode != 4) {
            turn_services.clear_ball(p, bh, 0);
            return true;
        }
    }
    // 14. Through on goal.
    bool to_16 = false;
    if (e->get_row_offside_margin(s, y) >= 0 ||
        (turn_services.has_clear_run(e, p, false) && d.ahead == 0 && !keeper_holder)) {
        hold -= 5000;
        run += tr(D * 1500 - 1500);
        if (d.mode == 4) run += tr(D * 2000 - 1500);
        if (own_half) shot -= 3000;
        if (att_box) {
            hold -= 1000;
            shot += 1000;
        }
    } else if (att_box) {
        hold -= 1000;
    } else if (own_box) {
        hold -= 1000;
        run -= 1200;
        to_16 = true;
    } else if (own_half && !sees_goal(p)) {
        run -= d.challenge_total * 100 + 500;
    }
    // 15. Running room; 16. a goalkeeper or a player in his own box.
    if (!to_16 && !keeper_holder && !own_box)
        run += tr((p->dribbling - 20 + d.space * 7.5) * 120);
    else
        hold += tr(d.space * 500 - 1200);
    // 17. Facing.
    if (!central_goal_row(p) && !sees_goal(p) && !own_half) run += 2000 - pass;
    // 18. The run target.
    d.run_x = static_cast<int8_t>(d.target_x);
    d.run_y = static_cast<int8_t>(d.target_y);
    d.run_found = turn_services.find_run_target(e, p, &d.run_x, &d.run_y, d.breakaway == 0 ? 2 : 3) ? 1 : 0;
    if (d.run_found) {
        if (d.mode == 4) d.run_x = static_cast<int8_t>(std::clamp<int>(d.run_x, 3, 5));
        hold -= 3000;
        if (wing && !att_third && !own_half) {
            run += 1000;
            shot -= 500;
        } else if (att_third && !att_box) {
            run += 1000;
            shot += fl * 100 - 2000;
        }
    } else if ((x >= 2 && x <= 6) || att_third) {
        run -= 3000;
    } else {
        if ((pos & (POS_M | POS_AM)) && (pos & (POS_L | POS_R)))
            run += fl * 20 - 250;
        else
            run -= 3000;
        shot -= 500;
    }
    // 19. Shooting position.
    if (att_box) {
        shot += tr((fl + p->finishing - p->teamwork) * (20 - D * 4));
    } else if (wing || bh == 4) {
        if (!own_half) shot -= tr(D * 300 - fl * 75);
    } else {
        const int n = d.blockers + 1;
        const int r = get_random(tr(n * D * D * D * (D + 1) * 200));
        shot += (forward ? fl * 500 : fl * 325) - r;
    }
    // 20. Individual play, or the player instructions.
    if (get_random(tr(p->teamwork)) == 0 && (forward || get_random(4) == 0)) {
        if (!own_half || (dec == 0 && vis == 0)) {
            run += tr(std::pow(p->dribbling, 3) + 1000);
            if (own_box) run -= 1000;
        }
        if (D < 2 || D >= 4.5f || wing) {
            if (att_box) shot += tr((20 - D * 4) * (fl + p->finishing));
        } else if (fl != 0) {
            shot += get_random(tr(p->long_shots)) * 400 + ball_time * 2 + 2500;
        }
    } else if (d.mode != 4) {
        if ((w1 & 0x2000000u) && !own_box) {
            if (d.challenger_count < 2 && D >= 2 &&
                (d.challenge_total == 0 || !own_half || get_random(dec * 2 + 20) < D)) {
                run += tr(ball_time * 10 + p->opponents_beaten * 300 - pass + 4000 +
                          fl * p->dribbling * p->teamwork);
                if (wing && !att_third && (w2 & 0x4)) {
                    pass -= 250;
                    run += 500;
                }
            }
        }
        if ((w1 & 0x8000000u) && !own_half && !central_goal_row(p) && !sees_goal(p)) hold += 3500;
        if ((w1 & 0x20000000u) && D >= 2 && D < 4.5f)
            shot += get_random(tr(p->long_shots)) * 400 + ball_time * 2;
    }
    // 21. The weaker foot.
    if (bh < 2 || (D > 1.41f && bh < 4)) {
        int16_t difficulty = 0;
        const uint8_t f = p->get_kick_foot(22, static_cast<int8_t>(x), static_cast<int8_t>(y), 4,
                                           static_cast<int8_t>(G), D + 1, &difficulty);
        if (f != 2 && f != p->preferred_foot && d.breakaway == 0) shot -= get_random(p->weak_foot * 300);
    }
    // 22. Pressure.
    if (D < 5) {
        const double t = d.challenge_total;
        shot -= tr(t * t * t / (10 - D));
    }
    // 23.
    if (bh == 3) shot -= 2000;
    // 24. Sums.
    hold += d.run_found * 100 - d.crowding * 100;
    run += d.run_found * 100 - d.crowding * 100 - tr((400 - p->flair * 15) * d.back_distance * d.back_distance);
    // 25. Flair.
    bool flair_play = false;
    if (D >= 1 && get_random(tr(D * 10000)) < fl * fl * fl * fl) {
        flair_play = true;
        if (!att_box && D >= 2 && d.challenger_count < 2 && (!own_half || (dec == 0 && vis == 0)))
            run += get_random(tr(std::pow(p->dribbling, 3) + ball_time * 3 + 10000 - pass));
        if (bh < 4 && d.blockers < 2 && (D < 5 || (D < 7 && get_random(500) == 0))) {
            const int b = std::max(get_random(tr(D * 10)), 10);
            shot += get_random(400000 / b);
        }
        hold -= 10000;
    }
    // 26. Taking men on.
    if (!flair_play && !att_box) {
        const int second = get_random(tr(dec * 30));
        const int first = get_random(200);
        if (first < second) {
            const ZONE_CELL& cell = e->zone_table[x][y];
            for (int i = 0; i < cell.count[other] && i < ZONE_CELL_PLAYERS; ++i) {
                const MATCH_PLAYER* o = cell.players[other][i];
                if (o && o->caution_count != 0) run += get_random(tr(p->morale * 100 + p->dribbling * 125));
            }
        }
    }
    // 27. Keep or give.
    {
        int32_t q = -10 * ball_time - 100 * p->challenge_bonus + tr(0.2 * (10000 - p->condition)) + 200 * bh * bh * bh;
        if (d.receiver && pass > 0 && is_pass_kind_wide(d.pass.kind))
            q += pass;
        else if (wing && D < 5 && (w2 & 0x4))
            run += 6000;
        if (!d.one_on_one && shot > 2000 && ball_time > -50) q += get_random(shot);
        if (dec == 0) q = get_random(q);
        if (own_half) q = std::max(q, 0);
        run -= q;
    }
    // 28. The byline.
    if (wing && bh < 3 && y == G) {
        if (d.receiver && is_pass_kind_wide(d.pass.kind)) {
            pass += 1500;
            if (w2 & 0x4) pass += 1500;
        } else if (get_random(10) != 0) {
            turn_services.clear_ball(p, bh, 0);
            return true;
        }
    }
    return false;
}

// The run with the ball that the choice settled on.
void run_with_ball(MATCH_PLAYER* p, DECISION& d) {
    QX3_MATCH_ENGINE* e = p->engine;
    const int s = p->side & 1, G = goal_row(s);
    // 1.
    if (d.late_push) {
        d.run_y = static_cast<int8_t>(G);
        d.run_x = (d.target_x >= 5 || (d.target_x == 4 && get_random(2) == 0)) ? 8 : 0;
        d.run_found = 1;
    }
    // 2.
    if (!central_goal_row(p) && !sees_goal(p) && !(d.run_found && d.mode != 4)) {
        int r;
        if (s == 0)
            r = p->zone_y >= 9 ? 11 : p->zone_y + 3;
        else
            r = p->zone_y <= 3 ? 0 : p->zone_y - 3;
        p->face_towards(p->zone_x, p->zone_y, 4, static_cast<int8_t>(r));
        p->move_to(p->zone_x, p->zone_y, 15, 0, 0);
        p->action = 15;
        return;
    }
    // 3.
    if (d.run_found == 0 && d.mode != 4 && p->flair_roll == 0) {
        if (get_random(10) == 0 || e->is_cross_chance(p, 4, G)) {
            p->action = 9;
            long_ball(p);
        } else {
            turn_services.hold_ball(p, 0);
            p->action = 16;
        }
        return;
    }
    // 4.
    const int8_t tx = static_cast<int8_t>(std::clamp<int>(d.run_x, 0, 8));
    const int8_t ty = static_cast<int8_t>(std::clamp<int>(d.run_y, 0, 11));
    if ((s == 0 && tx >= p->zone_x) || (s == 1 && tx <= p->zone_x))
        p->face_towards(p->zone_x, p->zone_y, static_cast<int8_t>((tx + 4) / 2),
                        static_cast<int8_t>(ty / 2 + (s == 0 ? 6 : 0)));
    else
        p->face_towards(p->zone_x, p->zone_y, tx, ty);
    // 5.
    if (e->good_first_touch) {
        raise(e, 8004, p);
        p->rating = static_cast<int16_t>(p->rating + 25);
    }
    // 6.
    if (p->action == 17 || p->action == 18) {
        p->move_to(tx, ty, 18, d.breakaway, d.mode);
        p->action = 18;
        return;
    }
    MATCH_PLAYER* passer = e->previous_passer;
    if (d.breakaway != 0 && e->previous_holder == p && passer && p->ball_time > -100 && passer->action != 52 &&
        passer->action != 55) {
        passer->key_passes++;
        passer->rating = static_cast<int16_t>(passer->rating + p->ball_time / 3 + 275);
        e->attack_build_up += 275;
    }
    p->move_to(tx, ty, 17, d.breakaway, d.mode);
    p->action = 17;
}

// A set piece at a restart; true when the decision ends with it.
bool play_restart(MATCH_PLAYER* p, DECISION& d, int restart) {
    QX3_MATCH_ENGINE* e = p->engine;
    const int s = p->side & 1;
    if (restart == 8) return false;
    if (restart == 5) {
        uint8_t type = 51;
        int16_t event = 0;
        const int32_t score = turn_services.get_shot_score(p, &type, &event);
        const int m = get_random(100) == 0 ? 5 : 1;
        turn_services.shoot(p, 51, score, event, m, 0, nullptr);
        return true;
    }
    if (restart == 6 && p->zone_x >= 2 && p->zone_x <= 6 && d.D < 4.1f &&
        d.D < (get_random(tr(p->free_kicks + 20)) + p->flair_roll) / 3) {
        e->set_piece_shape = 6;
        uint8_t type = 53;
        int16_t event = 0;
        const int32_t score = turn_services.get_shot_score(p, &type, &event);
        const int m = get_random(100) == 0 ? 6 : 1;
        turn_services.shoot(p, 53, score, event, m, 0, nullptr);
        return true;
    }
    int kind;
    switch (restart) {
    case 2: kind = 54; break;
    case 3: kind = 52; break;
    case 4: kind = 90; break;
    default: kind = 55; break;
    }
    PASS_CHOICE pc;
    MATCH_PLAYER* receiver = turn_services.choose_pass(e, p, e->ball_x, e->ball_y, kind, &pc);
    if (receiver && restart != 2 && restart != 3 && pc.receiver_value < 2000) receiver = nullptr;
    int tx, ty;
    if (receiver) {
        tx = pc.x;
        ty = pc.y;
    } else {
        switch (restart) {
        case 2:
            ty = std::clamp(e->ball_y + (s == 0 ? 1 : -1), 0, 11);
            tx = e->ball_x == 0 ? get_random(4) : 8 - get_random(4);
            break;
        case 3:
            tx = 5 - get_random(3);
            ty = goal_row(s);
            break;
        case 4:
            tx = 7 - get_random(7);
            ty = s == 0 ? get_random(3) + 6 : 5 - get_random(3);
            break;
        default:
            tx = 4;
            ty = s == 0 ? e->offside_row[0] - 2 : e->offside_row[1] + 2;
            break;
        }
    }
    p->action = static_cast<int16_t>(kind);
    turn_services.play_pass(p, kind, receiver, receiver ? pc.detail : 0, tx, ty);
    return true;
}

}  // namespace

uint8_t MATCH_PLAYER::decide_with_ball(uint8_t mode) {
    QX3_MATCH_ENGINE* e = engine;
    if (!e) return 0;
    DECISION d;
    d.mode = mode;
    const int s = side & 1, G = goal_row(s);
    // 1.
    d.D = zone_distance(zone_x, zone_y, 4, G);
    // 2. A restart.
    if (e->restart >= 2 && e->restart <= 8) {
        const int r = e->restart;
        e->restart = 0;
        if (play_restart(this, d, r)) return 0;
    }
    // 3. Open play.
    if (option_scores(this, d)) return 0;
    // 4. Noise.
    const int n = 1000 - 50 * decisions_roll;
    d.pass_score += get_random(n);
    d.run_score += get_random(n);
    d.hold_score += get_random(n);
    d.shot_score += get_random(n);
    // 5. The choice.
    const int bh = e->ball_height;
    const bool live_ball = bh != 4 && bh != -1;
    int64_t best = d.shot_score;
    int choice = CHOICE_SHOOT;
    bool settled = false;
    if (d.run_score > best && live_ball && !(zone_x == 4 && zone_y == G)) {
        best = d.run_score;
        choice = CHOICE_RUN;
    }
    if (d.hold_score > best && live_ball && !turn_services.has_clear_run(e, this, true)) {
        best = d.hold_score;
        choice = CHOICE_HOLD;
    }
    if (bh == -1 && action != 16) {
        choice = CHOICE_HOLD;
        settled = true;
    }
    if (!settled && d.pass_score > best && mode != 4) {
        if (d.receiver) {
            choice = CHOICE_PASS;
            settled = true;
        } else if ((d.ahead > 0 && !is_in_attacking_third(s, zone_y)) || bh == 4) {
            action = 9;
            long_ball(this);
            return 0;
        } else {
            const int r = action == 16 ? get_random(10) : get_random(2);
            choice = r == 0 ? CHOICE_HOLD : CHOICE_RUN;
        }
    }
    if (!settled) {
        bool checked = true;
        if (choice == CHOICE_SHOOT && !central_goal_row(this) && !sees_goal(this)) {
            const bool keep = (bh == 3 || bh == 4) && get_random(10) < flair_roll && d.D < 2.5f;
            if (!keep) {
                choice = CHOICE_RUN;
                checked = false;
            }
        }
        if (checked && choice == CHOICE_SHOOT) {
            // 5.6 The shot check.
            if ((bh == 4 && d.D >= 2) || bh == -1) {
                choice = CHOICE_PASS;
            } else {
                bool stands = !in_own_half() && ((zone_x >= 2 && zone_x <= 6) || flair_roll >= get_random(120));
                if (mode == 4) stands = true;
                if (!stands) {
                    if (d.receiver) {
                        choice = CHOICE_PASS;
                    } else if (bh >= 3 || d.space <= 1.5f) {
                        long_ball(this);
                        return 0;
                    } else if (action == 2 || get_random(tr(dribbling)) + flair_roll >= get_random(50)) {
                        choice = CHOICE_RUN;
                    } else {
                        choice = CHOICE_HOLD;
                    }
                }
            }
        }
        // 5.7
        if (choice == CHOICE_RUN && (bh == 4 || bh == -1)) choice = CHOICE_PASS;
    }
    // 5.8
    if (action == 59) choice = CHOICE_SHOOT;
    if (mode == 4 && (choice == CHOICE_PASS || choice == CHOICE_HOLD || d.run_found == 0)) choice = CHOICE_SHOOT;
    // 6. Carry out the choice.
    switch (choice) {
    case CHOICE_PASS:
        if (d.receiver) {
            action = 108;
            turn_services.play_pass(this, d.pass.kind, d.receiver, d.pass.detail, d.pass.x, d.pass.y);
        } else {
            action = 9;
            long_ball(this);
        }
        return 0;
    case CHOICE_HOLD:
        turn_services.hold_ball(this, 0);
        action = 16;
        return 0;
    case CHOICE_SHOOT: {
        if (mode == 4) return 1;
        if (e->good_first_touch && action != 59 && bh == 0) {
            raise(e, 8004, this);
            rating = static_cast<int16_t>(rating + 25);
        }
        int32_t score = turn_services.get_shot_score(this, &d.shot_type, &d.shot_event);
        if (d.prepared_shot) score = score / 2 + d.prepared_value / 2;
        turn_services.shoot(this, d.shot_type, score, d.shot_event, turn_services.get_shot_mode(e),
                            d.challengers.count, &d.challengers);
        return 0;
    }
    case CHOICE_RUN: run_with_ball(this, d); return 0;
    default: report_fatal("match_pl.cpp", __LINE__);
    }
}
