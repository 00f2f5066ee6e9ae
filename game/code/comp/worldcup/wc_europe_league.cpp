// The European section of World Cup qualifying: the mode and entrants, the
// pots drawn into groups, the groups, the runners-up table, the play-offs
// and the Asian pick, the fates, texts, seeding levels, standing codes,
// target and verdict, the 2000 campaign and the saved extra state.
#include "wc_europe_league.h"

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
#include "errors.h"
#include "fix_man.h"
#include "game_state.h"
#include "host_country.h"
#include "lang_sprintf.h"
#include "league_stage.h"
#include "nation_frame.h"
#include "national_teams.h"
#include "stadium.h"
#include "staff_records.h"
#include "utils.h"
#include "wc_europe_2000.h"
#include "wc_europe_tables.h"
#include "well_known.h"
#include "world_cup.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {
constexpr const char* kSource = "comp/worldcup/wc_europe_league.cpp";
constexpr int16_t kGroup1Code = 1000;
constexpr int16_t kRunnersUpCode = 1020;
constexpr int16_t kGroupStageCode = 1052;
constexpr int16_t kPlayoffRound = 160;
constexpr int32_t kMaxPlayedFixtures = 300;  // ten groups of six, home and away

using namespace wc_europe_tables;

ITEM_DATA object_of(const void* p) { return static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(p)); }
qx3_club* senior_side(const qx3_nation* n) { return n ? get_national_team(n) : nullptr; }
qx3_club* side_of(const int32_t* index) { return index ? senior_side(comp_records::nation_at(*index)) : nullptr; }
bool is_european(const qx3_nation* n) {
    return n && n->continent && well_known::EUROPE >= 0 && n->continent->id == well_known::EUROPE;
}
void sort_by_reputation(std::vector<qx3_club*>& v) {
    std::stable_sort(v.begin(), v.end(), [](const qx3_club* a, const qx3_club* b) {
        if (!a || !b) return a && !b;
        return a->reputation > b->reputation;
    });
}
WORLD_CUP* world_cup() {
    qx3_club_comp* r = comp_records::comp_at(well_known::FIFA_WORLD_CUP);
    return r ? dynamic_cast<WORLD_CUP*>(get_comp(r->id)) : nullptr;
}
DATE round_date(const ROUND_DATE& r, int16_t year) {
    return DATE::from_day_month_year(r.day, r.month, year + r.year_offset, r.weekday);
}
}  // namespace

WC_EUROPE_LEAGUE::WC_EUROPE_LEAGUE(int16_t year, qx3_club_comp* comp_record) {
    record = comp_record;
    int16_t y = year;
    for (int guard = 0; guard < 4 && ((y - 1988) % 4 + 4) % 4 != 0; ++guard) ++y;
    season_year = y;
    team_kind = COMP_NATIONAL_SIDES;
    qx3_club_comp* african = comp_records::comp_at(well_known::WORLD_CUP_AFRICAN_QUALIFYING_SECTION);
    parent_index = african ? african->id : -1;
    next_linked_index = -1;
    marker = 0;
    importance = 15;
    owns_parts = true;
    if (load_from_disk(1)) return;
    league_flags = 36;
    if (!choose_entrants()) set_stage_indexes();
    planned_stage_count = kModes[mode].planned_stages;
    own_stage_index = -1;
    last_stage_index = -1;
    stages.assign(static_cast<size_t>(planned_stage_count), nullptr);
    active = 0;
    if (setup_season() != 1) report_failure(kSource, 119);
    stats = new (std::nothrow) COMP_STATS(this);
    if (!stats) report_failure(kSource, 127);
    if (y == year) use_real_draw();
}

WC_EUROPE_LEAGUE::~WC_EUROPE_LEAGUE() = default;

void WC_EUROPE_LEAGUE::set_stage_indexes() {
    const MODE& m = kModes[mode <= 3 ? mode : 1];
    last_group_stage = m.last_group_stage;
    runners_up_stage = m.runners_up_stage;
    playoff_stage = m.playoff_stage;
}

