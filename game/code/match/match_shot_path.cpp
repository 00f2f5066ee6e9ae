// The ball leaves the shooter's foot: the shot's path to goal, where it went
// (on target, or how far off), the shot statistics and the shooter's
// rating, the other players' reaction to a long shot, a goalkeeper caught
// out of position, the attack's danger; and the misses with their
// commentary and restarts.
#include "db_records.h"
#include "formation.h"
#include "match_shot.h"
#include "utils.h"

#include <algorithm>

namespace shot_phase {

namespace {
float danger_weight(int type) {
    switch (type) {
    case 5: return 5.5f;
    case 23: case 28: return 1.5f;
    case 24: return 2.5f;
    case 25: return 1.75f;
    case 26: case 57: return 2.25f;
    case 27: return 2.0f;
    case 53: return 3.0f;
    case 58: return 0.5f;
    default: return 1.0f;
    }
}

// Where the shot went, from its score against the threshold.
int draw_outcome(int32_t score, int T, int V) {
    if (score > T) return get_random(score) >= 10 ? 1 : 14 + V;
    if (score < 10) {
        if (V == 0) return 2;
        return get_random(4) == 0 ? 4 : 3;
    }
    const int32_t gap = T - score;
    if (gap > 60) {
        if (V == 0) return 5;
        return get_random(4) == 0 ? 7 : 6;
    }
    if (gap > 25) return 8 + V;
    if (gap > 14) return 10 + V;
    return 12 + V;
}
}  // namespace

bool strike(SHOT& s) {
    MATCH_PLAYER* p = s.shooter;
    QX3_MATCH_ENGINE* e = s.e;
    const int ps = p->side & 1;
    // 1.
    e->possession_side = 255;
    e->good_first_touch = 0;
    s.B0 = p->ball_time;
    p->ball_time = 0;
    p->challenge_bonus = 0;
    // 2. A penalty and the shoot-out run are never traced.
    s.P = 0;
    if (s.type != 51 && s.mode != 4) {
        s.P = shot_services.walk_shot_path(e, p->zone_x, p->zone_y, std::max<int32_t>(s.score, 0),
                                           p->side == 0 ? 1 : 0, s.path_kind);
        if (e->restart != 0) return true;
    }
    // 3.
    if (e->ball_holder == p) e->ball_holder = nullptr;
    // 4.
    s.O = draw_outcome(s.score, s.T, s.variant);
    const bool on_target = s.O == 1 || s.O == 14 || s.O == 15;
    // 5.
    if (s.mode == 3 || s.mode == 4) {
        ++e->shootout_attempts[ps];
    } else if (s.mode == 1) {
        const bool penalty = s.type == 51;
        if (penalty) ++p->penalties_taken;
        const MATCH_PLAYER* b = e->last_blocker;
        const bool counts = penalty || !b || (b->zone_x == 4 && (b->zone_y == 0 || b->zone_y == 11));
        if (counts) {
            ++p->shots;
            p->rating = static_cast<int16_t>(p->rating - (penalty ? 1000 : 150));
            if (on_target) {
                ++p->shots_on_target;
                const int gain = penalty ? 400 : 220;
                p->rating = static_cast<int16_t>(p->rating + (s.O == 1 ? gain : gain / 2));
            }
        }
        if (!on_target) {
            const int L = std::clamp<int32_t>(p->shot_composure - s.score + 240, 0, 200);
            p->rating = static_cast<int16_t>(p->rating - L);
            if (get_random(staff_pressure(p)) == 0) nudge_morale(p, -(L / 50));
        }
    }
    // 6. Blocked on the way.
    if (s.P == 1) {
        if (!step_play::on_grid(e->ball_x, e->ball_y)) e->check_ball_out_of_play(1 - ps);
        e->shot_rebound = 1;
        return true;
    }
    // 7.
    e->ball_x = 4;
    e->ball_y = static_cast<int8_t>(s.goal_row());
    // 8. A long shot: everyone else free to act reacts at once.
    if (s.Y > get_random(15) + 25) {
        const int8_t height = e->ball_height;
        e->ball_height = 5;
        for (MATCH_PLAYER& q : e->players)
            if (&q != p && q.slot >= 0 && q.slot <= 10 && q.busy_steps == 0) shot_services.take_turn(&q);
        e->ball_height = height;
    }
    // 9. The goalkeeper is out of position.
    if (s.KR != 0) {
        if (s.mode == 1 && s.keeper_in_goal()) {
            s.K->rating = static_cast<int16_t>(s.K->rating - 800);
            if (get_random(staff_pressure(s.K) * 20 + 10) == 0) nudge_morale(s.K, -get_random(3));
        }
        s.score += 190;
        if (ps == 0 ? p->zone_x > s.K->zone_x : p->zone_x < s.K->zone_x) s.score += get_random(400);
    }
    // 10.
    if (s.K == e->last_blocker) s.KV = 0;
    // 11.
    if (s.type == 57) p->busy_steps = static_cast<int8_t>(p->busy_steps + 2);
    // 12.
    e->get_score(ps, s.own, s.opp, s.away_lead, s.aggregate, s.round_variant_3, 1);
    // 13.
    const int32_t v = s.KV - (s.KP ? 100 : 0) - p->shot_composure + s.score - 100;
    const float m = danger_weight(s.type);
    e->attack_danger += v >= 0 ? trunc_saturated(v * m) : trunc_saturated(v / m);
    return false;
}

// ---------------------------------------------------------------- misses

namespace {
// The remark of a miss by where it went (and the shooter's reaction after
// the widest ones).
void miss_remark(SHOT& s) {
    MATCH_PLAYER* p = s.shooter;
    const int O = s.O;
    if (s.type == 51) {
        switch (O) {
        case 2: case 5: case 8: raise(s, 8486, p, s.path_kind); shooter_reaction(s); break;
        case 3: case 4: case 6: case 7: case 9: raise(s, 8485, p, s.path_kind); shooter_reaction(s); break;
        case 10: case 12: raise(s, 8483, p, s.path_kind); break;
        case 11: case 13: raise(s, 8484, p, s.path_kind); break;
        default: break;
        }
        return;
    }
    if (O >= 8 && O <= 13 && s.type != 58 && !s.KP && get_random(50) == 0 && s.KR == 0 && s.keeper_in_goal())
        raise(s, 8406, s.K);
    switch (O) {
    case 2: raise(s, 8127, p); shooter_reaction(s); break;
    case 3:
        if (s.path_kind == 5)
            raise(s, 8129, p, 5);
        else
            raise(s, 8128, p, s.path_kind);
        shooter_reaction(s);
        break;
    case 4: raise(s, 8130, p); shooter_reaction(s); break;
    default:
        if (O >= 5 && O <= 13) raise(s, 8131 + (O - 5), p);
        break;
    }
}

void goal_kick(SHOT& s) {
    s.e->ball_y = static_cast<int8_t>(s.behind_goal_row());
    s.e->check_ball_out_of_play(s.side() & 1);
}
}  // namespace

void miss(SHOT& s) {
    MATCH_PLAYER* p = s.shooter;
    QX3_MATCH_ENGINE* e = s.e;
    const int ps = p->side & 1;
    const int minute = e->clock / 11;
    // A. Off a defender and wide.
    if (s.P == 2) {
        if (s.path_kind == 5)
            raise(s, 8067, p, 5);
        else
            raise(s, 8066, p, s.path_kind);
        e->ball_y = static_cast<int8_t>(s.behind_goal_row());
        if (s.mode == 6) {
            retake(s);
            return;
        }
        e->possession_side = static_cast<uint8_t>(ps);
        e->ball_holder = nullptr;
        e->restart = 3;
        raise_side(s, 8053, ps);
        return;
    }
    // B. 1.
    if (s.mode == 3 || s.mode == 4) {
        raise(s, 8200, p);
        if (s.mode == 4) raise(s, 8564, p);
    } else if (s.type == 51) {
        raise(s, 8142, p);
    }
    // 2.
    miss_remark(s);
    // 3.
    if (s.mode == 5 || s.mode == 6) {
        retake(s);
        return;
    }
    if (s.mode == 3 || s.mode == 4) return;
    const bool penalty = s.type == 51;
    if (s.O >= 2 && s.O <= 4) {
        // 4. Far off target.
        if (!penalty) {
            if (s.great_chance && s.P == 0) {
                raise(s, 8222, p);
            } else if (e->attack_build_up > 1680) {
                if (s.B0 >= -135 && s.type == 58 && s.count == 0)
                    raise(s, 8602, p);
                else
                    pressure_remark(s, 4);
                raise(s, 8223, p);
            } else if (p->shot_composure > 350) {
                if (p->goals == 2 && minute > 50) {
                    raise(s, 8159, p, 2);
                } else {
                    raise(s, 8158, p, p->goals);
                    shooter_reaction(s);
                }
            } else if (p->shot_composure > 250) {
                raise(s, 8158, p, p->goals);
                shooter_reaction(s);
            } else {
                pressure_remark(s, 4);
            }
        }
        afterthoughts(s);
        goal_kick(s);
        return;
    }
    if (s.O == 12 || s.O == 13) {
        // 5. Just wide: the ball runs loose at the goal mouth.
        if (s.great_chance) {
            if (s.P == 0) raise(s, 8224, p);
        } else if (s.P == 0 && s.Y >= 25 && p->shot_composure < 50) {
            raise(s, 8094, p, s.Y);
        }
        if (s.KP && s.KR == 0 && s.keeper_in_goal()) raise(s, 8405, s.K);
        e->release_ball(4, static_cast<int8_t>(s.goal_row()), 2, ps, true, !penalty, nullptr);
        if (s.keeper_in_goal()) s.K->busy_steps = static_cast<int8_t>(s.K->busy_steps + get_random(3));
        e->shot_rebound = 1;
        return;
    }
    // 6. Well off target.
    if (!penalty) {
        if (s.great_chance && s.P == 0) {
            raise(s, 8222, p);
            pressure_remark(s, 4);
        } else if (e->attack_build_up > 1680) {
            pressure_remark(s, 4);
            raise(s, 8223, p);
        } else if ((p->shot_composure > 350 && s.type != 58) || (p->shot_composure > 175 && s.type == 58)) {
            if (p->goals == 2)
                raise(s, 8159, p, 2);
            else
                raise(s, 8157, p, p->goals);
            shooter_reaction(s);
        } else if (p->shot_composure > 250 || s.type == 58) {
            raise(s, 8157, p, p->goals);
            shooter_reaction(s);
        } else {
            if (s.KP && s.KR == 0 && s.keeper_in_goal() && (s.O < 5 || s.O > 7)) raise(s, 8405, s.K);
            pressure_remark(s, 4);
        }
    }
    // 7.
    goal_kick(s);
}

}  // namespace shot_phase
