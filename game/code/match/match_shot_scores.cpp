// How good a shot is and how good the goalkeeper's attempt to stop it is:
// the shot type chosen by the ball's height, the shooter's score for it with
// his tiredness, angle, range and the conditions, his composure and the
// announcement; and the keeper's save score with his reach and parry.
#include "formation.h"
#include "match_eng.h"
#include "match_pl.h"
#include "utils.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

int cut(double x) { return trunc_saturated(x); }

int16_t clamp16(int v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); }

// The announcements by shot type: normal, long range, tight angle.
struct SHOT_EVENTS {
    uint8_t type;
    int16_t normal, long_range, tight_angle;
};
constexpr SHOT_EVENTS kShotEvents[] = {
    {3, 8082, 8106, 8120},  {5, 8081, 8105, 8119},  {22, 8070, 8098, 8112}, {23, 8089, 8109, 8123},
    {24, 8083, 8107, 8121}, {25, 8086, 8108, 8122}, {26, 8073, 8099, 8113}, {27, 8075, 8101, 8115},
    {28, 8077, 8103, 8117}, {29, 8078, 8104, 8118}, {51, 8063, 8063, 8063}, {53, 8126, 8111, 8125},
    {57, 8092, 8110, 8124}, {58, 8093, 8093, 8093},
};

int16_t announcement(uint8_t type, bool long_range, bool tight_angle) {
    for (const SHOT_EVENTS& e : kShotEvents)
        if (e.type == type) return tight_angle ? e.tight_angle : long_range ? e.long_range : e.normal;
    return 8065;
}

bool is_keeper(const QX3_MATCH_ENGINE* e, const MATCH_PLAYER* k) {
    return k && e->get_player_slot_position(k) == POS_GK;
}

}  // namespace

