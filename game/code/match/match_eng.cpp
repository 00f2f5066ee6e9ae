// The engine operations that the match player and the event handler use:
// player lookup, slot positions, the zone tables and the pitch snapshot.
#include "match_eng.h"

#include "errors.h"
#include "fixture.h"
#include "formation.h"
#include "human_manager.h"
#include "match_services.h"
#include "Database_attributes.h"
#include "db_records.h"
#include "Database_clubs.h"
#include "tactics.h"
#include "match_events.h"
#include "match_man.h"
#include "utils.h"
#include "comp.h"
#include "comp_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

uint64_t QX3_MATCH_ENGINE::get_player_instructions(const MATCH_PLAYER* p) const {
    if (!p || p->slot < 0 || p->slot > 10) return 0;
    const FORMATION* f = formation[p->side & 1];
    return f ? f->get_player_instructions(p->slot) : 0;
}

int8_t QX3_MATCH_ENGINE::get_ball_box_end() const {
    if (ball_x < 2 || ball_x > 6) return 0;
    if (ball_y >= 0 && ball_y <= 1) return 1;
    if (ball_y >= 10 && ball_y <= 11) return -1;
    return 0;
}

uint16_t QX3_MATCH_ENGINE::get_slot_to_take_position(const MATCH_PLAYER* p) const {
    if (!p || p->slot_to_take < 0 || p->slot_to_take > 10) return 0;
    const FORMATION* f = formation[p->side & 1];
    return f ? f->positions[p->slot_to_take] : 0;
}

bool QX3_MATCH_ENGINE::is_side_human(int side) const {
    const MATCH_MAN* m = match_man[side & 1];
    return m && m->club && is_team_human_controlled(m->club, 0, 1, nullptr, 0);
}

void QX3_MATCH_ENGINE::take_pitch_snapshot(PITCH_SNAPSHOT* out) {
    if (!out) return;
    *out = PITCH_SNAPSHOT{};
    out->ball_x = static_cast<uint8_t>(ball_x);
    out->ball_y = static_cast<uint8_t>(ball_y);
    bool taken[36][27] = {};
    const int holder_x = ball_holder ? 3 * ball_holder->zone_x + 1 : -1;
    const int holder_y = ball_holder ? 3 * ball_holder->zone_y + 1 : -1;
    if (ball_holder && holder_x >= 0 && holder_x < 27 && holder_y >= 0 && holder_y < 36) taken[holder_y][holder_x] = true;
    for (int x = 0; x < ZONE_COLUMNS; ++x)
        for (int y = 0; y < ZONE_ROWS; ++y) {
            const ZONE_CELL& cell = zone_table[x][y];
            const int first = get_random(2);
            for (int k = 0; k < 2; ++k) {
                const int s = k == 0 ? first : 1 - first;
                for (int i = 0; i < cell.count[s] && i < ZONE_CELL_PLAYERS; ++i) {
                    MATCH_PLAYER* p = cell.players[s][i];
                    if (!p) continue;
                    if (p->slot < 0 || p->slot > 10) {
                        QX_REPORT();
                        continue;
                    }
                    int cx, cy;
                    if (p == ball_holder) {
                        cx = 3 * x + 1;
                        cy = 3 * y + 1;
                    } else {
                        int dx = 0, dy = 0;
                        for (int tries = 0;; ++tries) {
                            dx = get_random(3);
                            dy = get_random(3);
                            cx = 3 * x + dx;
                            cy = 3 * y + dy;
                            if (tries >= 99) break;
                            if (!taken[cy][cx] && !(cx == holder_x && cy == holder_y)) break;
                        }
                    }
                    taken[cy][cx] = true;
                    SNAPSHOT_ENTRY& e = out->entries[s * 11 + p->slot];
                    e.x = static_cast<uint8_t>(cx);
                    e.y = static_cast<uint8_t>(cy);
                    e.player = p->squad_no;
                    e.position = static_cast<int16_t>(get_player_slot_position(p));
                    e.present = 1;
                }
            }
        }
}

// ---- Zone tables ----

namespace {
const float distance_table[12][9] = {
    {0, 1, 2, 3, 4, 5, 6, 7, 8},
    {1, 1.41f, 2.23f, 3.16f, 4.12f, 5.09f, 6.08f, 7.07f, 8.06f},
    {2, 2.23f, 2.82f, 3.6f, 4.47f, 5.38f, 6.32f, 7.28f, 8.24f},
    {3, 3.16f, 3.6f, 4.24f, 5, 5.56f, 6.7f, 7.61f, 8.3f},
    {4, 4.12f, 4.47f, 5, 5.65f, 6.4f, 6.9f, 8.06f, 8.94f},
    {5, 5.09f, 5.38f, 5.56f, 6.4f, 7.07f, 7.81f, 8.54f, 9.4f},
    {6, 6.08f, 6.32f, 6.7f, 6.9f, 7.81f, 8.48f, 9.21f, 10},
    {7, 7.07f, 7.28f, 7.61f, 8.06f, 8.54f, 9.21f, 9.89f, 10.6f},
    {8, 8.06f, 8.24f, 8.3f, 8.94f, 9.4f, 10, 10.6f, 11.3f},
    {9, 9.05f, 9.21f, 9.48f, 9.84f, 10.2f, 10.7f, 11.4f, 12.1f},
    {10, 10.04f, 10.1f, 10.4f, 10.7f, 11.1f, 11.6f, 12.2f, 12.8f},
    {11, 11.04f, 11.1f, 11.4f, 11.7f, 12, 12.5f, 13, 13.6f},
};

struct DIRECTION_TABLE {
    int16_t values[17 * 24 + 24] = {};
    DIRECTION_TABLE() {
        const double k = 57.29577951471995;
        for (int dx = -8; dx <= 8; ++dx)
            for (int dy = -11; dy <= 11; ++dy) {
                int v;
                if (dx == 0)
                    v = dy >= 0 ? 0 : 180;
                else if (dy == 0)
                    v = dx > 0 ? 90 : 270;
                else if (dx > 0 && dy > 0)
                    v = static_cast<int>(std::atan(std::fabs(static_cast<double>(dx) / dy)) * k);
                else if (dx > 0)
                    v = static_cast<int>(90 + std::atan(std::fabs(static_cast<double>(dy) / dx)) * k);
                else if (dy < 0)
                    v = static_cast<int>(180 + std::atan(std::fabs(static_cast<double>(dx) / dy)) * k);
                else
                    v = static_cast<int>(270 + std::atan(std::fabs(static_cast<double>(dy) / dx)) * k);
                if (v > 359) v = 0;
                if (v < 0) v += 360;
                values[(dx + 8) * 24 + (dy + 11)] = static_cast<int16_t>(v);
            }
    }
};
const DIRECTION_TABLE direction_table;
}  // namespace

float zone_distance(int x1, int y1, int x2, int y2) {
    int dx = std::abs(x1 - x2), dy = std::abs(y1 - y2);
    if (dx > 8 || dy > 11) return 1000.0f;
    return distance_table[dy][dx];
}

int16_t zone_offset_direction(int dx, int dy) {
    if (dx < -8 || dx > 8 || dy < -11 || dy > 11) return 0;
    return direction_table.values[(dx + 8) * 24 + (dy + 11)];
}

int16_t get_zone_direction(const QX3_MATCH_ENGINE* engine, int x1, int y1, int x2, int y2) {
    if (x1 == x2 && y1 == y2) return engine ? engine->ball_direction : 0;
    int dx = std::clamp(x2 - x1, -8, 8), dy = std::clamp(y2 - y1, -11, 11);
    return zone_offset_direction(dx, dy);
}

// ---------------------------------------------------------------- team selection

int QX3_MATCH_ENGINE::place_player_in_team(MATCH_MAN* match_man, int place, qx3_staff* staff, int sheet_slot) {
    if (place < 0 || place > 19) {
        char text[128];
        std::snprintf(text, sizeof text, "QX3_MATCH_ENGINE::place_player_in_team()\nInvalid squad_no - %d", place);
        fatal_message("Error", text);
    }
    if (!staff) return 0;
    const int side = match_man ? (match_man->side & 1) : 0;
    MATCH_PLAYER* p = get_player(side, place);
    p->setup(this, staff, side, place, sheet_slot);
    return 1;
}


