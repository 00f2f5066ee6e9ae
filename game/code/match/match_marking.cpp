// The loose ball rolling on, the acting order of a step, the opponents-deep
// test, marking, and the engine's questions about the space round a player
// (challengers, joining a zone, a clear run, the zone to run into).
#include "fixture.h"
#include "formation.h"
#include "llist.h"
#include "match_challenge.h"
#include "match_eng.h"
#include "match_pl.h"
#include "db_records.h"
#include "utils.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

int tr(double x) { return trunc_saturated(x); }

bool on_grid(int x, int y) { return x >= 0 && x < ZONE_COLUMNS && y >= 0 && y < ZONE_ROWS; }

int32_t team_word(const QX3_MATCH_ENGINE* e, int side) {
    const FORMATION* f = e->formation[side & 1];
    return f ? f->team_instructions : 0;
}

int marking_type(const QX3_MATCH_ENGINE* e, const MATCH_PLAYER* p) {
    const FORMATION* f = e->formation[p->side & 1];
    if (!f || p->slot < 0 || p->slot > 10) return 0;
    return f->get_marking_type(p->slot);
}

bool in_own_half(int side, int y) { return side == 0 ? y < 6 : y >= 6; }

// The engine whose acting list is being sorted.
const QX3_MATCH_ENGINE* sorting_engine = nullptr;

int sort_rank(const MATCH_PLAYER* p) {
    const QX3_MATCH_ENGINE* e = sorting_engine;
    if (!e) return 2;
    if (e->restart != 0 && p == e->ball_holder) return 0;
    if (p == e->next_actor) return 1;
    return 2;
}

int sort_key(const MATCH_PLAYER* p) {
    return tr((p->pace_roll + p->anticipation_roll) * (p->effective_ability * 0.005 + 0.5) * p->condition);
}

}  // namespace

// ---------------------------------------------------------------- loose ball

void QX3_MATCH_ENGINE::move_loose_ball() {
    if (ball_holder || ball_receiver || ball_travel == 0) return;
    if (restart != 0) {
        ball_travel = 0;
        ball_height = 0;
        return;
    }
    bool moves = ball_travel >= 2;
    if (ball_travel == 1) {
        const int a = get_random(1);
        const int b = get_random(2);
        moves = a >= b;
    }
    if (moves) {
        --ball_travel;
        if (ball_height != 0) --ball_height;
        const int d = ball_direction;
        if (d > 220 && d < 320)
            --ball_x;
        else if (d > 40 && d < 140)
            ++ball_x;
        else if (d > 130 && d < 230)
            --ball_y;
        else if (d < 50 || d > 310)
            ++ball_y;
    }
    if (!on_grid(ball_x, ball_y)) challenge_services.check_ball_out_of_play(this, last_touch_side);
}

// ---------------------------------------------------------------- acting order

int compare_active_players(const MATCH_PLAYER* a, const MATCH_PLAYER* b) {
    const int ra = sort_rank(a), rb = sort_rank(b);
    if (ra != rb) return ra - rb;
    if (ra != 2) return 0;
    const int64_t ka = sort_key(a), kb = sort_key(b);
    return kb > ka ? 1 : kb < ka ? -1 : 0;
}

void QX3_MATCH_ENGINE::build_active_players() {
    active_count = 0;
    for (int i = 0; i < 20; ++i) {
        const int s = get_random(2);
        for (int k = 0; k < 2; ++k) {
            MATCH_PLAYER* p = get_player(k == 0 ? s : 1 - s, i);
            if (p && p->slot >= 0 && active_count < 45) active_players[active_count++] = p;
        }
    }
    // A stable sort over a strict order: the ranks and keys never contradict
    // one another, so the order does not depend on the library. Each
    // player's rank and key are worked out once, and the few dozen entries
    // are put in order by insertion, which is stable and needs no buffer.
    sorting_engine = this;
    struct ENTRY {
        int rank;
        int64_t key;  // compared for rank 2 only, the higher first
        MATCH_PLAYER* player;
    };
    ENTRY entries[45];
    const int n = active_count;
    for (int i = 0; i < n; ++i) {
        MATCH_PLAYER* p = active_players[i];
        const int rank = sort_rank(p);
        entries[i] = {rank, rank == 2 ? static_cast<int64_t>(sort_key(p)) : 0, p};
    }
    sorting_engine = nullptr;
    auto before = [](const ENTRY& a, const ENTRY& b) {
        if (a.rank != b.rank) return a.rank < b.rank;
        return a.key > b.key;
    };
    for (int i = 1; i < n; ++i) {
        const ENTRY x = entries[i];
        int j = i;
        for (; j > 0 && before(x, entries[j - 1]); --j) entries[j] = entries[j - 1];
        entries[j] = x;
    }
    for (int i = 0; i < n; ++i) active_players[i] = entries[i].player;
}

