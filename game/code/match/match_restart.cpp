// The restarts: both teams line up for the pending restart of the side in
// possession and the taker is put on the ball.
#include "errors.h"
#include "match_eng.h"
#include "match_pl.h"
#include "utils.h"

#include <algorithm>

namespace {

bool on_grid(int x, int y) { return x >= 0 && x < ZONE_COLUMNS && y >= 0 && y < ZONE_ROWS; }
bool on_pitch(const MATCH_PLAYER* p) { return p && p->slot >= 0 && p->slot <= 10; }

// A column near the given one: c + random(2) - random(2), the second draw
// minus the first.
int near(int c) {
    const int first = get_random(2);
    const int second = get_random(2);
    return c + second - first;
}

// Puts the player in the zone; a zone off the grid ends the program.
void move(MATCH_PLAYER* p, int x, int y, int line) {
    if (!on_grid(x, y)) report_fatal("match_eng.cpp", line);
    p->set_zone(static_cast<int8_t>(x), static_cast<int8_t>(y));
    p->busy_steps = 0;
}

// The player's table position for the ball zone (column in the low four
// bits, row in the high four).
void table_position(QX3_MATCH_ENGINE* e, const MATCH_PLAYER* p, bool has_ball, int bx, int by, int& x, int& y) {
    const uint8_t entry = e->position_table_entry(p->side, p->slot, has_ball ? 1 : 0, bx, by);
    x = entry & 15;
    y = entry >> 4;
}

void move_to_table(QX3_MATCH_ENGINE* e, MATCH_PLAYER* p, bool has_ball, int bx, int by, int line) {
    int x = 0, y = 0;
    table_position(e, p, has_ball, bx, by, x, y);
    move(p, x, y, line);
}

// After a move the offside rows are found again; a player of the given
// side (-1: either side) standing at or beyond his offside row steps back
// onside.
void keep_onside(QX3_MATCH_ENGINE* e, MATCH_PLAYER* p, int side) {
    e->update_offside_rows();
    if ((side < 0 || p->side == side) && e->get_offside_margin(p) >= 0) p->step_back_onside(true);
}

// Both sides' players on the pitch, side 0 first.
template <class F> void for_players(QX3_MATCH_ENGINE* e, F f) {
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < 20; ++i) {
            MATCH_PLAYER* p = e->get_player(s, i);
            if (on_pitch(p)) f(p);
        }
}

void clamp_ball(QX3_MATCH_ENGINE* e) {
    e->ball_x = static_cast<int8_t>(std::clamp<int>(e->ball_x, 0, ZONE_COLUMNS - 1));
    e->ball_y = static_cast<int8_t>(std::clamp<int>(e->ball_y, 0, ZONE_ROWS - 1));
}

// The taker goes to the ball zone and takes the ball with the restart's
// challenge bonus.
void put_on_ball(MATCH_PLAYER* taker, int x, int y) {
    move(taker, x, y, __LINE__);
    taker->take_possession();
    taker->challenge_bonus = 200;
}

// Nobody can take the restart: the report, and the rest of the match is
// decided by the quick result.
void no_taker(QX3_MATCH_ENGINE* e, int line) {
    report_failure("match_eng.cpp", line);
    e->quick_result = 1;
}

// The set-piece lines of a corner, or of a free kick near goal (shape 7):
// roles 1 and 2 of the side taking it, 3 and 4 of the other; role 1 and 4
// columns near `c`, role-less players at their table positions for the
// ball (bx, by).
void line_up_set_piece(QX3_MATCH_ENGINE* e, int T, int c, int bx, int by, bool onside_rule) {
    for_players(e, [&](MATCH_PLAYER* p) {
        const bool attacking = p->side == T;
        const int role = attacking ? p->get_attacking_set_piece_role() : p->get_defending_set_piece_role();
        // The rows near the goal being attacked and just outside the box.
        auto near_line = [&]() { return T == 0 ? 11 - get_random(2) : get_random(2); };
        int x = 0, y = 0;
        if (attacking && role == 1) {
            x = near(c);
            y = near_line();
        } else if (attacking && role == 2) {
            x = near(4);
            y = T == 0 ? 5 : 6;
        } else if (!attacking && role == 3) {
            x = near(4);
            y = T == 0 ? 6 : 5;
        } else if (!attacking && role == 4) {
            x = near(c);
            y = near_line();
        } else {
            table_position(e, p, attacking, bx, by, x, y);
        }
        move(p, x, y, __LINE__);
        if (onside_rule) keep_onside(e, p, -1);
    });
}

}  // namespace

void QX3_MATCH_ENGINE::setup_throw_in() {
    const int T = possession_side;
    if (T > 1) return no_taker(this, __LINE__);
    side_stats[T].throw_ins++;
    clamp_ball(this);
    MATCH_PLAYER* taker = choose_set_piece_taker(T, 2, nullptr);
    if (!taker) return no_taker(this, __LINE__);
    const int bx = ball_x, by = ball_y;
    for_players(this, [&](MATCH_PLAYER* p) { move_to_table(this, p, p->side == T, bx, by, __LINE__); });
    put_on_ball(taker, bx, by);
    taker->direction = bx != 0 ? 270 : 90;
}

void QX3_MATCH_ENGINE::setup_corner() {
    const int T = possession_side;
    if (T > 1) return no_taker(this, __LINE__);
    side_stats[T].corners++;
    set_piece_shape = 3;
    possession_side = 255;
    line_up_set_piece(this, T, 4, 4, T == 0 ? 11 : 0, false);
    MATCH_PLAYER* taker = choose_set_piece_taker(T, 3, nullptr);
    if (!taker) return no_taker(this, __LINE__);
    // A ball out in columns 5-8 gives the corner from column 0, one out in
    // columns 0-3 from column 8.
    const int x = ball_x > 4 - get_random(2) ? 0 : 8;
    put_on_ball(taker, x, T == 1 ? 0 : 11);
    if (taker->side == 0) taker->direction = ball_x != 0 ? 90 : 270;
}

