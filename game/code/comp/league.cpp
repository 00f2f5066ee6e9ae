// The league table: rows, entering results, points and the sort with its
// tie-break rules.
#include "league.h"

#include "byte_codec.h"
#include "comp_records.h"
#include "comp_stats.h"
#include "comp_util.h"
#include "errors.h"
#include "game_state.h"

#include <algorithm>
#include <cstring>

namespace {

// The league being sorted and its extra comparison (sorts never nest).
const LEAGUE* sorting = nullptr;
ROW_COMPARE active_compare = nullptr;

const LEAGUE_BLOCK& view_block(const LEAGUE_ROW& r, int32_t view) {
    return view == 1 ? r.home : view == 2 ? r.away : r.overall;
}

void add_block(LEAGUE_BLOCK& to, const LEAGUE_BLOCK& from) {
    to.played = static_cast<uint8_t>(to.played + from.played);
    to.won = static_cast<uint8_t>(to.won + from.won);
    to.drawn = static_cast<uint8_t>(to.drawn + from.drawn);
    to.lost = static_cast<uint8_t>(to.lost + from.lost);
    to.goals_for = static_cast<int16_t>(to.goals_for + from.goals_for);
    to.goals_against = static_cast<int16_t>(to.goals_against + from.goals_against);
    to.points = static_cast<int16_t>(to.points + from.points);
}

LEAGUE_BLOCK sum_blocks(const LEAGUE_BLOCK& a, const LEAGUE_BLOCK& b) {
    LEAGUE_BLOCK s = a;
    add_block(s, b);
    return s;
}

int sign(int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

int32_t club_id(const qx3_club* c) { return c ? c->id : -1; }


// One tie-break rule on two blocks; 0 when it does not separate them.
int compare_by_rule(uint8_t rule, const LEAGUE_ROW& a, const LEAGUE_ROW& b, const LEAGUE_BLOCK& x,
                    const LEAGUE_BLOCK& y) {
    switch (rule) {
    case 1:
        return sign((y.goals_for - y.goals_against) - (x.goals_for - x.goals_against));
    case 2:
        return sign(y.goals_for - x.goals_for);
    case 3:
        return sign(y.won - x.won);
    case 4:
        return sign(static_cast<int>(b.position) - static_cast<int>(a.position));
    case 5:
        return sign(b.away.goals_for - a.away.goals_for);
    default:
        return 0;
    }
}

// The main order.
int main_order(const LEAGUE_ROW& a, const LEAGUE_ROW& b) {
    if (!a.club || !b.club) return 0;
    if (active_compare) {
        int c = active_compare(a, b);
        if (c) return c;
    }
    const LEAGUE* l = sorting;
    const LEAGUE_BLOCK& x = view_block(a, l->table_view);
    const LEAGUE_BLOCK& y = view_block(b, l->table_view);
    if (x.points != y.points) return y.points > x.points ? 1 : -1;
    if (x.played == 0 && y.played == 0) return sign(a.club->id - b.club->id);
    for (uint8_t rule : l->tie_break_rules) {
        if (rule == 0) break;
        int c = compare_by_rule(rule, a, b, x, y);
        if (c) return c;
    }
    if (l->table_view == 0 && a.overall.played == l->matches_per_club && b.overall.played == l->matches_per_club &&
        a.club->stadium && b.club->stadium && a.club->stadium->id != b.club->stadium->id)
        return a.club->stadium->id > b.club->stadium->id ? -1 : 1;
    return sign(a.club->id - b.club->id);
}

// The head-to-head order (rule 4 as the first rule).
int head_to_head_order(const LEAGUE_ROW& a, const LEAGUE_ROW& b) {
    if (!a.club || !b.club) return 0;
    if (active_compare) {
        int c = active_compare(a, b);
        if (c) return c;
    }
    const LEAGUE* l = sorting;
    const LEAGUE_BLOCK& x = view_block(a, l->table_view);
    const LEAGUE_BLOCK& y = view_block(b, l->table_view);
    if (x.points != y.points) return y.points > x.points ? 1 : -1;
    if (x.played || y.played) {
        if (a.position == b.position) return sign(std::strcmp(a.club->name, b.club->name));
        return a.position > b.position ? -1 : 1;
    }
    return sign(a.club->id - b.club->id);
}

// The direct-match order.
int direct_match_order(const LEAGUE_ROW& a, const LEAGUE_ROW& b) {
    if (!a.club || !b.club) return 0;
    if (active_compare) {
        int c = active_compare(a, b);
        if (c) return c;
    }
    const LEAGUE* l = sorting;
    const LEAGUE_BLOCK& x = view_block(a, l->table_view);
    const LEAGUE_BLOCK& y = view_block(b, l->table_view);
    if (x.points != y.points) return y.points > x.points ? 1 : -1;
    if (x.played == 0 && y.played == 0) return sign(a.club->id - b.club->id);
    for (const HEAD_TO_HEAD& h : a.head_to_head) {
        if (h.club != b.club) continue;
        if (h.block.won != h.block.lost) return h.block.won > h.block.lost ? -1 : 1;
        if (h.block.goals_for != h.block.goals_against) return h.block.goals_for > h.block.goals_against ? -1 : 1;
        return 0;
    }
    return 0;
}

void sort_rows(LEAGUE_TABLE& t, int (*order)(const LEAGUE_ROW&, const LEAGUE_ROW&)) {
    std::stable_sort(t.begin(), t.end(), [order](const LEAGUE_ROW& a, const LEAGUE_ROW& b) { return order(a, b) < 0; });
}

// Gives every row its head-to-head rank in `position`.
void compute_head_to_head_ranks(const LEAGUE& l, LEAGUE_TABLE& t) {
    struct SCRATCH {
        LEAGUE_ROW* row;
        LEAGUE_BLOCK block;
    };
    std::vector<SCRATCH> scratch;
    for (LEAGUE_ROW& r : t) scratch.push_back({&r, {}});
    for (size_t i = 0; i < t.size(); ++i)
        for (size_t j = 0; j < t.size(); ++j) {
            if (i == j || t[i].overall.points != t[j].overall.points) continue;
            for (const HEAD_TO_HEAD& h : t[i].head_to_head)
                if (h.club && h.club == t[j].club) add_block(scratch[i].block, h.block);
        }
    auto cmp = [&l](const SCRATCH& a, const SCRATCH& b) {
        if (!a.row->club || !b.row->club) return 0;
        if (a.block.points != b.block.points) return b.block.points > a.block.points ? 1 : -1;
        for (uint8_t rule : l.tie_break_rules) {
            if (rule == 0) break;
            int c = 0;
            if (rule == 1)
                c = sign((b.block.goals_for - b.block.goals_against) - (a.block.goals_for - a.block.goals_against));
            else if (rule == 2)
                c = sign(b.block.goals_for - a.block.goals_for);
            else if (rule == 3)
                c = sign(b.block.won - a.block.won);
            if (c) return c;
        }
        return 0;
    };
    std::stable_sort(scratch.begin(), scratch.end(), [&](const SCRATCH& a, const SCRATCH& b) { return cmp(a, b) < 0; });
    int rank = static_cast<int>(t.size());
    for (size_t k = 0; k < scratch.size(); ++k) {
        scratch[k].row->position = static_cast<uint8_t>(rank);
        if (k + 1 < scratch.size() && cmp(scratch[k], scratch[k + 1]) != 0) --rank;
    }
}

bool has_rule_4(const LEAGUE& l) {
    for (uint8_t rule : l.tie_break_rules) {
        if (rule == 0) return false;
        if (rule == 4) return true;
    }
    return false;
}

void put_block(uint8_t* p, const LEAGUE_BLOCK& b) {
    le::put_i32(p, 0);
    p[4] = b.played;
    p[5] = b.won;
    p[6] = b.drawn;
    p[7] = b.lost;
    le::put_i16(p + 8, b.goals_for);
    le::put_i16(p + 10, b.goals_against);
    le::put_i16(p + 12, b.points);
}

void get_block(const uint8_t* p, LEAGUE_BLOCK& b) {
    b.played = p[4];
    b.won = p[5];
    b.drawn = p[6];
    b.lost = p[7];
    b.goals_for = le::get_i16(p + 8);
    b.goals_against = le::get_i16(p + 10);
    b.points = le::get_i16(p + 12);
}

}  // namespace

void encode_league_row(const LEAGUE_ROW& row, uint8_t* p) {
    std::memset(p, 0, LEAGUE_ROW_BYTES);
    le::put_i32(p, club_id(row.club));
    p[4] = row.position;
    put_block(p + 13, row.overall);
    put_block(p + 27, row.home);
    put_block(p + 41, row.away);
    p[55] = static_cast<uint8_t>(row.fate);
    p[56] = row.row_flag;
    p[57] = row.best_position;
    p[58] = row.worst_position;
}

void decode_league_row(const uint8_t* p, LEAGUE_ROW& row, int32_t* id) {
    *id = le::get_i32(p);
    row.club = nullptr;
    row.position = p[4];
    get_block(p + 13, row.overall);
    get_block(p + 27, row.home);
    get_block(p + 41, row.away);
    row.fate = static_cast<int8_t>(p[55]);
    row.row_flag = p[56];
    row.best_position = p[57];
    row.worst_position = p[58];
}

void encode_schedule_entry(const LEAGUE_SCHEDULE_ENTRY& e, uint8_t* p) {
    le::put_i16(p, static_cast<int16_t>(e.day_of_year));
    le::put_i16(p + 2, static_cast<int16_t>(e.year_offset));
    p[4] = e.time_slot;
    for (int i = 0; i < 8; ++i) {
        uint8_t* m = p + 5 + 7 * i;
        le::put_i32(m, e.moved_matches[i].venue_flags);
        le::put_i8(m + 4, e.moved_matches[i].weekday);
        le::put_i8(m + 5, e.moved_matches[i].time_slot);
        le::put_i8(m + 6, e.moved_matches[i].notice);
    }
    le::put_i32(p + 61, e.venue_flags);
}

void decode_schedule_entry(const uint8_t* p, LEAGUE_SCHEDULE_ENTRY& e) {
    e.day_of_year = le::get_u16(p);
    e.year_offset = le::get_u16(p + 2);
    e.time_slot = p[4];
    for (int i = 0; i < 8; ++i) {
        const uint8_t* m = p + 5 + 7 * i;
        e.moved_matches[i].venue_flags = le::get_i32(m);
        e.moved_matches[i].weekday = le::get_i8(m + 4);
        e.moved_matches[i].time_slot = le::get_i8(m + 5);
        e.moved_matches[i].notice = le::get_i8(m + 6);
    }
    e.venue_flags = le::get_i32(p + 61);
}

LEAGUE::LEAGUE() {
    kind = COMP_KIND_LEAGUE;
    importance = 15;
    stages.clear();
}

LEAGUE::~LEAGUE() {
    if (!owns_parts) return;
    for (COMP* s : stages) delete s;
    stages.clear();
    delete stats;
    stats = nullptr;
}

void LEAGUE::assign_copy(const LEAGUE& src) {
    record = src.record;
    stats = src.stats;
    stages = src.stages;
    class_value = src.class_value;
    owned_buffer_1.clear();
    owned_buffer_2.clear();
    parent_index = src.parent_index;
    next_linked_index = src.next_linked_index;
    fixed_venue = src.fixed_venue;
    prize_base = src.prize_base;
    planned_stage_count = src.planned_stage_count;
    last_stage_index = src.last_stage_index;
    count_a = 0;
    count_b = 0;
    team_list_capacity = 0;
    stage_code = src.stage_code;
    round_count = src.round_count;
    team_count = src.team_count;
    season_year = src.season_year;
    team_kind = src.team_kind;
    kind = src.kind;
    own_stage_index = src.own_stage_index;
    active = src.active;
    substitutes_named = src.substitutes_named;
    substitutes_used = src.substitutes_used;
    kept_byte = src.kept_byte;
    season_end_done = src.season_end_done;
    marker = src.marker;
    importance = src.importance;
    flags = src.flags;
    std::memcpy(extension, src.extension, sizeof extension);
    matches_per_club = src.matches_per_club;
    schedule_count = src.schedule_count;
    result_rules = src.result_rules;
    table_view = src.table_view;
    rows = src.copy_table();
    finished = src.finished;
    kept_value_1 = src.kept_value_1;
    kept_value_2 = src.kept_value_2;
    schedule = src.schedule;
    std::memcpy(zone_counts, src.zone_counts, 4);
    win_points = src.win_points;
    draw_points = src.draw_points;
    fixture_tag = src.fixture_tag;
    std::memcpy(tie_break_rules, src.tie_break_rules, 4);
    last_fixture_date = src.last_fixture_date;
    last_processed_date = src.last_processed_date;
    league_flags = src.league_flags;
    fixture_value = src.fixture_value;
    season_complete = src.season_complete;
    prize_mode = src.prize_mode;
    required_capacity = src.required_capacity;
    required_seats = src.required_seats;
    custom_compare = src.custom_compare;
    level_points_undecided = src.level_points_undecided;
    fixed_fixtures.clear();
    owns_parts = false;
}

void LEAGUE::compute_matches_per_club() {
    if (matches_per_club != -1 || team_count <= 0) return;
    if (team_count > LEAGUE_MAX_TEAMS) report_failure(__FILE__, __LINE__);
    matches_per_club = static_cast<int16_t>((team_count - 1) * round_count);
}

void LEAGUE::init_table_row(int32_t i, qx3_club* club, uint8_t row_flag, LEAGUE_TABLE* table) {
    LEAGUE_TABLE& t = table ? *table : rows;
    if (i < 0 || static_cast<size_t>(i) >= t.size()) {
        report_failure(__FILE__, __LINE__);
        return;
    }
    if (club && club->professional_status == 3) club->professional_status = 2;
    LEAGUE_ROW& r = t[static_cast<size_t>(i)];
    r = LEAGUE_ROW{};
    r.club = club;
    r.position = static_cast<uint8_t>(i);
    r.row_flag = row_flag;
    r.fate = FATE_NONE;
    r.best_position = 1;
    r.worst_position = static_cast<uint8_t>(team_count);
    if (matches_per_club == -1 && team_count > 0) compute_matches_per_club();
    if (round_count > 0 && matches_per_club > 0) r.position_history.assign(static_cast<size_t>(matches_per_club), 0);
    if (has_rule_4(*this) && team_count > 1) r.head_to_head.assign(static_cast<size_t>(team_count - 1), {});
    if (i == team_count - 1 && !r.head_to_head.empty()) {
        for (size_t a = 0; a < t.size(); ++a) {
            size_t k = 0;
            for (size_t b = 0; b < t.size() && k < t[a].head_to_head.size(); ++b)
                if (b != a) t[a].head_to_head[k++].club = t[b].club;
        }
    }
}

LEAGUE_TABLE LEAGUE::copy_table() const { return rows; }

void LEAGUE::free_table(LEAGUE_TABLE* table) {
    if (table) {
        table->clear();
        return;
    }
    rows.clear();
    team_count = 0;
}

LEAGUE_ROW* LEAGUE::find_club_row(const qx3_club* club, LEAGUE_TABLE* table) {
    LEAGUE_TABLE& t = table ? *table : rows;
    if (!club) return nullptr;
    for (LEAGUE_ROW& r : t)
        if (r.club == club) return &r;
    return nullptr;
}

bool LEAGUE::is_club_in_comp(const qx3_club* club) { return club && find_club_row(club); }

int16_t LEAGUE::get_club_list(std::vector<qx3_club*>& out) {
    out.clear();
    for (const LEAGUE_ROW& r : rows) out.push_back(r.club);
    return static_cast<int16_t>(out.size());
}

int16_t LEAGUE::get_result_points(const qx3_club* club, const FIXTURE& f) {
    bool home = club == f.home;
    int mine = home ? f.home_goals : f.away_goals;
    int theirs = home ? f.away_goals : f.home_goals;
    if (mine != theirs) return mine > theirs ? win_points : 0;
    if ((result_rules & 2) && f.home_goals_aet != 255 && f.away_goals_aet != 255 &&
        f.home_goals_aet != f.away_goals_aet) {
        int m = home ? f.home_goals_aet : f.away_goals_aet;
        int o = home ? f.away_goals_aet : f.home_goals_aet;
        return m > o ? win_points : 0;
    }
    if ((result_rules & 0x21) && f.home_shootout != 255 && f.away_shootout != 255 &&
        f.home_shootout != f.away_shootout) {
        int m = home ? f.home_shootout : f.away_shootout;
        int o = home ? f.away_shootout : f.home_shootout;
        return m > o ? draw_points : 0;
    }
    return draw_points;
}

void LEAGUE::enter_result(FIXTURE& f, LEAGUE_TABLE* table, int32_t count, int set_codes, int16_t* home_points,
                          int16_t* away_points) {
    LEAGUE_TABLE& t = table ? *table : rows;
    LEAGUE* source = this;
    if (COMP* top = get_comp(f.comp_id); top && top->kind == COMP_KIND_LEAGUE) source = static_cast<LEAGUE*>(top);
    LEAGUE_ROW* h = nullptr;
    LEAGUE_ROW* a = nullptr;
    size_t n = std::min(t.size(), static_cast<size_t>(std::max<int32_t>(count, 0)));
    for (size_t i = 0; i < n; ++i) {
        if (t[i].club && t[i].club == f.home) h = &t[i];
        if (t[i].club && t[i].club == f.away) a = &t[i];
    }
    bool aet = f.home_goals_aet != 255 && f.away_goals_aet != 255;
    int hg = aet ? f.home_goals_aet : f.home_goals;
    int ag = aet ? f.away_goals_aet : f.away_goals;
    if (h) {
        h->home.played++;
        h->home.goals_for = static_cast<int16_t>(h->home.goals_for + hg);
        h->home.goals_against = static_cast<int16_t>(h->home.goals_against + ag);
    }
    if (a) {
        a->away.played++;
        a->away.goals_for = static_cast<int16_t>(a->away.goals_for + ag);
        a->away.goals_against = static_cast<int16_t>(a->away.goals_against + hg);
    }
    auto win = [&](LEAGUE_ROW* w, LEAGUE_BLOCK* wb, LEAGUE_ROW* l, LEAGUE_BLOCK* lb, const qx3_club* wc) {
        if (w) {
            wb->won++;
            wb->points = static_cast<int16_t>(wb->points + source->get_result_points(wc, f));
        }
        if (l) lb->lost++;
    };
    LEAGUE_BLOCK* hb = h ? &h->home : nullptr;
    LEAGUE_BLOCK* ab = a ? &a->away : nullptr;
    int rules = f.comp_value_2;
    if (f.home_goals > f.away_goals) {
        win(h, hb, a, ab, f.home);
    } else if (f.away_goals > f.home_goals) {
        win(a, ab, h, hb, f.away);
    } else if ((rules & 2) && aet && f.home_goals_aet > f.away_goals_aet) {
        win(h, hb, a, ab, f.home);
        if (set_codes) f.home_outcome = 3;
    } else if ((rules & 2) && aet && f.away_goals_aet > f.home_goals_aet) {
        win(a, ab, h, hb, f.away);
        if (set_codes) f.away_outcome = 3;
    } else if (rules & 0x21) {
        bool shot = f.home_shootout != 255 && f.away_shootout != 255;
        uint8_t code = (rules & 0x20) ? 5 : 4;
        if (shot && f.home_shootout > f.away_shootout) {
            if (h) {
                hb->drawn++;
                hb->points = static_cast<int16_t>(hb->points + source->get_result_points(f.home, f));
            }
            if (a) ab->lost++;
            if (set_codes) f.home_outcome = code;
        } else if (shot && f.away_shootout > f.home_shootout) {
            if (a) {
                ab->drawn++;
                ab->points = static_cast<int16_t>(ab->points + source->get_result_points(f.away, f));
            }
            if (h) hb->lost++;
            if (set_codes) f.away_outcome = code;
        }
    } else {
        if (h) {
            hb->drawn++;
            hb->points = static_cast<int16_t>(hb->points + draw_points);
        }
        if (a) {
            ab->drawn++;
            ab->points = static_cast<int16_t>(ab->points + draw_points);
        }
    }
    if (h) h->overall = sum_blocks(h->home, h->away);
    if (a) a->overall = sum_blocks(a->home, a->away);
    if (home_points) *home_points = h ? h->overall.points : 0;
    if (away_points) *away_points = a ? a->overall.points : 0;
    if (!t.empty() && !t[0].head_to_head.empty()) {
        auto update = [&](LEAGUE_ROW* r, const qx3_club* other, int gf, int ga) {
            if (!r) return;
            for (HEAD_TO_HEAD& e : r->head_to_head) {
                if (e.club != other) continue;
                e.block.played++;
                if (gf > ga) {
                    e.block.won++;
                    e.block.points = static_cast<int16_t>(e.block.points + win_points);
                } else if (gf == ga) {
                    e.block.drawn++;
                    e.block.points = static_cast<int16_t>(e.block.points + draw_points);
                } else {
                    e.block.lost++;
                }
                e.block.goals_for = static_cast<int16_t>(e.block.goals_for + gf);
                e.block.goals_against = static_cast<int16_t>(e.block.goals_against + ga);
                return;
            }
        };
        update(h, f.away, f.home_goals, f.away_goals);
        update(a, f.home, f.away_goals, f.home_goals);
    }
}

int32_t LEAGUE::process_fixture(FIXTURE& fixture, const uint8_t* match_stats) {
    last_fixture_date = current_date;
    if (own_stage_index == -1 && fixture.stage_index != -1) {
        if (fixture.stage_index < 0 || fixture.stage_index > last_stage_index ||
            fixture.stage_index >= static_cast<int32_t>(stages.size()) || !stages[fixture.stage_index]) {
            report_failure(__FILE__, __LINE__);
            report_failure(__FILE__, __LINE__);
            return 0;
        }
        return stages[fixture.stage_index]->process_fixture(fixture, match_stats);
    }
    if (own_stage_index != fixture.stage_index && own_stage_index != -2) return 0;
    int16_t hp = 0, ap = 0;
    enter_result(fixture, nullptr, team_count, 1, &hp, &ap);
    if (own_stage_index != -2) {
        COMP* top = is_stage() ? top_comp() : this;
        if (top && top->stats && match_stats) top->stats->add_fixture_result(&fixture, match_stats, hp, ap);
    }
    return 1;
}

int LEAGUE::compare_best_position(const LEAGUE_ROW& a, const LEAGUE_ROW& b) {
    return sign(static_cast<int>(a.best_position) - static_cast<int>(b.best_position));
}

int32_t LEAGUE::sort_table(LEAGUE_TABLE* table) {
    if (matches_per_club == -1 && team_count > 0 && active) compute_matches_per_club();
    LEAGUE_TABLE& t = table ? *table : rows;
    if (t.empty()) return 1;
    bool unsorted = false;
    bool h2h = false, h2h_first = false;
    for (size_t k = 0; k < 4; ++k) {
        uint8_t rule = tie_break_rules[k];
        if (rule == 0) break;
        if (rule == 6 && table_view == 0) {
            unsorted = true;
            break;
        }
        if (rule == 4 && team_count > 0 && !t[0].head_to_head.empty()) {
            h2h = true;
            h2h_first = k == 0;
            break;
        }
    }
    if (!unsorted) {
        sorting = this;
        active_compare = custom_compare;
        if (h2h) compute_head_to_head_ranks(*this, t);
        if (h2h_first) {
            sort_rows(t, head_to_head_order);
            bool swapped = true;
            while (swapped) {
                swapped = false;
                for (size_t j = 0; j + 1 < t.size(); ++j)
                    if (direct_match_order(t[j], t[j + 1]) == 0 && main_order(t[j], t[j + 1]) > 0) {
                        std::swap(t[j], t[j + 1]);
                        swapped = true;
                    }
            }
        } else {
            sort_rows(t, main_order);
        }
        sorting = nullptr;
        active_compare = nullptr;
    }
    if (own_stage_index == -2) return 1;
    if (table_view == 0) {
        for (size_t j = 0; j < t.size(); ++j) {
            LEAGUE_ROW& r = t[j];
            r.position = static_cast<uint8_t>(j);
            int played = r.overall.played;
            if (!r.position_history.empty() && played >= 1 && played <= matches_per_club &&
                static_cast<size_t>(played) <= r.position_history.size())
                r.position_history[static_cast<size_t>(played - 1)] = static_cast<uint8_t>(j);
        }
    }
    return 1;
}

int32_t LEAGUE::would_clinch_title(const qx3_club* club, const FIXTURE& fixture) {
    if (fixture.stage_index != -1 || !record || !is_domestic_league(record->id) || !(league_flags & 1) ||
        schedule_count < 24)
        return 0;
    LEAGUE_ROW* row = find_club_row(club);
    if (!row) return 0;
    for (int8_t f : {5, 2, 3, -2, -4, -5})
        if (row->fate == f) return 0;
    LEAGUE_TABLE copy = copy_table();
    FIXTURE f = fixture;
    enter_result(f, &copy, team_count, 0, nullptr, nullptr);
    int32_t view = table_view;
    table_view = 0;
    int8_t own = own_stage_index;
    own_stage_index = -2;  // the copy takes no positions
    sort_table(&copy);
    own_stage_index = own;
    table_view = view;
    if (copy.empty() || copy[0].club != club) return 0;
    const LEAGUE_ROW& leader = copy[0];
    for (size_t i = 1; i < copy.size(); ++i) {
        const LEAGUE_ROW& r = copy[i];
        int reach = r.overall.points + (matches_per_club - r.overall.played) * win_points;
        if (reach >= leader.overall.points &&
            !(r.overall.played == matches_per_club && leader.overall.played == matches_per_club))
            return 0;
    }
    return 1;
}

void LEAGUE::rank_teams() {
    if (!stats) {
        report_failure(__FILE__, __LINE__);
        return;
    }
    std::vector<qx3_club*> clubs;
    get_club_list(clubs);
    sort_clubs_by_team_strength(clubs.data(), static_cast<int32_t>(clubs.size()));
    for (size_t i = 0; i < clubs.size(); ++i)
        if (clubs[i]) stats->set_team_position(clubs[i], static_cast<uint8_t>(i));
}

void LEAGUE::start_new_season() { report_failure(__FILE__, __LINE__); }

int32_t LEAGUE::setup_season() {
    report_failure(__FILE__, __LINE__);
    return -1;
}

// A league made from its record alone answers with the schedule it holds,
// and for a stage with the stage's own.
bool LEAGUE::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index >= 0) {
        COMP* stage = stage_index <= last_stage_index && static_cast<size_t>(stage_index) < stages.size()
                          ? stages[static_cast<size_t>(stage_index)]
                          : nullptr;
        return stage && stage != this && stage->get_schedule(-1, out);
    }
    if (schedule.empty()) return false;
    out.is_league = true;
    out.code = stage_code;
    out.count = static_cast<int16_t>(schedule.size());
    out.bytes.assign(schedule.size() * LEAGUE_SCHEDULE_ENTRY_BYTES, 0);
    for (size_t i = 0; i < schedule.size(); ++i)
        encode_schedule_entry(schedule[i], out.bytes.data() + i * LEAGUE_SCHEDULE_ENTRY_BYTES);
    return true;
}