bool WC_EUROPE_LEAGUE::choose_entrants() {
    entrant_count = MAX_ENTRANTS;
    mode = 0;
    matches_per_club = -1;
    qx3_nation* hosts[2] = {nullptr, nullptr};
    qx3_club_comp* finals = comp_records::comp_at(well_known::FIFA_WORLD_CUP);
    if (!host_country) {
        report_failure(kSource, 1209);
    } else if (finals) {
        int32_t a = -1, b = -1;
        host_country->find_hosts(finals->id, season_year + 2, &a, &b, 1);
        hosts[0] = comp_records::nation_at(a);
        hosts[1] = comp_records::nation_at(b);
        for (qx3_nation* h : hosts)
            if (is_european(h)) ++mode;
    }
    qx3_club* holders = WORLD_CUP::holders();
    qx3_nation* holder_nation = holders ? holders->nation : nullptr;
    if (holder_nation && is_european(holder_nation) && holder_nation != hosts[0] && holder_nation != hosts[1]) ++mode;
    if (mode > 3) mode = 3;
    entrant_count = MAX_ENTRANTS - mode;
    entrants.clear();
    for (int32_t k = 0; k < database.nation_count && entrants.size() < static_cast<size_t>(MAX_ENTRANTS); ++k) {
        qx3_nation* n = &database.nations[k];
        if (!is_european(n) || n == hosts[0] || n == hosts[1] || n == holder_nation) continue;
        if (qx3_club* s = senior_side(n)) entrants.push_back(s);
    }
    if (entrants.size() < static_cast<size_t>(entrant_count)) {
        // Never drawn from: the edition reports it and makes no draw.
        short_of_entrants = true;
        return false;
    }
    short_of_entrants = false;
    sort_by_reputation(entrants);
    entrants.resize(static_cast<size_t>(entrant_count));
    set_stage_indexes();
    return true;
}

int16_t WC_EUROPE_LEAGUE::get_group_size(int32_t s) const {
    if (mode > 3) {
        report_failure(kSource, 599);
        return 5;
    }
    if (s < -1 || s > 14) return 5;
    return (kModes[mode].six_team_stages & (1u << (s + 1))) ? 6 : 5;
}

int32_t WC_EUROPE_LEAGUE::setup_season() {
    kind = COMP_KIND_LEAGUE;
    win_points = 3;
    draw_points = 1;
    fixture_tag = 10;
    round_count = 2;
    substitutes_named = 7;
    substitutes_used = 3;
    const uint8_t rules[4] = {4, 1, 2, 5};
    std::memcpy(tie_break_rules, rules, 4);
    zone_counts[0] = 1;
    zone_counts[1] = zone_counts[2] = zone_counts[3] = 0;
    team_kind = COMP_NATIONAL_SIDES;
    const DATE draw = DATE::from_day_month_year(25, 2, season_year, 5);
    kept_value_1 = draw.day;
    kept_value_2 = static_cast<int16_t>(draw.year - season_year);
    COMP_SCHEDULE table;
    if (!get_schedule(-1, table)) return 0;
    schedule = nation_frame::schedule_from_table(table);
    schedule_count = static_cast<int16_t>(schedule.size());
    stage_code = kGroup1Code;
    return 1;
}

bool WC_EUROPE_LEAGUE::get_schedule(int32_t s, COMP_SCHEDULE& out) {
    if (s >= -1 && s <= last_group_stage) {
        std::vector<LEAGUE_SCHEDULE_ENTRY> e(10);
        for (int16_t r = 0; r < 10; ++r) {
            const ROUND_DATE& d = kGroupRounds[r];
            set_league_round_date(e, r, d.day, d.month, static_cast<uint16_t>(d.year_offset), d.weekday, d.slot,
                                  season_year, 0);
            set_league_round_item(e, r, 0, -1, -1, -1, 0);
        }
        nation_frame::schedule_to_table(e, static_cast<int16_t>(kGroup1Code + 1 + s), out);
        return true;
    }
    if (s == playoff_stage) {
        std::vector<CUP_ROUND> rounds(1);
        set_date_entry(rounds, 0, kPlayoffDraw.day, kPlayoffDraw.month, 1, kPlayoffDraw.weekday, season_year);
        set_cup_round_date(rounds, 0, kPlayoffMatch.day, kPlayoffMatch.month, 1, kPlayoffMatch.weekday,
                           kPlayoffMatch.slot, season_year, 0);
        CUP_ROUND& c = rounds[0];
        c.round_code = kPlayoffRound;
        c.fixture_round = 0;
        c.fixture_type = 10;
        c.replay_rules = 3;
        const int16_t teams = mode <= 1 ? 8 : 6;
        c.team_count = teams;
        c.entrant_count = teams;
        c.tie_count = static_cast<int16_t>(teams / 2);
        c.legs = 2;
        c.replay_days = 4;
        set_cup_round_item(rounds, 0, 0, -1, -1, -1, 0);
        cup_rounds_to_schedule(rounds, 0, out);
        return true;
    }
    return false;
}

