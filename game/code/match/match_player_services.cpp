// Small services of a match player that the decisions and the engine ask:
// where he stands, what his slot tells him, the lane he drifts to, the foot
// a kick needs, a keeper's reach, a challenge's strength and the player lines
// of the commentary.
#include "Database_attributes.h"
#include "db_records.h"
#include "errors.h"
#include "formation.h"
#include "match_eng.h"
#include "match_pl.h"
#include "match_services.h"
#include "match_turn.h"

#include <algorithm>
#include <cstdlib>

using namespace step_play;

namespace {
int side_rating(const MATCH_PLAYER* p, int index) { return p->player ? p->player->sides[index] : 1; }
int position_rating(const MATCH_PLAYER* p, int index) { return p->player ? p->player->positions[index] : 1; }
int attribute(const MATCH_PLAYER* p, int index) { return p->player ? p->player->attributes[index] : 1; }
int fold(int a) {
    a = std::abs(a);
    return a > 180 ? 360 - a : a;
}
}  // namespace

bool MATCH_PLAYER::has_ball() const { return engine && engine->ball_holder == this; }
bool MATCH_PLAYER::in_own_third() const { return side == 0 ? zone_y < 3 : zone_y > 8; }
bool MATCH_PLAYER::in_attacking_third() const { return side == 0 ? zone_y > 8 : zone_y < 3; }
bool MATCH_PLAYER::in_own_half() const { return side == 0 ? zone_y < 6 : zone_y > 5; }
bool MATCH_PLAYER::on_wing() const { return zone_x < 2 || zone_x > 6; }
bool MATCH_PLAYER::is_ball_in_own_half() const {
    if (!engine) return false;
    return side == 1 ? engine->ball_y > 5 : engine->ball_y < 6;
}

bool MATCH_PLAYER::guards_goal() const {
    if (zone_distance(zone_x, zone_y, 4, own_goal_row(side)) <= 1.0f) return true;
    return engine && engine->is_last_man(this);
}

int8_t MATCH_PLAYER::get_offside_margin() const { return engine ? engine->get_offside_margin(this) : -1; }
uint16_t MATCH_PLAYER::get_extra_position() const { return engine ? engine->get_player_extra_position(this) : 0; }
uint16_t MATCH_PLAYER::get_slot_to_take_position() const {
    return engine ? engine->get_slot_to_take_position(this) : 0;
}

bool MATCH_PLAYER::is_marked_by(const MATCH_PLAYER* other) const {
    for (int i = 0; i < marker_count && i < 3; ++i)
        if (markers[i] == other) return true;
    return false;
}

void MATCH_PLAYER::remove_marker(const MATCH_PLAYER* other) {
    const int n = std::min<int>(marker_count, 3);
    for (int i = 0; i < n; ++i) {
        if (markers[i] != other) continue;
        markers[i] = markers[n - 1];
        markers[n - 1] = nullptr;
        marker_count--;
        return;
    }
}

void MATCH_PLAYER::get_player_instructions(uint32_t& low, uint32_t& high) const {
    const uint64_t w = engine ? engine->get_player_instructions(this) : 0;
    low = static_cast<uint32_t>(w);
    high = static_cast<uint32_t>(w >> 32);
}

bool MATCH_PLAYER::makes_forward_runs() const {
    if (!engine) return false;
    const FORMATION* f = engine->formation[side & 1];
    if (f && (f->team_instructions & 4096)) return engine->opponents_deep[side & 1] != 0;
    uint32_t low, high;
    get_player_instructions(low, high);
    return (low & 8388608u) != 0;
}

MATCH_PLAYER* MATCH_PLAYER::get_man_marking_target() {
    if (!engine || slot < 0 || slot > 10) return nullptr;
    const FORMATION* f = engine->formation[side & 1];
    if (!f) return nullptr;
    // 1.
    const int type = f->get_marking_type(slot);
    if (!(type & 4)) return nullptr;
    // 2.
    const qx3_staff* T = f->get_marking_target(slot);
    if (!T) return nullptr;
    const int other = 1 - (side & 1);
    MATCH_PLAYER* C = nullptr;
    for (int i = 0; i < 20 && !C; ++i) {
        MATCH_PLAYER* q = engine->get_player(other, i);
        if (q && q->slot >= 0 && q->staff == T) C = q;
    }
    if (!C) return nullptr;
    // 3.
    if (!(type & 16)) return C;
    // 4. The formation record keeps no side flag, so only the shape counts.
    const FORMATION* of = engine->formation[other];
    if (of && (of->shape & 268435456) && decisions_roll != 0) return nullptr;
    const uint16_t extra = engine->get_player_extra_position(C);
    if (extra != engine->get_player_slot_position(C) && !(extra & POS_F) && decisions_roll != 0) return nullptr;
    return C;
}