int16_t MATCH_PLAYER::get_shot_score(uint8_t* type_out, int16_t* event_out) {
    QX3_MATCH_ENGINE* e = engine;
    uint8_t type = type_out ? *type_out : 255;
    int16_t event = 8065;
    auto finish = [&](int score) {
        if (type_out) *type_out = type;
        if (event_out) *event_out = event;
        return clamp16(score);
    };
    if (!e) {
        type = 22;
        return finish(-1000);
    }
    const int s = side & 1;
    const int goal_row = s == 0 ? 11 : 0;
    const float g = zone_distance(zone_x, zone_y, 4, goal_row);
    MATCH_PLAYER* k = e->get_goalkeeper(1 - s);
    const bool k_keeper = is_keeper(e, k);
    const bool k_in_my_zone = k && zone_distance(k->zone_x, k->zone_y, zone_x, zone_y) < 1.0f;
    const int16_t* score = action_scores;
    auto score_of = [&](int t) { return t >= 0 && t < ACTION_SCORE_COUNT ? score[t] : 0; };

    // 1. The keeper term.
    int8_t b = static_cast<int8_t>(-2 * (5 + vision_roll));
    if (k && k->zone_y != 0 && k->zone_y != 11 && k_keeper) b = static_cast<int8_t>(2 * (5 + vision_roll));
    if (k_keeper && k_in_my_zone) b = static_cast<int8_t>(b - vision_roll);

    // 2. A penalty.
    if (type == 51) {
        event = 8063;
        return finish(get_random(5 * score_of(51)) + 150);
    }

    const bool in_goal_mouth = zone_y == goal_row && zone_x >= 3 && zone_x <= 5;
    int sees = -1;  // worked out once, when first asked
    auto sees_goal = [&] {
        if (sees < 0) sees = can_see_zone(4, static_cast<int8_t>(goal_row), false, 0, 0, nullptr) ? 1 : 0;
        return sees == 1;
    };
    const int height = e->ball_height;

    // 3. A volley, or an open goal.
    if (type != 53) {
        if (action == 59) {
            type = 57;
        } else if (in_goal_mouth || sees_goal()) {
            const bool keeper_up = k && (s == 0 ? k->zone_y < zone_y : k->zone_y > zone_y);
            if (height < 3 && (vision_roll > get_random(3) || keeper_up)) {
                if (k && k->busy_steps >= 2 && is_in_penalty_area(static_cast<int8_t>(s == 0 ? 1 : 0))) {
                    type = 58;
                } else if (k_keeper && (zone_distance(k->zone_x, k->zone_y, 4, goal_row) < 2.0f || k_in_my_zone)) {
                    const int held = get_random(ball_time);
                    if (held > get_random(2000) && g < 1.5f) type = 58;
                } else {
                    type = 58;
                }
            }
        }
    }

    // 4. The type chosen by the ball's height.
    if (type >= 128) {
        const bool can_shoot = in_goal_mouth || sees_goal();
        if (!can_shoot || height < 0 || height > 4) {
            if (can_shoot || height < 3 || height > 4) {
                type = 22;
                event = 8065;
                return finish(-1000);
            }
            type = 5;
        } else if (height == 4) {
            type = 3;
        } else {
            int best_draw = 0;
            bool any = false;
            auto candidate = [&](uint8_t t, int value) {
                const int d = get_random(value);
                if (!any || d > best_draw) {
                    best_draw = d;
                    type = t;
                    any = true;
                }
            };
            auto volley_value = [&] {
                int v = score_of(29) - get_random(500);
                return v + get_random(150);
            };
            if (height == 0) {
                candidate(22, score_of(22));
                candidate(26, score_of(26) + 20 * b);
                if (g >= 1.5f) candidate(28, score_of(28));
                candidate(29, volley_value());
                candidate(23, score_of(23));
            } else if (height == 1) {
                candidate(27, score_of(27) + 22 * b);
                candidate(29, volley_value());
                candidate(22, score_of(22));
                candidate(25, score_of(25));
            } else {
                candidate(27, score_of(27) + 22 * b);
                candidate(24, score_of(24));
            }
        }
    }

    // 5. The base score.
    const double tired = 10000.0 - condition;
    const int t = get_random(cut(tired * tired / 50000.0));
    int composure;
    int total;
    if (type == 58) {
        composure = ball_time / 2 - get_random(t / 5) + 210;
        composure += get_random(challenge_bonus / 5);
        total = score_of(58) + challenge_bonus / 5 - t / 5 + ball_time;
        total += get_random(10);
        total -= get_random(10);
    } else {
        composure = type == 53 ? 0 : ball_time / 2 + challenge_bonus - t;
        int x = score_of(type) - get_random(t);
        x += get_random(challenge_bonus);
        auto weak_body = [&] {
            for (float a : {agility, balance, technique})
                if (a < 15.0f) x += get_random(cut(667.0 * a - 10000.0));
        };
        if (type == 5 && height == 4) {
            composure -= 300;
            weak_body();
            x += 30 * flair_roll - 400;
        } else if (type == 5 && height == 3) {
            composure -= 250;
            weak_body();
            x += 20 * (flair_roll - 15);
        } else if (type == 57) {
            const int z = get_random(cut((200.0 - 7.5 * agility) * (3 - height)));
            x -= z;
            composure -= z;
        } else if (height == 3) {
            const int z = get_random(400);
            x -= z;
            composure -= z;
        }
        total = get_random(ball_time);
        total += get_random(x);
    }

    // 6. The angle.
    bool tight_angle = false;
    if (zone_x < 3 || zone_x > 5) {
        const double across = std::abs(4 - zone_x);
        const double f = (s == 0 ? 12 - zone_y : zone_y + 1) / across;
        tight_angle = f * f < 0.3;
        int p = cut(std::max(25.0, 740.0 - 2160.0 * f * f));
        if (type == 58) p /= 3;
        total -= get_random(cut(5.0 * p / std::max(1.0, static_cast<double>(technique))));
        composure -= p / 2;
    }

    // 7. Long range.
    const bool long_range = g > 2.2f && !is_in_penalty_area(static_cast<int8_t>(s == 0 ? 1 : 0));
    if (long_range) {
        if (type == 23 || type == 26 || type == 27 || type == 29) {
            switch (e->weather[0]) {
                case 2: total += get_random(2); total -= get_random(5); break;
                case 3: total += get_random(5); total -= get_random(10); break;
                case 4: total += get_random(10); total -= get_random(15); break;
                default: break;
            }
        } else if (type == 22) {
            if (e->pitch_condition == 2) {
                total += get_random(4);
            } else if (e->pitch_condition == 32) {
                total += get_random(5);
                total -= get_random(5);
            }
        }
    }

    // 8. No keeper in goal.
    if (!k_keeper) {
        total += get_random(500);
        composure += 250;
    }

    // 9. The distance.
    if ((type == 3 || type == 57) && g >= 1.0f && !((zone_y == 0 || zone_y == 11) && std::abs(zone_x - 4) == 1)) {
        const int p = std::min(15000, cut(std::pow(static_cast<double>(g) + 2.0, 8) / 3.0));
        total -= get_random(p);
        composure -= p / 2;
    } else if (g == 0.0f) {
        total += 200;
        composure += 200;
    } else if (g == 1.0f) {
        total += 100;
        composure += 100;
    } else if (g > 1.5f) {
        const int p = std::min(30000, cut(std::pow(0.6 * g + 1.5, 7)));
        int part;
        double skill;
        if (type == 58) {
            part = p / 20;
            skill = (flair_roll + long_shots) * 0.025;
        } else if (type == 53) {
            part = p / 15;
            skill = free_kicks * 0.05;
        } else {
            part = p / 2;
            skill = (flair_roll + long_shots) * 0.025;
        }
        composure -= part / 2;
        total -= get_random(std::min(30000, cut(part * std::max(0.2, 1.0 - skill))));
    }

    // 10. The announcement.
    shot_composure = clamp16(composure);
    event = announcement(type, long_range, tight_angle);
    return finish(total);
}

