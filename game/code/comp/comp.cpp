#include "comp.h"

#include "Cup.h"
#include "byte_codec.h"
#include "comp_records.h"
#include "comp_stats.h"
#include "comp_util.h"
#include "errors.h"
#include "fixture.h"
#include "friendly.h"
#include "key_nation.h"
#include "league.h"
#include "reserve_comp.h"
#include "utils.h"
#include "well_known.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr const char* kSource = "comp.cpp";
constexpr size_t SEASON_DATES_ROOM = 1000;

LEAGUE* as_league(COMP* c) { return c && c->kind == COMP_KIND_LEAGUE ? static_cast<LEAGUE*>(c) : nullptr; }
CUP* as_cup(COMP* c) { return c && c->kind == COMP_KIND_CUP ? static_cast<CUP*>(c) : nullptr; }

bool is_group_stage(const COMP* c) { return c && get_group_stage_family(c->stage_code) != -1; }

// Adds a season date unless the room is full (reported once per call).
void add_date(std::vector<SEASON_DATE>& out, bool& overflow, int32_t stage, int32_t round, int32_t comp_id,
              const DATE& date, int16_t code, int16_t extra) {
    if (out.size() >= SEASON_DATES_ROOM) {
        if (!overflow) report_failure(kSource, 989);
        overflow = true;
        return;
    }
    SEASON_DATE e;
    e.stage_index = stage;
    e.round_index = round;
    e.comp_id = comp_id;
    e.day = date.day;
    e.year = static_cast<int16_t>(date.year);
    e.code = code;
    e.extra_code = extra;
    out.push_back(e);
}

// The moved-match items of a schedule entry or round descriptor that are
// moves chosen by venue nation (notice 3): one date each where the move
// changes the day or the time slot.
void add_moved_items(std::vector<SEASON_DATE>& out, bool& overflow, const uint8_t* items, const DATE& round_date,
                     uint8_t entry_slot, int32_t stage, int32_t round, int32_t comp_id, int16_t code, int16_t extra) {
    for (int k = 0; k < 8; ++k) {
        const uint8_t* item = items + MOVED_MATCH_ITEM_BYTES * k;
        if (item[6] == 255) break;
        if (item[6] != 3) continue;
        DATE moved = round_date;
        moved.move_to_weekday(static_cast<int8_t>(item[4]));
        if (!(moved == round_date) || item[5] != entry_slot)
            add_date(out, overflow, stage, round, comp_id, moved, code, extra);
    }
}

}  // namespace

std::vector<COMP*> comp_table;

COMP::COMP() = default;
COMP::~COMP() {
    owned_buffer_1.clear();
    owned_buffer_2.clear();
}

int32_t COMP::process_fixture(FIXTURE&, const uint8_t*) { return 1; }
void COMP::start_new_season() {}

bool COMP::is_season_over() {
    if (parent_index != -1) return false;
    if (!is_finished(1, 1)) return false;
    // The divisions linked after this one must all be finished too; the
    // walk stops at a link that leaves the table or comes back round.
    int32_t link = next_linked_index;
    for (size_t steps = 0; link >= 0 && steps < comp_table.size(); ++steps) {
        COMP* next = get_comp(link);
        if (!next) break;
        if (!next->is_finished(1, 1)) return false;
        link = next->next_linked_index;
    }
    return true;
}

bool COMP::is_finished(int32_t, int32_t) { return false; }
bool COMP::process_day(const DATE*, int8_t) { return true; }
int32_t COMP::load_from_disk(int32_t) { return 0; }
void COMP::save_to_disk(int32_t) {}
int32_t COMP::load_extra(std::FILE*) { return 0; }
void COMP::save_extra(std::FILE*) {}
void COMP::advance_stage() {}
int32_t COMP::defers_new_season() { return 0; }
void COMP::record_season_history() {}
void COMP::update_extra_table(int32_t) {}
bool COMP::get_schedule(int32_t, COMP_SCHEDULE&) { return false; }
int32_t COMP::announce_club_fate(qx3_club*, int32_t, int32_t, const FIXTURE*, int32_t) { return 0; }
int32_t COMP::record_club_fate(qx3_club*, int32_t, int32_t, uint8_t*, const FIXTURE*, int32_t) { return 0; }
uint8_t COMP::get_winners_list_places() { return 2; }
uint8_t COMP::get_match_importance(const FIXTURE&, int32_t, int32_t*) { return 20; }

int16_t COMP::get_all_clubs(std::vector<qx3_club*>& out, int32_t) {
    out.clear();
    auto take = [&out](qx3_club* club) {
        if (!club || out.size() >= 200) return;
        if (std::find(out.begin(), out.end(), club) == out.end()) out.push_back(club);
    };
    for (int32_t i = -1; i <= last_stage_index; ++i) {
        COMP* s = i == -1 ? this : (i < static_cast<int32_t>(stages.size()) ? stages[i] : nullptr);
        if (LEAGUE* l = as_league(s))
            for (LEAGUE_ROW& r : l->rows) take(r.club);
        else if (CUP* c = as_cup(s))
            for (CUP_TEAM_ENTRY& t : c->entries) take(t.club);
    }
    return static_cast<int16_t>(out.size());
}