bool WC_EUROPE_LEAGUE::draw_groups() {
    const int32_t G = last_group_stage + 2;
    group_grid.assign(static_cast<size_t>(G) * 6, nullptr);
    std::vector<int32_t> order(static_cast<size_t>(G)), count(static_cast<size_t>(G), 0);
    for (int32_t g = 0; g < G; ++g) order[static_cast<size_t>(g)] = g;
    size_t next = 0;
    for (int pass = 0; pass < 6 && next < entrants.size(); ++pass) {
        for (int k = 0; k < 20; ++k) {
            const int32_t a = get_random(G), b = get_random(G);
            std::swap(order[static_cast<size_t>(a)], order[static_cast<size_t>(b)]);
        }
        for (int32_t g : order) {
            if (next >= entrants.size()) break;
            if (count[static_cast<size_t>(g)] >= get_group_size(g - 1)) continue;
            group_grid[static_cast<size_t>(g) * 6 + static_cast<size_t>(count[static_cast<size_t>(g)]++)] =
                entrants[next++];
        }
    }
    return true;
}

bool WC_EUROPE_LEAGUE::fill_first_group(const std::vector<qx3_club*>& clubs) {
    team_count = static_cast<int16_t>(clubs.size());
    matches_per_club = static_cast<int16_t>((team_count - 1) * 2);
    rows.assign(clubs.size(), LEAGUE_ROW{});
    for (size_t k = 0; k < clubs.size(); ++k) init_table_row(static_cast<int32_t>(k), clubs[k], 0);
    send_group_fixtures_news();
    return true;
}

bool WC_EUROPE_LEAGUE::create_group_stage(int32_t s, const std::vector<qx3_club*>* list) {
    std::vector<qx3_club*> clubs;
    if (list) {
        clubs = *list;
    } else {
        const int16_t n = get_group_size(s);
        for (int16_t k = 0; k < n; ++k) clubs.push_back(group_grid[static_cast<size_t>(s + 1) * 6 + static_cast<size_t>(k)]);
    }
    if (clubs.empty() || std::count(clubs.begin(), clubs.end(), nullptr) != 0) {
        report_failure(kSource, 927);
        return false;
    }
    std::vector<LEAGUE_SCHEDULE_ENTRY> dates;
    if (!list) {
        COMP_SCHEDULE table;
        get_schedule(s, table);
        dates = nation_frame::schedule_from_table(table);
    }
    const uint8_t places[4] = {1, 0, 0, 0};
    auto* stage = new (std::nothrow) LEAGUE_STAGE(
        this, static_cast<int16_t>(clubs.size()), clubs.data(), 2, record, dates.empty() ? nullptr : dates.data(),
        static_cast<int16_t>(dates.size()), win_points, draw_points, fixture_tag, tie_break_rules, places, season_year,
        static_cast<int8_t>(s), static_cast<int16_t>(kGroup1Code + 1 + s), importance, COMP_NATIONAL_SIDES, 0,
        league_flags, -1, 0, 2);
    if (!stage) {
        report_failure(kSource, 955);
        return false;
    }
    stages[static_cast<size_t>(s)] = stage;
    last_stage_index = s;
    stage->send_group_fixtures_news();
    return true;
}

bool WC_EUROPE_LEAGUE::create_runners_up_table() {
    const int16_t G = static_cast<int16_t>(last_group_stage + 2);
    const uint8_t rules[4] = {1, 2, 5, 0};
    const uint8_t places[4] = {0, 0, 0, 0};
    auto* table = new (std::nothrow)
        LEAGUE_STAGE(this, G, nullptr, 0, record, nullptr, 0, win_points, draw_points, fixture_tag, rules, places,
                     season_year, runners_up_stage, kRunnersUpCode, 0, COMP_NATIONAL_SIDES, 0, 2, -1, 0, 2);
    if (!table) {
        report_failure(kSource, 1396);
        return false;
    }
    stages[static_cast<size_t>(runners_up_stage)] = table;
    last_stage_index = runners_up_stage;
    update_runners_up_table();
    return true;
}

