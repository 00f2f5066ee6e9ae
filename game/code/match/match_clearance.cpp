// Clearances and long balls played into space by the player on the ball, and
// the holder shielding the ball in his zone.
#include "match_eng.h"
#include "match_passing.h"
#include "match_pl.h"
#include "db_records.h"
#include "utils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

int clearance_facing_flags(int side, int direction) {
    const int d = ((direction % 360) + 360) % 360;
    if (side == 1) {
        if (d <= 130) return CLEAR_HIGH;
        if (d <= 139) return CLEAR_FORWARD | CLEAR_HIGH;
        if (d <= 220) return CLEAR_FORWARD;
        if (d <= 229) return CLEAR_FORWARD | CLEAR_LOW;
        return CLEAR_LOW;
    }
    if (d <= 40) return CLEAR_FORWARD;
    if (d <= 49) return CLEAR_FORWARD | CLEAR_HIGH;
    if (d <= 180) return CLEAR_HIGH;
    if (d <= 310) return CLEAR_LOW;
    if (d <= 319) return CLEAR_FORWARD | CLEAR_LOW;
    return CLEAR_FORWARD;
}

void MATCH_PLAYER::clear_ball(int8_t h, bool from_own_third) {
    QX3_MATCH_ENGINE* e = engine;
    if (!e) return;
    refresh_match_attributes(0);
    const int s = side & 1;
    // 1.
    const int flags = clearance_facing_flags(s, direction);
    // 2. Kind.
    const float D = get_distance_to(4, s == 0 ? 11 : 0);
    const bool own_half = s == 0 ? zone_y <= 5 : zone_y >= 6;
    int kind;
    if (D < 5.0f && (zone_x <= 1 || zone_x >= 7) && h != 4)
        kind = 94;
    else if (own_half)
        kind = h == 4 ? 91 : h == -1 ? 62 : 9;
    else
        kind = h == 4 ? 92 : 93;
    // 3. Target, the row first.
    int tx, ty;
    const int forward = s == 0 ? 1 : -1;
    if (kind == 94) {
        ty = s == 0 ? 11 - get_random(2) : get_random(2);
        tx = 3 + get_random(3);
    } else {
        int fwd_base, fwd_n, side_base, side_n, m;
        bool push = false;
        switch (kind) {
        case 91: fwd_base = 2, fwd_n = 2, side_base = 2, side_n = 2, m = 2; break;
        case 92: fwd_base = 1, fwd_n = 2, side_base = 1, side_n = 2, m = 2; break;
        case 93: fwd_base = 2, fwd_n = 4, side_base = 2, side_n = 4, m = 3, push = true; break;
        default: fwd_base = 4, fwd_n = 5, side_base = 3, side_n = 5, m = 3, push = true; break;
        }
        if (flags & CLEAR_FORWARD) {
            ty = e->ball_y + forward * (fwd_base + get_random(fwd_n));
        } else {
            ty = spread_draw(e->ball_y, m);
            if (push) ty += 2 * forward;
        }
        if (flags & CLEAR_LOW)
            tx = e->ball_x - (side_base + get_random(side_n));
        else if (flags & CLEAR_HIGH)
            tx = e->ball_x + (side_base + get_random(side_n));
        else
            tx = spread_draw(e->ball_x, m);
    }
    // 4. Pull towards a wing.
    if (h != -1) {
        bool pull = true;
        if (!from_own_third) {
            if (vision_roll == 0 && get_random(3) == 0)
                pull = false;
            else if (s == 0 ? zone_y <= 1 : zone_y >= 10)
                pull = false;
        }
        if (pull) {
            int c;
            if (flags & CLEAR_LOW)
                c = 1;
            else if (flags & CLEAR_HIGH)
                c = 7;
            else
                c = get_random(2) != 0 ? 1 : 7;
            const int k = h == 4 ? 3 : 5;
            const int r = s == 0 ? std::min(10, zone_y + k) : std::max(1, zone_y - k);
            tx = (c + tx) / 2;
            ty = (r + ty) / 2;
        }
    }
    // 5. Play it into space.
    busy_steps++;
    uint8_t into_space = 1;
    if (!pass(zone_x, zone_y, static_cast<int8_t>(kind), &into_space, nullptr, static_cast<int8_t>(tx),
              static_cast<int8_t>(ty)))
        return;
    // 6.
    if (judge_pass_offside(zone_y, static_cast<int8_t>(ty), nullptr)) return;
    // 7.
    if (e->restart == 0 &&
        (e->ball_x < 0 || e->ball_x >= ZONE_COLUMNS || e->ball_y < 0 || e->ball_y >= ZONE_ROWS))
        e->check_ball_out_of_play(s);
}

void MATCH_PLAYER::hold_ball(int late) {
    QX3_MATCH_ENGINE* e = engine;
    if (!e) return;
    refresh_match_attributes(0);
    const int s = side & 1;
    // 1. Drawn before the holder test.
    const int64_t tired = 10000 - static_cast<int64_t>(std::trunc(condition));
    const int F = get_random(static_cast<int32_t>(tired * tired / 50000));
    // 2.
    if (e->ball_holder != this) return;
    // 3.
    if (late == 1) {
        passing_services.apply_side_reaction(e, 1 - s, 2.25f);
        e->side_pressure[s] += 10;
    }
    // 4.
    const int H = get_random(e->ball_height * 50);
    const int v = get_random(challenge_bonus + action_scores[16] - F - H);
    // 5.
    uint8_t E = 0, E2 = 0, A = 0, N = 0;
    int16_t S = 0;
    MATCH_PLAYER* O = passing_services.get_opposition_challenge(e, this, s, 16, &E, &E2, &S, &A, &N, 0);
    passing_services.check_injury(e, this, 16, O, O ? int16_t(A) : int16_t(-1), false);
    if (!O) S = 0;
    // 6.
    if (O) {
        CHALLENGE_HOLD hold;
        hold.value = static_cast<int16_t>(std::clamp(v, -32768, 32767));
        if (passing_services.resolve_challenge(e, this, O, S, A, 16, E, N != 0, &hold) != CHALLENGE_OUTCOME::held)
            return;
    }
    // 7. He keeps the ball.
    if (!is_in_penalty_area(static_cast<int8_t>(s == 0 ? 1 : 0)) && get_random(opponent_feeling) < -10) {
        const int temper = staff ? staff->temperament : 0;
        frustration = std::clamp(1.05f * frustration, static_cast<float>((25 - temper) * 2), 100.0f);
        e->raise_event(8477, nullptr, 1 - s);
    }
    e->set_last_touch_side(s);
    challenge_bonus = static_cast<int16_t>(std::clamp(v + challenge_bonus - S, -200, 200));
    if (O) O->busy_steps = static_cast<int8_t>(O->busy_steps + E2);
    if (e->ball_height == -1 || action == 16) return;
    if (late)
        e->raise_event(8499, this, s);
    else if (O)
        e->raise_event(8557, this, s, O);
    else
        e->raise_event(8000, this, s);
    e->ball_height = 0;
}
