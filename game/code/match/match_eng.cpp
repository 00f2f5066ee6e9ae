// The engine operations that the match player and the event handler use:
// player lookup, slot positions, the zone tables and the pitch snapshot.
#include "match_eng.h"

#include "errors.h"
#include "formation.h"
#include "match_events.h"
#include "match_man.h"
#include "utils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

MATCH_PLAYER* QX3_MATCH_ENGINE::get_player(int side, int index) {
    if (side < 0 || side > 1 || index < 0 || index > 19) return nullptr;
    return &players[side * 20 + index];
}

uint16_t QX3_MATCH_ENGINE::get_player_slot_position(const MATCH_PLAYER* p) const {
    if (!p || p->slot < 0 || p->slot > 10) return 0;
    const FORMATION* f = formation[p->side & 1];
    return f ? f->positions[p->slot] : 0;
}

uint16_t QX3_MATCH_ENGINE::get_player_extra_position(const MATCH_PLAYER* p) const {
    if (!p || p->slot < 0 || p->slot > 10) return 0;
    const FORMATION* f = formation[p->side & 1];
    return f ? f->extra_positions[p->slot] : 0;
}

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

int QX3_MATCH_ENGINE::count_opponents_on_line(const MATCH_PLAYER*, int, int, int, int) const { return 0; }
bool QX3_MATCH_ENGINE::is_cross_chance(const MATCH_PLAYER*, int, int) const { return false; }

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

// ---------------------------------------------------------------- pitch entry and goalkeepers

int QX3_MATCH_ENGINE::count_players_on_pitch(int side) {
    int n = 0;
    for (int i = 0; i < 20; ++i)
        if (get_player(side & 1, i)->slot >= 0) ++n;
    return n;
}

void QX3_MATCH_ENGINE::add_player_to_pitch(MATCH_PLAYER* p) {
    if (!p) return;
    p->zone_x = 8;
    p->zone_y = 6;
    ZONE_CELL& cell = zone_table[8][6];
    const int s = p->side & 1;
    if (cell.count[s] < ZONE_CELL_PLAYERS) {
        p->on_pitch_index = static_cast<int8_t>(cell.count[s]);
        cell.players[s][cell.count[s]++] = p;
    }
}

void QX3_MATCH_ENGINE::remove_player_from_pitch(MATCH_PLAYER* p, int) {
    if (!p || p->slot < 0 || p->zone_x < 0 || p->zone_x >= ZONE_COLUMNS || p->zone_y < 0 || p->zone_y >= ZONE_ROWS)
        return;
    ZONE_CELL& cell = zone_table[p->zone_x][p->zone_y];
    const int s = p->side & 1;
    for (int i = 0; i < cell.count[s]; ++i) {
        if (cell.players[s][i] != p) continue;
        cell.players[s][i] = cell.players[s][cell.count[s] - 1];
        if (cell.players[s][i]) cell.players[s][i]->on_pitch_index = static_cast<int8_t>(i);
        cell.players[s][--cell.count[s]] = nullptr;
        break;
    }
}

void QX3_MATCH_ENGINE::clear_goalkeeper(int side) { goalkeeper[side ? 1 : 0] = nullptr; }

MATCH_PLAYER* QX3_MATCH_ENGINE::get_goalkeeper(int side) {
    for (int s = 0; s < 2; ++s) {
        if (goalkeeper[s] && goalkeeper[s]->slot < 0) goalkeeper[s] = nullptr;
        for (int i = 0; i < 20 && !goalkeeper[s]; ++i) {
            MATCH_PLAYER* p = get_player(s, i);
            if (p->slot >= 0 && p->slot <= 10 && get_player_slot_position(p) == POS_GK) goalkeeper[s] = p;
        }
        for (int i = 0; i < 20 && !goalkeeper[s]; ++i)
            if (get_player(s, i)->slot >= 0) goalkeeper[s] = get_player(s, i);
    }
    return goalkeeper[side == 1 ? 1 : 0];
}

int8_t QX3_MATCH_ENGINE::get_score(int side, int8_t& own, int8_t& other, uint8_t& away_lead, uint8_t& aggregate,
                                   uint8_t& round_variant_3, int extra_goal) {
    const int s = side & 1;
    own = static_cast<int8_t>(side_stats[s].goals + (extra_goal ? 1 : 0));
    other = static_cast<int8_t>(side_stats[1 - s].goals);
    away_lead = aggregate = round_variant_3 = 0;
    return static_cast<int8_t>(own - other);
}
