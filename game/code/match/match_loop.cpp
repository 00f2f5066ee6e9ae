// The match loop: run advances a set-up match step by step (or plays the
// quick result), ticks the clock, ends the periods by the tie rules and does
// the end-of-match work.
#include "match_frame.h"

#include "Database_staff.h"
#include "comp_util.h"
#include "db_records.h"
#include "errors.h"
#include "fixture.h"
#include "formation.h"
#include "human_manager.h"
#include "match_events.h"
#include "match_man.h"
#include "match_services.h"
#include "tactics.h"
#include "utils.h"

#include <cstdio>

namespace {

bool in_slot(const MATCH_PLAYER* p) { return p && p->slot >= 0 && p->slot <= 10; }

void queue(QX3_MATCH_ENGINE* e, int16_t id, int player, int side) {
    if (e->event_handler)
        e->event_handler->add_event(id, e, static_cast<int8_t>(player), static_cast<int8_t>(side), -1, -1, 0);
}

// Every player of both sides recovers at a break.
void recover_all(QX3_MATCH_ENGINE* e, bool later) {
    for (MATCH_PLAYER& p : e->players) p.recover_at_break(later);
}

// A new period starts with a kick-off by the side due to kick off.
void new_period_kickoff(QX3_MATCH_ENGINE* e) {
    e->restart = 8;
    e->kickoff_announced = 0;
    if (e->ball_holder) e->ball_holder->release_ball();
    e->possession_side = e->next_kickoff_side;
    e->next_kickoff_side = static_cast<uint8_t>(e->next_kickoff_side ? 0 : 1);
}

// The step's nearest defenders and goalkeepers' reach for the ball zone.
void nearest_to_ball(QX3_MATCH_ENGINE* e) {
    for (int s = 0; s < 2; ++s) {
        const bool own_area = is_in_penalty_area(s, e->ball_x, e->ball_y);
        e->nearest_defender[s] = e->find_nearest_player(s, e->ball_x, e->ball_y, own_area ? 0 : 1);
        MATCH_PLAYER* k = e->get_goalkeeper(s);
        e->keeper_reach[s] = static_cast<uint8_t>(k ? e->is_nearest_to_zone(k, e->ball_x, e->ball_y) : 0);
    }
}

}  // namespace

void QX3_MATCH_ENGINE::pass_time(bool with_injuries) {
    const int r = get_random(10);
    clock = static_cast<int16_t>(clock + r);
    added_time = static_cast<int8_t>(added_time + get_random(static_cast<int>(r * 0.8)));
    if (with_injuries && injury_stop_pending) match_step_play.handle_injuries(this);
}