// ---------------------------------------------------------------- pitch zones

bool is_wide_column(int x) { return x < 2 || x > 6; }

bool is_in_attacking_third(int side, int y) {
    if (side == 1) return y <= 2;
    if (side == 0) return y >= 9;
    return false;
}

bool is_in_penalty_area(int end, int x, int y) {
    if (x < 2 || x > 6) return false;
    if (end == 1) return y >= 10 && y <= 11;
    return y >= 0 && y <= 1;
}

namespace {
bool on_grid(int x, int y) { return x >= 0 && x < ZONE_COLUMNS && y >= 0 && y < ZONE_ROWS; }
bool in_slot(const MATCH_PLAYER* p) { return p && p->slot >= 0 && p->slot <= 10; }
}  // namespace

int QX3_MATCH_ENGINE::count_players_on_pitch(int side) {
    const int s = side & 1;
    int n = 0;
    for (int i = 0; i < 20; ++i)
        if (get_player(s, i)->slot >= 0) ++n;
    players_available[s] = static_cast<uint8_t>(n);
    return n;
}

void QX3_MATCH_ENGINE::add_player_to_pitch(MATCH_PLAYER* p) {
    if (!p) return;
    p->zone_x = 8;
    p->zone_y = 6;
    ZONE_CELL& cell = zone_table[8][6];
    const int s = p->side & 1;
    // A full list is an internal error; the player is then kept off the
    // lists rather than written past them.
    if (cell.count[s] >= ZONE_CELL_PLAYERS) {
        QX_REPORT();
        p->on_pitch_index = -1;
        return;
    }
    p->on_pitch_index = static_cast<int8_t>(cell.count[s]);
    cell.players[s][cell.count[s]++] = p;
}

void QX3_MATCH_ENGINE::remove_player_from_pitch(MATCH_PLAYER* p, int reason_in) {
    // 1.
    if (!p || p->slot < 0) return;
    const int8_t reason = static_cast<int8_t>(reason_in);
    const int s = p->side & 1;
    // 2. The last entry of his list takes his place.
    if (on_grid(p->zone_x, p->zone_y)) {
        ZONE_CELL& cell = zone_table[p->zone_x][p->zone_y];
        int at = p->on_pitch_index;
        if (at < 0 || at >= cell.count[s] || cell.players[s][at] != p) {
            at = -1;
            for (int i = 0; i < cell.count[s]; ++i)
                if (cell.players[s][i] == p) at = i;
        }
        if (at >= 0) {
            const int last = cell.count[s] - 1;
            cell.players[s][at] = cell.players[s][last];
            cell.players[s][at]->on_pitch_index = static_cast<int8_t>(at);
            cell.players[s][last] = nullptr;
            --cell.count[s];
        }
    }
    // 3. Marking links.
    if (MATCH_PLAYER* t = p->marking_target) {
        for (int i = 0; i < t->marker_count && i < 3; ++i) {
            if (t->markers[i] != p) continue;
            t->markers[i] = t->markers[t->marker_count - 1];
            t->markers[--t->marker_count] = nullptr;
            break;
        }
        p->marking_target = nullptr;
    }
    for (int i = 0; i < p->marker_count && i < 3; ++i) {
        if (p->markers[i] && p->markers[i]->marking_target == p) p->markers[i]->marking_target = nullptr;
        p->markers[i] = nullptr;
    }
    p->marker_count = 0;
    // 4.-6.
    if (reason == -1) return;
    if (reason != -3 && p != goalkeeper[0] && p != goalkeeper[1]) return;
    const uint16_t position = get_player_slot_position(p);
    if (position & (POS_F | POS_AM)) return;
    if (is_side_human(s)) return;
    // 7. The most attacking outfield player moves into the slot.
    MATCH_PLAYER* best = nullptr;
    int best_score = 0;
    for (int i = 0; i < 20; ++i) {
        MATCH_PLAYER* q = get_player(s, i);
        if (q == p || !in_slot(q)) continue;
        const uint16_t pos = get_player_slot_position(q);
        if (pos & (POS_GK | POS_SW | POS_D)) continue;
        int score = (pos & POS_F) ? 70000 : (pos & POS_AM) ? 50000 : (pos & POS_M) ? 15000 : -5000;
        if (pos & (POS_L | POS_R)) score += 5000;
        if (!best || score > best_score) best = q, best_score = score;
    }
    if (!best) {
        // Nobody of the eligible kinds is left: the internal error is reported
        // and any other outfield player takes the slot, so the match goes on.
        QX_REPORT();
        for (int i = 0; i < 20 && !best; ++i) {
            MATCH_PLAYER* q = get_player(s, i);
            if (q != p && in_slot(q) && get_player_slot_position(q) != POS_GK) best = q;
        }
        if (!best) return;
    }
    // 8.
    best->slot = p->slot;
    if (get_player_slot_position(best) == POS_GK) goalkeeper[s] = best;
}

void QX3_MATCH_ENGINE::clear_goalkeeper(int side) { goalkeeper[side ? 1 : 0] = nullptr; }

MATCH_PLAYER* QX3_MATCH_ENGINE::get_goalkeeper(int side) {
    for (int s = 0; s < 2; ++s) {
        // 1.
        if (goalkeeper[s] && goalkeeper[s]->slot < 0) goalkeeper[s] = nullptr;
        if (goalkeeper[s]) continue;
        // 2.
        MATCH_PLAYER* waiting = nullptr;
        for (int i = 0; i < 20; ++i) {
            MATCH_PLAYER* p = get_player(s, i);
            if (!goalkeeper[s] && in_slot(p) && get_player_slot_position(p) == POS_GK) goalkeeper[s] = p;
            if (p->slot == -2 && p->minute_off == -1 && p->slot_to_take >= 0 && p->slot_to_take <= 10 &&
                get_slot_to_take_position(p) == POS_GK)
                waiting = p;
        }
        if (goalkeeper[s]) continue;
        // 3.
        for (int i = 0; i < 20 && !goalkeeper[s]; ++i)
            if (get_player(s, i)->slot >= 0) goalkeeper[s] = get_player(s, i);
        MATCH_PLAYER* k = goalkeeper[s];
        if (!k) continue;
        int candidate = 0;
        if (waiting) {
            candidate = waiting->slot_to_take;
            waiting->slot_to_take = k->slot;
        }
        const FORMATION* f = formation[s];
        if (f && candidate >= 0 && candidate <= 10 && f->positions[candidate] == POS_GK)
            k->slot = static_cast<int8_t>(candidate);
    }
    return goalkeeper[side == 1 ? 1 : 0];
}

void QX3_MATCH_ENGINE::take_player_off(MATCH_PLAYER* p, int reason) {
    if (!p) return;
    const int s = p->side & 1;
    // 1.
    if (reason == 0) {
        ++p->sendings_off;
        int minute = clock / 11;
        const int cap = period_end == 495 ? 45 : period_end == 990 ? 90 : period_end == 1155 ? 105 : period_end == 1320 ? 120 : -1;
        if (cap >= 0 && minute > cap) minute = cap;
        p->minute_sent_off = static_cast<int8_t>(minute);
        remove_player_from_pitch(p, -3);
    }
    // 2.
    const bool was_keeper = get_player_slot_position(p) == POS_GK;
    const int place = static_cast<int>(p - get_player(s, 0));
    p->slot = -3;
    // 3.
    if (!quick_result && is_side_human(s)) return;
    if (stoppage_foul_count != 0) return;
    MATCH_MAN* m = match_man[s];
    if (m && m->substitutions_left > 0 && was_keeper) {
        // 4.
        m->make_substitutions(1);
        if (!quick_result) last_substitution_check[s] = clock;
    } else if (!quick_result) {
        // 5.
        if (m) {
            m->review_formation();
            m->make_substitutions(0);
            if (tactics && m->club && tactics->find_captain_slot(0, m->club, m->second_team) == place) {
                const int best = m->find_best_rated_player();
                if (best != 255) tactics->set_captain_from_slot(best, m->club, m->second_team);
            }
        }
        clear_goalkeeper(s);
        get_goalkeeper(s);
        last_substitution_check[s] = clock;
    }
    // 6.
    compute_team_shape_score(s);
    assign_man_marking();
}

