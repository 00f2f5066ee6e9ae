// A player's attempt on a shot-like ball passing his zone: a clean
// interception, a deflection, a foul or handball, or nothing; a team-mate of
// the player who struck it may deflect it by accident.
#include "match_stoppage.h"

#include "db_records.h"
#include "errors.h"
#include "formation.h"
#include "match_challenge.h"
#include "match_eng.h"
#include "match_pl.h"
#include "utils.h"

namespace {

void raise(QX3_MATCH_ENGINE* e, int id, const MATCH_PLAYER* p, int32_t value = 0) {
    challenge_services.raise_event(e, static_cast<int16_t>(id), static_cast<int8_t>(p->squad_no),
                                   static_cast<int8_t>(p->side), -1, -1, value);
}

int score_of(const MATCH_PLAYER* p, int code) {
    return code >= 0 && code < ACTION_SCORE_COUNT ? p->action_scores[code] : 0;
}

bool in_goal_mouth(const MATCH_PLAYER* p) { return p->zone_x == 4 && (p->zone_y == 0 || p->zone_y == 11); }

}  // namespace

int intercept_ball_rules(MATCH_PLAYER* p, int ball_strength, float distance, int kind) {
    QX3_MATCH_ENGINE* e = p ? p->engine : nullptr;
    if (!e) return 0;
    const int side = p->side & 1;
    // 1.
    if (p == e->get_goalkeeper(side) || p == e->ball_holder) return 0;
    if (e->possession_side != side && p->work_rate_roll == 0) return 0;
    // 2. How hard the ball is to reach at its height.
    int J;
    switch (e->ball_height) {
    case 0: J = 300; break;
    case 1: J = 400; break;
    case 2: J = 500; break;
    case 3: J = 1000; break;
    case 4: J = 1800; break;
    default: report_failure("match_pl.cpp", __LINE__); return 0;
    }
    int S = get_random(J);
    if (distance + 1 > 0) S = trunc_saturated(S / (distance + 1));
    // 3. His own side played it: an accidental deflection at most.
    if (e->last_touch_side == side) {
        if (get_random(S + 100) != 0) return 0;
        raise(e, 8030, p);
        e->attack_build_up -= 300;
        challenge_services.release_ball(e, p->zone_x, p->zone_y, get_random(e->ball_travel) + 1, side, false, true, p);
        return 1;
    }
    // 4. The code he plays it with.
    const bool keeper_slot = e->get_player_slot_position(p) == POS_GK;
    const bool own_area = p->is_in_penalty_area(static_cast<int8_t>(side)) != 0;
    int k = -1, w = 0;
    if (!(keeper_slot && own_area)) {
        const int f = own_area ? 1 : 0;
        const int sportsmanship = p->staff ? p->staff->sportsmanship : 0;
        if (get_random(sportsmanship * 200 + f * 500 + 100) == 0) {
            k = 37;
            w = 2 * score_of(p, 37);
        }
    }
    if (k < 0) {
        if (e->ball_height == 4)
            k = keeper_slot ? 1 : 21;
        else if (keeper_slot)
            k = (e->ball_height == 3 && get_random(4) != 0) ? 1 : 41;
        else
            k = 36;
        w = score_of(p, k);
    }
    // 5.
    const int Z = get_random(w) - ball_strength / 3 - S;
    if (Z < -100) p->busy_steps = static_cast<int8_t>(p->busy_steps + get_random(2));
    if (Z < 0) return 0;
    // 6. He reaches the ball; the referee looks at how.
    const bool no_advantage = get_random(150) + 200 < ball_strength;
    uint8_t W = 0;
    int8_t Sv = 0;
    const bool K = e->judge_contact_foul(p, static_cast<int16_t>(k), &W, &Sv);
    // 7.
    if (K) {
        if (get_random(5) != 0 || no_advantage) {
            e->resolve_own_offence(p, 1, W, Sv, true);
            return 1;
        }
        e->record_pending_foul(static_cast<int16_t>(k), p, nullptr, 0, 1, static_cast<uint8_t>(p->zone_x),
                               static_cast<uint8_t>(p->zone_y), W, static_cast<uint8_t>(Sv));
    }
    // 8. The touch.
    ++p->interceptions;
    if (Z >= 400) {
        p->rating = static_cast<int16_t>(p->rating + 30);
        p->busy_steps = static_cast<int8_t>(p->busy_steps + 1);
        if (in_goal_mouth(p))
            raise(e, 8190, p, 0);
        else if (kind == 5)
            raise(e, 8038, p, 5);
        else
            raise(e, 8037, p, kind);
        p->take_possession();
        p->action = static_cast<int16_t>(k);
    } else {
        if (p == e->get_goalkeeper(side)) {
            raise(e, 8167, p);
        } else if (!in_goal_mouth(p) || Z < 201) {
            if (kind == 5)
                raise(e, 8069, p, 5);
            else
                raise(e, 8068, p);
            challenge_services.release_ball(e, p->zone_x, p->zone_y, get_random(3), side, false, true, p);
            e->attack_build_up -= 300;
        } else {
            raise(e, 8189, p);
            challenge_services.release_ball(e, p->zone_x, p->zone_y, get_random(3), side, false, true, nullptr);
            e->attack_build_up -= 300;
        }
        p->rating = static_cast<int16_t>(p->rating + 20);
        p->action = static_cast<int16_t>(k);
        p->busy_steps = static_cast<int8_t>(p->busy_steps + get_random(2) + 1);
    }
    return 1;
}
