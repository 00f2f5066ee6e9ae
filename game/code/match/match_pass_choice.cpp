// The choice of pass and receiver: every team-mate of the ball holder is
// scored as a receiver (space, lane, offside risk, role, passing style, foot,
// crowding, box rules, feelings), the kind of pass is chosen by distance, and
// the best receiver is returned when he beats a threshold that rises with the
// time the holder has had the ball.
#include "Database_preferences.h"
#include "comp_records.h"
#include "formation.h"
#include "match_eng.h"
#include "match_man.h"
#include "match_passing.h"
#include "match_pl.h"
#include "fixture.h"
#include "db_records.h"
#include "tactics.h"
#include "utils.h"
#include "well_known.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {
bool own_half(int side, int row) { return side == 0 ? row <= 5 : row >= 6; }
bool own_defensive_third(int side, int row) { return side == 0 ? row < 3 : row >= 9; }
bool in_box_attacked(int side, int x, int y) {
    if (x < 2 || x > 6) return false;
    return side == 0 ? y >= 10 : y <= 1;
}
bool in_own_box(int side, int x, int y) { return in_box_attacked(1 - side, x, y); }
// Row b is beyond row a towards the goal the side attacks.
bool beyond(int side, int b, int a) { return side == 0 ? b > a : b < a; }

int64_t tr(double v) {
    if (!(v > -9.0e18 && v < 9.0e18)) return v < 0 ? std::numeric_limits<int64_t>::min() / 2 : std::numeric_limits<int64_t>::max() / 2;
    return static_cast<int64_t>(std::trunc(v));
}
// A range for a draw, kept within 32 bits.
int32_t range(double v) {
    if (!(v < 2147483647.0)) return std::numeric_limits<int32_t>::max();
    if (!(v > -2147483647.0)) return -std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(v);
}
int32_t clamp32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// The passer's nationality factor.
double nationality_factor(const qx3_staff* staff) {
    const qx3_nation* n = staff ? staff->nation : nullptr;
    if (!n) return 0.2;
    using namespace well_known;
    using comp_records::nation_is;
    if (nation_is(n, ENGLAND) || nation_is(n, SCOTLAND) || nation_is(n, WALES) || nation_is(n, NORTHERN_IRELAND) ||
        nation_is(n, REPUBLIC_OF_IRELAND) || nation_is(n, NORWAY))
        return 1.0;
    if (nation_is(n, SWEDEN) || nation_is(n, DENMARK) || nation_is(n, GERMANY)) return 0.6;
    return 0.2;
}

enum PASS_CLASS { CROSS_A, CROSS_B, SHORT, LONG, MEDIUM, INTO_BOX, THROW_IN, THROUGH, HIGH_BALL, ANY };
PASS_CLASS class_of(int requested) {
    switch (requested) {
    case 6: case 8: return CROSS_A;
    case 7: return CROSS_B;
    case 11: return SHORT;
    case 30: case 55: case 90: return LONG;
    case 31: return MEDIUM;
    case 52: return INTO_BOX;
    case 54: return THROW_IN;
    case 60: return THROUGH;
    case 61: return HIGH_BALL;
    default: return ANY;
    }
}
}  // namespace