// ---------------------------------------------------------------- opponents deep

void QX3_MATCH_ENGINE::check_opponents_deep(int side) {
    side &= 1;
    opponents_deep[side] = 0;
    int16_t sum = 0;
    for (int x = 0; x < ZONE_COLUMNS; ++x) {
        if (side == 0)
            for (int y = 0; y <= 5; ++y) sum = static_cast<int16_t>(sum + zone_table[x][y].count[1] * (6 - y));
        else
            for (int y = 6; y <= 11; ++y) sum = static_cast<int16_t>(sum + zone_table[x][y].count[0] * (y - 5));
    }
    if (sum > 30 + get_random(15)) opponents_deep[side] = 1;
}

// ---------------------------------------------------------------- marking

namespace {

void link_marker(MATCH_PLAYER* p, MATCH_PLAYER* target) {
    p->marking_target = target;
    if (target->marker_count < 3) target->markers[target->marker_count++] = p;
}

}  // namespace

void QX3_MATCH_ENGINE::reassign_marking() {
    for (int i = 0; i < active_count; ++i) {
        MATCH_PLAYER* p = active_players[i];
        p->list_index = static_cast<uint8_t>(i);
        p->marker_count = 0;
        p->marking_target = nullptr;
    }
    for (int i = 0; i < active_count; ++i) {
        MATCH_PLAYER* p = active_players[i];
        const int m = marking_type(this, p);
        if (m & 1) continue;
        if (MATCH_PLAYER* t = challenge_services.get_man_marking_target(p)) {
            link_marker(p, t);
            continue;
        }
        const uint16_t pos = get_player_slot_position(p);
        if (pos == POS_GK || p == ball_holder) continue;
        const int s = p->side & 1;
        if (team_word(this, s) & 0x4000) {
            if (MATCH_PLAYER* t = choose_player_to_mark(p)) link_marker(p, t);
            continue;
        }
        if (possession_side == s && (s == 0 ? ball_y >= 3 : ball_y <= 8)) continue;
        const bool ball_own_half = in_own_half(s, ball_y);
        const bool ball_defensive_third = s == 0 ? ball_y <= 2 : ball_y >= 9;
        const bool ball_own_area = is_in_penalty_area(s, ball_x, ball_y);
        const bool looks = ((pos & (POS_SW | POS_D)) && ball_own_half) ||
                           ((pos & (POS_DM | POS_M)) && ball_defensive_third) || ball_own_area;
        if (!looks) continue;
        if (MATCH_PLAYER* t = choose_player_to_mark(p)) link_marker(p, t);
    }
}