LEAGUE* WC_EUROPE_LEAGUE::group(int32_t s) {
    if (s == -1) return this;
    if (s < 0 || s > last_group_stage || s > last_stage_index || static_cast<size_t>(s) >= stages.size()) return nullptr;
    return dynamic_cast<LEAGUE*>(stages[static_cast<size_t>(s)]);
}
LEAGUE* WC_EUROPE_LEAGUE::runners_up_table() {
    if (runners_up_stage > last_stage_index || static_cast<size_t>(runners_up_stage) >= stages.size()) return nullptr;
    return dynamic_cast<LEAGUE*>(stages[static_cast<size_t>(runners_up_stage)]);
}
CUP_STAGE* WC_EUROPE_LEAGUE::playoff() {
    if (playoff_stage > last_stage_index || static_cast<size_t>(playoff_stage) >= stages.size()) return nullptr;
    return dynamic_cast<CUP_STAGE*>(stages[static_cast<size_t>(playoff_stage)]);
}
int32_t WC_EUROPE_LEAGUE::group_of(const qx3_club* club) {
    for (int32_t s = -1; s <= last_group_stage; ++s)
        if (LEAGUE* g = group(s))
            if (g->find_club_row(club)) return s;
    return -2;
}

void WC_EUROPE_LEAGUE::update_runners_up_table() {
    LEAGUE* table = runners_up_table();
    if (!table) return;
    // Only the fixtures between the calendar's first and last round dates.
    const DATE first = round_date(kGroupRounds[0], season_year);
    const DATE last = round_date(kGroupRounds[9], season_year);
    std::vector<FIXTURE> counted;
    for (const FIXTURE& f : played_group_fixtures)
        if (!(f.get_date() < first) && !(last < f.get_date())) counted.push_back(f);
    const int32_t G = last_group_stage + 2;
    for (int32_t s = -1, row = 0; s <= last_group_stage && row < G; ++s, ++row) {
        LEAGUE* g = group(s);
        if (!g || g->rows.size() < 4) continue;
        g->sort_table();
        int32_t ids[4];
        for (int k = 0; k < 4; ++k) ids[k] = g->rows[static_cast<size_t>(k)].club ? g->rows[static_cast<size_t>(k)].club->id : -1;
        const int32_t n = static_cast<int32_t>(g->rows.size());
        SUB_LEAGUE mini(4, ids, -1, -1, &first, &last, record ? record->id : -1, win_points, draw_points,
                        tie_break_rules, 2 * n * (n - 1), &counted);
        const LEAGUE_ROW* r = mini.find_club_row(g->rows[1].club);
        if (!r || static_cast<size_t>(row) >= table->rows.size()) continue;
        LEAGUE_ROW copy = *r;
        copy.head_to_head.clear();
        copy.position_history.clear();
        table->rows[static_cast<size_t>(row)] = copy;
    }
    table->sort_table();
}

void WC_EUROPE_LEAGUE::start_playoffs() {
    LEAGUE* table = runners_up_table();
    if (!table) return;
    table->sort_table();
    int32_t n = mode <= 1 ? 8 : 6;
    n = std::min<int32_t>(n, static_cast<int32_t>(table->rows.size()) - 1);
    if (n < 2) {
        report_failure(kSource, 1084);
        return;
    }
    std::vector<qx3_club*> list;
    for (int32_t k = 0; k <= n; ++k) list.push_back(table->rows[static_cast<size_t>(k)].club);
    const int32_t idx = get_random(n + 1);
    qx3_club* asian = list[static_cast<size_t>(idx)];
    list[static_cast<size_t>(idx)] = list[static_cast<size_t>(n)];
    list.resize(static_cast<size_t>(n));
    qx3_club_comp* asia = comp_records::comp_at(well_known::WORLD_CUP_ASIAN_QUALIFYING_SECTION);
    for (int32_t s = -1; s <= last_group_stage; ++s) {
        LEAGUE* g = group(s);
        if (!g) continue;
        for (LEAGUE_ROW& r : g->rows) {
            if (!r.club) continue;
            if (std::find(list.begin(), list.end(), r.club) != list.end()) {
                r.fate = 1;
                STAFF_RECORDS_REPORTS::add_qualified_for_round(r.club, record, 0, kPlayoffRound, 30);
            } else if (r.club == asian) {
                r.fate = 1;
                STAFF_RECORDS_REPORTS::add_qualified_for_round(r.club, asia, 0, kPlayoffRound, 30);
            } else if (r.fate != FATE_QUALIFIED_A) {
                if (staff_records) staff_records->add_failed_to_qualify(r.club, record, kGroupStageCode);
                if (national_teams) national_teams->end_side_competition(r.club, record);
            }
        }
    }
    COMP_SCHEDULE sched;
    get_schedule(playoff_stage, sched);
    auto* stage = new (std::nothrow)
        CUP_STAGE(this, static_cast<int16_t>(n), list.data(), 1, record, cup_rounds_from_schedule(sched), season_year,
                  playoff_stage, COMP_NATIONAL_SIDES, 0, 20, 0, false, 0, nullptr);
    if (!stage) {
        report_failure(kSource, 1175);
        return;
    }
    stages[static_cast<size_t>(playoff_stage)] = stage;
    last_stage_index = playoff_stage;
    stage->complete_round(0);
}