uint8_t QX3_MATCH_ENGINE::run(int8_t steps) {
    if (!fixture) {
        QX_REPORT();
        return 2;
    }
    // 1. Quick mode, also after a switch from step play (which keeps the
    // clock and the goals so far).
    if (quick_result) {
        play_quick_result();
        choose_man_of_the_match();
        finish_match(false);
        return 2;
    }
    // A negative count is unlimited; only a positive count runs down.
    const bool unlimited = steps < 0;
    int left = steps;
    auto use_step = [&]() {
        if (!unlimited) --left;
    };
    while (unlimited || left > 0) {
        // A restart that found no taker has switched the match to the quick
        // result, which decides the rest of it.
        if (quick_result) return run(steps);
        // 1.
        if (stoppage_incident == 1) {
            match_step_play.handle_stoppage_fouls(this, nullptr);
            use_step();
            continue;
        }
        // 2.
        if (shootout_state >= 1 && shootout_state <= 6) {
            const bool played = shootout_state <= 3;
            match_step_play.penalty_shootout(this, played ? 4 : 3);
            if (shootout_state == 0) {
                finish_match(played);
                return 2;
            }
            use_step();
            continue;
        }
        // 3.
        if (!kickoff_announced && restart == 8 && !golden_goal) {
            queue(this, clock <= 1 ? 8495 : 8052, -1, possession_side);
            kickoff_announced = 1;
            continue;
        }
        // 4.
        if (restart != 0 && stoppage_incident == 0 && !golden_goal) {
            for (int n = 0; n < 20; ++n) {
                const int side = get_random(2);
                MATCH_PLAYER* p = get_player(side, get_random(20));
                if (in_slot(p)) {
                    match_step_play.handle_stoppage_fouls(this, p);
                    break;
                }
                if (get_random(110 - static_cast<int>(p->frustration)) == 0) break;
            }
            if (stoppage_incident == 1) continue;
        }
        if (stoppage_incident == 2) stoppage_incident = 0;
        // 5.
        if (match_step_play.check_advantage(this)) continue;
        // 6.
        if (!golden_goal && restart != 0) {
            match_step_play.handle_stoppage(this);
            if (quick_result) return run(steps);
            if (!golden_goal && restart != 0 && !in_slot(ball_holder)) {
                MATCH_PLAYER* taker = choose_set_piece_taker(possession_side, restart, nullptr);
                if (!taker) {
                    // Nobody can take the restart: the report is made and the
                    // rest of the match is decided by the quick result.
                    QX_REPORT();
                    quick_result = 1;
                    return run(steps);
                }
                ball_holder = taker;
                taker->set_zone(ball_x, ball_y);
                // Taking the ball clears the bonus, so the taker's 200 is
                // given once he has it (as every restart set-up does).
                taker->take_possession();
                taker->challenge_bonus = 200;
                if (possession_side == 0)
                    taker->face_towards(ball_x, ball_y, 4, 10);
                else
                    taker->face_towards(ball_x, ball_y, 4, 1);
            }
        }
        // 7.
        ++substep;
        if (substep >= 1 || golden_goal) {
            use_step();
            if (abandon_minute != 255 && abandon_minute * 11 < clock) {
                side_stats[0].goals = side_stats[1].goals = 253;
                fixture->home_goals = 253;
                restart = 0;
                queue(this, 8571, -1, 0);
                return 8;
            }
            if (live) update_period_statistics(990);
            ++clock;
            substep = 0;
            const uint8_t period = period_completed();
            if (period == 0) {
                for (MATCH_PLAYER& p : players)
                    if (in_slot(&p)) p.update_condition();
            } else if (period == 1 || period == 2 || period == 3) {
                return 4;
            } else {
                // 3. The match is over.
                choose_man_of_the_match();
                if (fixture->home_first_leg_goals != 255) {
                    const bool aet = fixture->home_goals_aet != 255;
                    fixture->home_first_leg_goals = static_cast<uint8_t>(
                        fixture->home_first_leg_goals + (aet ? fixture->home_goals_aet : fixture->home_goals));
                    fixture->away_first_leg_goals = static_cast<uint8_t>(
                        fixture->away_first_leg_goals + (aet ? fixture->away_goals_aet : fixture->away_goals));
                }
                if (!is_simulated_fixture() && tactics) tactics->record_formation_result(fixture);
                if (shootout_state != 0) {
                    clock = static_cast<int16_t>(clock / 30 * 30);
                    queue(this, shootout_state == 1 ? 8195 : 8194, -1, 0);
                    return 4;
                }
                finish_match(false);
                return 2;
            }
        }
        // 8.
        if (restart == 0) {
            match_step_play.move_loose_ball(this);
            if (restart != 0) {
                pass_time(false);
                continue;
            }
        }
        // 9.
        if (ball_holder && ball_holder != previous_holder) previous_holder = previous_passer = nullptr;
        record_ball_zone(possession_side <= 1 ? static_cast<int8_t>(possession_side) : -1, live != 0);
        for (MATCH_PLAYER& p : players)
            if (in_slot(&p)) p.step_update();
        update_offside_rows();
        update_deepest_players();
        match_step_play.build_active_players(this);
        next_actor = nullptr;
        nearest_to_ball(this);
        step_marks[0] = step_marks[1] = 255;
        int seen_x = ball_x, seen_y = ball_y;
        for (int s = 0; s < 2; ++s)
            if (formation[s] && (formation[s]->team_instructions & 0x1000)) match_step_play.check_opponents_deep(this, s);
        match_step_play.reassign_marking(this);
        bool fast = false;
        bool next_pass = false;
        for (int i = 0; i < active_count && i < 45 && !next_pass; ++i) {
            MATCH_PLAYER* P = active_players[i];
            if (!P) continue;
            if (P->marking_target && P->side != possession_side) continue;
            if (!fast || P->pace_roll > get_random(10)) match_step_play.take_turn(P);
            if ((P->action == 17 && get_random(static_cast<int>(2010 - P->acceleration * 100)) == 0) ||
                (P->action == 18 && get_random(static_cast<int>(2010 - P->pace * 100)) == 0))
                fast = true;
            if (restart != 0 || golden_goal) {
                pass_time(true);
                break;
            }
            // The ball in flight.
            if (flight_steps != 0) {
                --flight_steps;
                if (flight_steps == 0 && ball_height == 4 && !flight_receiver)
                    match_step_play.contest_loose_ball(this, flight_target_x, flight_target_y);
            }
            if (flight_steps == 0 && flight_receiver) {
                MATCH_PLAYER* R = flight_receiver;
                auto in_ball_zone = [&]() { return R->zone_x == ball_x && R->zone_y == ball_y; };
                if (in_ball_zone()) {
                    match_step_play.receive_ball(R, last_pass_margin, flight_from_x, flight_from_y);
                } else if (R == ball_receiver && R->busy_steps == 0 && R->anticipation_roll != 0 &&
                           R->movement_roll != 0) {
                    flight_steps = 1;
                    match_step_play.move_in_possession(R, 1);
                    flight_steps = 0;
                    if (flight_receiver == R && in_ball_zone())
                        match_step_play.receive_ball(R, last_pass_margin, flight_from_x, flight_from_y);
                }
            }
            if (restart != 0 || golden_goal) {
                pass_time(false);
                break;
            }
            if (next_actor) break;
            if ((P->action == 260 || P->action == 118) && i < 22 && active_count < 45)
                active_players[active_count++] = P;
            update_offside_rows();
            if (ball_x != seen_x || ball_y != seen_y) {
                nearest_to_ball(this);
                seen_x = ball_x;
                seen_y = ball_y;
            }
        }
    }
    return 1;
}