void QX3_MATCH_ENGINE::setup_free_kick() {
    const int T = possession_side;
    if (T > 1) return no_taker(this, __LINE__);
    side_stats[T].free_kicks++;
    possession_side = 255;
    if (ball_holder) ball_holder->release_ball();
    const bool own_third = T == 0 ? ball_y < 3 : ball_y > 8;
    if (own_third) {
        const int bx = ball_x, by = ball_y;
        for_players(this, [&](MATCH_PLAYER* p) {
            int x = 0, y = 0;
            table_position(this, p, true, 4, 6, x, y);
            // An opponent standing on the ball steps a row away.
            if (p->side != T && x == bx && y == by) {
                if (T == 1)
                    y = y == 0 ? y + 1 : y - 1;
                else
                    y = y < 11 ? y + 1 : y - 1;
            }
            move(p, x, y, __LINE__);
            keep_onside(this, p, T);
        });
    } else {
        clamp_ball(this);
        int shape, r;
        if (T == 1) {
            shape = ball_y <= 4 ? 7 : -1;
            r = ball_y <= 4 ? ball_y - 4 : ball_y - 3;
        } else {
            shape = ball_y >= 7 ? 7 : -1;
            r = ball_y >= 7 ? ball_y + 4 : ball_y + 3;
        }
        r = std::clamp(r, 0, ZONE_ROWS - 1);
        set_piece_shape = static_cast<uint8_t>(shape);
        const int c = near(4);
        if (shape == -1) {
            for_players(this, [&](MATCH_PLAYER* p) {
                move_to_table(this, p, p->side == T, c, r, __LINE__);
                keep_onside(this, p, -1);
            });
        } else {
            line_up_set_piece(this, T, c, c, r, true);
        }
    }
    MATCH_PLAYER* taker = choose_set_piece_taker(T, restart, nullptr);
    if (!taker) return no_taker(this, __LINE__);
    ball_height = 0;
    const int bx = ball_x, by = ball_y;
    put_on_ball(taker, bx, by);
    taker->direction = get_zone_direction(this, bx, by, 4, T == 1 ? 1 : 10);
}

void QX3_MATCH_ENGINE::setup_goal_kick() {
    const int T = possession_side;
    if (T > 1) return no_taker(this, __LINE__);
    MATCH_PLAYER* keeper = goalkeeper[T];
    ball_x = 4;
    ball_y = T == 1 ? 11 : 0;
    if (ball_holder) ball_holder->release_ball();
    for_players(this, [&](MATCH_PLAYER* p) {
        move_to_table(this, p, true, 4, 6, __LINE__);
        keep_onside(this, p, T);
    });
    if (!keeper) return no_taker(this, __LINE__);
    ball_height = 0;
    const int bx = ball_x, by = ball_y;
    put_on_ball(keeper, bx, by);
    keeper->direction = by != 0 ? 180 : 0;
}

void QX3_MATCH_ENGINE::setup_penalty() {
    const int T = possession_side;
    if (T > 1) return no_taker(this, __LINE__);
    MATCH_PLAYER* taker = choose_set_piece_taker(T, 5, nullptr);
    if (!taker) return no_taker(this, __LINE__);
    taker->take_possession();
    ball_x = 4;
    ball_y = T == 1 ? 1 : 10;
    move(taker, ball_x, ball_y, __LINE__);
    for_players(this, [&](MATCH_PLAYER* p) {
        if (p == taker) return;
        if (p == goalkeeper[0] && p->side == 0)
            move(p, 4, 0, __LINE__);
        else if (p == goalkeeper[1] && p->side == 1)
            move(p, 4, 11, __LINE__);
        else if (p->zone_y <= 1)
            move(p, p->zone_x, 2, __LINE__);
        else if (p->zone_y >= 10)
            move(p, p->zone_x, 9, __LINE__);
    });
    for (MATCH_PLAYER& p : players) p.busy_steps = 0;
}

void QX3_MATCH_ENGINE::setup_kick_off() {
    const int T = possession_side;
    possession_side = 255;
    ball_x = 4;
    ball_y = T == 1 ? 6 : 5;
    for_players(this, [&](MATCH_PLAYER* p) {
        int x = 0, y = 0;
        if (p->side == 0) {
            table_position(this, p, true, 4, 2, x, y);
            if (y >= 6) y = 5;
            move(p, x, y, __LINE__);
            p->direction = get_zone_direction(this, x, y, 4, y >= 9 ? 11 : y + 3);
        } else {
            table_position(this, p, true, 4, 10, x, y);
            if (y < 6) y = 6;
            move(p, x, y, __LINE__);
            p->direction = get_zone_direction(this, x, y, 4, y < 4 ? 0 : y - 3);
        }
    });
    // The kicker: the side's player on the pitch nearest the ball zone.
    MATCH_PLAYER* kicker = nullptr;
    float best = 10000.0f;
    if (T <= 1)
        for (int i = 0; i < 20; ++i) {
            MATCH_PLAYER* p = get_player(T, i);
            if (p->slot < 0) continue;
            if (p->slot > 10) report_fatal("match_eng.cpp", __LINE__);
            const float d = p->get_distance_to(ball_x, ball_y);
            if (d < best) {
                best = d;
                kicker = p;
            }
        }
    if (!kicker) {
        quick_result = 1;
        return;
    }
    kicker->take_possession();
    kicker->direction = get_zone_direction(this, kicker->zone_x, kicker->zone_y, 4, T == 0 ? 11 : 0);
}
