// The commentary event of a played pass: the long-ball remark, the goal-mouth
// rule and the main event chosen by pass kind, direction flags and lanes.
#include "errors.h"
#include "match_eng.h"
#include "match_events.h"
#include "match_pl.h"
#include "utils.h"

#include <cmath>
#include <cstdlib>

namespace {

bool in_attacking_area(int side, int x, int y) {
    if (x < 2 || x > 6) return false;
    return side == 0 ? (y == 10 || y == 11) : (y == 0 || y == 1);
}
bool in_own_area(int side, int x, int y) { return in_attacking_area(1 - side, x, y); }

// The group offset of the first flag in the order 0x10, 0x20, 0x40, 0x02,
// 0x04, 0x01, 0x08; -1 when none is set.
int group_offset(int flags) {
    static const int order[7][2] = {{0x10, 4}, {0x20, 5}, {0x40, 6}, {0x02, 1}, {0x04, 2}, {0x01, 0}, {0x08, 3}};
    for (const auto& o : order)
        if (flags & o[0]) return o[1];
    return -1;
}

}  // namespace

int goal_mouth_kind(int kind, int side, int target_x, int target_y, float distance) {
    if (kind == 6 || kind == 7 || kind == 8 || kind == 94) return kind;
    if (target_x == 4 && target_y == ((side & 1) == 0 ? 12 : -1) && distance < 2.0f) return kind == 61 ? 92 : 93;
    return kind;
}