MATCH_PLAYER* QX3_MATCH_ENGINE::choose_pass(int ox, int oy, uint8_t* type, uint8_t* into_space, int8_t* target_x,
                                            int8_t* target_y, int32_t* best, int requested) {
    // 1.
    restart = 0;
    MATCH_PLAYER* H = ball_holder;
    const int first_draw = get_random(500);
    const int second_draw = get_random(500);
    int64_t threshold = 3 * (static_cast<int64_t>(H ? H->ball_time : 0) - 1000) - first_draw + second_draw;
    if (best) *best = clamp32(threshold);
    if (!H) return nullptr;
    const int P = possession_side == 1 ? 1 : 0;
    // 2.
    if (!own_half(P, H->zone_y) && passing_services.is_through_on_goal(this, H) == 1 && H->is_facing_attacked_goal()) return nullptr;
    // 3.
    const bool A0 = in_box_attacked(P, ox, oy);
    const bool B0 = in_own_box(P, ox, oy);
    // 4.
    const double s0 = nearest_distance(1 - P, ox, oy, 1);

    const double f = nationality_factor(H->staff);
    const uint64_t hpi = get_player_instructions(H);
    const bool through_yes = (hpi & PI_THROUGH_BALLS_YES) != 0;
    const bool cross_yes = (hpi & PI_CROSS_BALL_YES) != 0;
    const int32_t team_word = formation[P] ? formation[P]->team_instructions : 0;
    const int32_t opponents_word = formation[1 - P] ? formation[1 - P]->team_instructions : 0;
    const bool keeper_passer = H->in_keeper_slot();
    const int dec = H->decisions_roll;
    const int vis = H->vision_roll;
    qx3_club* club = match_man[P] ? match_man[P]->club : nullptr;
    const int second_team = match_man[P] ? match_man[P]->second_team : 0;
    qx3_staff* taker1 = tactics && club ? tactics->get_penalty_taker(0, club, second_team) : nullptr;
    qx3_staff* taker2 = tactics && club ? tactics->get_penalty_taker(1, club, second_team) : nullptr;
    bool taker1_on = false;
    if (taker1)
        for (int i = 0; i < 20; ++i) {
            const MATCH_PLAYER* q = get_player(P, i);
            if (q->staff == taker1 && q->slot >= 0) taker1_on = true;
        }
    const int64_t comp_K = fixture && fixture->comp ? static_cast<int64_t>(fixture->comp->reputation) * 25 - 300 : 0;

    MATCH_PLAYER* answer = nullptr;
    uint8_t answer_type = 0, answer_space = 0;
    int answer_x = 0, answer_y = 0;
    int64_t best_score = threshold;

    // 5.
    for (int i = 0; i < 20; ++i) {
        MATCH_PLAYER* R = get_player(P, i);
        if (R->slot < 0 || R == H) continue;
        const int rx = R->zone_x, ry = R->zone_y;
        if (keeper_passer && !(P == 0 ? ry >= oy : ry <= oy)) continue;
        const bool r_keeper = R->in_keeper_slot();
        // 5.1
        double S = nearest_distance(1 - P, rx, ry, 1);
        // 5.2
        int n = 0;
        if (requested != 54 && requested != 55) {
            int8_t blockers = 0;
            if (!H->can_see_zone(static_cast<int8_t>(rx), static_cast<int8_t>(ry), true, static_cast<float>(s0),
                                 static_cast<float>(S), &blockers))
                continue;
            n = blockers;
        }
        // 5.3
        double Q = 5000 + 50 * S * S;
        if (is_in_attacking_third(P, ry))
            Q -= 1500;
        else if (own_half(P, ry))
            Q += own_defensive_third(P, ry) ? 10000 : 3000;
        int64_t B = r_keeper ? 0 : tr((R->condition + R->rating - 15000) * 0.25);
        // 5.4
        if (!own_half(P, ry)) {
            const int t = passing_services.is_through_on_goal(this, R);
            if (t == 1 || t == 2) {
                const int v = t == 1 ? 2000 : 4000;
                Q -= v;
                B += v;
                if (through_yes) Q -= v, B += v;
            } else if (through_yes) {
                B += 500;
                Q -= 500;
            }
        }
        // 5.5
        int64_t K = comp_K, L = -4 * comp_K, M = 0, N31 = 0, C1 = 0, C2 = 0;
        if (taker1 && R->staff == taker1) {
            B += 1000;
        } else if (taker2 && R->staff == taker2) {
            if (!taker1_on) B += 1000;
        } else {
            const int64_t v = tr(R->vision * R->vision * 5.0);
            K += v;
            M = v;
        }
        if (in_box_attacked(P, rx, ry)) {
            const int64_t a = tr(R->finishing * R->finishing * 5.0);
            const int64_t b = tr(R->technique * R->pace * 5.0);
            K += a + b;
            M += a + b;
        }
        // 5.6
        if (!is_in_attacking_third(P, H->zone_y)) {
            if (hpi & PI_PASSING_AS_TEAM) {
                if (team_word & TI_PASSING_LONG)
                    K -= 1000, L += 1000;
                else if (team_word & TI_PASSING_DIRECT)
                    K -= 750, L += 500;
                else if (team_word & TI_PASSING_SHORT)
                    K += 250, L -= 250;
            } else if (hpi & PI_PASSING_LONG) {
                K -= 1000, L += 1000;
            } else if (hpi & PI_PASSING_DIRECT) {
                K -= 750, L += 500;
            } else if (hpi & PI_PASSING_SHORT) {
                K += 250, L -= 250;
            }
        }
        // 5.7 Target.
        int tx = rx, ty = ry;
        uint8_t space = 0;
        if (!r_keeper) {
            const int64_t m = static_cast<int64_t>(std::trunc(static_cast<double>(R->pace_roll) * R->anticipation_roll)) *
                              vis * 38;
            if (get_random(range(6 * Q)) > m * 0.1) {
                // the receiver's zone
            } else {
                int8_t x = static_cast<int8_t>(rx), y = static_cast<int8_t>(ry);
                if (passing_services.find_run_target(this, R, &x, &y, 0)) {
                    const int cx = std::clamp<int>(x, 0, ZONE_COLUMNS - 1);
                    const int cy = std::clamp<int>(y, 0, ZONE_ROWS - 1);
                    if (cx != rx || cy != ry) {
                        tx = cx;
                        ty = cy;
                        space = 1;
                        S = nearest_distance(1 - P, tx, ty, 1);
                        if (R->get_slot_position() & POS_F)
                            B += static_cast<int64_t>(std::trunc(static_cast<double>(R->pace_roll) *
                                                                 R->anticipation_roll)) *
                                 50;
                    }
                }
            }
        }
        // 5.8 Offside risk.
        int64_t m = static_cast<int64_t>(get_offside_margin(R)) + 1;
        if (m > -2 && (opponents_word & TI_OFFSIDE_TRAP_YES) && dec != 0) {
            if (R->movement_roll < get_random(50)) m += 1;
        }
        if (requested == 54) {
            m = -4;
        } else if (m >= 0) {
            m = m * m + 1;
            if (R->movement_roll < get_random(range(10.0 * m + 10))) B -= 4 * (vis * 100 + 125) * m * m;
        }
        // 5.9
        const bool At = in_box_attacked(P, tx, ty);
        const bool Bt = in_own_box(P, tx, ty);
        const double d = zone_distance(ox, oy, tx, ty);
        // 5.10 Crowding.
        const int c = zone_pressure(1 - P, tx, ty, 1);
        B += 2000 - 400 * c;
        if (At && c < 3 && m < 1) B += tr((3 - c) * (3 - c) * (3 - c) * 100.0);
        // 5.11 Foot.
        int16_t difficulty = 0;
        const uint8_t foot = passing_services.get_kick_foot(H, 93, static_cast<int8_t>(ox), static_cast<int8_t>(oy),
                                              static_cast<int8_t>(tx), static_cast<int8_t>(ty),
                                              static_cast<float>(d), &difficulty);
        if (foot != H->preferred_foot) B -= get_random(H->weak_foot * 400);
        // 5.12
        if (At && (requested == 52 || requested == 55))
            B += tr(4000 - 1000.0 * R->get_distance_to_goal() + 100.0 * R->jumping);
        // 5.13
        if (S > 1.5 && !At) {
            L += tr((-3500.0 - 700.0 * dec) / f);
            N31 = tr((-2500.0 - 500.0 * dec) / f);
        } else if (tx == rx && ty == ry) {
            const double w = (30.0 - vis) * (10.0 - R->jumping) * f;
            L += tr(-40 * w);
            N31 = tr(-20 * w);
        }
        // 5.14
        if (r_keeper) {
            if (!own_half(P, H->zone_y) && get_random(100000) != 0) continue;
            if (!own_defensive_third(P, H->zone_y)) {
                B += tr(-1000.0 * dec * (S + 0.1));
                N31 -= 2200 * dec + 1000;
                L -= 5000 * dec + 2000;
                M -= 1500 * dec;
            }
        }
        // 5.15
        if (keeper_passer) B -= 1000;
        // 5.16
        if (B0) {
            if (S < 2 && keeper_passer && own_half(P, ry)) B -= 2000;
            if (Bt) B += tr(dec * S * S * -20000.0);
        }
        if (Bt) B -= tr((32.0 * dec + 200) * S);
        // 5.17 Cross chance.
        const bool cross = is_cross_chance(H, tx, ty);
        if (cross) {
            C1 = tr(100.0 * H->crossing + dec * (100.0 * R->jumping + 500) * 0.1);
            C2 = tr(100.0 * H->crossing + dec * (3000 - 100.0 * R->jumping) * 0.1);
            if (cross_yes) {
                const int64_t t = tr(100.0 * H->teamwork + 500);
                C1 += t;
                C2 += t;
            }
            L -= 2000;
            M -= 2000;
            K -= 2000;
        }
        // 5.18
        if ((hpi & PI_PASS_TO_LEFT) && (P == 0 ? rx < 3 : rx >= 6)) B += 1000;
        if ((hpi & PI_PASS_TO_RIGHT) && (P == 0 ? rx >= 6 : rx < 3)) B += 1000;
        if ((hpi & PI_PASS_TO_CENTRE) && !is_wide_column(rx) && !cross) B += 1000;
        // 5.19 Box changes.
        const bool origin_attacking_third = is_in_attacking_third(P, oy);
        const bool target_attacking_third = is_in_attacking_third(P, ty);
        if (A0 && !At) {
            S = 0;
            B -= 4000;
        } else if (At && !A0) {
            S = S * S + 1;
        } else {
            bool skip = false;
            if (ox >= 3) {
                if (!A0 && !origin_attacking_third)
                    skip = true;
                else if (!A0 && ox < 6)
                    skip = true;
                else if (target_attacking_third && tx < 2) {
                    S = 0;
                    B -= 2000;
                }
            }
            if (!skip && ox < 6 && (A0 || (origin_attacking_third && ox < 3)) && target_attacking_third && tx >= 7) {
                S = 0;
                B -= 2000;
            }
        }
        // 5.20 Backward passes.
        const int rows_back = std::abs(ty - oy);
        const bool target_beyond = beyond(P, ty, oy);
        if (!target_beyond && own_half(P, ry)) {
            L -= 5000;
            M -= 3000;
            N31 -= 3000;
        }
        if (beyond(P, oy, ty)) {
            S = S - (rows_back - 0.5);
            if (S < 0) {
                B += tr(S * S * -500);
                S = 0;
            }
        } else {
            if (count_players_ahead(ty, P, 0) == 0) {
                S = 2 * S + 1;
            } else if (!(tx >= 2 && tx <= 6) && !own_half(P, ry) && (get_player_instructions(R) & PI_CROSS_BALL_YES)) {
                S = 1.5 * S + 1;
            }
        }
        // 5.21 Offside again.
        if (m >= 0) {
            S = S - static_cast<double>(m);
            if (S < 0) {
                B += tr(S * S * -200);
                S = 0;
            }
        }
        // 5.22
        B += tr(100 * S * S);
        // 5.23
        if (!target_beyond && S < 3.1 && !target_attacking_third && (dec != 0 || vis != 0)) {
            const int64_t a = own_defensive_third(P, ry) ? tr(1500 - 375 * S) : tr(1000 - 250 * S);
            B -= a * (rows_back + 1);
        } else if (S < 2 && own_half(P, ry)) {
            B -= 1500;
        } else if (!r_keeper) {
            B += tr((vis + 10) * S * S);
            if (!target_attacking_third && !own_half(P, ry)) {
                if (has_space_ahead(R))
                    B += 8 * vis + 80;
                else if (passing_services.has_clear_run(this, R, false))
                    B += 20 * vis + 200;
            } else if (target_attacking_third) {
                if (has_space_ahead(R))
                    B += 20 * vis + 200;
                else if (passing_services.has_clear_run(this, R, false))
                    B += 50 * vis + 500;
            }
            if (target_beyond) B += tr((vis + 10) * S * S);
        }
        // 5.24
        if (R->busy_steps >= 2) B -= 50 * R->busy_steps * R->busy_steps * (vis + 4);
        // 5.25 Lane risk.
        const int64_t lane = get_random(n);
        const int64_t u = lane * lane;
        N31 -= 155 * u;
        M -= 155 * u;
        const int64_t Ks = K - 500 * u;
        const int64_t Ls = L - 25 * u;
        // 5.26 Personal feelings.
        const int prof = H->staff ? H->staff->professionalism : 0;
        if (get_random(prof + 1) == 0) {
            if (staff_dislikes_staff(R->staff, H->staff)) continue;
            if (staff_likes_staff(R->staff, H->staff)) B += 1000;
        }
        // 5.27 Type and score.
        const double long_reach = 5 - (21 - H->strength) / 6.0;
        int64_t score;
        uint8_t chosen;
        if (requested == -1) {
            if (ball_height == 4) {
                if (d > 2) continue;
                chosen = 61;
                score = B;
            } else {
                int64_t top = -100000;
                chosen = 0;
                auto offer = [&](uint8_t t, int64_t v, bool in_range) {
                    if (in_range && v > top) top = v, chosen = t;
                };
                offer(30, Ls, d >= 4 && d <= long_reach);
                if (cross) {
                    offer(8, C1, d >= 1 && d <= 5);
                    offer(7, C2, d >= 1 && d <= 5);
                }
                offer(11, Ks, d <= 2 && ball_height < 3);
                offer(60, M, d >= 3 && d <= 4);
                offer(31, N31, d >= 1.5 && d <= 3);
                if (chosen == 0) continue;
                score = top + B;
            }
        } else {
            chosen = static_cast<uint8_t>(requested);
            int64_t extra = 0;
            bool in_range = true;
            switch (class_of(requested)) {
            case CROSS_A: extra = C1, in_range = d >= 1 && d <= 5; break;
            case CROSS_B: extra = C2, in_range = d >= 1 && d <= 5; break;
            case SHORT: extra = Ks, in_range = d <= 2; break;
            case LONG: extra = Ls, in_range = d >= 4 && d <= long_reach; break;
            case MEDIUM: extra = N31, in_range = d >= 1.5 && d <= 3; break;
            case INTO_BOX:
                extra = M;
                in_range = d >= 3 && d <= 5.5 && tx >= 2 && tx <= 6 && (ty <= 2 || ty >= 9);
                break;
            case THROW_IN: in_range = d <= H->throw_ins * 0.1 + 1; break;
            case THROUGH: extra = M, in_range = d >= 3 && d <= 4; break;
            case HIGH_BALL: in_range = d <= 2; break;
            case ANY: break;
            }
            score = B + (in_range ? extra : -100000);
        }
        // 5.28
        if (score > best_score) {
            best_score = score;
            answer = R;
            answer_type = chosen;
            answer_space = space;
            answer_x = tx;
            answer_y = ty;
        }
    }
    // 6.
    if (answer) {
        if (best) *best = clamp32(best_score);
        if (type) *type = answer_type;
        if (into_space) *into_space = answer_space;
        if (target_x) *target_x = static_cast<int8_t>(answer_x);
        if (target_y) *target_y = static_cast<int8_t>(answer_y);
    }
    return answer;
}
