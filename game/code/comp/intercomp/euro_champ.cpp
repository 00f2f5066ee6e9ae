// The European championship finals: the hosts and qualifiers, seeding, the
// group draw, the groups and the knock-out, their fates, bands, targets and
// verdicts, and the saved seeding table.
#include "euro_champ.h"

#include "Cup.h"
#include "Database.h"
#include "byte_codec.h"
#include "club_records.h"
#include "comp_records.h"
#include "comp_stats.h"
#include "comp_text.h"
#include "comp_texts.h"
#include "comp_util.h"
#include "cup_stage.h"
#include "discipline_manager.h"
#include "errors.h"
#include "euro_champ_tables.h"
#include "host_country.h"
#include "league_stage.h"
#include "nation_frame.h"
#include "national_teams.h"
#include "ruling_body.h"
#include "staff_records.h"
#include "utils.h"
#include "well_known.h"
#include "world_cup.h"

#include <algorithm>
#include <new>
#include <typeinfo>

namespace {
constexpr const char* kSource = "comp/intercomp/euro_champ.cpp";
constexpr int16_t kGroup1Code = 1000;
constexpr int16_t kGroupStageCode = 1052;
constexpr int kEntryBytes = 6;

using namespace euro_champ_tables;

bool is_group(int32_t stage) { return stage >= -1 && stage < EURO_CHAMP::KNOCKOUT_STAGE; }
qx3_club* senior_side(int32_t nation_index) {
    const qx3_nation* n = nation_index >= 0 && nation_index < database.nation_count ? &database.nations[nation_index]
                                                                                      : nullptr;
    return n ? get_national_team(n) : nullptr;
}
bool is_european(const qx3_club* side) {
    return side && side->nation && side->nation->continent && well_known::EUROPE >= 0 &&
           side->nation->continent->id == well_known::EUROPE;
}
void sort_by_reputation(std::vector<qx3_club*>& v, size_t from) {
    if (from >= v.size()) return;
    std::stable_sort(v.begin() + static_cast<long>(from), v.end(), [](const qx3_club* a, const qx3_club* b) {
        if (!a || !b) return a && !b;
        return a->reputation > b->reputation;
    });
}
void clear_international_cards() {
    if (!discipline_manager) return;
    if (RULING_BODY* body = discipline_manager->body(0)) body->clear_card_counts(nullptr);
}
std::vector<qx3_club*> group_clubs(const std::vector<EURO_CHAMP::DRAWN>& drawn, int8_t group) {
    std::vector<qx3_club*> out;
    for (const EURO_CHAMP::DRAWN& d : drawn)
        if (d.group == group && out.size() < 4) out.push_back(d.club);
    return out;
}
DATE on_saturday(int day, int month, int year) { return DATE::from_day_month_year(day, month, year, 5); }
}  // namespace

EURO_CHAMP::EURO_CHAMP(int16_t year, qx3_club_comp* comp_record) {
    record = comp_record;
    team_kind = COMP_NATIONAL_SIDES;
    parent_index = -1;
    next_linked_index = -1;
    marker = 0;
    season_year = next_finals_year(year, 1992);
    league_flags = 40;
    importance = 15;
    owns_parts = true;
    team_list_capacity = FIELD;
    owned_buffer_1.assign(static_cast<size_t>(FIELD) * kEntryBytes, 0);
    if (load_from_disk(1)) return;
    own_stage_index = -1;
    last_stage_index = -1;
    planned_stage_count = 4;
    stages.assign(4, nullptr);
    reset_entrants();
    if (setup_season() != 1) report_failure(kSource, 95);
    stats = new (std::nothrow) COMP_STATS(this);
    if (!stats) report_failure(kSource, 102);
    active = 0;
    team_count = 0;
    rows.clear();
}

EURO_CHAMP::~EURO_CHAMP() = default;