qx3_club* WC_EUROPE_LEAGUE::get_asian_playoff_team() {
    LEAGUE* table = runners_up_table();
    CUP_STAGE* p = playoff();
    if (!table || !p) return nullptr;
    for (const LEAGUE_ROW& r : table->rows) {
        bool in = false;
        for (const CUP_TEAM_ENTRY& e : p->entries) in |= e.club == r.club;
        if (r.club && !in) return r.club;
    }
    return nullptr;
}

void WC_EUROPE_LEAGUE::advance_stage() {
    if (last_stage_index >= planned_stage_count - 1) {
        report_failure(kSource, 887);
        return;
    }
    ++last_stage_index;
    if (last_stage_index == runners_up_stage || last_stage_index == playoff_stage) {
        last_stage_index = runners_up_stage;
        start_playoffs();
        // No play-off made: the campaign ends with its groups.
        if (last_stage_index != playoff_stage) planned_stage_count = last_stage_index + 1;
    }
}

void WC_EUROPE_LEAGUE::mark_qualifiers() {
    finals_marked = 1;
    CUP_STAGE* p = playoff();
    if (!p) return;
    for (const CUP_TEAM_ENTRY& e : p->entries) {
        if (!e.club || e.fate != CUP_FATE_WINNER) continue;
        const int32_t s = group_of(e.club);
        if (LEAGUE* g = group(s))
            if (LEAGUE_ROW* r = g->find_club_row(e.club)) r->fate = FATE_QUALIFIED_A;
    }
}

void WC_EUROPE_LEAGUE::end_of_stage() {
    LEAGUE::end_of_stage();
    if (finals_marked == 0 && last_stage_index == playoff_stage && is_finished(1, 0)) mark_qualifiers();
}

bool WC_EUROPE_LEAGUE::make_draw() {
    if (short_of_entrants || entrants.size() < static_cast<size_t>(entrant_count) || entrant_count <= 0) {
        // Reported once an edition: too few European sides, no draw.
        if (!short_of_entrants || entrant_count > 0) report_failure(kSource, 1260);
        short_of_entrants = true;
        entrant_count = 0;
        return false;
    }
    if (!draw_groups()) return false;
    std::vector<qx3_club*> first;
    for (int16_t k = 0; k < get_group_size(-1); ++k) first.push_back(group_grid[static_cast<size_t>(k)]);
    if (!fill_first_group(first)) {
        report_failure(kSource, 1471);
        return false;
    }
    if (create_round_robin() != 1) {
        report_failure(kSource, 1477);
        return false;
    }
    if (sort_table() == 0) {
        report_failure(kSource, 1484);
        return false;
    }
    active = 1;
    for (int32_t s = 0; s <= last_group_stage; ++s)
        if (!create_group_stage(s)) {
            planned_stage_count = last_stage_index + 1;
            return false;
        }
    group_grid.clear();
    create_runners_up_table();
    rank_teams();
    entrants.clear();
    entrant_count = 0;
    return true;
}

bool WC_EUROPE_LEAGUE::use_real_draw() {
    mode = 1;
    set_stage_indexes();
    planned_stage_count = kModes[1].planned_stages;
    stages.assign(static_cast<size_t>(planned_stage_count), nullptr);
    entrants.clear();
    std::vector<std::vector<qx3_club*>> groups;
    for (const wc_europe_2000::GROUP& g : wc_europe_2000::kGroups) {
        std::vector<qx3_club*> clubs;
        for (int k = 0; k < g.size; ++k) {
            qx3_club* s = side_of(g.nations[k]);
            if (!s) {
                report_failure(kSource, 2274);
                return false;
            }
            clubs.push_back(s);
            entrants.push_back(s);
        }
        groups.push_back(clubs);
    }
    entrant_count = static_cast<int32_t>(entrants.size());
    short_of_entrants = false;
    team_count = static_cast<int16_t>(groups[0].size());
    matches_per_club = static_cast<int16_t>((team_count - 1) * 2);
    rows.assign(groups[0].size(), LEAGUE_ROW{});
    for (size_t k = 0; k < groups[0].size(); ++k) init_table_row(static_cast<int32_t>(k), groups[0][k], 0);
    active = 1;
    for (int32_t s = 0; s <= last_group_stage; ++s)
        if (!create_group_stage(s, &groups[static_cast<size_t>(s + 1)])) return false;
    create_runners_up_table();
    rank_teams();
    entrants.clear();
    entrant_count = 0;
    for (const wc_europe_2000::MATCH& m : wc_europe_2000::kFixtures)
        add_real_fixture(m.group - 2, m.day, m.month, m.year, side_of(m.home), side_of(m.away));
    return true;
}

