// Passing: whether an opponent wins the ball before it is played, the
// quality and accuracy of the pass, the passer's rating and counters, the
// commentary, the flight of the ball and its arrival; and the pass played in
// open play with the offside judgement and the receiver's reaction.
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
#include <cstdint>
#include <cstdio>
#include <limits>

namespace {
bool off_the_grid(int x, int y) { return x < 0 || x >= ZONE_COLUMNS || y < 0 || y >= ZONE_ROWS; }
bool row_in_own_half(int side, int row) { return side == 0 ? row <= 5 : row >= 6; }

int32_t clamp32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

bool is_pass_kind(int kind) {
    switch (kind) {
    case 6: case 7: case 8: case 9: case 11: case 30: case 31: case 52: case 54: case 55: case 60: case 61:
    case 62: case 90: case 91: case 92: case 93: case 94:
        return true;
    default:
        return false;
    }
}
bool unchallenged_kind(int kind) { return kind == 52 || kind == 54 || kind == 55 || kind == 90; }
bool lane_kind(int kind) { return kind == 6 || kind == 7 || kind == 8 || kind == 94; }

// Two draws: "two times in three" is a draw of 3 that is not 0.
bool two_in_three() { return get_random(3) != 0; }
}  // namespace

int32_t pass_distance_range(float d, float passing) {
    // 4 x d^4 reaches about 4e12 for a distance off the table (1000), far
    // past 32 bits: it is worked out in 64 bits and kept within a draw's
    // range.
    const double p = std::max(1.0, static_cast<double>(passing));
    const double dd = static_cast<double>(d);
    const double v = 4.0 * dd * dd * dd * dd / p;
    if (!(v < 2147483647.0)) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(v);
}

void QX3_MATCH_ENGINE::set_last_touch_side(int side) {
    last_touch_side = static_cast<uint8_t>(side);
    if (side != 0 && side != 1) return;
    side_pressure[side]++;
    if (side_pressure[1 - side] > 0) side_pressure[1 - side] -= 10;
}