// The team shape score and the kick-off man-marking are with the set-up.

// ---------------------------------------------------------------- spatial queries

namespace {
bool is_keeper_slot(const QX3_MATCH_ENGINE* e, const MATCH_PLAYER* p) { return e->get_player_slot_position(p) == POS_GK; }
}  // namespace

int QX3_MATCH_ENGINE::is_nearest_to_zone(const MATCH_PLAYER* p, int x, int y) const {
    if (!p) return 0;
    const float d = zone_distance(p->zone_x, p->zone_y, x, y);
    const bool keeper = is_keeper_slot(this, p);
    if (d == 0.0f && !keeper) return 1;
    const int s = p->side & 1;
    for (int i = 0; i < 20; ++i) {
        const MATCH_PLAYER* q = &players[s * 20 + i];
        if (q == p || !in_slot(q) || q->busy_steps != 0) continue;
        const float dq = zone_distance(q->zone_x, q->zone_y, x, y);
        if (dq < d) return 0;
        if (keeper && dq == d) return 0;
    }
    return 1;
}

MATCH_PLAYER* QX3_MATCH_ENGINE::find_nearest_player(int side, int x, int y, int include_busy) {
    MATCH_PLAYER* best = nullptr;
    float best_d = 5000.0f;
    for (int i = 0; i < 20; ++i) {
        MATCH_PLAYER* q = get_player(side & 1, i);
        if (!in_slot(q) || is_keeper_slot(this, q)) continue;
        if (!include_busy && q->busy_steps >= 2) continue;
        const float d = zone_distance(q->zone_x, q->zone_y, x, y);
        if (d == 0.0f) return q;
        if (d < best_d) best = q, best_d = d;
    }
    return best;
}

float QX3_MATCH_ENGINE::nearest_distance(int side, int x, int y, int include_busy) const {
    float best = 5000.0f;
    for (int i = 0; i < 20; ++i) {
        const MATCH_PLAYER* q = &players[(side & 1) * 20 + i];
        if (!in_slot(q) || (get_player_slot_position(q) & POS_GK)) continue;
        if (!include_busy && q->busy_steps != 0) continue;
        const float d = zone_distance(q->zone_x, q->zone_y, x, y);
        if (d == 0.0f) return 0.0f;
        if (d < best) best = d;
    }
    return best;
}

int QX3_MATCH_ENGINE::zone_pressure(int side, int x, int y, int include_busy) const {
    int n = 0;
    for (int i = 0; i < 20; ++i) {
        const MATCH_PLAYER* q = &players[(side & 1) * 20 + i];
        if (!in_slot(q) || is_keeper_slot(this, q)) continue;
        if (!include_busy && q->busy_steps != 0) continue;
        const float d = zone_distance(q->zone_x, q->zone_y, x, y);
        if (d == 0.0f)
            n += 3;
        else if (d <= 1.5f)
            n += 1;
    }
    return n;
}

void QX3_MATCH_ENGINE::update_offside_rows() {
    int high = 6, low = 5;
    for (int i = 0; i < 20; ++i) {
        const MATCH_PLAYER* a = &players[20 + i];
        if (in_slot(a) && !is_keeper_slot(this, a)) high = std::max<int>(high, a->zone_y);
        const MATCH_PLAYER* b = &players[i];
        if (in_slot(b) && !is_keeper_slot(this, b)) low = std::min<int>(low, b->zone_y);
    }
    offside_row[0] = static_cast<int8_t>(high + 1);
    offside_row[1] = static_cast<int8_t>(low - 1);
}

int8_t QX3_MATCH_ENGINE::get_offside_margin(const MATCH_PLAYER* p) const {
    if (!p || p == ball_holder) return 0;
    if (p->side == 1) return static_cast<int8_t>(offside_row[1] - p->zone_y);
    return static_cast<int8_t>(p->zone_y - offside_row[0]);
}

int8_t QX3_MATCH_ENGINE::get_row_offside_margin(int side, int row) const {
    if (side == 1) return static_cast<int8_t>(offside_row[1] - row);
    return static_cast<int8_t>(row - offside_row[0]);
}

int QX3_MATCH_ENGINE::is_column_clear_ahead(int side, int x, int y) const {
    const bool up = side != 1;  // side 0 attacks towards row 11
    if (up ? y > 8 : y < 3) return 0;
    const int other = up ? 1 : 0;
    for (int i = 0; i < 20; ++i) {
        const MATCH_PLAYER* q = &players[other * 20 + i];
        if (!in_slot(q)) continue;
        if (q->zone_x == x && q->zone_y == y) return 0;
        if (q->zone_x == x && !is_keeper_slot(this, q) && (up ? q->zone_y > y : q->zone_y < y)) return 0;
    }
    return 1;
}

int QX3_MATCH_ENGINE::count_players_ahead(int row, int side, int exclude_holder) const {
    if (side != 0 && side != 1) return 0;
    int n = 0;
    for (int i = 0; i < 20; ++i) {
        const MATCH_PLAYER* q = &players[side * 20 + i];
        if (!in_slot(q) || (exclude_holder && q == ball_holder)) continue;
        if (side == 1 ? q->zone_y < row : q->zone_y > row) ++n;
    }
    return n;
}

void QX3_MATCH_ENGINE::update_deepest_players() {
    for (int s = 0; s < 2; ++s) {
        MATCH_PLAYER* deep = nullptr;
        MATCH_PLAYER* far = nullptr;
        for (int i = 0; i < 20; ++i) {
            MATCH_PLAYER* q = &players[s * 20 + i];
            if (!in_slot(q) || is_keeper_slot(this, q)) continue;
            // Side 0 defends row 0, side 1 row 11.
            const int back = s == 0 ? q->zone_y : -q->zone_y;
            if (!deep || back < (s == 0 ? deep->zone_y : -deep->zone_y)) deep = q;
            if (!far || back > (s == 0 ? far->zone_y : -far->zone_y)) far = q;
        }
        if (deep) deepest_outfielder[s] = deep;
        if (far) furthest_outfielder[s] = far;
    }
}

int QX3_MATCH_ENGINE::is_last_man(const MATCH_PLAYER* p) const {
    if (!p) return 0;
    if (p->side == 1) return !deepest_outfielder[1] || p->zone_y >= deepest_outfielder[1]->zone_y;
    return !deepest_outfielder[0] || p->zone_y <= deepest_outfielder[0]->zone_y;
}

bool QX3_MATCH_ENGINE::is_cross_chance(const MATCH_PLAYER* p, int x, int y) const {
    if (!p) return false;
    const int s = p->side & 1;
    // 1. The penalty area the side attacks.
    if (!is_in_penalty_area(s == 0 ? 1 : 0, x, y)) return false;
    // 2.-4.
    if (p->zone_x == 4) return false;
    if (p->zone_x >= 3 && p->zone_x <= 5 && (s == 0 ? y < p->zone_y : y > p->zone_y)) return false;
    if (!is_in_attacking_third(s, p->zone_y)) return false;
    // 5.-6.
    if (x < 3 || x > 5 || std::abs(x - p->zone_x) <= 1) return false;
    return zone_distance(p->zone_x, p->zone_y, x, y) > 1.5f;
}

int QX3_MATCH_ENGINE::has_space_ahead(const MATCH_PLAYER* p) const {
    if (!p) return 0;
    const int s = p->side & 1;
    const int r = p->zone_y + (s == 0 ? 1 : -1);
    if (r < 0 || r >= ZONE_ROWS) return 0;
    const int other = 1 - s;
    const int c = p->zone_x;
    if (on_grid(c + 1, r) && zone_table[c + 1][r].count[other] == 0) return 1;
    if (on_grid(c - 1, r) && zone_table[c - 1][r].count[other] == 0) return 1;
    if (on_grid(c, r) && zone_table[c][r].count[other] == 0) return 1;
    return 0;
}