bool WC_EUROPE_LEAGUE::add_real_fixture(int32_t s, int day, int month, int year, qx3_club* home, qx3_club* away) {
    if (s < -1 || s > 7 || year < 2000 || year > 2001) {
        report_failure(kSource, 2609);
        return false;
    }
    if (!group(s) || !home || !away) {
        report_failure(kSource, 2602);
        return false;
    }
    FIXTURE f;
    f.comp = record;
    f.comp_id = record ? record->id : -1;
    f.home = home;
    f.home_id = home->id;
    f.away = away;
    f.away_id = away->id;
    f.set_date(DATE::from_day_month_year(day, month, year));
    f.season_year = season_year;
    f.stage_code = static_cast<int16_t>(kGroup1Code + 1 + s);
    f.stage_index = static_cast<int8_t>(s);
    f.type = static_cast<int8_t>(fixture_tag);
    f.time_slot = f.get_date().get_day_of_week() >= 5 ? 1 : 2;
    if (stadium_manager) {
        stadium_manager->assign_fixture_venue(0, &f, -1);
    } else {
        f.stadium = home->stadium;
        f.stadium_id = f.stadium ? f.stadium->id : -1;
    }
    if (fix_man) fix_man->schedule_fixture(f, 1);
    update_runners_up_table();
    return true;
}

int32_t WC_EUROPE_LEAGUE::process_fixture(FIXTURE& fixture, const uint8_t* match_stats) {
    if (fixture.stage_index <= last_group_stage && played_group_fixtures.size() < static_cast<size_t>(kMaxPlayedFixtures))
        played_group_fixtures.push_back(fixture);
    return LEAGUE::process_fixture(fixture, match_stats);
}

bool WC_EUROPE_LEAGUE::process_day(const DATE* today, int8_t end_of_day) {
    if (!today) return false;
    const DATE draw = DATE::from_day_of_year(kept_value_1, static_cast<uint16_t>(season_year + kept_value_2));
    if (*today < draw && rows.empty()) return false;
    if (*today == draw && end_of_day && rows.empty()) {
        if (!make_draw()) return false;
    } else if (last_fixture_date == *today) {
        update_runners_up_table();
    }
    const bool done = nation_frame::process_day_keeping_record(*this, today, end_of_day);
    if (finals_marked == 0)
        if (CUP_STAGE* p = playoff())
            if (p->is_finished(0, 1)) mark_qualifiers();
    return done;
}

int32_t WC_EUROPE_LEAGUE::record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t* out,
                                          const FIXTURE* fixture, int32_t) {
    if (!club || !record) return 0;
    if (fixture && fixture->stage_index == playoff_stage) stage_index = playoff_stage;
    qx3_club_comp* finals = comp_records::comp_at(well_known::FIFA_WORLD_CUP);
    auto qualify = [&](uint8_t weight) {
        STAFF_RECORDS_REPORTS::add_qualified_for_round(club, finals, 0, 0, weight);
        if (WORLD_CUP* w = world_cup()) w->add_qualifier(club);
        if (out) *out = 4;
        if (national_teams) national_teams->add_qualified_team(club, finals);
    };
    const int8_t f = static_cast<int8_t>(fate);
    if (stage_index < playoff_stage) {
        if (f == FATE_QUALIFIED_A) {
            qualify(100);
            return -1;
        }
        if (f == 1 || f == FATE_NOTHING_TO_PLAY_FOR) return -1;
        return 0;
    }
    if (stage_index == playoff_stage) {
        if (fate == CUP_FATE_WINNER) {
            qualify(50);
            return -1;
        }
        if (fate == CUP_FATE_RUNNER_UP) {
            STAFF_RECORDS_REPORTS::add_knocked_out_in_round(club, record, fixture ? fixture->stage_code : 0,
                                                            fixture ? fixture->round_code : kPlayoffRound, 0);
            if (national_teams) national_teams->end_side_competition(club, record);
        }
    }
    return 0;
}