void COMP::rank_teams() {}

bool COMP::is_first_match_of_tie(const FIXTURE& fixture, const FIXTURE*) {
    return get_round_code_variant(fixture.round_code) == 0;
}

int32_t COMP::allows_rearrangement(const FIXTURE&) { return 1; }

TEAM_STATS_ROW* COMP::set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t z1, uint8_t z2, uint8_t z3) {
    if (is_stage()) {
        COMP* top = top_comp();
        return top && top != this ? top->set_club_table_zones(club, stage_index, z1, z2, z3) : nullptr;
    }
    if (!stats) return nullptr;
    TEAM_STATS_ROW* row = stats->find_team_row(club);
    if (row) {
        row->zones[0] = z1;
        row->zones[1] = z2;
        row->zones[2] = z3;
    }
    return row;
}

void COMP::unnamed_operation(int32_t) {}
int16_t COMP::get_fa_target(qx3_club*) { return 0; }
int8_t COMP::get_fa_verdict(qx3_club*) { return 0; }
qx3_club_comp* COMP::get_target_comp() { return nullptr; }

void COMP::set_fixture_substitutes(FIXTURE& fixture) {
    if (is_stage()) {
        COMP* top = top_comp();
        if (top && top != this) {
            top->set_fixture_substitutes(fixture);
            return;
        }
    }
    fixture.bits = static_cast<uint16_t>((fixture.bits & ~0xFFu) | (substitutes_named & 0x0F) |
                                         ((substitutes_used & 0x0F) << 4));
}

int32_t COMP::has_host_nation() { return 0; }
int32_t COMP::setup_season() { return 1; }

COMP* COMP::top_comp() const { return record ? get_comp(record->id) : nullptr; }

COMP* COMP::get_stage(int32_t index) {
    if (index == -1) return this;
    if (index >= 0 && index <= last_stage_index && index < static_cast<int32_t>(stages.size())) return stages[index];
    report_failure(kSource, 878);
    return nullptr;
}

COMP* COMP::get_display_stage() {
    // Steps back from stage i through the stages of its group family.
    auto family_start = [this](int32_t i) -> COMP* {
        int32_t start = get_group_run_start(i);
        return start == -1 ? this : get_stage(start);
    };
    COMP* result = nullptr;
    bool found = false;
    for (int32_t i = -1; i <= last_stage_index && !found; ++i) {
        COMP* s = i == -1 ? this : get_stage(i);
        if (!s || s->is_finished(0, 1)) continue;
        found = true;
        CUP* cup = as_cup(s);
        if (cup && cup->current_round == 0 && i >= 0) {
            COMP* before = i - 1 == -1 ? this : get_stage(i - 1);
            result = is_group_stage(before) ? family_start(i - 1) : before;
        } else {
            result = s;
        }
    }
    if (!found) {
        COMP* last = last_stage_index >= 0 ? get_stage(last_stage_index) : this;
        result = is_group_stage(last) ? family_start(last_stage_index) : last;
    }
    return result ? result : this;
}

int32_t COMP::get_group_run_start(int32_t index) {
    COMP* s = index == -1 ? this : (index >= 0 && index < static_cast<int32_t>(stages.size()) ? stages[index] : nullptr);
    if (!is_group_stage(s)) return index;
    int32_t family = get_group_stage_family(s->stage_code);
    while (index > -1) {
        COMP* before = index - 1 == -1 ? this : stages[index - 1];
        if (!before || get_group_stage_family(before->stage_code) != family) break;
        --index;
    }
    return index;
}

bool COMP::is_round_completed(int32_t stage_index, int32_t round_index) {
    if (stage_index > last_stage_index) return false;
    if (stage_index < -1) {
        report_failure(kSource, 878);
        return false;
    }
    COMP* s = get_stage(stage_index);
    if (as_league(s)) return true;
    CUP* cup = as_cup(s);
    if (!cup) return false;
    int32_t c = cup->current_round;
    if (round_index < c) return true;
    if (round_index == c && c == cup->round_count - 1 && cup->has_third_place_round())
        return true;
    return false;
}

