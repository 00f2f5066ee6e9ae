// A match player's turn in a play step: resting, shadowing, the moves of a
// player whose side has the ball and of one whose side has not, and the ball
// holder's decision with the chance to act again.
#include "db_records.h"
#include "errors.h"
#include "formation.h"
#include "match_eng.h"
#include "match_pl.h"
#include "match_turn.h"

#include <algorithm>
#include <cstdlib>

using namespace step_play;

namespace {
// A turn acts again only while its draws allow; this bounds a run of
// repeats that the draws would end anyway.
constexpr int MAX_TURN_ROUNDS = 100;

bool side_has_no_ball(const QX3_MATCH_ENGINE* e, int s) {
    const int other = 1 - s;
    if (e->possession_side == other) return true;
    const MATCH_PLAYER* r = e->ball_receiver;
    const bool to_mate = r && r->side == s;
    const bool in_box = in_attacking_box(s, e->ball_x, e->ball_y);
    return e->possession_side != s && !to_mate && (!in_box || e->ball_height == -1);
}

// The man's zone, moved one row towards this player's goal and one column
// inwards when the man stands outside this player's own third, he is not a
// wide marker and the man's jumping does not beat the draw.
void goal_side_of(const MATCH_PLAYER* p, const MATCH_PLAYER* man, bool wide_marker, int& x, int& y) {
    x = man->zone_x;
    y = man->zone_y;
    const int s = p->side & 1;
    if (!in_own_third(s, man->zone_y) && !wide_marker && get_random(21) > man->jumping) {
        if (s == 0) {
            if (y > 0) y--;
        } else if (y < 11) {
            y++;
        }
        if (x <= 2)
            x++;
        else if (x >= 6)
            x--;
    }
}

bool wide_marking(const QX3_MATCH_ENGINE* e, const MATCH_PLAYER* p) {
    const FORMATION* f = e->formation[p->side & 1];
    return f && p->slot >= 0 && p->slot <= 10 && (f->get_marking_type(p->slot) & 4);
}

int team_word(const QX3_MATCH_ENGINE* e, int side) {
    const FORMATION* f = e->formation[side & 1];
    return f ? f->team_instructions : 0;
}

// The chases of a loose ball: the player it travels to, or the side's ball
// chaser while it is not travelling. True when he went.
bool chase_loose_ball(QX3_MATCH_ENGINE* e, MATCH_PLAYER* p) {
    if (e->ball_receiver == p && p->movement_roll + get_random(20) != 0) {
        p->move_to(e->ball_x, e->ball_y, 256, 0, 0);
        p->action = 256;
        return true;
    }
    if (!e->ball_receiver && turn_services.get_defensive_cover(e, p) && e->flight_steps == 0) {
        p->move_to(e->ball_x, e->ball_y, 256, 0, 0);
        p->action = 256;
        return true;
    }
    return false;
}
}  // namespace

void MATCH_PLAYER::shadow_markers() {
    QX3_MATCH_ENGINE* e = engine;
    if (!e) return;
    // The list may change while markers move; walk a copy.
    MATCH_PLAYER* list[3] = {};
    const int n = std::min<int>(marker_count, 3);
    for (int i = 0; i < n; ++i) list[i] = markers[i];
    for (int i = 0; i < n; ++i) {
        MATCH_PLAYER* m = list[i];
        if (!m || !turn_services.can_join_zone(e, m, zone_x, zone_y)) continue;
        if (movement_roll * pace_roll <= get_random(900) + 50) m->move_out_of_possession();
    }
}