int16_t MATCH_PLAYER::get_save_score(int8_t x, int8_t y, int second_score, uint8_t type, uint8_t* reach_out,
                                     uint8_t* parry_out) {
    uint8_t reach = 0, parry = 0;
    auto finish = [&](int v) {
        if (reach_out) *reach_out = reach;
        if (parry_out) *parry_out = parry;
        return clamp16(v);
    };
    QX3_MATCH_ENGINE* e = engine;
    // 1.
    const int g = action_scores[second_score ? 40 : 39];
    const int n = g + 220;
    const float i = e ? zone_distance(zone_x, zone_y, e->ball_x, e->ball_y) : 1000.0f;
    // 2.
    if (!e || busy_steps > 1 || e->get_player_slot_position(this) != POS_GK) return finish(0);
    // 3.
    auto draw = [&](int v) {
        const int ability = get_random(effective_ability);
        if (ability > get_random(285)) return cut(get_random(cut(0.7 * v)) + 0.3 * v);
        return get_random(v);
    };
    // 4.
    const int s = side & 1;
    const bool on_line = zone_y == 0 || zone_y == 11;
    const bool near = i < 1.0f;
    int h;
    if (type == 51) {
        h = get_random(n - get_random(n));
    } else if (s == 1 ? zone_y < y : zone_y > y) {
        reach = 1;
        h = 0;
    } else if (!is_in_penalty_area(static_cast<int8_t>(s == 0 ? 0 : 1))) {
        reach = 3;
        h = 0;
    } else if (!can_reach_shot(x, y)) {
        reach = 2;
        h = draw(n) - 200;
    } else if (!on_line) {
        if (type == 3 || type == 5) {
            h = draw(g + 70);
        } else if (type == 26) {
            reach = 4;
            h = draw(g + 70) + (near ? 100 : 0);
        } else if (type == 27) {
            reach = 4;
            h = draw(g + 20) + (near ? 100 : 0);
        } else {
            h = draw(n);
        }
    } else if (type == 26) {
        h = draw(n) + 75 + (near ? 100 : 0);
    } else if (type == 27) {
        h = draw(n) + 125 + (near ? 100 : 0);
    } else {
        h = draw(n);
    }
    // 5. The parry.
    const int flight = get_random(cut((2.0 - i) * e->ball_travel * 10.0));
    if (flight >= get_random(cut(2.0 * reflexes + 10.0))) {
        parry = 1;
        h = draw(h);
    }
    // 6.
    return finish(cut(g / 6.0 + h * 4.0 / 7.0 + 20.0));
}
