// Receiving a played ball: the control action, an offence in playing it, the
// opponent's challenge, the aerial duel and the first touch.
#include "formation.h"
#include "match_eng.h"
#include "match_passing.h"
#include "match_pl.h"
#include "db_records.h"
#include "utils.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
int clamp_bonus(int v) { return std::clamp(v, -200, 200); }
bool wide_midfielder(uint16_t pos) { return (pos & (POS_M | POS_AM)) && (pos & (POS_L | POS_R)); }
int16_t add16(int16_t v, int d) { return static_cast<int16_t>(v + d); }
}  // namespace

void MATCH_PLAYER::receive_ball(int16_t margin, int8_t from_x, int8_t from_y) {
    QX3_MATCH_ENGINE* e = engine;
    if (!e) return;
    refresh_match_attributes(0);
    const int s = side & 1;
    const int attacked_end = s == 0 ? 1 : 0;
    const bool own_area = is_in_penalty_area(static_cast<int8_t>(s)) != 0;
    // Taking possession clears the engine's receiver: remember it first.
    const bool meant_for_him = e->ball_receiver == this;
    // 1. Geometry.
    const float G = get_distance_to_goal();
    const int H = e->ball_height;
    const int64_t tired = 10000 - static_cast<int64_t>(condition);
    const int T = get_random(static_cast<int32_t>(tired * tired / 50000));
    const int o = folded_angle(direction, e->ball_direction);
    const int a = (360 - 2 * o) / (H >= 5 ? 1 : 5 - H);
    const int AP = o >= 90 ? a * 2 : a * (11 - o / 10);
    // 2. Margin.
    int M = margin;
    const int travel = e->ball_travel;
    M -= (travel - 1) * (travel - 1) * (travel - 1) * 20;
    if (travel != 1) {
        if (e->pitch_condition == 2) M -= (travel - 1) * (get_random(3) + 1);
        if (e->pitch_condition == 32) M -= (travel - 1) * (get_random(8) + 3);
    }
    // 3. Turning.
    if (o < 91) {
        const int fx = from_x == -1 ? e->ball_x : from_x;
        const int fy = from_y == -1 ? e->ball_y : from_y;
        if (get_random(200) >= anticipation_roll * agility_roll && G >= 2.0f && !passing_services.has_clear_run(e, this, false)) {
            if (H < 4) face_towards(zone_x, zone_y, static_cast<int8_t>(fx), static_cast<int8_t>(fy));
        } else {
            const int row = s == 0 ? std::min(zone_y + 3, 11) : std::max(zone_y - 3, 0);
            face_towards(zone_x, zone_y, 4, static_cast<int8_t>(row));
        }
    }
    // 4. Control action and score.
    int16_t act;
    int score;
    bool chest = false;
    bool handles = false;
    if (!(in_keeper_slot() && own_area)) {
        const int sport = staff ? staff->sportsmanship : 0;
        handles = get_random(500 * (own_area ? 1 : 0) + 200 * sport + 100) == 0;
    }
    if (handles) {
        act = 37;
        score = action_scores[37];
    } else if (H >= 4) {
        if (!is_in_penalty_area(static_cast<int8_t>(attacked_end)) && M > 7 * (20 - agility_roll) &&
            e->is_column_clear_ahead(s, zone_x, zone_y)) {
            act = 12;
            chest = true;
            score = (agility_roll - 20) * 10 + action_scores[12];
            e->ball_height = 2;
        } else {
            const int h = static_cast<int>(((frustration * 0.01 + 0.75) * aggression_level + 5) * 0.5);
            const int mine = get_random(h);
            const int limit = get_random(80 * caution_count + 1500 * (own_area ? 1 : 0) + 70);
            act = mine > limit ? 46 : 21;
            score = action_scores[act];
        }
    } else if (H >= 2) {
        act = 12;
        if (is_facing_attacked_goal() && G < 1.41f) {
            const int first = get_random(action_scores[12]);
            const int second = get_random(action_scores[59]);
            if (first < second) {
                const int f = get_random(static_cast<int32_t>(finishing));
                if (f >= get_random(5)) act = 59;
            }
        }
        score = action_scores[act];
    } else {
        act = 13;
        score = action_scores[13];
    }
    const int c1 = get_random(score);
    const int c2 = get_random(T);
    const int c3 = get_random(AP);
    const int c4 = get_random(M);
    const int C = c1 - c2 - c3 + c4;
    apply_fatigue(0, act);

    // 5. Own offence.
    {
        uint8_t cls = 0;
        int8_t sev = 0;
        if (passing_services.judge_contact_foul(e, this, act, &cls, &sev)) {
            if (get_random(static_cast<int32_t>(5 * G + 2)) == 0)
                passing_services.record_pending_foul(e, act, this, nullptr, 0, 1, static_cast<uint8_t>(zone_x),
                                       static_cast<uint8_t>(zone_y), cls, static_cast<uint8_t>(sev));
            else
                passing_services.resolve_own_offence(e, this, 1, cls, sev);
            return;
        }
    }

    // 6. Challenge, with the receiver briefly holding the ball.
    MATCH_PLAYER* held = e->ball_holder;
    e->ball_holder = this;
    uint8_t E1 = 0, E2 = 0, A = 0, N = 0;
    int16_t S = 0;
    MATCH_PLAYER* O = passing_services.get_opposition_challenge(e, this, s, act, &E1, &E2, &S, &A, &N, 0);
    passing_services.check_injury(e, this, act, O, O ? int16_t(A) : int16_t(-1), false);
    e->ball_holder = held == this ? nullptr : held;
    if (!O) S = 0;
    if (O) {
        uint8_t went_down = 0;
        bool appeal = false;
        // 6.1 The challenger's challenge.
        if (S >= C || get_random(5) == 0) {
            uint8_t W = 0, X = 0;
            int8_t Sv = 0;
            const uint8_t K = passing_services.judge_challenge(e, O, this, A, static_cast<char>(-1), &W, &Sv, &X);
            went_down = X;
            if (K != 0) {
                if (get_random(30) == 0 && !N) {
                    passing_services.record_pending_foul(e, A, O, this, 0, K, static_cast<uint8_t>(zone_x),
                                           static_cast<uint8_t>(zone_y), W, static_cast<uint8_t>(Sv));
                } else {
                    passing_services.give_challenge_foul(e, O, this, A, K, W, Sv, N, X);
                    return;
                }
            }
        }
        // 6.2 The receiver's own action against the challenger.
        if (C > S || get_random(5) == 0) {
            uint8_t W = 0, X = 0;
            int8_t Sv = 0;
            const uint8_t K = passing_services.judge_challenge(e, this, O, static_cast<uint8_t>(act), static_cast<char>(-1), &W, &Sv, &X);
            went_down = X;
            if (K != 0) {
                if (e->live && own_area && (is_foul_challenge(act) || X || get_random(opponent_feeling) < -10)) {
                    if (get_random(3) != 0) e->raise_event(8552, this, s);
                }
                if (get_random(10) == 0 && !N) {
                    passing_services.record_pending_foul(e, act, this, O, 0, K, static_cast<uint8_t>(O->zone_x),
                                           static_cast<uint8_t>(O->zone_y), W, static_cast<uint8_t>(Sv));
                } else {
                    passing_services.give_challenge_foul(e, this, O, static_cast<uint8_t>(act), K, W, Sv, N, X);
                    return;
                }
            }
        }
        // 6.3 The appeal.
        if ((went_down && is_in_penalty_area(static_cast<int8_t>(attacked_end))) || N) appeal = true;
        // 6.4
        O->action = A;
        if (H != 4) {
            O->tackles++;
            O->rating = add16(O->rating, wide_midfielder(O->get_slot_position()) ? -59 : -70);
        }
        // 6.5 The challenger wins.
        if (S >= C) {
            if (!passing_services.challenge_remark(e, O, this, A, S, went_down)) return;
            O->take_possession();
            O->challenge_bonus = static_cast<int16_t>(clamp_bonus(S - C - 200));
            // The loose ball and the winner's turn, as after any won challenge.
            const bool loose = e->settle_challenge_possession(this, O, challenge_loose_threshold(A), appeal);
            busy_steps = static_cast<int8_t>(busy_steps + E1);
            O->rating = add16(O->rating, loose ? 120 : 200);
            if (H != 4) {
                O->tackles_won++;
                const bool back = (O->get_slot_position() & (POS_SW | POS_D)) != 0;
                O->rating = add16(O->rating, back ? (loose ? 120 : 200) : (loose ? 240 : 400));
            } else {
                O->action = 123;
                O->headers++;
                O->headers_won++;
                O->rating = add16(O->rating, 40);
                headers++;
                rating = add16(rating, -10);
                // The key-header credit goes to the challenger.
                if (passing_services.guards_goal(this) && O->is_facing_attacked_goal()) {
                    O->key_headers++;
                    O->rating = add16(O->rating, 300);
                    if (get_random(morale * 30 + 70) == 0) {
                        if (change_morale(static_cast<int8_t>(get_random(2)))) refresh_match_attributes(0);
                    }
                }
            }
            if (loose && get_random(7) == 0) e->raise_event(8001, O, O->side);
            return;
        }
    }

    // 7. Possession.
    take_possession();
    rating = add16(rating, 4);
    action = act;
    e->attack_build_up += C * 2 / 11;
    e->attack_danger += C * 2 / 11;
    if (O) O->busy_steps = static_cast<int8_t>(O->busy_steps + E2);

    // Steps 8 and 9 go by the height the ball arrived at: a ball taken on the
    // chest (now at height 2) still came in high.
    if (H == 4 && O) {
        // 8. Aerial duel.
        const int jump = get_random(6);
        if (jump + jumping + 3 >= O->jumping) {
            if (O->in_keeper_slot() && get_random(5) != 0)
                e->raise_event(8527, this, s, O);
            else
                e->raise_event(8029, this, s, O);
        } else {
            e->raise_event(8548, this, s, O);
        }
        action = 123;
        O->headers++;
        O->rating = add16(O->rating, O->in_keeper_slot() ? -600 : -10);
        rating = add16(rating, 40);
        headers++;
        headers_won++;
        if (passing_services.guards_goal(O) && is_facing_attacked_goal()) {
            key_headers++;
            rating = add16(rating, 300);
            if (get_random(O->morale * 30 + 70) == 0) {
                if (O->change_morale(static_cast<int8_t>(get_random(2)))) O->refresh_match_attributes(0);
            }
        }
        challenge_bonus = static_cast<int16_t>(clamp_bonus(challenge_bonus + C - S - 200));
        passing_services.take_turn(this);
    } else {
        // 9. Any other height.
        if (chest) {
            e->raise_event(8558, this, s);
        } else {
            if (meant_for_him && H < 2 && (zone_y == 0 || zone_y == 11) &&
                std::abs(zone_x - 4) <= 1)
                e->raise_event(8007, this, s);
            challenge_bonus = static_cast<int16_t>(clamp_bonus(challenge_bonus + C - S - 200));
        }
        const int first = get_random(challenge_bonus);
        if (first >= get_random(200)) {
            if (H < 4) {
                e->good_first_touch = 1;
                e->attack_build_up += 100;
                e->attack_danger += 100;
            }
            passing_services.take_turn(this);
        }
    }
    // 10. Crowd.
    if (!is_in_penalty_area(static_cast<int8_t>(attacked_end)) && get_random(opponent_feeling) < -10) {
        const int temper = staff ? staff->temperament : 0;
        frustration = std::min(100.0f, std::max(frustration * 1.05f, static_cast<float>(50 - 2 * temper)));
        e->raise_event(8477, nullptr, 1 - s);
    }
}