qx3_club* EURO_CHAMP::entrant(int32_t i) const {
    if (i < 0 || i >= FIELD || owned_buffer_1.size() < static_cast<size_t>(FIELD) * kEntryBytes) return nullptr;
    return comp_records::club_at(le::get_i32(owned_buffer_1.data() + i * kEntryBytes));
}
uint8_t EURO_CHAMP::entrant_status(int32_t i) const {
    if (i < 0 || i >= FIELD || owned_buffer_1.size() < static_cast<size_t>(FIELD) * kEntryBytes) return 0;
    return owned_buffer_1[static_cast<size_t>(i * kEntryBytes + 4)];
}
void EURO_CHAMP::set_entrant(int32_t i, qx3_club* club, uint8_t status) {
    if (i < 0 || i >= FIELD) return;
    if (owned_buffer_1.size() < static_cast<size_t>(FIELD) * kEntryBytes)
        owned_buffer_1.assign(static_cast<size_t>(FIELD) * kEntryBytes, 0);
    uint8_t* e = owned_buffer_1.data() + i * kEntryBytes;
    le::put_i32(e, club ? club->id : -1);
    e[4] = status;
    e[5] = 0;
}

qx3_club* EURO_CHAMP::holders() {
    return find_comp_history_team(comp_records::comp_at(well_known::EUROPEAN_FOOTBALL_CHAMPIONSHIP), 0);
}

void EURO_CHAMP::hosts(qx3_club** first, qx3_club** second, uint8_t* count) const {
    *first = *second = nullptr;
    int32_t a = -1, b = -1;
    const uint8_t n = host_country && record ? host_country->find_hosts(record->id, season_year, &a, &b, 1) : 0;
    if (n > 0) {
        *first = senior_side(a);
        *second = senior_side(b);
    }
    if (count) *count = n;
}

int32_t EURO_CHAMP::reset_entrants() {
    team_list_capacity = FIELD;
    owned_buffer_1.assign(static_cast<size_t>(FIELD) * kEntryBytes, 0);
    for (int32_t i = 0; i < FIELD; ++i) set_entrant(i, nullptr, 0);
    count_b = 0;
    qx3_club* first = nullptr;
    qx3_club* second = nullptr;
    uint8_t n = 0;
    hosts(&first, &second, &n);
    if (n == 0) {
        report_failure(kSource, 837);
        return 1;
    }
    if (first) set_entrant(count_b++, first, STATUS_HOST);
    if (second && second != first) set_entrant(count_b++, second, STATUS_HOST);
    return 1;
}

void EURO_CHAMP::add_qualifier(qx3_club* club) {
    if (!club) return;
    if (count_b >= FIELD) {
        report_failure(kSource, 869);
        return;
    }
    for (int32_t i = 0; i < count_b; ++i)
        if (entrant(i) == club) return;
    set_entrant(count_b++, club, STATUS_QUALIFIER);
}

void EURO_CHAMP::seed_entrants() {
    // Short of 16: the European nations not yet entered, in table order.
    if (count_b < FIELD) {
        report_failure(kSource, 1110);
        for (int32_t k = 0; k < database.nation_count && count_b < FIELD; ++k) {
            qx3_club* side = senior_side(k);
            bool in = false;
            for (int32_t i = 0; i < count_b && !in; ++i) in = entrant(i) == side;
            if (side && !in && is_european(side)) set_entrant(count_b++, side, STATUS_QUALIFIER);
        }
    }
    std::vector<qx3_club*> list;
    for (int32_t i = 0; i < FIELD; ++i) list.push_back(entrant(i));
    sort_by_reputation(list, 0);
    qx3_club* first = nullptr;
    qx3_club* second = nullptr;
    hosts(&first, &second);
    qx3_club* h = holders();
    int fixed = 0;
    auto bring = [&](qx3_club* side, size_t place, int places) {
        if (!side) return;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] == side) {
                if (i >= place) std::swap(list[i], list[place]);
                fixed = std::max(fixed, places);
                return;
            }
    };
    bring(first, 0, 2);
    if (second != first) bring(second, 1, 3);
    if (h != first && h != second) bring(h, 2, 1);
    if (first == second || second == h) fixed = 2;
    if (first && first == h) fixed = 1;
    sort_by_reputation(list, static_cast<size_t>(fixed));
    for (int32_t i = 0; i < FIELD; ++i) {
        seeding[i].club = list[static_cast<size_t>(i)];
        seeding[i].pot = static_cast<uint8_t>(i / 4);
    }
}