MATCH_PLAYER* QX3_MATCH_ENGINE::choose_player_to_mark(MATCH_PLAYER* p) {
    if (!p) return nullptr;
    if (marking_type(this, p) & 1) return nullptr;
    if (MATCH_PLAYER* t = challenge_services.get_man_marking_target(p); t && t->slot >= 0) return t;
    const int s = p->side & 1, opp = 1 - s;
    int cx = p->zone_x, cy = p->zone_y;
    get_target_zone(p, cx, cy);
    qx3_club* own_club = fixture ? (s == 0 ? fixture->home : fixture->away) : nullptr;
    qx3_club* other_club = fixture ? (s == 0 ? fixture->away : fixture->home) : nullptr;
    const int own_goal_row = s == 0 ? 0 : 11;

    MATCH_PLAYER* best = nullptr;
    int16_t best_score = 0;

    auto consider = [&](MATCH_PLAYER* c, bool is_holder) {
        const int x = c->zone_x, y = c->zone_y;
        const double dz = zone_distance(x, y, cx, cy);
        int crowd = 0;
        for (int i = 0; i < 20; ++i) {
            const MATCH_PLAYER* q = &players[opp * 20 + i];
            if (q->slot < 0 || get_player_slot_position(q) == POS_GK) continue;
            const float d = zone_distance(q->zone_x, q->zone_y, x, y);
            if (d == 0)
                crowd += 3;
            else if (d <= 1.5f)
                crowd += 1;
        }
        const double g = zone_distance(x, y, 4, own_goal_row) + 5.0;
        // Passed over.
        if (c->marker_count == 3) return;
        if (p->positioning_roll != 0 && in_own_half(c->side, y) && in_own_half(s, cy)) return;
        if (!is_holder && c != ball_receiver) {
            const int margin = get_offside_margin(c);
            if (margin > 0) return;
            if ((team_word(this, s) & 0x400) && p->positioning_roll != 0 && margin >= 0) return;
        }
        // Score.
        int32_t score = get_random((21 - p->positioning_roll) * 5);
        const float their = is_holder ? c->long_shots : c->jumping;
        const float mine = is_holder ? p->long_shots : p->jumping;
        if (get_random(30) < their && get_random(30) < mine) score += tr(225 - g * 10);
        score -= 100 * c->marker_count;
        if (is_through_on_goal(c) != 0) score += 175;
        if (is_holder)
            score += (c->shots + c->shots_on_target + 20) * 10 - tr(g * g - 100) - crowd * crowd * crowd +
                     tr(c->rating / 200.0) + tr(7.5 * c->assists) - tr(dz * dz * 50);
        else
            score += (c->shots + c->shots_on_target + 10) * 10 - tr(180 - c->rating * 0.03) - tr(g * g - 100) +
                     tr(7.5 * c->assists) - crowd * crowd - tr(dz * dz * 50);
        if (!is_holder) {
            const uint16_t cp = get_player_slot_position(c);
            const uint16_t extra = get_player_extra_position(c);
            auto central_forward = [](uint16_t v) { return v == 320 || v == 576 || v == 1088; };
            if ((cp & POS_AM) && !(cp & (POS_L | POS_R))) {
                score += 10 * (c->player ? c->player->sides[3] : 0);
            } else if (!central_forward(cp) && central_forward(extra)) {
                score += 125;
            } else {
                const int cs = c->side & 1;
                const bool counter = (team_word(this, cs) & 0x1000) != 0;
                const bool runner = counter ? opponents_deep[cs] != 0
                                            : (get_player_instructions(c) & 0x800000) != 0;
                if (runner) score += 40;
            }
        }
        int n = 0;
        if (c->player) {
            const bool same_nation = c->staff && p->staff && c->staff->nation == p->staff->nation;
            const bool clubs_same_nation = own_club && other_club && own_club->nation == other_club->nation;
            n = same_nation ? c->player->home_reputation
                : clubs_same_nation ? c->player->current_reputation
                                    : c->player->world_reputation;
        }
        score += n / 100 - 50;
        const int16_t s16 = static_cast<int16_t>(score);
        if (!best || s16 > best_score) {
            best = c;
            best_score = s16;
        }
    };

    if (ball_holder && ball_holder->side == opp && ball_holder->get_distance_to(p->zone_x, p->zone_y) <= 2.0f)
        consider(ball_holder, true);
    for (int y = cy - 1; y <= cy + 1; ++y) {
        if (y < 0 || y >= ZONE_ROWS) continue;
        for (int x = cx - 1; x <= cx + 1; ++x) {
            if (x < 0 || x >= ZONE_COLUMNS) continue;
            const ZONE_CELL& cell = zone_table[x][y];
            for (int i = 0; i < cell.count[opp] && i < ZONE_CELL_PLAYERS; ++i) {
                MATCH_PLAYER* c = cell.players[opp][i];
                if (!c || c == ball_holder) continue;
                consider(c, false);
            }
        }
    }
    return best;
}