int8_t MATCH_PLAYER::choose_lane(int8_t x) {
    // 1.
    if (keeper_slot(this)) return x;
    if (positioning_roll * 2 >= get_random(21)) return x;
    const uint16_t pos = get_slot_position();
    const int s = side & 1;
    // 2.
    int a = x;
    if (!(pos & POS_L)) {
        const int r = get_random(side_rating(this, PS_LEFT));
        if (r > get_random(41)) a = s == 0 ? 1 : 7;
    }
    // 3.
    int b = x;
    if (!(pos & (POS_CL | POS_C | POS_CR))) {
        const int r = get_random(side_rating(this, PS_CENTRAL));
        if (r > get_random(41)) b = 4;
    }
    // 4.
    int c = x;
    if (!(pos & POS_R)) {
        const int r = get_random(side_rating(this, PS_RIGHT));
        if (r > get_random(41)) c = s == 0 ? 7 : 1;
    }
    // 5.
    const int8_t sum = static_cast<int8_t>(a + b + c);
    return static_cast<int8_t>(sum / 3);
}

uint8_t MATCH_PLAYER::get_kick_foot(int16_t kind, int8_t from_x, int8_t from_y, int8_t to_x, int8_t to_y, float d,
                                    int16_t* difficulty) {
    int16_t dummy;
    if (!difficulty) difficulty = &dummy;
    // 1.
    *difficulty = 0;
    switch (kind) {
    case 3: case 51: case 52: case 53: case 54: case 55: case 57: case 61: case 90: case 91: case 92: return 2;
    default: break;
    }
    // 2.
    int t = static_cast<int16_t>(get_zone_direction(engine, from_x, from_y, to_x, to_y) - direction);
    if (std::abs(t) > 180) t = t < 0 ? -(360 - std::abs(t)) : 360 - t;
    // 3.
    const int L = tr(90 - (d * 18.0 - technique));
    // 4.
    if (t > L) {
        *difficulty = static_cast<int16_t>((20 - attribute(this, PA_LEFT_FOOT)) * 12);
        return 0;
    }
    if (t < -L) {
        *difficulty = static_cast<int16_t>((20 - attribute(this, PA_RIGHT_FOOT)) * 12);
        return 1;
    }
    return preferred_foot;
}

bool MATCH_PLAYER::can_reach_shot(int8_t x, int8_t y) {
    // 1.
    if (x == zone_x && y == zone_y) return true;
    // 2.
    const int g = (side & 1) == 0 ? 0 : 11;
    const int b1 = get_zone_direction(engine, x, y, 4, g);
    const int b2 = get_zone_direction(engine, x, y, zone_x, zone_y);
    return std::abs(b1 - b2) < agility_roll + 10 && zone_distance(x, y, 4, g) >= zone_distance(zone_x, zone_y, x, y);
}