// ---------------------------------------------------------------- lines across the grid

namespace {
struct LINE_ZONE {
    int x, y;
    float distance;
};

// The zones of a line from (x0, y0) to (x1, y1): straight along one axis when
// the other difference is 0, else one zone per row (row-major) or per column
// (column-major) with the error rule. `straight_from` and `straight_to` give
// the straight walk's first and last index along its axis; `steps` the
// number of zones on a diagonal walk. The walk stops at the grid's edge.
int walk_diagonal(int x0, int y0, int x1, int y1, int steps, LINE_ZONE* out) {
    const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    const int sx = x1 > x0 ? 1 : -1, sy = y1 > y0 ? 1 : -1;
    int x = x0, y = y0, e = 0, n = 0;
    const bool row_major = dy > dx;
    for (int k = 0; k < steps; ++k) {
        if (row_major) {
            if (e >= dy) x += sx, e -= dy;
        } else {
            if (e >= dx) y += sy, e -= dx;
        }
        if (!on_grid(x, y)) break;
        out[n++] = {x, y, zone_distance(x, y, x0, y0)};
        if (row_major)
            e += dx, y += sy;
        else
            e += dy, x += sx;
    }
    return n;
}

// The zones of a line for counting: straight lines from the lower end, the
// higher end left out unless `both_ends`; diagonals from the end with the
// lower row (row-major) or column (column-major) up to the other end.
int line_zones(int x0, int y0, int x1, int y1, bool both_ends, LINE_ZONE* out) {
    int n = 0;
    if (x0 == x1) {
        const int lo = std::min(y0, y1), hi = std::max(y0, y1) + (both_ends ? 1 : 0);
        for (int y = lo; y < hi; ++y) {
            if (!on_grid(x0, y)) break;
            out[n++] = {x0, y, static_cast<float>(y - lo)};
        }
        return n;
    }
    if (y0 == y1) {
        const int lo = std::min(x0, x1), hi = std::max(x0, x1) + (both_ends ? 1 : 0);
        for (int x = lo; x < hi; ++x) {
            if (!on_grid(x, y0)) break;
            out[n++] = {x, y0, static_cast<float>(x - lo)};
        }
        return n;
    }
    const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    if (dy > dx ? y1 < y0 : x1 < x0) std::swap(x0, x1), std::swap(y0, y1);
    return walk_diagonal(x0, y0, x1, y1, std::max(dx, dy) + 1, out);
}

// The zones a pass crosses, from the start towards the end, the end zone
// left out unless the pass has length 0.
int pass_zones(int x0, int y0, int x1, int y1, LINE_ZONE* out) {
    const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    if (dx == 0 && dy == 0) {
        if (!on_grid(x0, y0)) return 0;
        out[0] = {x0, y0, 0.0f};
        return 1;
    }
    int n = 0;
    if (dx == 0 || dy == 0) {
        const bool along_rows = dx == 0;
        const int from = along_rows ? y0 : x0, to = along_rows ? y1 : x1, step = to > from ? 1 : -1;
        const int lo = std::min(from, to);
        for (int v = from; v != to; v += step) {
            const int x = along_rows ? x0 : v, y = along_rows ? v : y0;
            if (!on_grid(x, y)) break;
            out[n++] = {x, y, static_cast<float>(v - lo)};
        }
        return n;
    }
    return walk_diagonal(x0, y0, x1, y1, std::max(dx, dy), out);
}
}  // namespace

namespace {
int count_available(const QX3_MATCH_ENGINE* e, const LINE_ZONE* zones, int n) {
    const int side = e->possession_side == 0 ? 1 : 0;
    int count = 0;
    for (int k = 0; k < n; ++k) {
        const ZONE_CELL& cell = e->zone_table[zones[k].x][zones[k].y];
        for (int i = 0; i < cell.count[side] && i < ZONE_CELL_PLAYERS; ++i) {
            const MATCH_PLAYER* p = cell.players[side][i];
            if (p && p->slot >= 0 && p->busy_steps <= 1) ++count;
        }
    }
    return count;
}
}  // namespace

int QX3_MATCH_ENGINE::count_opponents_on_line(int x0, int y0, int x1, int y1) const {
    LINE_ZONE zones[32];
    return count_available(this, zones, line_zones(x0, y0, x1, y1, false, zones));
}

int QX3_MATCH_ENGINE::count_opponents_on_path(int x0, int y0, int x1, int y1) const {
    LINE_ZONE zones[32];
    return count_available(this, zones, line_zones(x0, y0, x1, y1, true, zones));
}

namespace {
// The available players of one cell's side list, taken before any attempt
// so that a player moving during his attempt does not upset the visit.
int available_in(const ZONE_CELL& cell, int side, MATCH_PLAYER** out) {
    int n = 0;
    for (int i = 0; i < cell.count[side] && i < ZONE_CELL_PLAYERS; ++i) {
        MATCH_PLAYER* p = cell.players[side][i];
        if (p && p->slot >= 0 && p->busy_steps <= 1) out[n++] = p;
    }
    return n;
}
}  // namespace

int QX3_MATCH_ENGINE::is_pass_intercepted(int x0, int y0, int x1, int y1, int pass_type, int p1, int p2) {
    // 1. The interception class.
    int k = 0;
    switch (pass_type) {
        case 6: case 8: case 30: case 52: case 55: case 91: case 92: case 94: k = 4; break;
        case 9: case 62: case 90: k = get_random(p1 + 3000) == 0 ? 4 : 5; break;
        case 31: case 54: case 60: case 61: k = get_random(4) + 1; break;
        default: k = 0;
    }
    // 2.-3.
    LINE_ZONE zones[32];
    const int n = pass_zones(x0, y0, x1, y1, zones);
    for (int z = 0; z < n; ++z) {
        const ZONE_CELL& cell = zone_table[zones[z].x][zones[z].y];
        const int first = get_random(2);
        for (int t = 0; t < 2; ++t) {
            const int side = t == 0 ? first : 1 - first;
            MATCH_PLAYER* list[ZONE_CELL_PLAYERS];
            const int m = available_in(cell, side, list);
            for (int i = 0; i < m; ++i)
                if (list[i]->contest_loose_ball(p1, k, zones[z].distance, p2)) {
                    possession_flags[0] = possession_flags[1] = 0;
                    return 1;
                }
        }
    }
    return 0;
}

int QX3_MATCH_ENGINE::walk_shot_path(int x, int y, int s1, int target_end, int s2) {
    // 1.
    last_blocker = nullptr;
    const int goal_row = target_end == 1 ? 11 : 0;
    const int cx = std::abs(x - 4), cy = std::abs(goal_row - y);
    if (cx == 0 && cy == 0) return 0;
    // 2. From the shooter towards the middle of the goal line.
    LINE_ZONE zones[32];
    const int n = walk_diagonal(x, y, 4, goal_row, std::max(cx, cy) + 1, zones);
    // 3.
    for (int z = 0; z < n; ++z) {
        const ZONE_CELL& cell = zone_table[zones[z].x][zones[z].y];
        const int first = get_random(2);
        for (int t = 0; t < 2; ++t) {
            const int side = t == 0 ? first : 1 - first;
            MATCH_PLAYER* list[ZONE_CELL_PLAYERS];
            const int m = available_in(cell, side, list);
            for (int i = 0; i < m; ++i)
                if (list[i]->intercept_ball(s1, zones[z].distance, s2) == 1) {
                    ++list[i]->interceptions;
                    last_blocker = list[i];
                    return 1;
                }
        }
    }
    return 0;
}

// ---------------------------------------------------------------- target zones