// ---------------------------------------------------------------- challengers

uint8_t QX3_MATCH_ENGINE::get_challengers(MATCH_PLAYER* p, int16_t* total, LLIST* list) {
    int16_t sum = 0;
    int count = 0;
    if (!p || !on_grid(p->zone_x, p->zone_y)) {
        if (total) *total = 0;
        return 0;
    }
    MATCH_PLAYER* best = nullptr;
    MATCH_PLAYER* second = nullptr;
    int best_g = -1000, second_g = -1000;
    const int opp = 1 - (p->side & 1);
    const ZONE_CELL& cell = zone_table[p->zone_x][p->zone_y];
    const int bonus = p->challenge_bonus / 20;
    for (int i = 0; i < cell.count[opp] && i < ZONE_CELL_PLAYERS; ++i) {
        MATCH_PLAYER* o = cell.players[opp][i];
        if (!o || o->slot < 0) continue;
        bool marker = false;
        for (int k = 0; k < p->marker_count && k < 3; ++k)
            if (p->markers[k] == o) marker = true;
        int g = 0;
        if (marker) {
            const int defending = static_cast<int8_t>(o->get_defending_roll());
            const int t = tr((defending + o->positioning_roll - bonus - p->movement_roll) * 1.7);
            count += 2;
            sum = static_cast<int16_t>(sum + t);
            g = 2 * t;
        } else if (o->busy_steps >= 0 && get_player_slot_position(o) != POS_GK &&
                   (o->positioning_roll != 0 || (o->action & 0x100))) {
            g = tr((o->positioning_roll - bonus - p->movement_roll) * 1.7 / (o->busy_steps + 1));
            count += 1;
            sum = static_cast<int16_t>(sum + g);
        }
        if (list && g > 5) {
            if (g > best_g) {
                second = best, second_g = best_g;
                best = o, best_g = g;
            } else if (g > second_g) {
                second = o, second_g = g;
            }
        }
    }
    if (list) {
        if (best) list->add_copy(best, sizeof(MATCH_PLAYER));
        if (second) list->add_copy(second, sizeof(MATCH_PLAYER));
    }
    if (total) *total = sum;
    return static_cast<uint8_t>(count);
}

bool QX3_MATCH_ENGINE::can_join_zone(const MATCH_PLAYER* p, int x, int y) const {
    if (!p) return false;
    if (p->zone_x == x && p->zone_y == y) return false;
    if (p->busy_steps >= 2) return false;
    if (p == ball_holder || p == ball_receiver) return false;
    if (p->get_defending_roll() == 0) return false;
    return restart == 0;
}

bool QX3_MATCH_ENGINE::has_clear_run(const MATCH_PLAYER* p, bool ignore_own_zone) const {
    if (!p) return false;
    const int s = p->side & 1, opp = 1 - s;
    if (!ignore_own_zone && on_grid(p->zone_x, p->zone_y) && zone_table[p->zone_x][p->zone_y].count[opp] > 0)
        return false;
    for (int i = 0; i < 20; ++i) {
        const MATCH_PLAYER* o = &players[opp * 20 + i];
        if (o->slot < 0 || get_player_slot_position(o) == POS_GK) continue;
        if (o->zone_x != p->zone_x) continue;
        if (s == 0 ? o->zone_y > p->zone_y : o->zone_y < p->zone_y) return false;
    }
    return true;
}