std::vector<EURO_CHAMP::DRAWN> EURO_CHAMP::draw_groups() const {
    std::vector<DRAWN> out;
    int32_t held[4] = {1, 1, 1, 1};
    for (int8_t g = 0; g < 4; ++g) out.push_back({seeding[g].club, static_cast<int8_t>(g + 1)});
    for (int32_t p = 4; p < FIELD; ++p) {
        const int32_t room = p / 4 + 1;
        int32_t g = get_random(4);
        for (int guard = 0; held[g] >= room && guard < 1000; ++guard) g = get_random(4);
        for (int32_t k = 0; held[g] >= room && k < 4; ++k) g = k;
        ++held[g];
        out.push_back({seeding[p].club, static_cast<int8_t>(g + 1)});
    }
    return out;
}

bool EURO_CHAMP::fill_first_group(const std::vector<DRAWN>& drawn) {
    const std::vector<qx3_club*> clubs = group_clubs(drawn, 1);
    if (clubs.size() != 4 || std::count(clubs.begin(), clubs.end(), nullptr) != 0) {
        report_failure(kSource, 520);
        return false;
    }
    team_count = 4;
    matches_per_club = -1;
    rows.assign(4, LEAGUE_ROW{});
    for (int32_t k = 0; k < 4; ++k) init_table_row(k, clubs[static_cast<size_t>(k)], 0);
    send_group_fixtures_news();
    return true;
}

bool EURO_CHAMP::create_group_stage(int32_t i, const std::vector<DRAWN>& drawn) {
    std::vector<qx3_club*> clubs = group_clubs(drawn, static_cast<int8_t>(i + 2));
    if (clubs.size() != 4 || std::count(clubs.begin(), clubs.end(), nullptr) != 0) {
        report_failure(kSource, 696);
        return false;
    }
    COMP_SCHEDULE table;
    get_schedule(i, table);
    const std::vector<LEAGUE_SCHEDULE_ENTRY> dates = nation_frame::schedule_from_table(table);
    auto* stage = new (std::nothrow)
        LEAGUE_STAGE(this, 4, clubs.data(), 1, record, dates.data(), static_cast<int16_t>(dates.size()), win_points,
                     draw_points, fixture_tag, tie_break_rules, zone_counts, season_year, static_cast<int8_t>(i),
                     static_cast<int16_t>(kGroup1Code + 1 + i), importance, COMP_NATIONAL_SIDES, 0, league_flags, -1,
                     0, 2);
    if (!stage) {
        report_failure(kSource, 722);
        return false;
    }
    stages[static_cast<size_t>(i)] = stage;
    last_stage_index = i;
    stage->send_group_fixtures_news();
    return true;
}

void EURO_CHAMP::make_draw() {
    // Never drawn from an incomplete field: the seeding day completes it.
    if (count_b < FIELD) seed_entrants();
    const std::vector<DRAWN> drawn = draw_groups();
    if (!fill_first_group(drawn)) return;
    if (create_round_robin() != 1) {
        report_failure(kSource, 890);
        return;
    }
    active = 1;
    if (sort_table() == 0) {
        report_failure(kSource, 923);
        return;
    }
    for (int32_t i = 0; i < 3; ++i)
        if (!create_group_stage(i, drawn)) {
            planned_stage_count = last_stage_index + 1;
            break;
        }
    rank_teams();
    schedule.clear();
    schedule_count = 0;
    setup_season();
}

LEAGUE* EURO_CHAMP::group(int32_t index) {
    if (index == -1) return this;
    if (index < 0 || index > 2 || index > last_stage_index || static_cast<size_t>(index) >= stages.size()) return nullptr;
    return dynamic_cast<LEAGUE*>(stages[static_cast<size_t>(index)]);
}

void EURO_CHAMP::advance_stage() {
    if (last_stage_index >= KNOCKOUT_STAGE) {
        report_failure(kSource, 663);
        return;
    }
    if (last_stage_index + 1 == KNOCKOUT_STAGE) {
        if (!create_knockout_stage()) planned_stage_count = last_stage_index + 1;
        return;
    }
    ++last_stage_index;
}

CUP_STAGE* EURO_CHAMP::knockout() const {
    if (last_stage_index < KNOCKOUT_STAGE || stages.size() <= static_cast<size_t>(KNOCKOUT_STAGE)) return nullptr;
    return dynamic_cast<CUP_STAGE*>(stages[KNOCKOUT_STAGE]);
}