void WC_EUROPE_LEAGUE::build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value,
                                       int32_t value_2, int32_t full, COMP_TEXT* text) {
    const qx3_club* club = comp_records::club_at(club_index);
    const qx3_club_comp* finals = comp_records::comp_at(well_known::FIFA_WORLD_CUP);
    if (!text || !club || !record) return;
    auto fill = [&](const char* tpl, const qx3_club_comp* comp) {
        if (!comp) return;
        char out[400];
        const int g = club->short_name_gender, cg = comp->short_name_gender;
        lang_sprintf(out, tpl, g, g, club->short_name, cg, cg, comp->short_name);
        text->set_text(out);
        text->add_link(club->short_name, LINK_CLUB, object_of(club));
        text->add_link(comp->short_name, LINK_COMPETITION, object_of(comp));
    };
    const int8_t f = static_cast<int8_t>(fate);
    if (fixture) {
        if (fixture->round_code != kPlayoffRound + 4) return;
        if (full) {
            COMP::build_fate_text(club_index, fate, fixture, value, value_2, full, text);
            return;
        }
        fill(f == 1 ? "{}<%s - Team Name (e.g. Scotland)>{} qualify for {}<%s - World Cup Name>{}"
                    : "{}<%s - Team Name (e.g. Scotland)>{} out of {}<%s - European Championships Name>{}",
             finals);
        return;
    }
    if (value_2 == runners_up_stage) {
        if (f != FATE_QUALIFIED_A) return;
        if (full)
            fill(mode == 1 ? "{}<%s - Team Name(e.g.Scotland)>{} have finished as one of the three best second placed "
                             "teams in the {}<%s - Competition Name(e.g.First Division)>{} tournament."
                           : "{}<%s - Team Name(e.g.Scotland)>{} are the best second placed team in the group stage "
                             "of the {}<%s - Competition Name(e.g.First Division)>{} tournament.",
                 record);
        else
            fill("{}<%s - Team Name (e.g. Scotland)>{} qualify for {}<%s - World Cup Name>{}", finals);
        return;
    }
    if (f == FATE_QUALIFIED_A && !full) {
        fill("{}<%s - Team Name (e.g. Scotland)>{} qualify for {}<%s - European Championships Name>{}", finals);
        return;
    }
    if (f == FATE_QUALIFIED_A || f == FATE_NOTHING_TO_PLAY_FOR)
        build_group_qualification_text(club_index, static_cast<int16_t>(kGroup1Code + 1 + value_2), record,
                                       static_cast<uint8_t>(fate), full != 0, text);
}

char* WC_EUROPE_LEAGUE::get_stage_name_text(char* out, int32_t length, int16_t stage, int16_t round,
                                            uint8_t place_kind, const qx3_club_comp* comp) {
    if (!out || length < 30) {
        report_failure(kSource, 756);
        return out;
    }
    const int g = comp ? comp->name_gender : 0;
    auto qualified = [&] {
        lang_sprintf(out, static_cast<size_t>(length), "Qualified {}<%s - Ignore>For World Cup", g, g, "");
    };
    if (stage >= 1000 && stage <= 1013) {
        if (place_kind == 7)
            qualified();
        else if (place_kind == 1)
            lang_sprintf(out, static_cast<size_t>(length), "Playoff");
        else
            lang_sprintf(out, static_cast<size_t>(length), "Group Stage");
    } else if (round == kPlayoffRound) {
        if (place_kind == 1)
            qualified();
        else
            lang_sprintf(out, static_cast<size_t>(length), "Playoff");
    }
    return out;
}

void WC_EUROPE_LEAGUE::rank_teams() {
    if (!stats) {
        report_failure(kSource, 1944);
        return;
    }
    std::vector<qx3_club*> list(entrants);
    sort_by_reputation(list);
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i]) continue;
        stats->set_team_position(list[i], seeding_level(mode, static_cast<int>(i)));
        if (national_teams && list[i]->nation) national_teams->enter_competition(list[i]->nation, record);
    }
}

TEAM_STATS_ROW* WC_EUROPE_LEAGUE::set_club_table_zones(qx3_club* club, int32_t s, uint8_t standing, uint8_t best,
                                                       uint8_t worst) {
    if (s <= last_group_stage) {
        standing = group_code(standing);
        best = group_best_code(best);
        worst = group_code(worst);
    } else if (s == playoff_stage) {
        standing = playoff_code(standing);
        best = playoff_code(best);
        worst = playoff_code(worst);
    }
    return COMP::set_club_table_zones(club, -1, standing, best, worst);
}

int16_t WC_EUROPE_LEAGUE::get_fa_target(qx3_club* side) {
    const TEAM_STATS_ROW* row = stats && side ? stats->find_team_row(side) : nullptr;
    return row && row->ranking_position < 12 ? -2 : -3;
}