uint8_t QX3_MATCH_ENGINE::position_table_entry(int side, int slot, int has_ball, int bx, int by) const {
    const int s = side & 1;
    if (slot < 0 || slot > 10 || !on_grid(bx, by)) return 0;
    const int phase = 2 * slot + (has_ball ? 1 : 0);
    if (position_tables[s]) return position_tables[s][phase][bx][by];
    const FORMATION* f = formation[s];
    if (!f) return 0;
    return s == 0 ? f->zone_spots[phase][bx][by] : f->zone_spots_mirrored[phase][bx][by];
}

void QX3_MATCH_ENGINE::get_target_zone(const MATCH_PLAYER* p, int& x, int& y) const {
    if (!p) return;
    const int s = p->side & 1;
    // 1.
    const int bx = std::clamp<int>(ball_x, 0, ZONE_COLUMNS - 1), by = std::clamp<int>(ball_y, 0, ZONE_ROWS - 1);
    // 2.
    int has_ball;
    if (possession_side == 1 - s)
        has_ball = 0;
    else if (possession_side == s || (ball_receiver && (ball_receiver->side & 1) == s))
        has_ball = 1;
    else
        has_ball = ball_height != -1 && is_in_penalty_area(s == 0 ? 1 : 0, ball_x, ball_y);
    // 3.
    if (set_piece_shape > 0) {
        const int role = has_ball ? p->get_attacking_set_piece_role() : p->get_defending_set_piece_role();
        if (role != 0) {
            x = p->zone_x;
            y = p->zone_y;
        } else {
            const uint8_t e = position_table_entry(s, p->slot, has_ball, bx, by);
            x = e & 15;
            y = e >> 4;
        }
        x = std::clamp(x, 0, ZONE_COLUMNS - 1);
        y = std::clamp(y, 0, ZONE_ROWS - 1);
        return;
    }
    // 4.
    const uint8_t e = position_table_entry(s, p->slot, has_ball, bx, by);
    x = e & 15;
    y = e >> 4;
    if (get_player_slot_position(p) == POS_GK) return;
    const int32_t w = formation[s] ? formation[s]->team_instructions : 0;
    const int back = s == 0 ? -1 : 1;
    const bool siege = opponents_deep[s] != 0;
    bool shifted = true;
    if ((w & 0x1000) && !siege)
        y += back;
    else if ((w & 0x10000) && has_ball)
        y -= back;
    else if ((w & 0x8000) && !has_ball)
        y += back;
    else
        shifted = false;
    if (shifted) {
        y = std::clamp(y, 0, ZONE_ROWS - 1);
        x = std::clamp(x, 0, ZONE_COLUMNS - 1);
    }
    if (w & 0x4000) {
        if (!has_ball || siege) {
            if (s == 1) {
                y = std::max(y, ball_y + 2);
                y = std::max(y, 9);
                y = std::min(y, ball_y + 4);
                y = std::min(y, 11);
            } else {
                y = std::min(y, ball_y - 2);
                y = std::min(y, 2);
                y = std::max(y, ball_y - 4);
                y = std::max(y, 0);
            }
        } else {
            y = std::clamp(y + 2 * back, 0, ZONE_ROWS - 1);
        }
    }
}

void QX3_MATCH_ENGINE::get_shape_position(const MATCH_PLAYER* p, int& x, int& y) const {
    if (!p) return;
    const int s = p->side & 1;
    int has_ball = 0, bx = 4, by = 5;
    if (possession_side == 0) {
        has_ball = s == 0;
        by = s == 0 ? 3 : 0;
    } else if (possession_side == 1) {
        has_ball = s == 1;
        by = s == 0 ? 11 : 8;
    }
    const uint8_t e = position_table_entry(s, p->slot, has_ball, bx, by);
    x = e & 15;
    y = e >> 4;
}

// ---------------------------------------------------------------- set-piece takers

namespace {
// The team whose sheet names a side's takers: the side's club with its own
// first-team flag.
void side_team(QX3_MATCH_ENGINE* e, int side, qx3_club*& club, int& second_team) {
    club = nullptr;
    second_team = 0;
    if (const MATCH_MAN* m = e->match_man[side]) {
        club = m->club;
        second_team = m->second_team;
    }
}

int sheet_rank(QX3_MATCH_ENGINE* e, int side, int kind, const MATCH_PLAYER* p) {
    if (!tactics || !p->staff) return -1;
    qx3_club* club;
    int second;
    side_team(e, side, club, second);
    if (!club) return -1;
    for (int choice = 0; choice < 2; ++choice)
        if (tactics->get_set_piece_taker(kind, choice, club, second) == p->staff) return choice;
    return -1;
}

// Trunc of a float, kept in an int16 score.
int16_t score16(float v) { return static_cast<int16_t>(static_cast<int>(v)); }
}  // namespace

MATCH_PLAYER* QX3_MATCH_ENGINE::choose_set_piece_taker(int side_in, int kind, const uint8_t* exclude) {
    const int side = side_in & 1;
    if (kind < 1 || kind > 8) {
        QX_REPORT();
        return nullptr;
    }
    MATCH_PLAYER* keeper = goalkeeper[side];
    const int bx = ball_x, by = ball_y;
    const int goal_row = side == 0 ? 11 : 0;
    const float goal = zone_distance(bx, by, 4, goal_row);
    const bool human = kind == 5 && !exclude && is_side_human(side);
    MATCH_PLAYER* best = nullptr;
    int16_t best_score = 0;
    for (int i = 0; i < 20; ++i) {
        MATCH_PLAYER* p = get_player(side, i);
        if (p->slot < 0) continue;
        if (kind == 5 && exclude && exclude[i]) continue;
        if (p == keeper) {
            if (kind == 1 || kind == 2 || kind == 3 || kind == 8) continue;
            if ((kind == 6 || kind == 7) && !is_in_penalty_area(side, bx, by)) continue;
        }
        if (p->slot > 10 || !p->player) {
            QX_REPORT();
            continue;
        }
        const float dist = zone_distance(p->zone_x, p->zone_y, bx, by);
        int16_t score = 0;
        switch (kind) {
            case 1: score = score16(p->tackling - 2 * dist); break;
            case 2: score = score16(p->throw_ins - 2 * dist); break;
            case 3: {
                const bool left = side == 0 ? bx < 4 : bx > 4;
                const int rank = sheet_rank(this, side, left ? 2 : 3, p);
                if (rank == 0)
                    score = static_cast<int16_t>(left ? 10000 : 10000 - get_random(1000));
                else if (rank == 1)
                    score = static_cast<int16_t>(left ? 9000 : 9000 + get_random(500));
                else
                    score = score16(p->corners - p->jumping / 2);
                break;
            }
            case 4: score = get_player_slot_position(p) == POS_GK ? 100 : 0; break;
            case 5:
                if (human) {
                    int place = -1;
                    const qx3_staff* manager = match_man[side] ? match_man[side]->manager : nullptr;
                    for (int j = 0; j < 50 && place < 0 && p->staff; ++j)
                        if (match_neighbours.get_squad_list_player(manager, j) == p->staff) place = j;
                    score = place >= 0 ? static_cast<int16_t>(10000 - place)
                                       : score16(p->penalties - (p->player->positions[PP_GOALKEEPER] * 20 - 20));
                } else {
                    score = (p == goalkeeper[0] || p == goalkeeper[1]) ? int16_t(-10000) : score16(p->penalties);
                }
                break;
            case 6:
            case 7:
                if (bx >= 2 && bx <= 6 && goal < 4.1f) {
                    const bool near_left = side == 0 ? bx < 4 : !(bx < 5);
                    const int rank = sheet_rank(this, side, near_left ? 0 : 1, p);
                    score = rank == 0   ? int16_t(10000)
                            : rank == 1 ? int16_t(9000)
                                        : static_cast<int16_t>(p->raw(PA_FREE_KICKS) * 5 + p->flair_roll * 2);
                } else if (is_wide_column(bx) && goal < 6.1f) {
                    score = score16(p->free_kicks - p->jumping / 2);
                } else {
                    score = score16(p->free_kicks - dist * dist);
                }
                break;
            case 8: score = score16(100 - dist); break;
        }
        if (!best || score > best_score) best = p, best_score = score;
    }
    // Nobody to take it: without an exclusion list this is an internal
    // error, reported; the caller goes on without a taker.
    if (!best && !exclude) QX_REPORT();
    return best;
}