bool EURO_CHAMP::create_knockout_stage() {
    clear_international_cards();
    qx3_club* clubs[8] = {};
    for (int k = 0; k < 8; ++k) {
        LEAGUE* g = group(kQuarterFinals[k].group - 1);
        if (!g || g->rows.size() < 2) {
            report_failure(kSource, 754);
            return false;
        }
        g->sort_table();
        clubs[k] = g->rows[static_cast<size_t>(kQuarterFinals[k].place)].club;
    }
    COMP_SCHEDULE table;
    get_schedule(KNOCKOUT_STAGE, table);
    auto* stage = new (std::nothrow) CUP_STAGE(this, 8, clubs, 3, record, cup_rounds_from_schedule(table), season_year,
                                               KNOCKOUT_STAGE, COMP_NATIONAL_SIDES, 0, 20, 1, false, 0, nullptr);
    if (!stage) {
        report_failure(kSource, 782);
        return false;
    }
    stages[KNOCKOUT_STAGE] = stage;
    last_stage_index = KNOCKOUT_STAGE;
    stage->complete_round(0);
    return true;
}

int32_t EURO_CHAMP::setup_season() {
    kind = COMP_KIND_LEAGUE;
    zone_counts[0] = 2;
    zone_counts[1] = zone_counts[2] = zone_counts[3] = 0;
    win_points = 3;
    draw_points = 1;
    tie_break_rules[0] = 4;
    tie_break_rules[1] = 1;
    tie_break_rules[2] = 2;
    substitutes_named = 7;
    substitutes_used = 3;
    round_count = 1;
    fixture_tag = 10;
    team_kind = COMP_NATIONAL_SIDES;
    const DATE seed = on_saturday(10, 0, season_year);
    seeding_day = seed.day;
    seeding_year_offset = static_cast<int16_t>(seed.year - season_year);
    const DATE draw = on_saturday(10, 1, season_year);
    kept_value_1 = draw.day;
    kept_value_2 = static_cast<int16_t>(draw.year - season_year);
    COMP_SCHEDULE table;
    if (!get_schedule(-1, table)) return 0;
    schedule = nation_frame::schedule_from_table(table);
    schedule_count = static_cast<int16_t>(schedule.size());
    stage_code = table.code;
    return 1;
}

bool EURO_CHAMP::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (is_group(stage_index)) {
        std::vector<LEAGUE_SCHEDULE_ENTRY> s(3);
        const int g = stage_index + 1;
        for (int16_t d = 0; d < 3; ++d) {
            set_league_round_date(s, d, kGroupDays[d].day, kGroupDays[d].month, 0, kGroupDays[d].weekday, 1,
                                  season_year, 1);
            for (int16_t m = 0; m < 2; ++m) {
                const ITEM& it = kGroupItems[g][d * 2 + m];
                set_league_round_item(s, d, m, it.weekday, it.slot, 3, it.venue);
            }
            set_league_round_item(s, d, 2, -1, -1, -1, 0);
        }
        nation_frame::schedule_to_table(s, static_cast<int16_t>(kGroup1Code + 1 + stage_index), out);
        return true;
    }
    if (stage_index == KNOCKOUT_STAGE) {
        std::vector<CUP_ROUND> rounds(3);
        for (int16_t r = 0; r < 3; ++r) {
            const ROUND& w = kKnockout[r];
            set_date_entry(rounds, r, w.draw_day, w.draw_month, 0, w.draw_weekday, season_year);
            set_cup_round_date(rounds, r, w.match_day, w.match_month, 0, w.match_weekday, w.slot, season_year,
                               w.venue);
            CUP_ROUND& c = rounds[static_cast<size_t>(r)];
            c.round_code = w.code;
            c.fixture_round = r;
            c.match_rules = w.flags;
            c.fixture_type = 10;
            c.team_count = w.teams;
            c.tie_count = w.ties;
            c.entrant_count = static_cast<int16_t>(r == 0 ? 8 : 0);
            c.legs = 1;
            for (int16_t k = 0; k < w.item_count; ++k)
                set_cup_round_item(rounds, r, k, w.items[k].weekday, w.items[k].slot, 3, w.items[k].venue);
            if (w.item_count < 8) set_cup_round_item(rounds, r, w.item_count, -1, -1, -1, 0);
        }
        cup_rounds_to_schedule(rounds, 0, out);
        return true;
    }
    return false;
}