std::vector<SEASON_DATE> COMP::get_season_dates() {
    std::vector<SEASON_DATE> out;
    bool overflow = false;
    int32_t comp_id = record ? record->id : -1;
    for (int32_t s = -1; s < planned_stage_count && !overflow; ++s) {
        COMP_SCHEDULE table;
        if (!get_schedule(s, table) || table.count <= 0) continue;
        size_t entry = table.is_league ? LEAGUE_SCHEDULE_ENTRY_BYTES : CUP_ROUND_DESCRIPTOR_BYTES;
        if (table.bytes.size() < entry * static_cast<size_t>(table.count)) continue;
        for (int32_t i = 0; i < table.count; ++i) {
            const uint8_t* e = table.bytes.data() + entry * static_cast<size_t>(i);
            if (table.is_league) {
                DATE date = DATE::from_day_of_year(le::get_i16(e),
                                                   static_cast<uint16_t>(season_year + le::get_i16(e + 2)));
                add_moved_items(out, overflow, e + 5, date, e[4], s, i, comp_id, table.code, 0);
                add_date(out, overflow, s, i, comp_id, date, table.code, 0);
            } else {
                DATE date = DATE::from_day_of_year(le::get_i16(e + 3),
                                                   static_cast<uint16_t>(season_year + le::get_i8(e + 5)));
                int16_t round_code = le::get_i16(e + 7);
                if (le::get_i16(e + 13) & 0x100)
                    add_moved_items(out, overflow, e + 35, date, e[6], s, i, comp_id, table.code, round_code);
                if (e[33] == 2) {
                    add_date(out, overflow, s, i, comp_id, date, table.code, static_cast<int16_t>(round_code + 3));
                    add_date(out, overflow, s, i, comp_id, date.add_days(e[34]), table.code,
                             static_cast<int16_t>(round_code + 4));
                } else {
                    add_date(out, overflow, s, i, comp_id, date, table.code, round_code);
                }
            }
        }
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const SEASON_DATE& a, const SEASON_DATE& b) { return compare_season_dates(a, b) < 0; });
    return out;
}