namespace {
bool central_lane(uint16_t pos) { return pos & (POS_CL | POS_C | POS_CR); }
bool wide_lane(uint16_t pos) { return pos & (POS_L | POS_R); }

// The ability factor of the pickers: above the limit 1.4, 60 up to 140 a
// hundredth of the ability, else 0.6.
float ability_factor(int a, bool from_141) {
    if (from_141 ? a >= 141 : a > 140) return 1.4f;
    if (a >= 60 && a <= 140) return a * 0.01f;
    return 0.6f;
}

// The two draws in their order: random(consistency), then random(20).
bool inconsistent(const MATCH_PLAYER* p) {
    const int32_t first = get_random(p->raw(PA_CONSISTENCY));
    return first < get_random(20);
}

// The players who take part: on the pitch, and not in a goalkeeper slot
// unless `keepers`.
bool picks(const QX3_MATCH_ENGINE* e, const MATCH_PLAYER* p, bool keepers) {
    return p->slot >= 0 && p->slot <= 10 && (keepers || e->get_player_slot_position(p) != POS_GK);
}
}  // namespace

uint8_t QX3_MATCH_ENGINE::pick_scorer(int side, int penalty) {
    uint8_t best = 255;
    float best_d = 0;
    for (int i = 0; i < 20; ++i) {
        MATCH_PLAYER* p = get_player(side & 1, i);
        if (!picks(this, p, false)) continue;
        const uint16_t pos = get_player_slot_position(p);
        float w = (pos & POS_SW)   ? 0.4f
                  : (pos & POS_D)  ? 0.45f
                  : (pos & POS_DM) ? 0.5f
                  : (pos & POS_M)  ? 0.75f
                  : (pos & POS_AM) ? 0.85f
                  : (pos & POS_F)  ? (central_lane(pos) ? 1.1f : 1.0f)
                                   : 0.0f;
        if (p->player) {
            w *= ability_factor(p->player->current_ability, true);
            if (inconsistent(p)) w *= 0.7f;
        }
        float d;
        if (penalty) {
            d = static_cast<float>(get_random(static_cast<int>(p->penalties)));
        } else if (get_random(7) != 0) {
            const int e = get_random(3) != 0
                              ? static_cast<int>(p->flair * 0.1f + p->dribbling * 0.45f + p->long_shots * 0.35f +
                                                 p->anticipation * 0.35f + p->finishing + 18)
                              : static_cast<int>(p->strength * 0.25f + p->jumping * 0.75f + p->heading + 10);
            d = w * get_random(e);
        } else {
            d = static_cast<float>(get_random(static_cast<int>(p->free_kicks + 15)));
        }
        if (d > 25) d -= get_random(5);
        if (best == 255 || d > best_d) best = static_cast<uint8_t>(i), best_d = d;
    }
    return best;
}

uint8_t QX3_MATCH_ENGINE::pick_passer(int side, int set_piece) {
    uint8_t best = 255;
    float best_v = 0;
    for (int i = 0; i < 20; ++i) {
        MATCH_PLAYER* p = get_player(side & 1, i);
        if (!picks(this, p, false)) continue;
        const uint16_t pos = get_player_slot_position(p);
        float w = (pos & POS_SW)   ? 0.15f
                  : (pos & POS_D)  ? 0.2f
                  : (pos & POS_DM) ? (wide_lane(pos) ? 0.5f : 0.3f)
                  : (pos & POS_M)  ? (wide_lane(pos) ? 0.65f : 0.8f)
                  : (pos & POS_AM) ? 1.05f
                  : (pos & POS_F)  ? (central_lane(pos) ? 0.95f : 0.85f)
                                   : 0.0f;
        if (p->player) {
            w *= ability_factor(p->player->current_ability, false);
            for (int a : {PA_PASSING, PA_VISION}) {
                const int v = p->raw(a);
                if (v >= 16)
                    w *= 1.1f;
                else if (v < 6)
                    w *= 0.8f;
                else if (v <= 9)
                    w *= 0.95f;
            }
            if (!set_piece) {
                const int t = p->raw(PA_TECHNIQUE) + p->raw(PA_PACE) + p->raw(PA_DRIBBLING) + p->raw(PA_ACCELERATION);
                if (t >= 76)
                    w *= 1.25f;
                else if (t >= 61)
                    w *= 1.05f;
                else if (t < 25)
                    w *= 0.75f;
                else if (t <= 39)
                    w *= 0.95f;
            }
            if (inconsistent(p)) w *= 0.75f;
        }
        float v;
        if (set_piece) {
            v = static_cast<float>(get_random(static_cast<int>(p->free_kicks - p->finishing - p->jumping + 50)));
        } else {
            const int e = get_random(5) == 0 ? static_cast<int>(p->heading + 5)
                                             : static_cast<int>(p->vision + p->passing + p->crossing + 5);
            v = w * get_random(e);
        }
        if (best == 255 || v > best_v) best = static_cast<uint8_t>(i), best_v = v;
    }
    if (get_random(5) == 0) return 255;
    return best;
}

uint8_t QX3_MATCH_ENGINE::pick_card_player(int side, int card) {
    uint8_t best = 255;
    float best_v = 0;
    for (int i = 0; i < 20; ++i) {
        MATCH_PLAYER* p = get_player(side & 1, i);
        if (!picks(this, p, true)) continue;
        // His aggression value without a nemesis, cut to a byte.
        const uint8_t h = static_cast<uint8_t>(
            static_cast<int>(((p->frustration * 0.01f + 0.75f) * p->aggression_level + 5) * 0.5f));
        float v = static_cast<float>(get_random(h + (card == 2 ? 25 : 5)));
        if (get_player_slot_position(p) == POS_GK) v *= 0.2f;
        if (best == 255 || v > best_v) best = static_cast<uint8_t>(i), best_v = v;
    }
    return best;
}

uint8_t QX3_MATCH_ENGINE::pick_offside_player(int side) {
    uint8_t best = 255;
    float best_v = 0;
    for (int i = 0; i < 20; ++i) {
        MATCH_PLAYER* p = get_player(side & 1, i);
        if (!picks(this, p, false)) continue;
        const uint16_t pos = get_player_slot_position(p);
        const float w = (pos & (POS_SW | POS_D)) ? 0.1f
                        : (pos & POS_DM)         ? 0.2f
                        : (pos & POS_M)          ? 0.5f
                        : (pos & POS_AM)         ? 0.75f
                        : (pos & POS_F)          ? (central_lane(pos) ? 1.05f : 1.0f)
                                                 : 0.0f;
        const float v = get_random(25) * w;
        if (best == 255 || v > best_v) best = static_cast<uint8_t>(i), best_v = v;
    }
    return best;
}

uint8_t QX3_MATCH_ENGINE::pick_tackler(int side) {
    uint8_t best = 255;
    float best_v = 0;
    for (int i = 0; i < 20; ++i) {
        MATCH_PLAYER* p = get_player(side & 1, i);
        if (!picks(this, p, false)) continue;
        const uint16_t pos = get_player_slot_position(p);
        float w = (pos & (POS_SW | POS_D)) ? 1.2f
                  : (pos & POS_DM)         ? 0.65f
                  : (pos & POS_M)          ? 0.5f
                  : (pos & POS_AM)         ? 0.35f
                  : (pos & POS_F)          ? (central_lane(pos) ? 0.25f : 0.15f)
                                           : 0.0f;
        if (p->player) {
            const int wr = p->raw(PA_WORK_RATE);
            if (wr >= 16)
                w *= 1.1f;
            else if (wr >= 11)
                w *= 1.05f;
            else if (wr < 5)
                w *= 0.95f;
            for (int a : {PA_POSITIONING, PA_TACKLING}) {
                const int v = p->raw(a);
                if (v > 15)
                    w *= 1.1f;
                else if (v < 5)
                    w *= 0.95f;
            }
        }
        const float v = get_random(25) * w;
        if (best == 255 || v > best_v) best = static_cast<uint8_t>(i), best_v = v;
    }
    return best;
}