bool EURO_CHAMP::process_day(const DATE* today, int8_t end_of_day) {
    if (today && end_of_day) {
        const DATE seed = DATE::from_day_of_year(seeding_day, static_cast<uint16_t>(season_year + seeding_year_offset));
        const DATE draw = DATE::from_day_of_year(kept_value_1, static_cast<uint16_t>(season_year + kept_value_2));
        if (*today == seed) seed_entrants();
        if (*today == draw && rows.empty()) make_draw();
    }
    return nation_frame::process_day_keeping_record(*this, today, end_of_day);
}

void EURO_CHAMP::rank_teams() {
    if (!stats) {
        report_failure(kSource, 1255);
        return;
    }
    std::vector<qx3_club*> list;
    for (int32_t i = 0; i < FIELD; ++i) list.push_back(entrant(i));
    sort_by_reputation(list, 0);
    for (int32_t i = 0; i < FIELD; ++i) {
        qx3_club* side = list[static_cast<size_t>(i)];
        if (!side) continue;
        stats->set_team_position(side, seeding_position(i + 1));
        if (national_teams && side->nation) national_teams->enter_competition(side->nation, record);
    }
}

TEAM_STATS_ROW* EURO_CHAMP::set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t standing, uint8_t best,
                                                 uint8_t worst) {
    if (stage_index < KNOCKOUT_STAGE) {
        standing = group_band(standing);
        best = group_best_band(best);
        worst = group_worst_band(worst);
    }
    return COMP::set_club_table_zones(club, -1, standing, best, worst);
}

int16_t EURO_CHAMP::get_fa_target(qx3_club* side) {
    const TEAM_STATS_ROW* row = stats && side ? stats->find_team_row(side) : nullptr;
    return fa_target(row ? row->ranking_position : 0);
}

int8_t EURO_CHAMP::get_fa_verdict(qx3_club* side) {
    const TEAM_STATS_ROW* row = stats && side ? stats->find_team_row(side) : nullptr;
    return fa_verdict(row ? row->ranking_position : 0, row ? row->zones[0] : 0);
}

int32_t EURO_CHAMP::record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t* out,
                                    const FIXTURE* fixture, int32_t) {
    if (!club || !record) return 0;
    if (fixture && fixture->stage_index == KNOCKOUT_STAGE) stage_index = KNOCKOUT_STAGE;
    auto end_for_nation = [&] {
        if (national_teams) national_teams->end_side_competition(club, record);
    };
    if (is_group(stage_index)) {
        const int8_t f = static_cast<int8_t>(fate);
        if (f == FATE_QUALIFIED_B) STAFF_RECORDS_REPORTS::add_qualified_for_round(club, record, 0, 120, 25);
        if (f == FATE_NOTHING_TO_PLAY_FOR) {
            if (staff_records) staff_records->add_failed_to_qualify(club, record, kGroupStageCode);
            end_for_nation();
        }
        return 0;
    }
    if (stage_index != KNOCKOUT_STAGE || !fixture) return 0;
    CUP_STAGE* k = knockout();
    const int32_t round = fixture->round_index;
    const uint8_t weight = static_cast<uint8_t>(scale_by_position(40, 100, static_cast<int16_t>(round), 3));
    const uint8_t* match_stats = k ? k->fate_match_stats : nullptr;
    switch (static_cast<uint8_t>(fate)) {
    case CUP_FATE_IN: {
        const int16_t next =
            k && round + 1 < k->rounds() ? k->round_table[static_cast<size_t>(round + 1)].round_code : 0;
        STAFF_RECORDS_REPORTS::add_qualified_for_round(club, record, 0, next, weight);
        break;
    }
    case CUP_FATE_OUT:
        STAFF_RECORDS_REPORTS::add_knocked_out_in_round(club, record, 0, fixture->round_code, weight);
        end_for_nation();
        break;
    case CUP_FATE_WINNER:
        STAFF_RECORDS_REPORTS::add_cup_winners(club, fixture, match_stats);
        if (out) *out = 3;
        end_for_nation();
        break;
    case CUP_FATE_RUNNER_UP:
        STAFF_RECORDS_REPORTS::add_cup_runners_up(club, fixture, match_stats);
        end_for_nation();
        break;
    default: break;
    }
    return 0;
}