uint8_t QX3_MATCH_ENGINE::period_completed() {
    if (restart == 5) return 0;
    const int F = fixture ? fixture->comp_value_2 : 0;
    const int e = fixture ? fixture->home_first_leg_goals : 255;
    const int f = fixture ? fixture->away_first_leg_goals : 255;
    const int h = side_stats[0].goals, a = side_stats[1].goals;
    const bool level = h + e == a + f;
    // Play is over: the full-time commentary unless a shoot-out follows.
    auto end_of_play = [&]() -> uint8_t {
        if (shootout_state == 0) {
            announce_full_time(0);
            announce_full_time(1);
        }
        restart = 8;
        kickoff_announced = 0;
        recover_all(this, true);
        update_period_statistics(0);
        period_end = 0;
        return 4;
    };
    switch (period_end) {
    case 0:
    case 1:
        return 4;
    case 495:
        if (clock <= 495 + added_time) return 0;
        if (fixture) {
            fixture->result_extra[0] = static_cast<uint8_t>(h);
            fixture->result_extra[1] = static_cast<uint8_t>(a);
        }
        queue(this, 8433, -1, 0);
        clock = 495;
        added_time = 0;
        update_period_statistics(990);
        recover_all(this, false);
        period_end = 990;
        new_period_kickoff(this);
        return 1;
    case 990: {
        if (clock <= 990 + added_time) return 0;
        if (fixture) {
            fixture->home_goals = static_cast<uint8_t>(h);
            fixture->away_goals = static_cast<uint8_t>(a);
        }
        bool extra = false;
        if (!(F & 0x02)) {
            if (e != 255 && !(F & 0x04) && a != e && level) {
                // Decided on away goals.
            } else if ((F & 0x01) && level) {
                shootout_state = 4;
            } else if ((F & 0x20) && level) {
                shootout_state = 1;
            }
            return end_of_play();
        }
        if (e == 255)
            extra = level;
        else
            extra = level && ((F & 0x04) || a == e || (F & 0x4000));
        if (!extra) return end_of_play();
        queue(this, 8434, -1, 0);
        clock = 990;
        added_time = 0;
        period_end = 1155;
        update_period_statistics(990);
        new_period_kickoff(this);
        return 2;
    }
    case 1155:
        if (golden_goal) {
            if (fixture) {
                fixture->home_goals_aet = static_cast<uint8_t>(h);
                fixture->away_goals_aet = static_cast<uint8_t>(a);
            }
            restart = 8;
            period_end = 1;
            announce_full_time(0);
            announce_full_time(1);
            recover_all(this, true);
            update_period_statistics(1);
            return 4;
        }
        if (clock <= 1155 + added_time) return 0;
        queue(this, 8435, -1, 0);
        clock = 1155;
        added_time = 0;
        period_end = 1320;
        new_period_kickoff(this);
        return 3;
    case 1320: {
        if (!golden_goal && clock <= 1320 + added_time) return 0;
        if (fixture) {
            fixture->home_goals_aet = static_cast<uint8_t>(h);
            fixture->away_goals_aet = static_cast<uint8_t>(a);
        }
        const int ft_h = fixture ? fixture->home_goals : 0, ft_a = fixture ? fixture->away_goals : 0;
        const bool equal_in_extra_time = h - ft_h == a - ft_a;
        bool L;
        if (e == 255)
            L = (F & 0x21) != 0;
        else
            L = level && (!(F & 0x4000) || a == e) && (F & 0x21);
        if ((F & 0x01) && equal_in_extra_time && L)
            shootout_state = 4;
        else if ((F & 0x20) && equal_in_extra_time && L)
            shootout_state = 1;
        else {
            announce_full_time(0);
            announce_full_time(1);
        }
        restart = 8;
        period_end = 1;
        recover_all(this, true);
        update_period_statistics(1);
        return 4;
    }
    default: {
        char text[128];
        std::snprintf(text, sizeof text, "QX3_MATCH_ENGINE::period_completed() - Invalid 'period: %d'", period_end);
        set_error_detail(text);
        return 0;
    }
    }
}