bool QX3_MATCH_ENGINE::find_run_target(MATCH_PLAYER* p, int8_t* x, int8_t* y, uint8_t flags) {
    if (!p || !x || !y) return false;
    const bool cut_inside = flags & 1, with_ball = flags & 2, near_line = flags & 4, back_free = flags & 8;
    double o = 0;
    if (!with_ball && p->movement_roll == 0) {
        if (p->anticipation_roll == 0) return false;
        const int first = get_random(6);
        const int second = get_random(6);
        o = first - second;
    }
    const int s = p->side & 1, opp = 1 - s;
    const int zx = p->zone_x, zy = p->zone_y;
    const int px = *x, py = *y;
    const uint16_t pos = get_player_slot_position(p);
    const bool wide_midfielder = (pos & (POS_M | POS_AM)) && (pos & (POS_L | POS_R));
    const bool opp_trap = (team_word(this, opp) & 0x400) != 0;
    double best = 7.5;
    int bx = -1, by = -1;
    int h = -10;

    // The nearest outfield opponent to a zone (5000 when there is none).
    auto nearest = [&](int c, int r) {
        double e = 5000;
        for (int i = 0; i < 20; ++i) {
            const MATCH_PLAYER* q = &players[opp * 20 + i];
            if (q->slot < 0 || get_player_slot_position(q) == POS_GK) continue;
            e = std::min<double>(e, zone_distance(q->zone_x, q->zone_y, c, r));
        }
        return e;
    };
    auto away_from_centre = [&](int c) { return (zx > 4 && c > zx) || (zx < 4 && c < zx); };

    for (int r = zy - 1; r <= zy + 1; ++r) {
        if (r < 0 || r >= ZONE_ROWS) continue;
        if (near_line) {
            h = get_row_offside_margin(s, r);
            if (p->movement_roll < 2) {
                h -= get_random(3);
                h += get_random(3);
            }
            if (p->decisions_roll != 0 && opp_trap) h += 1;
            if (h > 2) continue;
        }
        for (int c = zx - 1; c <= zx + 1; ++c) {
            if (c < 0 || c >= ZONE_COLUMNS) continue;
            if (with_ball && c == zx && r == zy) continue;
            if (with_ball && !p->can_turn_to_zone(static_cast<int8_t>(c), static_cast<int8_t>(r))) continue;
            if (wide_midfielder && is_wide_column(zx) && c >= 2 && c <= 6 && !cut_inside) continue;
            double m = o;
            const ZONE_CELL& cell = zone_table[c][r];
            if (with_ball) {
                int n = cell.count[opp];
                if (n != 0) {
                    const int dribble = get_random(p->record_rating(PA_DRIBBLING));
                    if (dribble > get_random(3)) n = std::max(n - 2, 0);
                }
                m = o - (n - 0.5);
                const bool right_of = s == 0 ? (c > zx || (c == zx && c > 4)) : (c < zx || (c == zx && c < 4));
                const bool left_of = s == 0 ? (c < zx || (c == zx && c < 4)) : (c > zx || (c == zx && c > 4));
                if ((p->preferred_foot == 0 && right_of) || (p->preferred_foot == 1 && left_of))
                    m -= p->weak_foot * 0.125;
                const double e = nearest(c, r);
                m += e * e;
            } else {
                int k = 0;
                for (int i = 0; i < cell.count[opp] && i < ZONE_CELL_PLAYERS; ++i) {
                    const MATCH_PLAYER* q = cell.players[opp][i];
                    if (q && q->slot >= 0 && q->busy_steps < 2) ++k;
                }
                if (k > 0) {
                    m -= 2.0 * k * k;
                } else {
                    const double e = nearest(c, r);
                    m += e * e;
                }
            }
            const bool behind = s == 0 ? r < zy : r > zy;
            bool penalised = false;
            if (behind) {
                if (!back_free) {
                    m -= 4.5;
                    penalised = true;
                }
            } else if (r == zy) {
                m += 0.5;
            } else {
                m += 4.0;
            }
            if (h > 0) m -= 4.0 * h;
            if (!penalised) {
                if ((!with_ball || cut_inside) && (r <= 2 || r >= 9) && c >= 3 && c <= 5) m += 3.5;
                if (c == 4 || (c == zx && zx == 3) || (c == zx && zx == 5)) m += 3.0;
                if (!with_ball) {
                    if (away_from_centre(c)) m -= 3.0 * std::abs(zx - 4);
                } else {
                    if (is_wide_column(zx) && is_wide_column(c) && !cut_inside) m += p->teamwork * 0.25;
                    if (away_from_centre(c)) m -= 2.5 * std::abs(zx - 4);
                    if (c == px && r == py) m += 2.5;
                }
            }
            if (m >= best) {
                best = m;
                bx = c, by = r;
            }
        }
    }
    *x = static_cast<int8_t>(bx);
    *y = static_cast<int8_t>(by);
    return bx != -1;
}