int compare_season_dates(const SEASON_DATE& a, const SEASON_DATE& b) {
    if (a.year != b.year) return a.year < b.year ? -1 : 1;
    if (a.day != b.day) return a.day < b.day ? -1 : 1;
    const qx3_club_comp* ca = comp_records::comp_at(a.comp_id);
    const qx3_club_comp* cb = comp_records::comp_at(b.comp_id);
    int ra = ca ? ca->reputation : 0, rb = cb ? cb->reputation : 0;
    if (ra != rb) return ra > rb ? -1 : 1;
    char ta[500] = "", tb[500] = "";
    build_comp_stage_round_text(nullptr, a.code, a.extra_code, 1, ta, sizeof ta);
    build_comp_stage_round_text(nullptr, b.code, b.extra_code, 1, tb, sizeof tb);
    int c = std::strcmp(ta, tb);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

bool COMP::is_club_eligible(const qx3_club* club) {
    if (!club || !record) return false;
    if (!comp_records::is_national_side(club)) {
        if (club->nation) {
            if (club->nation == record->nation && club->division == record) return true;
            if (club->nation->continent != record->continent) return false;
        }
    } else if (record->continent) {
        if (!club->nation || club->nation->continent != record->continent) return false;
    }
    LEAGUE* last_league = nullptr;
    for (int32_t i = -1; i <= last_stage_index; ++i) {
        COMP* s = i == -1 ? this : (i < static_cast<int32_t>(stages.size()) ? stages[i] : nullptr);
        if (last_league) {
            if (last_league->find_row(club)) return true;
            if (LEAGUE* l = as_league(s)) last_league = l;
            continue;
        }
        if (LEAGUE* l = as_league(s)) {
            last_league = l;
            if (l->find_row(club)) return true;
        } else if (CUP* c = as_cup(s)) {
            if (c->is_club_in_comp(club)) return true;
        }
    }
    return false;
}

uint8_t COMP::get_fixture_importance(const FIXTURE& fixture, int32_t side, int32_t* value) {
    COMP* s = fixture.stage_index == -1 ? this
              : fixture.stage_index >= 0 && fixture.stage_index < static_cast<int32_t>(stages.size())
                  ? stages[fixture.stage_index]
                  : nullptr;
    if (!s) s = this;
    return s->get_match_importance(fixture, side, value);
}

bool COMP::is_club_still_competing(const qx3_club* club) {
    if (!reserve_comp || !friendly_manager) return false;
    if (is_reserve_team_comp(record) || comp_records::comp_is(record, well_known::FRIENDLY)) return false;
    if (is_stage()) return true;
    if (stats) {
        if (TEAM_STATS_ROW* row = stats->find_team_row(club))
            if (row->zones[1] == row->zones[2] && row->zones[1] != 0) return false;
    }
    for (int32_t i = last_stage_index; i >= -1; --i) {
        COMP* s = i == -1 ? this : (i < static_cast<int32_t>(stages.size()) ? stages[i] : nullptr);
        if (CUP* c = as_cup(s)) {
            if (c->is_club_in_comp(club)) return true;
        } else if (LEAGUE* l = as_league(s)) {
            if (LEAGUE_ROW* r = l->find_row(club)) {
                if (r->fate == 5 || r->fate == 6 || r->fate == 7 || r->fate == -2) return false;
                return r->best_position != r->worst_position;
            }
        }
    }
    return true;
}

void COMP::get_club_current_standing(const qx3_club* club, int16_t* stage_code_out, int16_t* round_code_out,
                                     uint8_t* fate_out) {
    for (int32_t i = last_stage_index; i >= -1; --i) {
        COMP* s = i == -1 ? this : (i < static_cast<int32_t>(stages.size()) ? stages[i] : nullptr);
        if (!s || s->stage_code == 1020) continue;
        if (LEAGUE* l = as_league(s)) {
            if (LEAGUE_ROW* r = l->find_row(club)) {
                if (stage_code_out) *stage_code_out = s->stage_code;
                if (fate_out) *fate_out = static_cast<uint8_t>(r->fate);
                return;
            }
        } else if (CUP* c = as_cup(s)) {
            int32_t entry = -1;
            for (size_t t = 0; t < c->entries.size(); ++t)
                if (c->entries[t].club == club) entry = static_cast<int32_t>(t);
            if (entry < 0) continue;
            if (stage_code_out) *stage_code_out = s->stage_code;
            if (fate_out) *fate_out = c->entries[static_cast<size_t>(entry)].fate;
            for (int32_t r = c->current_round - 1; r >= 0; --r) {
                if (r >= static_cast<int32_t>(c->tie_table.size()) || r >= c->rounds()) continue;
                for (const CUP_TIE& tie : c->tie_table[static_cast<size_t>(r)])
                    if (tie.home == entry || tie.away == entry) {
                        if (round_code_out) *round_code_out = c->round_table[static_cast<size_t>(r)].round_code;
                        return;
                    }
            }
        }
    }
}

DATE COMP::get_start_date() {
    COMP_SCHEDULE table;
    if (!get_schedule(-1, table) || table.count <= 0) return DATE();
    const uint8_t* e = table.bytes.data();
    if (table.is_league) {
        if (table.bytes.size() < LEAGUE_SCHEDULE_ENTRY_BYTES) return DATE();
        return DATE::from_day_of_year(le::get_i16(e), static_cast<uint16_t>(season_year + le::get_i16(e + 2)));
    }
    if (table.bytes.size() < CUP_ROUND_DESCRIPTOR_BYTES) return DATE();
    return DATE::from_day_of_year(le::get_i16(e + 3), static_cast<uint16_t>(season_year + le::get_i8(e + 5)));
}

COMP* get_comp(int32_t comp_id) {
    if (comp_id < 0 || comp_id >= static_cast<int32_t>(comp_table.size())) return nullptr;
    return comp_table[static_cast<size_t>(comp_id)];
}

int build_competition_table() {
    comp_table.assign(static_cast<size_t>(std::max(0, database.club_comp_count)), nullptr);
    for (const KEY_NATION& e : key_nation_table)
        for (COMP* c : e.comps)
            if (c && c->record && c->record->id >= 0 && c->record->id < database.club_comp_count)
                comp_table[static_cast<size_t>(c->record->id)] = c;
    FRIENDLY::register_comps();
    return 1;
}

void free_competition_table() { comp_table.clear(); }

int32_t get_venue_type(const qx3_club* club, const FIXTURE& fixture) {
    bool home = club == fixture.home;
    const qx3_stadium* s = fixture.stadium;
    if (!s) return home ? 1 : 2;
    const qx3_club* opponent = home ? fixture.away : fixture.home;
    if (comp_records::is_national_side(club)) {
        const qx3_nation* n = comp_records::stadium_nation(s);
        if (n && club && n == club->nation) return 1;
        if (n && opponent && n == opponent->nation) return 2;
        return 3;
    }
    if (!club || s != club->stadium) return opponent && s == opponent->stadium ? 2 : 3;
    if (opponent && s == opponent->stadium) return home ? 1 : 2;
    return 1;
}

int32_t shuffle_int_array(int32_t* values, int16_t n) {
    int32_t swaps = 3 * n;
    for (int32_t k = 0; k < swaps; ++k) {
        int32_t a = get_random(n), b = get_random(n);
        std::swap(values[a], values[b]);
    }
    return swaps;
}

int compare_float_desc(const KEYED_FLOAT& a, const KEYED_FLOAT& b) {
    if (a.value > b.value) return -1;
    if (a.value < b.value) return 1;
    return a.key < b.key ? -1 : a.key > b.key ? 1 : 0;
}

int compare_double_desc(const KEYED_DOUBLE& a, const KEYED_DOUBLE& b) {
    if (a.value > b.value) return -1;
    if (a.value < b.value) return 1;
    return 0;
}