void QX3_MATCH_ENGINE::announce_full_time(int side) {
    const int s = side & 1;
    if (!fixture) return;
    const bool domestic = fixture->comp && is_domestic_league(fixture->comp_id);
    auto decided = [&](int who) {
        int8_t own = 0, other = 0;
        uint8_t away_lead = 0, aggregate = 0, variant3 = 0;
        return get_score(who, own, other, away_lead, aggregate, variant3, 0) > 0 && !variant3;
    };
    // The first two checks for a side; true when one of them stops (and,
    // with raise, its event is queued).
    auto title_checks = [&](int who, bool raise) {
        qx3_club* club = who == 0 ? fixture->home : fixture->away;
        if (fixture->stage_code == 0 && !domestic && fixture->round_code == 130 && decided(who)) {
            if (raise) queue(this, 8561, -1, who);
            return true;
        }
        if (domestic) {
            if (match_step_play.league_title_check(fixture, club)) {
                if (raise) queue(this, 8560, -1, who);
                return true;
            }
        } else if (fixture->round_code == 150 && decided(who)) {
            if (raise) queue(this, 8560, -1, who);
            return true;
        }
        return false;
    };
    if (title_checks(s, true)) return;
    if (live) {
        int8_t own = 0, other = 0;
        uint8_t away_lead = 0, aggregate = 0, variant3 = 0;
        get_score(s, own, other, away_lead, aggregate, variant3, 0);
        if (own > other || (own == other && away_lead)) {
            queue(this, 8480, -1, s);
        } else {
            double sum = 0;
            int n = 0;
            for (int i = 0; i < 20; ++i) {
                const MATCH_PLAYER* p = get_player(s, i);
                if (i < 11 || p->minute_on > 0) {
                    sum += p->final_rating;
                    ++n;
                }
            }
            const double avg = n ? sum / n : 0;
            const double home_rep = club_reputation[0], away_rep = club_reputation[1];
            if (s == 0 && avg < 7.0 && (avg * 0.5 - 2) * away_rep < home_rep) queue(this, 8481, -1, 0);
            if (s == 1 && avg < 6.67 && (avg * 0.5 - 2) * home_rep < away_rep * 0.8) queue(this, 8481, -1, 1);
        }
    }
    if (s == 1 && !golden_goal && !title_checks(0, false)) queue(this, 8193, -1, 0);
}

void QX3_MATCH_ENGINE::finish_match(bool after_shootout) {
    update_people_after_match();
    for (int s = 0; s < 2 && fixture; ++s) {
        const uint8_t first_team = s == 0 ? fixture->home_first_team : fixture->away_first_team;
        qx3_club* club = s == 0 ? fixture->home : fixture->away;
        if (first_team || !club) continue;
        if (!is_team_human_controlled(club, 1, 1, nullptr, 0)) continue;
        if (human_manager && human_manager->controls_reserve_team(get_club_manager(club))) continue;
        if (tactics) tactics->clear_selection(club, 1);
    }
    if (after_shootout) update_period_statistics(period_end);
    match_step_play.rate_referee(this);
}