void describe_pass(QX3_MATCH_ENGINE* engine, const PASS_DESCRIPTION& pass) {
    MATCH_PLAYER* P = pass.passer;
    if (!engine || !P || !engine->event_handler) return;
    MATCH_EVENT_HANDLER& events = *engine->event_handler;
    MATCH_PLAYER* R = pass.receiver;
    const int s = P->side & 1;
    const int px = P->zone_x, py = P->zone_y, tx = pass.target_x, ty = pass.target_y;
    const int Y = pass.yards;
    int kind = pass.kind;
    const bool lane_kind = kind == 6 || kind == 7 || kind == 8 || kind == 94;
    const int8_t pi = static_cast<int8_t>(P->squad_no), ps = static_cast<int8_t>(s);
    auto raise_p = [&](int id, int value) { events.add_event(static_cast<int16_t>(id), engine, pi, ps, -1, -1, value); };
    auto raise_pr = [&](int id, int value) {
        if (!R) {
            // These kinds always name a receiver; without one nothing is said.
            report_failure("match_pl.cpp", __LINE__);
            return;
        }
        events.add_event(static_cast<int16_t>(id), engine, pi, ps, static_cast<int8_t>(R->squad_no),
                         static_cast<int8_t>(R->side), value);
    };

    // Direction flags.
    int flags = 0;
    if (!lane_kind) {
        if (R && R->get_slot_position() == POS_GK) flags |= 0x80;
        const bool forward = s == 0 ? ty > py : ty < py;
        const bool behind = s == 0 ? ty < py : ty > py;
        if (forward) flags |= 0x01;
        if (behind) flags |= 0x08;
        const int dy = std::abs(ty - py), dx = std::abs(tx - px);
        if (dy < 2 && dy <= dx) {
            if (s == 0 ? tx < px : tx > px)
                flags |= 0x02;
            else if (s == 0 ? tx > px : tx < px)
                flags |= 0x04;
        }
        if (!in_attacking_area(s, px, py) && in_attacking_area(s, tx, ty)) flags |= 0x10;
        const bool attacking_third = s == 1 ? py <= 2 : py >= 9;
        const bool long_forward = (s == 0 ? ty - py : py - ty) > 3;
        if (attacking_third || long_forward) {
            if (s == 0 ? (tx < px && tx < 2) : (tx > px && tx > 6))
                flags |= 0x20;
            else if (s == 0 ? (tx > px && tx > 6) : (tx < px && tx < 2))
                flags |= 0x40;
        }
    }
    const bool keeper_back = (flags & 0x80) && !(flags & 0x01);
    auto groups = [&](int g0, int g1, int g2, int g3, int fallback) {
        const int base = pass.played_into_space ? (pass.carry ? g3 : g2) : (pass.carry ? g1 : g0);
        const int off = group_offset(flags);
        return off < 0 ? fallback : base + off;
    };

    // 1. Long-ball remark.
    if ((P->action < 15 || P->action > 18) && !lane_kind && kind != 52 && kind != 54 && kind != 55 && kind != 90 &&
        Y >= 30 - get_random(20) && pass.ball_height < 3 && P->get_slot_position() != POS_GK && get_random(3) == 0) {
        int g = (static_cast<int>(9 * P->get_distance_to_goal() + 2.5) / 5) * 5;
        if (g < 1) g = 1;
        const bool deep = s == 0 ? py <= 3 : py >= 8;
        const bool advanced = s == 0 ? py >= 8 : py <= 3;
        const bool low = s == 0 ? px < 2 : px > 6;
        const bool high = s == 0 ? px > 6 : px < 2;
        int id = 0;
        if (deep)
            id = low ? 8538 : high ? 8540 : 8539;
        else if (!advanced)
            id = low ? 8541 : high ? 8543
                                   : ((std::abs(px - 4) < 2 && (py == 5 || py == 6) && get_random(2) != 0) ? 8542 : 0);
        else
            id = low ? 8544 : high ? 8546 : (in_attacking_area(s, px, py) ? 0 : 8545);
        if (id) raise_p(id, g);
    }

    // 2. Goal-mouth rule.
    bool goal_line_remark = false;
    if (!lane_kind) {
        const int changed = goal_mouth_kind(kind, s, tx, ty, pass.distance);
        if (changed != kind)
            kind = changed;
        else if (pass.ball_height < 4 && kind != 92 && kind != 93 && tx == 4 && (ty == -1 || ty == 12))
            goal_line_remark = true;
    }

    // 3. Main event.
    switch (kind) {
    case 6: case 7: case 8: case 94: {
        const int lane = (s == 0 ? px <= 2 : px >= 6) ? 1 : (s == 1 ? px <= 2 : px >= 6) ? 2 : 0;
        int lf = 0;
        if (std::abs(px - 4) > std::abs(px - tx)) lf |= 8;
        if (std::abs(px - 4) < std::abs(px - tx)) lf |= 4;
        if (lane == 0) {
            raise_p(8051, 0);
            break;
        }
        int id = pass.carry ? ((lf & 8) ? 8387 : (lf & 4) ? 8385 : 8383) : ((lf & 8) ? 8381 : (lf & 4) ? 8379 : 8377);
        if (lane == 2) id += 1;
        if (kind == 7) id += 12;
        raise_p(id, 0);
        break;
    }
    case 9: {
        const int own_line = s == 0 ? -1 : 12;
        int id;
        if (ty == own_line)
            id = (tx != 4 && get_random(4) != 0) ? 8462 : 8474;
        else
            id = in_own_area(s, px, py) ? 8048 : 8535;
        raise_p(id, Y);
        break;
    }
    case 11:
        if (keeper_back)
            raise_pr(8522, 0);
        else if (R && in_attacking_area(s, R->zone_x, R->zone_y) && in_attacking_area(s, px, py) && pass.distance < 2.0f)
            raise_pr(8225, Y);
        else
            raise_pr(groups(8282, 8289, 8296, 8303, 8041), Y);
        break;
    case 30:
        if (keeper_back)
            raise_pr(8524, 0);
        else
            raise_pr(groups(8338, 8345, 8352, 8359, 8042), Y);
        break;
    case 31:
        if (keeper_back)
            raise_pr(8522, 0);
        else if (pass.ball_height == 0)
            raise_pr(groups(8226, 8233, 8240, 8247, 8039), Y);
        else
            raise_pr(groups(8254, 8261, 8268, 8275, 8039), Y);
        break;
    case 52:
        if (pass.distance < 3.0f)
            raise_p(8496, Y);
        else if (!in_attacking_area(s, tx, ty))
            raise_p(8497, Y);
        else
            raise_p(8064, Y);
        break;
    case 54:
        if (R)
            raise_pr(8059, Y);
        else
            raise_p(8060, Y);
        break;
    case 55: raise_p(8061, Y); break;
    case 60:
        if (keeper_back)
            raise_pr(8524, 0);
        else
            raise_pr(groups(8310, 8317, 8324, 8331, 8043), Y);
        break;
    case 61: {
        int id = keeper_back ? 8520
                 : (flags & 0x02) ? 8374
                 : (flags & 0x04) ? 8375
                 : (flags & 0x01) ? 8373
                 : (flags & 0x08) ? 8376
                                  : 8045;
        raise_pr(id, 0);
        break;
    }
    case 62: raise_p(8500, Y); break;
    case 90: raise_p(8062, Y); break;
    case 91:
        if (ty >= 0 && ty <= 11)
            raise_p(8047, Y);
        else
            raise_p((tx != 4 && get_random(4) != 0) ? 8461 : 8473, Y);
        break;
    case 92: raise_p(8049, Y); break;
    case 93: {
        const int off = group_offset(flags);
        raise_p(off < 0 ? 8050 : 8366 + off, Y);
        break;
    }
    default: break;
    }
    if (goal_line_remark) raise_p(8479, Y);
}