// ---------------------------------------------------------------- period statistics

void QX3_MATCH_ENGINE::update_period_statistics(int value) {
    // 1.
    const int period = period_end == 495 ? 0 : period_end == 990 ? 1 : 2;
    // 2.-3.
    bool totals = false;
    if (value == 0 || value == 1) {
        tuning[0] = static_cast<float>(get_random(7) + 3);
        tuning[1] = static_cast<float>(get_random(7) + 3);
        const int goals = side_stats[0].goals + side_stats[1].goals;
        const int g = get_random(5) + goals;
        tuning[2] = g < 10 ? 10.0f : static_cast<float>(get_random(5) + goals);
        totals = true;
    } else if (value == 990) {
        totals = true;
    }
    // 4.
    for (int s = 0; totals && s < 2; ++s) {
        SIDE_STATS& st = side_stats[s];
        st.shots = st.shots_on_target = st.penalties_awarded = st.penalties_scored = 0;
        st.goals_conceded_mark = st.red_cards = st.yellow_cards = 0;
        st.passes_tried = st.passes_completed = st.tackles_tried = st.tackles_won = 0;
        st.headers_tried = st.headers_won = st.key_headers = st.interceptions = 0;
        for (int i = 0; i < 20; ++i) {
            MATCH_PLAYER& p = players[s * 20 + i];
            p.final_rating = static_cast<uint8_t>(std::clamp((p.rating + 500) / 1000, 1, 10));
            st.shots = static_cast<uint8_t>(st.shots + p.shots);
            st.shots_on_target = static_cast<uint8_t>(st.shots_on_target + p.shots_on_target);
            st.penalties_awarded = static_cast<uint8_t>(st.penalties_awarded + p.penalties_taken);
            st.penalties_scored = static_cast<uint8_t>(st.penalties_scored + p.penalties_scored);
            st.goals_conceded_mark = static_cast<uint8_t>(st.goals_conceded_mark + p.goals_conceded);
            st.passes_tried = static_cast<int16_t>(st.passes_tried + p.passes_made);
            st.passes_completed = static_cast<int16_t>(st.passes_completed + p.passes_completed);
            st.tackles_tried = static_cast<int16_t>(st.tackles_tried + p.tackles);
            st.tackles_won = static_cast<int16_t>(st.tackles_won + p.tackles_won);
            st.headers_tried = static_cast<int16_t>(st.headers_tried + p.headers);
            st.headers_won = static_cast<int16_t>(st.headers_won + p.headers_won);
            st.key_headers = static_cast<int16_t>(st.key_headers + p.key_headers);
            st.interceptions = static_cast<int16_t>(st.interceptions + p.interceptions);
            st.red_cards = static_cast<uint8_t>(st.red_cards + p.sendings_off);
            st.yellow_cards = static_cast<uint8_t>(st.yellow_cards + p.caution_count);
        }
    }
    // 5.
    update_possession_shares(period);
}

void QX3_MATCH_ENGINE::update_possession_shares(int period) {
    if (period < 0 || period > 2) return;
    // A pair of shares: the first side's trunc(100 x a / (a + b)), the other
    // the rest; 50 each without counts.
    auto share = [](int64_t a, int64_t b, uint8_t& first, uint8_t& second) {
        if (a + b <= 0) {
            first = second = 50;
            return;
        }
        first = static_cast<uint8_t>(100 * a / (a + b));
        second = static_cast<uint8_t>(100 - first);
    };
    SIDE_STATS& s0 = side_stats[0];
    SIDE_STATS& s1 = side_stats[1];
    for (int c : {period, 3, 4}) {
        const int64_t a0 = zone_side_counts[0][c], a1 = zone_side_counts[1][c], a2 = zone_side_counts[2][c],
                      a3 = zone_side_counts[3][c], a4 = zone_side_counts[4][c], a5 = zone_side_counts[5][c];
        share(a4, a1, s0.defensive_third[c], s1.attacking_third[c]);
        share(a2, a3, s0.middle_third[c], s1.middle_third[c]);
        share(a5, a0, s1.defensive_third[c], s0.attacking_third[c]);
        share(a0 + a2 + a4, a1 + a3 + a5, s0.possession[c], s1.possession[c]);
    }
}

// ---------------------------------------------------------------- action zones

namespace {
// The zone_side_counts array of a third and a side in possession.
int side_array(int third, int side) {
    static const int arrays[2][3] = {{4, 2, 0}, {1, 3, 5}};
    return arrays[side & 1][third];
}
}  // namespace

void QX3_MATCH_ENGINE::record_ball_zone(int8_t side, bool with_window) {
    const int p = period_end == 495 ? 0 : period_end == 990 ? 1 : 2;
    ++zone_band_counts[3][p];
    ++zone_band_counts[3][3];
    const int t = std::clamp<int>(ball_y, 0, ZONE_ROWS - 1) / 4;
    const bool has_side = side == 0 || side == 1;
    if (!with_window) {
        if (side == -1) return;
        if (has_side) {
            ++zone_side_counts[side_array(t, side)][p];
            ++zone_side_counts[side_array(t, side)][3];
        }
        ++zone_band_counts[t][p];
        ++zone_band_counts[t][3];
        return;
    }
    // The oldest entry leaves the window.
    const int w = zone_window_pos % 55;
    for (int k = 0; k < 3; ++k) {
        zone_band_counts[k][4] = static_cast<int16_t>(zone_band_counts[k][4] - zone_window_thirds[k][w]);
        zone_window_thirds[k][w] = 0;
    }
    for (int k = 0; k < 6; ++k) {
        zone_side_counts[k][4] -= zone_window_sides[k][w];
        zone_window_sides[k][w] = 0;
    }
    // The sample goes in.
    if (has_side) {
        const int k = side_array(t, side);
        ++zone_side_counts[k][p];
        ++zone_side_counts[k][3];
        ++zone_side_counts[k][4];
        zone_window_sides[k][w] = 1;
    }
    ++zone_band_counts[t][p];
    ++zone_band_counts[t][3];
    ++zone_band_counts[t][4];
    zone_window_thirds[t][w] = 1;
    zone_window_pos = static_cast<uint8_t>(w + 1 == 55 ? 0 : w + 1);
}

namespace {
// Role and lane steps of the direct-opponent distance: (his, opponent's).
int role_step(uint16_t pos, bool opponent) {
    const uint16_t roles[6] = {POS_SW, POS_D, POS_DM, POS_M, POS_AM, POS_F};
    for (int k = 0; k < 6; ++k)
        if (pos & roles[k]) return opponent ? 6 - k : k;
    return 0;
}
int lane_step(uint16_t pos, bool opponent) {
    const uint16_t lanes[5] = {POS_L, POS_CL, POS_C, POS_CR, POS_R};
    const int own[5] = {1, 3, 4, 5, 7}, other[5] = {7, 5, 4, 3, 1};
    for (int k = 0; k < 5; ++k)
        if (pos & lanes[k]) return opponent ? other[k] : own[k];
    return 0;
}
}  // namespace