int16_t MATCH_PLAYER::get_challenge_strength(uint8_t* code, uint8_t* detail1, uint8_t* detail2) {
    uint8_t d1 = 0, d2 = 0;
    uint8_t k = code ? *code : 0;
    // 1.
    auto finish = [&](int strength) {
        if (code) *code = k;
        if (detail1) *detail1 = d1;
        if (detail2) *detail2 = d2;
        return static_cast<int16_t>(strength);
    };
    const int s = side & 1;
    // 2. Commitment outside his own penalty area.
    if (k != 21 && k != 37 && !in_own_box(s, zone_x, zone_y)) {
        const int a = get_random(tr(aggression + 2.0));
        if (a < get_random(tr(2 * zone_distance(zone_x, zone_y, 4, own_goal_row(s))))) return finish(-20);
    }
    const bool nobody_holds = !engine || !engine->ball_holder;
    // 3.
    if (nobody_holds && k != 21 && k != 37 && !is_foul_challenge(k)) report_fatal("match_pl.cpp", __LINE__);
    // 4.
    const int w = engine && engine->ball_holder == this ? challenge_bonus : 0;
    const int c = 10000 - tr(condition);
    const int E = get_random(static_cast<int>(static_cast<int64_t>(c) * c / 50000));
    // 5.
    int A = 0;
    if (nobody_holds) {
        const int a = fold(direction - (engine ? engine->ball_direction : 0));
        const int h = engine ? engine->ball_height : 0;
        A = get_random(((180 - a) * 2) / std::max(1, 5 - h));
    }
    // 6.
    const int t = static_cast<int8_t>((engine ? engine->ball_travel : 0) - 1);
    const int P = static_cast<int16_t>(t * t * t * 20);
    auto score = [&](int i) { return i >= 0 && i < ACTION_SCORE_COUNT ? action_scores[i] : 0; };
    int strength = 0;
    // 7.
    if (keeper_slot(this) && in_own_box(s, zone_x, zone_y)) {
        k = engine && engine->ball_height == 4 ? 1 : 41;
        strength = score(k) - E - w;
    } else {
        // 8.
        switch (k) {
        case 12: case 21: strength = score(k) - P - E - A - w; break;
        case 19: case 33: case 34:
            strength = score(k) - E - w;
            if (strength < 2 && get_random(2) != 0) {
                k = 45;
                strength = score(45) - E - w;
            }
            break;
        case 37: case 49: case 50: strength = score(k) - w; break;
        case 42: case 43: case 44: case 45: case 46: case 47: strength = score(k) - E - w; break;
        default: strength = 0; break;
        }
    }
    // 9. The detail bytes of the final code.
    switch (k) {
    case 1: case 41: d1 = 1; d2 = static_cast<uint8_t>(get_random(2) + 2); break;
    case 12: break;
    case 19: case 33: case 45: d1 = 2; d2 = 2; break;
    case 21: d1 = 1; d2 = 2; break;
    case 34: d1 = static_cast<uint8_t>(get_random(2) + 1); d2 = 2; break;
    case 36: case 37: case 43: d2 = 2; break;
    case 42: case 46: d1 = static_cast<uint8_t>(get_random(2)); d2 = 2; break;
    case 44: d1 = 5; d2 = 2; break;
    case 47: d1 = static_cast<uint8_t>(get_random(4) + 1); d2 = 2; break;
    case 49: d1 = static_cast<uint8_t>(get_random(4) + 1); break;
    case 50: d1 = static_cast<uint8_t>(get_random(2) + 1); d2 = 2; break;
    default: report("MATCH_PLAYER::get_challenge_strength() - unknown code", __LINE__); break;
    }
    return finish(strength);
}

bool MATCH_PLAYER::can_raise_player_line(int16_t id, int m, int par, bool quiet) {
    auto story = [&](int lo, int hi, int days) { return MEDIA_MANAGER::has_recent_story(staff, club, lo, hi, days); };
    const QX3_MATCH_ENGINE* e = engine;
    const bool after_pass = e && e->previous_holder == this && e->previous_passer;
    switch (id) {
    case 8609:
        return after_pass && shots > 4 && shot_composure > 250 && m / shots < get_random(6) + 10 && story(82, 82, 7);
    case 8610: return after_pass && shots > 0 && shots < 3 && m / shots > 30 && story(82, 82, 7);
    case 8624: return rating > get_random(1000) + 8000 && story(52, 52, 7);
    case 8625: return quiet && rating <= par && story(52, 52, 7);
    case 8626: return quiet && rating <= par && story(51, 51, 30);
    case 8627: return rating > get_random(1000) + 8000 && story(51, 51, 30);
    case 8628: return rating >= get_random(2000) + 7000 && story(40, 59, 7);
    case 8629: return rating > get_random(1000) + 8000 && first_appearance;
    case 8630:
        if (rating > get_random(2000) + 7250 && goals == 1 && m > 65 && first_appearance) {
            engine->event_raised[side & 1][629] = 1;
            return true;
        }
        return false;
    case 8631: return first_appearance && quiet && m >= 55 && rating <= par;
    case 8632:
        return rating < 6000 && get_random(3) < fouls_committed && (get_slot_position() & POS_D) &&
               get_random(4) + 15 < position_rating(this, PP_DEFENDER) && goals == 0 && morale < get_random(6) &&
               m > get_random(50) + 30;
    default: return true;
    }
}