void EURO_CHAMP::build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value,
                                 int32_t value_2, int32_t full, COMP_TEXT* text) {
    if (!text) return;
    if (fixture) {
        COMP::build_fate_text(club_index, fate, fixture, value, value_2, full, text);
        return;
    }
    const int8_t f = static_cast<int8_t>(fate);
    if (is_group(value_2) && (f == FATE_QUALIFIED_B || f == FATE_NOTHING_TO_PLAY_FOR)) {
        build_group_qualification_text(club_index, static_cast<int16_t>(kGroup1Code + 1 + value_2), record,
                                       static_cast<uint8_t>(fate), full != 0, text);
        return;
    }
    build_finals_fate_text(record, club_index, fate, text);
}

void EURO_CHAMP::record_season_history() {
    if (CUP_STAGE* k = knockout()) k->record_season_history();
    if (national_teams) national_teams->clear_national_manager(record);
}

void EURO_CHAMP::start_new_season() {
    season_end_done = 0;
    qx3_club_comp* q = comp_records::comp_at(well_known::EUROPEAN_CHAMPIONSHIP_QUALIFYING);
    COMP* c = q ? get_comp(q->id) : nullptr;
    // The qualifying competition's own restart; the framework's base class
    // still standing in for it has none.
    if (c && typeid(*c) != typeid(LEAGUE) && typeid(*c) != typeid(CUP)) c->start_new_season();
    free_table();
    schedule.clear();
    schedule_count = 0;
    team_count = 0;
    active = 0;
    if (stats) stats->end_season(1);
    nation_frame::drop_stages(*this);
    planned_stage_count = 4;
    stages.assign(4, nullptr);
    season_year = static_cast<int16_t>(season_year + 4);
    own_stage_index = -1;
    last_stage_index = -1;
    season_complete = 0;
    finished = 0;
    matches_per_club = -1;
    for (SEED& s : seeding) s = SEED{};
    reset_entrants();
    if (setup_season() != 1) report_failure(kSource, 643);
    rows.clear();
}

void EURO_CHAMP::save_extra(std::FILE* file) {
    uint8_t b[EXTRA_BYTES] = {};
    for (int32_t i = 0; i < FIELD; ++i) {
        le::put_i32(b + i * 5, seeding[i].club ? seeding[i].club->id : -1);
        b[i * 5 + 4] = seeding[i].pot;
    }
    le::put_i16(b + 80, seeding_day);
    le::put_i16(b + 82, seeding_year_offset);
    if (!file || std::fwrite(b, 1, EXTRA_BYTES, file) != EXTRA_BYTES) report_failure(kSource, 1050);
}

int32_t EURO_CHAMP::load_extra(std::FILE* file) {
    uint8_t b[EXTRA_BYTES];
    if (!file || std::fread(b, 1, 80, file) != 80) {
        report_failure(kSource, 1028);
        return 0;
    }
    if (std::fread(b + 80, 1, 2, file) != 2) {
        report_failure(kSource, 1036);
        return 0;
    }
    if (std::fread(b + 82, 1, 2, file) != 2) {
        report_failure(kSource, 1043);
        return 0;
    }
    SEED loaded[FIELD];
    for (int32_t i = 0; i < FIELD; ++i) {
        const int32_t id = le::get_i32(b + i * 5);
        if (id < -1 || id >= database.club_count) {
            report_failure(kSource, 1044);
            return 0;
        }
        loaded[i].club = id == -1 ? nullptr : comp_records::club_at(id);
        loaded[i].pot = b[i * 5 + 4];
    }
    const int16_t day = le::get_i16(b + 80);
    if (day < 0 || day > 365) {
        report_failure(kSource, 1045);
        return 0;
    }
    std::copy(loaded, loaded + FIELD, seeding);
    seeding_day = day;
    seeding_year_offset = le::get_i16(b + 82);
    return 1;
}