int8_t WC_EUROPE_LEAGUE::get_fa_verdict(qx3_club* side) {
    const TEAM_STATS_ROW* row = stats && side ? stats->find_team_row(side) : nullptr;
    const uint8_t level = row ? row->ranking_position : 0;
    const uint8_t standing = row ? row->zones[0] : 0;
    if (level < 12) return standing < 12 ? 0 : -1;
    return standing < 12 ? 1 : 0;
}

qx3_club_comp* WC_EUROPE_LEAGUE::get_target_comp() { return comp_records::comp_at(well_known::FIFA_WORLD_CUP); }

void WC_EUROPE_LEAGUE::record_season_history() {
    if (national_teams) national_teams->clear_national_manager(record);
}

void WC_EUROPE_LEAGUE::start_new_season() {
    season_end_done = 0;
    free_table();
    schedule.clear();
    schedule_count = 0;
    played_group_fixtures.clear();
    if (stats) stats->end_season(1);
    for (int guard = 0; guard < 64 && season_year < static_cast<int16_t>(current_date.year); ++guard)
        season_year = static_cast<int16_t>(season_year + 4);
    active = 0;
    finals_marked = 0;
    season_complete = 0;
    finished = 0;
    nation_frame::drop_stages(*this);
    if (!choose_entrants()) set_stage_indexes();
    planned_stage_count = kModes[mode].planned_stages;
    stages.assign(static_cast<size_t>(planned_stage_count), nullptr);
    last_stage_index = -1;
    if (setup_season() != 1) report_failure(kSource, 866);
}

void WC_EUROPE_LEAGUE::save_extra(std::FILE* file) {
    std::vector<uint8_t> b;
    auto put32 = [&b](int32_t v) {
        uint8_t x[4];
        le::put_i32(x, v);
        b.insert(b.end(), x, x + 4);
    };
    b.push_back(mode);
    put32(static_cast<int32_t>(played_group_fixtures.size()));
    for (const FIXTURE& f : played_group_fixtures) {
        uint8_t x[FIXTURE_BYTES];
        encode_fixture(f, x);
        b.insert(b.end(), x, x + FIXTURE_BYTES);
    }
    put32(finals_marked);
    put32(static_cast<int32_t>(entrants.size()));
    for (const qx3_club* c : entrants) put32(c ? c->id : -1);
    if (!file || std::fwrite(b.data(), 1, b.size(), file) != b.size()) report_failure(kSource, 1886);
}

int32_t WC_EUROPE_LEAGUE::load_extra(std::FILE* file) {
    auto fail = [](int line) {
        report_failure(kSource, line);
        return 0;
    };
    auto read32 = [file](int32_t* v) {
        uint8_t x[4];
        if (!file || std::fread(x, 1, 4, file) != 4) return false;
        *v = le::get_i32(x);
        return true;
    };
    uint8_t m = 0;
    if (!file || std::fread(&m, 1, 1, file) != 1 || m > 3) return fail(1675);
    int32_t count = 0;
    if (!read32(&count) || count < 0 || count > kMaxPlayedFixtures) return fail(1708);
    std::vector<FIXTURE> fixtures(static_cast<size_t>(count));
    for (FIXTURE& f : fixtures) {
        uint8_t x[FIXTURE_BYTES];
        if (std::fread(x, 1, FIXTURE_BYTES, file) != FIXTURE_BYTES) return fail(1716);
        decode_fixture(x, f);
        f.home = comp_records::club_at(f.home_id);
        f.away = comp_records::club_at(f.away_id);
        f.comp = comp_records::comp_at(f.comp_id);
        if (!f.home) return fail(1724);
        if (!f.away) return fail(1731);
        if (!f.comp) return fail(1739);
        if (f.stadium_id != -1 && !comp_records::stadium_at(f.stadium_id)) return fail(1740);
        f.stadium = f.stadium_id == -1 ? nullptr : comp_records::stadium_at(f.stadium_id);
    }
    int32_t marked = 0, entries = 0;
    if (!read32(&marked)) return fail(1765);
    if (!read32(&entries) || entries < 0 || entries > MAX_ENTRANTS) return fail(1773);
    std::vector<qx3_club*> list;
    for (int32_t k = 0; k < entries; ++k) {
        int32_t id = 0;
        if (!read32(&id) || id < -1 || id >= database.club_count) return fail(1792);
        list.push_back(id == -1 ? nullptr : comp_records::club_at(id));
    }
    mode = m;
    set_stage_indexes();
    played_group_fixtures = std::move(fixtures);
    finals_marked = marked;
    entrants = std::move(list);
    entrant_count = entries;
    return 1;
}