bool MATCH_PLAYER::pass(int8_t from_x, int8_t from_y, int8_t kind_in, uint8_t* played_into_space,
                        MATCH_PLAYER* receiver, int8_t to_x_in, int8_t to_y_in) {
    QX3_MATCH_ENGINE* e = engine;
    int kind = kind_in;
    if (!is_pass_kind(kind)) {
        char text[96];
        std::snprintf(text, sizeof text, "MATCH_PLAYER::pass() - unknown pass %d", kind);
        set_error_detail(text);
        report_fatal("match_pl.cpp", __LINE__);
    }
    if (!e) return false;
    uint8_t space_flag = played_into_space ? *played_into_space : 0;
    const int s = side & 1;
    int tx = to_x_in, ty = to_y_in;

    // 1. Tiredness and distance.
    const int64_t tired = 10000 - static_cast<int64_t>(condition);
    const int T = get_random(clamp32(tired * tired / 50000));
    float d = zone_distance(from_x, from_y, tx, ty);
    int R = get_random(pass_distance_range(d, passing));
    if (!receiver) R = get_random(R);
    if (d < 2.0f && kind != 61 && kind != 92) R = R + static_cast<int>(250 - 125 * d);
    int Y = (static_cast<int>(9 * d + 2.5) / 5) * 5;
    if (Y < 1) Y = 1;
    if (kind != 54 && kind != 61 && kind != 92) e->possession_flags[s] = 1;

    // 2. Quality.
    int16_t penalty = 0;
    passing_services.get_kick_foot(this, static_cast<int16_t>(kind), from_x, from_y, static_cast<int8_t>(tx), static_cast<int8_t>(ty), d + 1,
                  &penalty);
    const int D = get_random(penalty);
    auto score = [&](int k) { return static_cast<int64_t>(action_scores[k]); };
    int64_t q;
    switch (kind) {
    case 6: case 7: case 8: case 94: {
        const int64_t own = kind == 94 ? score(8) : score(kind);
        if (from_y == 0 || from_y == 11)
            q = own - D + 75;
        else if (s == 1 ? from_y <= 2 : from_y >= 9)
            q = score(8) - D + 25;
        else
            q = own - R / 3 - D;
        break;
    }
    case 52: case 55: q = score(52) - R / 5 + 300; break;
    case 54: q = score(54) - 2 * static_cast<int64_t>(R); break;
    case 90: q = score(30) - R + 300; break;
    case 91: case 92: q = score(61) - R; break;
    case 93: q = score(11) - D - R; break;
    default: q = score(kind) - D - R; break;
    }
    int Q = clamp32(q);
    if (e->ball_height == 5 && d > 2.1f) {
        static const int chance[5] = {0, 7, 5, 3, 3};
        static const double factor[5] = {1.0, 0.95, 0.925, 0.9, 0.875};
        const int w = e->weather[0];
        if (w >= 1 && w <= 4 && get_random(chance[w]) == 0) Q = static_cast<int>(Q * factor[w]);
    }

    // 3. Pass value, in 16 bits.
    const int tired_draw = get_random(T);
    const int quality_draw = get_random(Q);
    const int16_t V = static_cast<int16_t>(challenge_bonus - tired_draw + quality_draw + ball_time);

    // 4. Challenge.
    MATCH_PLAYER* O = nullptr;
    int16_t S = 0;
    uint8_t A = 0, E = 0, E2 = 0, N = 0;
    if (e->ball_height != 4 && !unchallenged_kind(kind)) {
        O = passing_services.get_opposition_challenge(e, this, s, 108, &E, &E2, &S, &A, &N, 0);
        passing_services.check_injury(e, this, 108, O, O ? int16_t(A) : int16_t(-1), false);
        if (!O) S = 0;
    }
    // 5. The challenger wins before the ball is played.
    if (O && S >= challenge_bonus + 200) {
        passing_services.resolve_challenge(e, this, O, S, A, 108, E, N != 0, nullptr);
        return false;
    }

    // 6. The pass is played.
    if (!is_in_penalty_area(static_cast<int8_t>(s == 0 ? 1 : 0)) && get_random(opponent_feeling) < -10) {
        const int temper = staff ? staff->temperament : 0;
        frustration = std::min(100.0f, std::max(frustration * 1.05f, static_cast<float>(50 - 2 * temper)));
        e->raise_event(8477, nullptr, 1 - s);
    }
    e->last_passer = this;
    passes_made++;
    const int pressure = staff ? staff->pressure : 0;
    if (get_random(20 * pressure + 10) == 0) {
        if (change_morale(static_cast<int8_t>(-get_random(3)))) refresh_match_attributes(0);
    }
    int carry = 0;
    if (e->ball_holder) {
        carry = e->good_first_touch;
        release_ball();
    }
    e->last_pass_x = zone_x;
    e->last_pass_y = zone_y;
    e->last_pass_margin = static_cast<int16_t>(V - S);

    // 7. Accuracy.
    float F = e->ball_height * 0.3f + 1.0f;
    static const float weather_factor[5] = {1.0f, 1.2f, 1.4f, 1.6f, 1.8f};
    if (e->weather[0] >= 1 && e->weather[0] <= 4) F *= weather_factor[e->weather[0]];
    if (V - S < get_random(static_cast<int32_t>(F * F * 10))) {
        const int8_t spread = static_cast<int8_t>(static_cast<int>((F * d + 1.0f) * 0.5f));
        const int c1 = get_random(spread);
        const int c2 = get_random(spread);
        const int nx = tx - c1 + c2;
        int ny = ty;
        const bool keeper = in_keeper_slot();
        if (!(keeper && get_random((ball_time + 400) * 50) != 0)) {
            const int r1 = get_random(spread);
            const int r2 = get_random(spread);
            ny = ty - r1 + r2;
        }
        if ((nx != tx || ny != ty) && receiver) {
            if (keeper)
                rating = static_cast<int16_t>(rating - 50);
            else if (row_in_own_half(s, from_y) && row_in_own_half(s, ny))
                rating = static_cast<int16_t>(rating - 110);
            rating = static_cast<int16_t>(rating - (lane_kind(kind) ? 15 : 100));
        }
        tx = nx;
        ty = ny;
        d = zone_distance(from_x, from_y, tx, ty);
    }

    // 8. Rating for playing the pass.
    const bool keeper = in_keeper_slot();
    if (!receiver) {
        rating = static_cast<int16_t>(rating - 36);
    } else if (space_flag && is_in_attacking_third(s, ty)) {
        rating = static_cast<int16_t>(rating - (keeper ? 13 : 20));
    } else {
        if (keeper)
            rating = static_cast<int16_t>(rating - 66);
        else if (row_in_own_half(s, from_y) && row_in_own_half(s, ty))
            rating = static_cast<int16_t>(rating - 100);
        rating = static_cast<int16_t>(rating - ((kind == 6 || kind == 7 || kind == 8) ? 20 : 72));
    }

    // 9. Commentary, and the goal-mouth change of kind.
    PASS_DESCRIPTION description;
    description.passer = this;
    description.receiver = receiver;
    description.kind = kind;
    description.target_x = tx;
    description.target_y = ty;
    description.distance = d;
    description.yards = Y;
    description.played_into_space = space_flag;
    description.carry = carry;
    description.ball_height = e->ball_height;
    describe_pass(e, description);
    kind = goal_mouth_kind(kind, s, tx, ty, d);

    // 10. Flight.
    int height, travel;
    switch (kind) {
    case 52: case 55:
        height = 4;
        if (get_random(40) == 0) height = get_random(3);
        travel = get_random(3) + 1;
        break;
    case 30: case 8:
        height = 4;
        travel = get_random(3) + 1;
        break;
    case 60: case 31:
        height = two_in_three() ? 4 - get_random(4) : 4;
        travel = get_random(2) + 1;
        break;
    case 11: case 7:
        height = get_random(7) == 0 ? 1 : 0;
        travel = get_random(2);
        break;
    case 9: case 62: case 90:
        height = 4;
        if (get_random(35) == 0) height = 4 - get_random(2);
        travel = get_random(2) + 2;
        break;
    default:
        height = two_in_three() ? 2 - get_random(2) : 4 - get_random(4);
        travel = get_random(2);
        break;
    }
    if (space_flag && height > 0 && get_random(3) == 0)
        height -= get_random(2);
    else if (height < 4 && challenge_bonus > get_random(200))
        height -= get_random(2);
    e->ball_height = static_cast<int8_t>(height);
    e->ball_travel = static_cast<int16_t>(travel);

    // 11. Direction and last touch.
    e->ball_direction = get_zone_direction(e, from_x, from_y, std::clamp(tx, 0, ZONE_COLUMNS - 1),
                                           std::clamp(ty, 0, ZONE_ROWS - 1));
    e->set_last_touch_side(s);
    if (receiver && (tx != receiver->zone_x || ty != receiver->zone_y)) space_flag = 1;
    if (played_into_space) *played_into_space = space_flag;

    // 12. Arrival.
    if (e->is_pass_intercepted(from_x, from_y, tx, ty, kind, std::max<int>(V, -100), 1)) {
        if (e->restart == 0 && off_the_grid(e->ball_x, e->ball_y)) e->check_ball_out_of_play(1 - s);
        return false;
    }
    if (tx == 4 && (ty == 12 || ty == -1)) {
        if (ty == (s == 0 ? 12 : -1))
            passing_services.ball_at_attacked_goal_line(this, d);
        else
            passing_services.ball_at_own_goal_line(this, d);
        if (e->restart != 0) return false;
    }
    e->flight_steps =
        static_cast<uint8_t>(static_cast<int>(2 * d / std::max(1.0f, e->ball_travel + 0.2f) + 0.5f));
    e->flight_target_x = static_cast<uint8_t>(tx);
    e->flight_target_y = static_cast<uint8_t>(ty);
    e->flight_from_x = static_cast<uint8_t>(from_x);
    e->flight_from_y = static_cast<uint8_t>(from_y);
    e->flight_receiver = receiver;
    e->ball_x = static_cast<int8_t>(tx);
    e->ball_y = static_cast<int8_t>(ty);
    if (off_the_grid(tx, ty)) e->check_ball_out_of_play(s);
    return e->restart == 0;
}