uint8_t QX3_MATCH_ENGINE::find_direct_opponent(int side, int player) {
    const MATCH_PLAYER* p = get_player(side & 1, player);
    if (!in_slot(p)) return 255;
    const uint16_t pos = get_player_slot_position(p);
    if (pos == POS_GK) return static_cast<uint8_t>(pos);
    // The role and lane that face his.
    uint16_t role = 0, lane = 0;
    if (pos & (POS_SW | POS_D)) role = POS_F;
    else if (pos & POS_DM) role = POS_AM;
    else if (pos & POS_M) role = POS_M;
    else if (pos & POS_AM) role = POS_DM;
    else if (pos & POS_F) role = POS_D | POS_SW;
    if (pos & POS_L) lane = POS_R;
    else if (pos & POS_CL) lane = POS_CR;
    else if (pos & POS_C) lane = POS_C;
    else if (pos & POS_CR) lane = POS_CL;
    else if (pos & POS_R) lane = POS_L;
    const int o = 1 - (side & 1);
    for (int i = 0; i < 20; ++i) {
        const MATCH_PLAYER* q = get_player(o, i);
        if (!in_slot(q)) continue;
        const uint16_t qp = get_player_slot_position(q);
        if ((qp & role) && (qp & lane)) return static_cast<uint8_t>(i);
    }
    // The nearest by role and lane steps.
    uint8_t best = 255;
    float best_d = 0;
    for (int i = 0; i < 20; ++i) {
        const MATCH_PLAYER* q = get_player(o, i);
        if (!in_slot(q) || get_player_slot_position(q) == POS_GK) continue;
        const uint16_t qp = get_player_slot_position(q);
        const float d = zone_distance(lane_step(pos, false), role_step(pos, false), lane_step(qp, true), role_step(qp, true));
        if (best == 255 || d < best_d) best = static_cast<uint8_t>(i), best_d = d;
    }
    return best;
}

void QX3_MATCH_ENGINE::push_forward_runs(int side) {
    const int s = side & 1;
    FORMATION* f = formation[s];
    if (!f) return;
    for (int i = 0; i < 20; ++i) {
        const MATCH_PLAYER* p = get_player(s, i);
        if (!in_slot(p)) continue;
        const uint16_t pos = get_player_slot_position(p);
        if (pos == POS_GK) continue;
        float g = 10 * (p->vision + p->movement + p->finishing) + p->condition;
        const bool wide = pos & (POS_L | POS_R);
        if (pos & POS_SW) g += 500;
        else if (pos & POS_D) g -= wide ? 500 : 1000;
        else if (pos & POS_DM) g -= wide ? 0 : 300;
        else if (pos & POS_M) g += 1000;
        else if (pos & POS_AM) g += 2000;
        if (g > 8500) f->set_player_instruction(p->slot, PI_FORWARD_RUNS_YES);
    }
}

bool QX3_MATCH_ENGINE::keeps_men_behind_ball(int side) {
    const int s = side & 1;
    if (fixture && (fixture->type == 1 || fixture->type == 9)) return false;
    if (is_side_human(s)) return formation[s] && (formation[s]->team_instructions & TI_MEN_BEHIND_BALL_YES);
    return approach[s] == 3 || approach[s] == 4;
}

bool QX3_MATCH_ENGINE::is_golden_goal() const {
    if (period_end == 495 || period_end == 990) return false;
    return fixture && (fixture->comp_value_2 & 0x80);
}

bool QX3_MATCH_ENGINE::is_simulated_fixture() const { return fixture && fixture->comp_id == -2; }

bool QX3_MATCH_ENGINE::is_abandoned_now() const { return abandon_minute != 255 && abandon_minute * 11 < clock; }

uint8_t QX3_MATCH_ENGINE::choose_kit(const qx3_club* club, const qx3_club* opponent, bool home) {
    if (!club || !opponent) {
        QX_REPORT();
        return 0;
    }
    if (home) return 1;
    // A missing home colour is the standard colour (the clash test's own
    // reading of no colour).
    const qx3_colour* home_background = opponent->background_colour_1;
    const qx3_colour* kits[3] = {club->background_colour_1, club->background_colour_2, club->background_colour_3};
    for (int k = 0; k < 3; ++k) {
        if (k > 0 && !kits[k]) return 2;
        if (!colours_clash(kits[k], home_background)) return static_cast<uint8_t>(k + 1);
    }
    return 1;
}

// ---------------------------------------------------------------- team story conditions

namespace {
// The average match rating (x1000) of the side's players on the pitch; 0
// with nobody.
int side_rating_average(QX3_MATCH_ENGINE* e, int side) {
    int sum = 0, n = 0;
    for (int i = 0; i < 20; ++i) {
        const MATCH_PLAYER* p = e->get_player(side, i);
        if (!in_slot(p)) continue;
        sum += p->rating;
        ++n;
    }
    return n ? sum / n : 0;
}
}  // namespace

bool QX3_MATCH_ENGINE::can_raise_side_event(uint8_t side, int16_t event_id, int32_t* value_out) {
    const int s = side & 1;
    if (event_id < 8000 || event_id > 8634) return false;
    if (event_raised[s][event_id - 8000]) return false;
    if (!fixture || !fixture->comp || fixture->comp_id < 0) return false;
    if (event_id < 8611 || event_id > 8623) return true;
    qx3_club* club = s == 0 ? fixture->home : fixture->away;
    if (!club) return false;
    int8_t own = 0, other = 0;
    uint8_t away_lead = 0, aggregate = 0, variant3 = 0;
    const int G = get_score(s, own, other, away_lead, aggregate, variant3, 0);
    const int M = clock / 11;
    const bool L = club->division == fixture->comp;
    COMP* comp = get_comp(fixture->comp_id);
    auto C = [&]() { return comp && comp->is_club_still_competing(club); };
    auto S = [&](int kind, int days) { return match_services.has_recent_story(nullptr, club, kind, kind, days); };
    const int R = side_rating_average(this, s);
    // The competition's statistics row of the club: A1, A2 (categories 6
    // and 8) and B1, B2 (categories 7 and 9).
    auto row_stat = [&](int category, double& out) {
        if (!comp || !comp->stats || !comp->stats->find_team_row(club)) return false;
        out = comp->stats->get_team_stat(club, category);
        return true;
    };
    auto test_A = [&]() {
        double a1 = 0, a2 = 0;
        if (!row_stat(6, a1) || !row_stat(8, a2)) return false;
        if (!(get_random(3) + 1 < a1) || !(get_random(5) + 8 < a2)) return false;
        if (value_out) *value_out = static_cast<int32_t>(a2);
        return true;
    };
    auto test_B = [&]() {
        if (M <= 30) return false;
        double b1 = 0, b2 = 0;
        if (!row_stat(7, b1) || !row_stat(9, b2)) return false;
        if (!(get_random(3) + 1 < b1) || !(get_random(5) + 8 < b2)) return false;
        if (value_out) *value_out = static_cast<int32_t>(b2);
        return true;
    };
    // The club's second competition link.
    const bool second = club->reserve_division && club->reserve_division == fixture->comp;
    switch (event_id) {
    case 8611:
        return L && get_random(3) < G && C() &&
               ((S(97, 10) && R > 8000) || (S(98, 10) && R > 7750) || (S(99, 10) && R > 7500));
    case 8612:
        return second && (G == -3 ? get_random(0) : get_random(3)) < G && C() && S(92, 30) && R > 7500;
    case 8613:
        return L && get_random(3) < G && C() && S(95, 10) && R > 7500;
    case 8614:
        return L && G < get_random(-3) && M > 30 && C() && S(63, 10) && !(R > 6699);
    case 8615:
        return L && G < get_random(-3) && M > 30 && C() && (S(97, 10) || S(98, 10) || S(65, 10) || S(99, 10)) &&
               !(R > 6699);
    case 8616:
        return second && G < (G == -3 ? 0 : get_random(-3)) && C() && S(92, 30) && !(R > 6699);
    case 8617:
        return L && G < get_random(-3) && M > 30 && C() && (S(95, 10) || S(64, 10)) && !(R > 6699);
    case 8618:
        return L && get_random(3) < G && M > 30 && C() && (S(63, 10) || S(96, 10)) && R >= 7001;
    case 8619:
        return L && get_random(2) + 1 < G && M > 30 && test_A();
    case 8620:
        return L && G < -1 - get_random(2) && test_B();
    case 8621:
        return L && get_random(3) + 1 < G && test_B();
    case 8622:
        return L && G < get_random(-3) && M > 30 && (M <= 75 || G >= -1) && test_A();
    case 8623:
        return L && ((G == -1 && M > 80) || (G == -2 && M > get_random(10) + 70)) && test_A();
    default:
        return true;
    }
}