void MATCH_PLAYER::take_turn() {
    QX3_MATCH_ENGINE* e = engine;
    if (!e) return;
    const int s = side & 1;
    auto rest = [&] {
        action = 103;
        if (busy_steps == 0) busy_steps = 1;
        condition = std::min(condition + static_cast<float>(get_random(5) + 5), 10000.0f);
    };
    for (int round = 0; round < MAX_TURN_ROUNDS; ++round) {
        const bool without = e->ball_holder != this;
        const bool outfield = !(get_slot_position() & POS_GK);
        // 1. Tiredness.
        if (without && outfield) {
            const int a = get_random(65);
            const int b = get_random(10);
            if (b + condition / 128.0 <= a) {
                shadow_markers();
                action = 103;
                return;
            }
        }
        // 2. Idle off the ball.
        if (without && outfield && side_has_no_ball(e, s) && get_random(20) == 0 && work_rate_roll == 0) {
            shadow_markers();
            rating = static_cast<int16_t>(rating - 15);
            rest();
            return;
        }
        // 3. Approach 5.
        if (without && e->approach[s] == 5 && outfield) {
            const float d = zone_distance(zone_x, zone_y, 4, goal_row(s));
            if (d < get_random(12) && work_rate_roll < get_random(10)) {
                shadow_markers();
                rest();
                return;
            }
        }
        // 4. Still busy.
        if (busy_steps != 0 && without) {
            shadow_markers();
            action = 103;
            return;
        }
        // 5. Off the ball.
        if (without) {
            if (side_has_no_ball(e, s))
                move_out_of_possession();
            else
                move_in_possession();
            return;
        }
        // 6. With the ball.
        shadow_markers();
        decide_with_ball(0);
        e->good_first_touch = 0;
        // 7.
        if (e->ball_holder == this || action == 109 || busy_steps != 0 || e->restart != 0 || movement_roll == 0)
            return;
        // 8. Acting again.
        const int a = get_random(tr(anticipation));
        const int b = get_random(5);
        if (a <= b) return;
    }
}

void MATCH_PLAYER::move_in_possession(int) {
    QX3_MATCH_ENGINE* e = engine;
    if (!e) return;
    const int s = side & 1;
    // 1.
    const bool wide_marker = wide_marking(e, this);
    action = -1;
    // 2.
    if (e->ball_height == -1 && e->possession_side != 255) {
        int x, y;
        e->get_shape_position(this, x, y);
        action = 104;
        set_zone(static_cast<int8_t>(x), static_cast<int8_t>(y));
        return;
    }
    // 3.
    if (e->possession_side == 255 && chase_loose_ball(e, this)) return;
    // 4. Runs.
    const uint16_t pos = get_slot_position();
    uint32_t w1, w2;
    get_player_instructions(w1, w2);
    auto try_run = [&](int16_t code, int gain) {
        int8_t rx = zone_x, ry = zone_y;
        if (!turn_services.find_run_target(e, this, &rx, &ry, 4)) return false;
        rating = static_cast<int16_t>(rating + gain);
        action = code;
        move_to(rx, ry, -1, 0, 0);
        return true;
    };
    auto run_check = [&] {
        const double f = (2.5 - rating * 0.0002) * (marker_count * movement_roll);
        const int r = (pos & POS_F) ? get_random(20) : get_random(50);
        return r < f && try_run(106, 7);
    };
    const bool wing = is_wide_column(zone_x);
    if (is_in_attacking_third(s, zone_y) &&
        ((zone_x >= 2 && zone_x <= 6) || (wing && zone_distance(zone_x, zone_y, e->ball_x, e->ball_y) > 2.0f))) {
        if (run_check()) return;
    } else {
        if (w1 & 0x200000u) {
            const int free_role = player ? player->sides[PS_FREE_ROLE] : 1;
            const int a = get_random(free_role);
            if (a >= get_random(5)) {
                int8_t rx = zone_x, ry = zone_y;
                if (turn_services.find_run_target(e, this, &rx, &ry, 12)) {
                    action = 106;
                    move_to(rx, ry, -1, 0, 0);
                    return;
                }
            }
        }
        if (run_check()) return;
    }
    // 5. Target zone.
    int tx, ty;
    e->get_target_zone(this, tx, ty);
    tx = choose_lane(static_cast<int8_t>(tx));
    // 6. Wide runs to the byline.
    const int bx = e->ball_x, by = e->ball_y;
    if ((w2 & 0x4) && (pos & 0x78)) {
        const bool ball_in_box = in_attacking_box(s, bx, by);
        if (s == 0) {
            if (pos & POS_L) {
                if (!(bx > 6 || ball_in_box) && bx < 6) tx = 0, ty = 11;
            } else if ((pos & POS_R) && bx < 2) {
                tx = 8, ty = 11;
            }
        } else {
            if (pos & POS_L) {
                if (bx < 2) tx = 8, ty = 0;
            } else if ((pos & POS_R) && !(bx > 6 || ball_in_box) && bx < 6) {
                tx = 0, ty = 0;
            }
        }
    }
    // 7. Pushing up.
    const bool counter = team_word(e, s) & 0x1000;
    bool push = (counter ? e->opponents_deep[s] != 0 : (w1 & 0x800000u) != 0) && movement_roll > get_random(16);
    if (!push && (s == 0 ? (by > zone_y && zone_y > 7) : (by < zone_y && zone_y < 4)) && flair_roll != 0) {
        const int ahead = e->count_players_ahead(zone_y, s, 1);
        push = ahead < get_random(3) + 1;
    }
    if (push) {
        ty = goal_row(s);
        tx = (tx + 4) / 2;
    }
    // 8. The offside line.
    if (movement_roll != 0) {
        const int o = e->get_row_offside_margin(s, ty);
        if (o >= 0) ty = s == 0 ? ty - o : ty + o;
    }
    // 9. The assigned man.
    if (MATCH_PLAYER* man = marking_target) {
        if (man->slot == -5 || man->slot == -1) {
            report("MATCH_PLAYER::move_in_possession() - marking target not on the pitch", __LINE__);
        } else {
            action = 261;
            if (positioning_roll != 0) {
                int x, y;
                goal_side_of(this, man, wide_marker, x, y);
                move_to(static_cast<int8_t>(x), static_cast<int8_t>(y), -1, 0, 0);
                return;
            }
        }
    }
    // 10. Offside.
    if (const int m = e->get_offside_margin(this); m >= 0) {
        const int a = get_random(m * 5);
        if (a + movement_roll > get_random(3)) {
            action = 107;
            step_back_onside(false);
            return;
        }
    }
    auto run_attempts = [&] {
        if (movement_roll != 0 && try_run(106, 7)) return true;
        if (marker_count != 0 && !(pos & (POS_SW | POS_D)) && movement_roll != 0 && try_run(105, 7)) return true;
        return false;
    };
    // 11. At the target already.
    if (zone_x == tx && zone_y == ty) {
        if (positioning_roll != 0 || e->is_last_man(this)) {
            action = 118;
            move_to(zone_x, zone_y, -1, 0, 0);
            return;
        }
        if (run_attempts()) return;
        action = 118;
        move_to(zone_x, zone_y, -1, 0, 0);
        return;
    }
    // 12. Not at the target.
    if (flair_roll > get_random(tr(teamwork + 10)) && run_attempts()) return;
    action = 104;
    move_to(static_cast<int8_t>(tx), static_cast<int8_t>(ty), -1, 0, 0);
}