bool MATCH_PLAYER::judge_pass_offside(int8_t from_row, int8_t to_row, MATCH_PLAYER* receiver) {
    QX3_MATCH_ENGINE* e = engine;
    if (!e) return false;
    const int s = side & 1;
    MATCH_PLAYER* O = passing_services.find_offside_player(e, static_cast<uint8_t>(s), from_row, to_row, receiver);
    if (!O) return false;
    const float G = O->get_distance_to(4, s == 0 ? 11 : 0);
    if (get_random(static_cast<int32_t>(2 * G * G)) != 0) {
        e->raise_event(8056, O, s);
        e->side_stats[s].offsides++;
        O->offsides++;
        passes_made--;
        e->ball_x = O->zone_x;
        e->ball_y = O->zone_y;
        e->restart = 7;
        e->possession_side = static_cast<uint8_t>(1 - s);
        e->ball_holder = nullptr;
        return true;
    }
    passing_services.record_pending_foul(e, -1, O, nullptr, 0, 8, static_cast<uint8_t>(O->zone_x), static_cast<uint8_t>(O->zone_y), 255,
                           255);
    return false;
}

void MATCH_PLAYER::play_pass(int8_t kind, MATCH_PLAYER* receiver, uint8_t played_into_space, int8_t to_x,
                             int8_t to_y) {
    QX3_MATCH_ENGINE* e = engine;
    if (!e) return;
    refresh_match_attributes(0);
    // 1.
    busy_steps++;
    if (!pass(zone_x, zone_y, kind, &played_into_space, receiver, to_x, to_y)) return;
    // 2.
    if (kind != 54 && judge_pass_offside(zone_y, to_y, nullptr)) return;
    // 3.
    if (e->restart == 0 && played_into_space) {
        e->ball_receiver = receiver;
        e->set_last_touch_side(side & 1);
        if (receiver && receiver->busy_steps == 0 &&
            receiver->anticipation_roll * receiver->movement_roll > get_random(80))
            passing_services.take_turn(receiver);
    }
}