void MATCH_PLAYER::move_out_of_possession() {
    QX3_MATCH_ENGINE* e = engine;
    if (!e) return;
    const int s = side & 1, other = 1 - s;
    // 1. A loose ball.
    if (e->possession_side == 255 && chase_loose_ball(e, this)) return;
    // 2.
    const bool wide_marker = wide_marking(e, this);
    action = -1;
    const int bx = e->ball_x, by = e->ball_y;
    const uint16_t pos = get_slot_position();
    const bool keeper = pos == POS_GK;
    const bool loose = e->possession_side == 255;
    const bool travelling = e->flight_steps != 0;
    // 3. A goalkeeper holds the ball.
    if (e->ball_height == -1 && !loose) {
        int x, y;
        e->get_shape_position(this, x, y);
        action = 104;
        set_zone(static_cast<int8_t>(x), static_cast<int8_t>(y));
        return;
    }
    // 4. The offside trap.
    if (!(pos & POS_GK) && e->ball_holder) {
        const bool trap_team = team_word(e, s) & 0x400;
        const int rolls = anticipation_roll * decisions_roll * positioning_roll;
        auto step_up = [&](int row) {
            action = 122;
            move_to(zone_x, static_cast<int8_t>(row), -1, 0, 0);
        };
        if (s == 0) {
            const int line = e->offside_row[1];
            const int front = e->furthest_outfielder[1] ? e->furthest_outfielder[1]->zone_y : 9;
            if (rolls > get_random(25) && by > zone_y && zone_y < 6 && front <= line) {
                if (trap_team && std::abs(zone_y - line) < 2) {
                    step_up(line + 2);
                    return;
                }
                if (decisions_roll * vision_roll > get_random(100) && zone_y == line + 1 && front + 1 <= line) {
                    step_up(line + 2);
                    return;
                }
            }
        } else {
            const int line = e->offside_row[0];
            const int front = e->furthest_outfielder[0] ? e->furthest_outfielder[0]->zone_y : -1;
            if (rolls > get_random(25) && by < zone_y && zone_y > 5 && front >= line) {
                if (trap_team && std::abs(zone_y - line) < 2) {
                    step_up(line - 2);
                    return;
                }
                if (decisions_roll * vision_roll > get_random(100) && zone_y == line - 1 && front - 1 >= line) {
                    step_up(line - 2);
                    return;
                }
            }
        }
    }
    // 5. Closing down.
    const MATCH_PLAYER* holder = e->ball_holder;
    const bool to_mate = e->ball_receiver && e->ball_receiver->side == side;
    if (!keeper && !to_mate &&
        (loose || (holder && holder->side != side && e->get_row_offside_margin(other, holder->zone_y) >= 0))) {
        if (turn_services.get_defensive_cover(e, this)) {
            move_to(static_cast<int8_t>(bx), static_cast<int8_t>(by), 256, 0, 0);
            action = 256;
            return;
        }
        if ((pos & (POS_CL | POS_C | POS_CR)) && (pos & (POS_DM | POS_M | POS_AM))) {
            const int a = get_random(tr(tackling));
            const float d = zone_distance(zone_x, zone_y, bx, by);
            if (get_random(tr(d * 8)) < a + work_rate_roll) {
                move_to(static_cast<int8_t>(bx), static_cast<int8_t>(by), 256, 0, 0);
                action = 256;
                return;
            }
        }
    }
    // 6. His man.
    if (MATCH_PLAYER* man = marking_target) {
        bool follow = true;
        if ((team_word(e, s) & 0x400) && e->ball_holder) {
            const bool ball_level_or_behind = s == 0 ? by <= zone_y : by >= zone_y;
            const bool man_beyond = s == 0 ? man->zone_y >= e->offside_row[0] : man->zone_y <= e->offside_row[1];
            follow = step_play::in_own_half(s, zone_y) && (ball_level_or_behind || man_beyond);
        }
        if (follow && (man->slot == -5 || (man->slot >= -3 && man->slot <= -1))) {
            marking_target = nullptr;
            follow = false;
        }
        if (follow) {
            action = 261;
            if (anticipation_roll != 0 && man == e->ball_receiver) {
                move_to(static_cast<int8_t>(bx), static_cast<int8_t>(by), -1, 0, 0);
            } else {
                int x, y;
                goal_side_of(this, man, wide_marker, x, y);
                move_to(static_cast<int8_t>(x), static_cast<int8_t>(y), -1, 0, 0);
            }
            return;
        }
    }
    // 7. The target.
    int tx = 0, ty = 0;
    bool pressing = false;
    auto role_target = [&] {
        e->get_target_zone(this, tx, ty);
        tx = choose_lane(static_cast<int8_t>(tx));
    };
    if (!loose && !keeper) {
        double x;
        if (get_random(tr(teamwork + 0.5)) == 0)
            x = 0;
        else
            x = get_random(10) < work_rate_roll ? 1.995 : 1.5;
        if (decisions_roll == 0) x *= 1.33;
        if (positioning_roll == 0) x *= 1.33;
        if (get_random(150) + 30 < frustration) x *= 1.33;
        if (x > zone_distance(zone_x, zone_y, bx, by)) {
            uint32_t w1, w2;
            get_player_instructions(w1, w2);
            const int team = team_word(e, s);
            bool press = (w1 & 0x8000u) || ((w1 & 0x2000u) && (team & 0x100)) || (team & 0x4000);
            if (!press && !(pos & (POS_SW | POS_D))) {
                const int a = get_random(e->side_pressure[other]);
                press = a > get_random(25) && !e->is_last_man(this);
            }
            if (press) {
                pressing = true;
                tx = bx;
                ty = by;
            } else {
                role_target();
            }
        } else {
            role_target();
        }
    } else {
        role_target();
    }
    const int G = goal_row(s);
    // 8. The goalkeeper.
    if (keeper) {
        if (zone_x == tx && zone_y == ty) {
            // He gathers a loose, low ball that lies in his zone.
            if (loose && e->ball_height <= 4 && !travelling && bx == zone_x && by == zone_y) {
                face_towards(zone_x, zone_y, 4, static_cast<int8_t>(G));
                raise(e, 8006, this);
                take_possession();
                rating = static_cast<int16_t>(rating + 4);
                action = 259;
            }
            return;
        }
        if (turn_services.get_defensive_cover(e, this) && zone_distance(zone_x, zone_y, tx, ty) <= 1.5f) {
            if (in_own_box(s, tx, ty) && (loose || (decisions_roll == 0 && positioning_roll == 0))) {
                action = 259;
                move_to(static_cast<int8_t>(tx), static_cast<int8_t>(ty), 256, 0, 0);
            } else if (!loose || (e->nearest_distance(other, tx, ty, 1) <= 2.5f &&
                                  (decisions_roll != 0 || positioning_roll != 0))) {
                action = 113;
                move_to(static_cast<int8_t>(tx), static_cast<int8_t>(ty), -1, 0, 0);
            } else if (on_grid(tx, ty)) {
                action = 259;
                move_to(static_cast<int8_t>(tx), static_cast<int8_t>(ty), 256, 0, 0);
            }
            return;
        }
        action = 113;
        move_to(static_cast<int8_t>(tx), static_cast<int8_t>(ty), -1, 0, 0);
        return;
    }
    // 9. An outfield player.
    // 1. The empty goal.
    if (!loose && in_own_box(s, zone_x, zone_y) && in_own_box(s, tx, ty)) {
        MATCH_PLAYER* gk = e->get_goalkeeper(s);
        if (!gk) report_fatal("match_pl.cpp", __LINE__);
        if (gk->busy_steps > 1) {
            move_to(4, static_cast<int8_t>(own_goal_row(s)), -1, 0, 0);
            action = 120;
            return;
        }
    }
    // 2. Offside.
    if (e->get_offside_margin(this) >= 0 && movement_roll != 0) {
        step_back_onside(false);
        action = 107;
        return;
    }
    // 3. Going for the ball.
    if (turn_services.get_defensive_cover(e, this)) {
        const bool own_half = step_play::in_own_half(s, zone_y);
        const bool goes = (!loose && work_rate_roll != 0) || (loose && own_half) ||
                          (loose && !own_half && work_rate_roll != 0 && zone_distance(bx, by, tx, ty) < 2.0f);
        if (goes) {
            if (on_grid(bx, by)) {
                if (zone_x != bx || zone_y != by) {
                    action = 256;
                    move_to(static_cast<int8_t>(bx), static_cast<int8_t>(by), 256, 0, 0);
                } else if (loose && e->ball_height < 5 && !travelling) {
                    rating = static_cast<int16_t>(rating + 4);
                    action = 256;
                    face_towards(zone_x, zone_y, 4, static_cast<int8_t>(G));
                    const bool end_rows = s == 0 ? zone_y >= 10 : zone_y <= 1;
                    raise(e, e->shot_rebound && zone_x >= 3 && zone_x <= 5 && end_rows ? 8467 : 8006, this);
                    take_possession();
                } else {
                    action = 260;
                }
            } else {
                action = pressing ? 256 : 104;
                move_to(static_cast<int8_t>(tx), static_cast<int8_t>(ty), 256, 0, 0);
            }
            return;
        }
    }
    // 4. Otherwise.
    const ZONE_CELL& here = e->zone_table[zone_x][zone_y];
    if (in_own_box(s, zone_x, zone_y) && here.count[other] >= 1 && here.count[s] == 1 && positioning_roll != 0) {
        action = 260;
    } else if (zone_x == tx && zone_y == ty) {
        action = pressing ? 256 : 118;
    } else {
        action = pressing ? 256 : 104;
        move_to(static_cast<int8_t>(tx), static_cast<int8_t>(ty), 256, 0, 0);
    }
}
