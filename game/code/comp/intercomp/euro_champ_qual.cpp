// European championship qualifying: the mode and entrants, the pots drawn
// into nine groups, the runners-up table, the best runners-up and the
// play-offs, the fates, texts, seeding levels, standing codes, target and
// verdict, the 1998 campaign and the saved extra state.
#include "euro_champ_qual.h"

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
#include "euro_champ.h"
#include "euro_qual_1998.h"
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
#include "wc_europe_tables.h"
#include "well_known.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {
constexpr const char* kSource = "comp/intercomp/euro_champ_qual.cpp";
constexpr int16_t kGroup1Code = 1000;
constexpr int16_t kRunnersUpCode = 1020;
constexpr int16_t kGroupStageCode = 1052;
constexpr int16_t kPlayoffRound = 160;
constexpr int32_t kMaxPlayedFixtures = 300;
constexpr int kGridWidth = 7;

// Six-team groups by stage index (bit s + 1) for one and two hosts.
constexpr uint16_t bit(int s) { return static_cast<uint16_t>(1u << (s + 1)); }
constexpr uint16_t kSixTeams[3] = {0, static_cast<uint16_t>(bit(0) | bit(2) | bit(5)),
                                   static_cast<uint16_t>(bit(0) | bit(2) | bit(5) | bit(7))};
// Seeding levels: first entrant index of each band and its level.
struct BAND {
    int8_t from;
    uint8_t level;
};
constexpr BAND kBands[3][9] = {
    {{-1, 0}},
    {{0, 1}, {9, 10}, {12, 13}, {15, 16}, {18, 19}, {27, 28}, {36, 37}, {45, 46}, {-1, 0}},
    {{0, 1}, {9, 10}, {10, 11}, {14, 15}, {18, 19}, {27, 28}, {36, 37}, {45, 46}, {-1, 0}},
};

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
EURO_CHAMP* finals_comp() {
    qx3_club_comp* r = comp_records::comp_at(well_known::EUROPEAN_FOOTBALL_CHAMPIONSHIP);
    return r ? dynamic_cast<EURO_CHAMP*>(get_comp(r->id)) : nullptr;
}
using wc_europe_tables::kGroupRounds;
using wc_europe_tables::ROUND_DATE;
DATE round_date(const ROUND_DATE& r, int16_t year) {
    return DATE::from_day_month_year(r.day, r.month, year + r.year_offset, r.weekday);
}
}  // namespace

uint8_t euro_qual_seeding_level(int mode, int index) {
    if (mode < 1 || mode > 2) return 0;
    uint8_t level = 0;
    for (const BAND& b : kBands[mode]) {
        if (b.from < 0 || index < b.from) break;
        level = b.level;
    }
    return level;
}

EURO_CHAMP_QUAL::EURO_CHAMP_QUAL(int16_t year, qx3_club_comp* comp_record) {
    record = comp_record;
    team_kind = COMP_NATIONAL_SIDES;
    parent_index = -1;
    next_linked_index = -1;
    marker = 0;
    int16_t y = static_cast<int16_t>(year - 1);
    for (int guard = 0; guard < 4 && ((y - 1990) % 4 + 4) % 4 != 0; ++guard) ++y;
    season_year = y;
    league_flags = 36;
    importance = 15;
    owns_parts = true;
    if (load_from_disk(1)) return;
    if (setup_season() != 1) report_failure(kSource, 94);
    stats = new (std::nothrow) COMP_STATS(this);
    if (!stats) report_failure(kSource, 102);
    own_stage_index = -1;
    last_stage_index = -1;
    planned_stage_count = 10;
    stages.assign(10, nullptr);
    active = 0;
    if (y < year) use_real_draw();
}

EURO_CHAMP_QUAL::~EURO_CHAMP_QUAL() = default;

bool EURO_CHAMP_QUAL::choose_entrants() {
    entrant_count = MAX_ENTRANTS;
    european_hosts = 0;
    qx3_nation* hosts[2] = {nullptr, nullptr};
    qx3_club_comp* finals = comp_records::comp_at(well_known::EUROPEAN_FOOTBALL_CHAMPIONSHIP);
    if (!host_country) {
        report_failure(kSource, 1219);
    } else if (finals) {
        int32_t a = -1, b = -1;
        host_country->find_hosts(finals->id, season_year + 2, &a, &b, 1);
        hosts[0] = comp_records::nation_at(a);
        hosts[1] = b != a ? comp_records::nation_at(b) : nullptr;
        for (qx3_nation* h : hosts)
            if (is_european(h)) ++european_hosts;
    }
    // No European host: played as with one, from the 50 best-reputed sides.
    const int8_t counted = european_hosts;
    if (european_hosts < 1 || european_hosts > 2) {
        if (european_hosts > 2) report_failure(kSource, 1245);
        european_hosts = 1;
    }
    entrant_count = MAX_ENTRANTS - std::max<int8_t>(counted, 1);
    entrants.clear();
    for (int32_t k = 0; k < database.nation_count; ++k) {
        qx3_nation* n = &database.nations[k];
        if (!is_european(n) || n == hosts[0] || n == hosts[1]) continue;
        if (qx3_club* s = senior_side(n)) entrants.push_back(s);
    }
    sort_by_reputation(entrants);
    if (entrants.size() < static_cast<size_t>(entrant_count)) {
        report_failure(kSource, 1286);
        short_of_entrants = true;
        return false;
    }
    entrants.resize(static_cast<size_t>(entrant_count));
    short_of_entrants = false;
    return true;
}

int16_t EURO_CHAMP_QUAL::get_group_size(int32_t s) const {
    if (european_hosts < 1 || european_hosts > 2) {
        report_failure(kSource, 581);
        return 5;
    }
    if (s < -1 || s > 14) return 5;
    return (kSixTeams[european_hosts] & (1u << (s + 1))) ? 6 : 5;
}

int16_t EURO_CHAMP_QUAL::grid_size(int32_t g) const {
    int16_t n = 0;
    for (int k = 0; k < kGridWidth; ++k)
        if (static_cast<size_t>(g * kGridWidth + k) < group_grid.size() && group_grid[static_cast<size_t>(g * kGridWidth + k)]) ++n;
    return n;
}

int32_t EURO_CHAMP_QUAL::setup_season() {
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
    zone_counts[1] = 1;
    zone_counts[2] = zone_counts[3] = 0;
    matches_per_club = -1;
    team_kind = COMP_NATIONAL_SIDES;
    const DATE draw = DATE::from_day_month_year(10, 2, season_year, 5);
    kept_value_1 = draw.day;
    kept_value_2 = static_cast<int16_t>(draw.year - season_year);
    COMP_SCHEDULE table;
    if (!get_schedule(-1, table)) return 0;
    schedule = nation_frame::schedule_from_table(table);
    schedule_count = static_cast<int16_t>(schedule.size());
    stage_code = kGroup1Code;
    return 1;
}

bool EURO_CHAMP_QUAL::get_schedule(int32_t s, COMP_SCHEDULE& out) {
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
        set_date_entry(rounds, 0, 11, 9, 1, 2, season_year);
        set_cup_round_date(rounds, 0, 11, 10, 1, 5, 1, season_year, 0);
        CUP_ROUND& c = rounds[0];
        c.round_code = kPlayoffRound;
        c.fixture_round = 0;
        c.fixture_type = 10;
        c.replay_rules = 3;
        c.legs = 2;
        c.replay_days = 4;
        if (european_hosts == 1 || european_hosts == 2) {
            const int16_t teams = european_hosts == 1 ? 6 : 8;
            c.team_count = teams;
            c.entrant_count = teams;
            c.tie_count = static_cast<int16_t>(teams / 2);
        } else {
            report_failure(kSource, 283);
        }
        set_cup_round_item(rounds, 0, 0, -1, -1, -1, 0);
        cup_rounds_to_schedule(rounds, 0, out);
        return true;
    }
    return false;
}

bool EURO_CHAMP_QUAL::draw_groups() {
    group_grid.assign(static_cast<size_t>(GROUPS) * kGridWidth, nullptr);
    if (season_year == 1998) {
        // One order for the fixed groups: the campaign's own list.
        entrants.clear();
        for (int g = 0; g < GROUPS; ++g)
            for (int k = 0; k < euro_qual_1998::kGroups[g].size; ++k) {
                qx3_club* s = side_of(euro_qual_1998::kGroups[g].nations[k]);
                group_grid[static_cast<size_t>(g * kGridWidth + k)] = s;
                entrants.push_back(s);
            }
        entrant_count = static_cast<int32_t>(entrants.size());
        return true;
    }
    std::vector<int32_t> order(GROUPS), count(GROUPS, 0);
    for (int32_t g = 0; g < GROUPS; ++g) order[static_cast<size_t>(g)] = g;
    size_t next = 0;
    for (int pass = 0; pass < 6 && next < entrants.size(); ++pass) {
        for (int k = 0; k < 20; ++k) {
            const int32_t a = get_random(GROUPS), b = get_random(GROUPS);
            std::swap(order[static_cast<size_t>(a)], order[static_cast<size_t>(b)]);
        }
        for (int32_t g : order) {
            if (next >= entrants.size()) break;
            if (count[static_cast<size_t>(g)] >= get_group_size(g - 1)) continue;
            group_grid[static_cast<size_t>(g * kGridWidth + count[static_cast<size_t>(g)]++)] = entrants[next++];
        }
    }
    // Entrants beyond the places: a sixth side for the groups of five, in the
    // last pass's order, then a seventh; none is left out.
    for (int round = 0; round < 2 && next < entrants.size(); ++round)
        for (int32_t g : order) {
            if (next >= entrants.size()) break;
            if (count[static_cast<size_t>(g)] != 5 + round) continue;
            group_grid[static_cast<size_t>(g * kGridWidth + count[static_cast<size_t>(g)]++)] = entrants[next++];
        }
    return next == entrants.size();
}

bool EURO_CHAMP_QUAL::create_group_stage(int32_t s, const std::vector<qx3_club*>& clubs) {
    if (clubs.empty() || std::count(clubs.begin(), clubs.end(), nullptr) != 0) {
        report_failure(kSource, 948);
        return false;
    }
    std::vector<LEAGUE_SCHEDULE_ENTRY> dates;
    if (season_year != 1998) {
        COMP_SCHEDULE table;
        get_schedule(s, table);
        dates = nation_frame::schedule_from_table(table);
    }
    const uint8_t places[4] = {1, 1, 0, 0};
    auto* stage = new (std::nothrow) LEAGUE_STAGE(
        this, static_cast<int16_t>(clubs.size()), const_cast<qx3_club**>(clubs.data()), 2, record,
        dates.empty() ? nullptr : dates.data(), static_cast<int16_t>(dates.size()), win_points, draw_points,
        fixture_tag, tie_break_rules, places, season_year, static_cast<int8_t>(s),
        static_cast<int16_t>(kGroup1Code + 1 + s), importance, COMP_NATIONAL_SIDES, 0, league_flags, -1, 0, 2);
    if (!stage) {
        report_failure(kSource, 976);
        return false;
    }
    stages[static_cast<size_t>(s)] = stage;
    last_stage_index = s;
    stage->send_group_fixtures_news();
    return true;
}

bool EURO_CHAMP_QUAL::create_runners_up_table() {
    const uint8_t rules[4] = {1, 2, 5, 0};
    const uint8_t places[4] = {0, 1, 0, 0};
    auto* table = new (std::nothrow)
        LEAGUE_STAGE(this, GROUPS, nullptr, 0, record, nullptr, 0, win_points, draw_points, fixture_tag, rules, places,
                     season_year, runners_up_stage, kRunnersUpCode, 0, COMP_DOMESTIC_CLUBS, 0, 2, -1, 0, 2);
    if (!table) {
        report_failure(kSource, 1371);
        return false;
    }
    stages[static_cast<size_t>(runners_up_stage)] = table;
    last_stage_index = runners_up_stage;
    update_runners_up_table();
    return true;
}

LEAGUE* EURO_CHAMP_QUAL::group(int32_t s) {
    if (s == -1) return rows.empty() ? nullptr : this;
    if (s < 0 || s > last_group_stage || s > last_stage_index || static_cast<size_t>(s) >= stages.size()) return nullptr;
    return dynamic_cast<LEAGUE*>(stages[static_cast<size_t>(s)]);
}
LEAGUE* EURO_CHAMP_QUAL::runners_up_table() {
    if (runners_up_stage > last_stage_index || static_cast<size_t>(runners_up_stage) >= stages.size()) return nullptr;
    return dynamic_cast<LEAGUE*>(stages[static_cast<size_t>(runners_up_stage)]);
}
CUP_STAGE* EURO_CHAMP_QUAL::playoff() {
    if (playoff_stage > last_stage_index || static_cast<size_t>(playoff_stage) >= stages.size()) return nullptr;
    return dynamic_cast<CUP_STAGE*>(stages[static_cast<size_t>(playoff_stage)]);
}
int32_t EURO_CHAMP_QUAL::group_of(const qx3_club* club) {
    for (int32_t s = -1; s <= last_group_stage; ++s)
        if (LEAGUE* g = group(s))
            if (g->find_club_row(club)) return s;
    return -2;
}

void EURO_CHAMP_QUAL::update_runners_up_table() {
    LEAGUE* table = runners_up_table();
    if (!table) return;
    const DATE first = season_year == 1998 ? DATE::from_day_month_year(1, 5, 1998)
                                           : round_date(kGroupRounds[0], season_year);
    const DATE last = round_date(kGroupRounds[9], season_year).add_days(7);
    std::vector<FIXTURE> counted;
    for (const FIXTURE& f : played_group_fixtures)
        if (f.comp == record && !(f.get_date() < first) && !(last < f.get_date())) counted.push_back(f);
    for (int32_t s = -1, row = 0; s <= last_group_stage && row < GROUPS; ++s, ++row) {
        LEAGUE* g = group(s);
        if (!g || g->rows.size() < 4) continue;
        g->sort_table();
        int32_t ids[4];
        for (int k = 0; k < 4; ++k)
            ids[k] = g->rows[static_cast<size_t>(k)].club ? g->rows[static_cast<size_t>(k)].club->id : -1;
        const int32_t n = static_cast<int32_t>(g->rows.size());
        SUB_LEAGUE mini(4, ids, -1, -1, &first, &last, record ? record->id : -1, win_points, draw_points,
                        tie_break_rules, 9 * n * (n - 1), &counted);
        const LEAGUE_ROW* r = mini.find_club_row(g->rows[1].club);
        if (!r || static_cast<size_t>(row) >= table->rows.size()) continue;
        LEAGUE_ROW copy = *r;
        copy.head_to_head.clear();
        copy.position_history.clear();
        table->rows[static_cast<size_t>(row)] = copy;
    }
    table->sort_table();
}

void EURO_CHAMP_QUAL::start_playoffs() {
    LEAGUE* table = runners_up_table();
    if (!table || table->rows.size() < static_cast<size_t>(GROUPS)) {
        report_failure(kSource, 1089);
        return;
    }
    table->sort_table();
    const int32_t q = european_hosts == 1 ? 3 : 1;
    const int32_t n = european_hosts == 1 ? 6 : 8;
    // 1. The best q runners-up qualify.
    std::vector<qx3_club*> direct;
    for (int32_t k = 0; k < q; ++k) direct.push_back(table->rows[static_cast<size_t>(k)].club);
    int32_t found = 0;
    for (int32_t s = -1; s <= last_group_stage && found < q; ++s) {
        LEAGUE* g = group(s);
        if (!g) continue;
        for (LEAGUE_ROW& r : g->rows)
            if (r.club && std::find(direct.begin(), direct.end(), r.club) != direct.end()) {
                r.fate = FATE_QUALIFIED_A;
                announce_club_fate(r.club, FATE_QUALIFIED_A, runners_up_stage, nullptr, 0);
                g->zone_counts[0] = 2;
                g->zone_counts[1] = 0;
                ++found;
            }
    }
    // 2. The others play off, in table order.
    std::vector<qx3_club*> list;
    for (int32_t k = q; k < q + n; ++k) list.push_back(table->rows[static_cast<size_t>(k)].club);
    // 3. Their records; the rest are out.
    for (int32_t s = -1; s <= last_group_stage; ++s) {
        LEAGUE* g = group(s);
        if (!g) continue;
        for (LEAGUE_ROW& r : g->rows) {
            if (!r.club) continue;
            if (std::find(list.begin(), list.end(), r.club) != list.end()) {
                r.fate = 1;
                STAFF_RECORDS_REPORTS::add_qualified_for_round(r.club, record, 0, kPlayoffRound, 30);
            } else if (r.fate != FATE_QUALIFIED_A) {
                if (staff_records) staff_records->add_failed_to_qualify(r.club, record, kGroupStageCode);
                if (national_teams) national_teams->end_side_competition(r.club, record);
            }
        }
    }
    // 4. The direct runners-up's standing.
    for (qx3_club* c : direct) set_club_table_zones(c, -1, 1, 1, 1);
    // 5. Before the game starts the pairs are those played.
    COMP_SCHEDULE sched;
    get_schedule(playoff_stage, sched);
    std::vector<CUP_ROUND> rounds = cup_rounds_from_schedule(sched);
    uint8_t tree = 0;
    if (current_date < game_start_date) {
        for (int32_t k = 0; k < n; ++k)
            if (qx3_club* s = side_of(euro_qual_1998::kRunInPlayoff[k])) list[static_cast<size_t>(k)] = s;
        if (!rounds.empty()) rounds[0].match_rules = static_cast<uint16_t>(rounds[0].match_rules | 512);
        tree = 1;
    }
    // 6. The play-off.
    auto* stage = new (std::nothrow) CUP_STAGE(this, static_cast<int16_t>(n), list.data(), 1, record, rounds,
                                               season_year, playoff_stage, COMP_NATIONAL_SIDES, 0, 20, tree, false, 0,
                                               nullptr);
    if (!stage) {
        report_failure(kSource, 1187);
        return;
    }
    stages[static_cast<size_t>(playoff_stage)] = stage;
    last_stage_index = playoff_stage;
    stage->complete_round(0);
}

void EURO_CHAMP_QUAL::advance_stage() {
    if (last_stage_index >= planned_stage_count - 1) {
        report_failure(kSource, 907);
        return;
    }
    ++last_stage_index;
    if (last_stage_index == runners_up_stage || last_stage_index == playoff_stage) {
        last_stage_index = runners_up_stage;
        start_playoffs();
        if (last_stage_index != playoff_stage) planned_stage_count = last_stage_index + 1;
    }
}

void EURO_CHAMP_QUAL::mark_qualifiers() {
    finals_marked = 1;
    CUP_STAGE* p = playoff();
    if (!p) return;
    for (const CUP_TEAM_ENTRY& e : p->entries) {
        if (!e.club || e.fate != CUP_FATE_WINNER) continue;
        if (LEAGUE* g = group(group_of(e.club)))
            if (LEAGUE_ROW* r = g->find_club_row(e.club)) r->fate = FATE_QUALIFIED_A;
    }
}

int32_t EURO_CHAMP_QUAL::defers_new_season() {
    held = true;
    return 1;
}

bool EURO_CHAMP_QUAL::is_finished(int32_t with_stages, int32_t run_end) {
    if (held) return false;
    return LEAGUE::is_finished(with_stages, run_end);
}

bool EURO_CHAMP_QUAL::make_draw() {
    if (!choose_entrants()) {
        entrant_count = 0;
        return false;
    }
    if (!draw_groups()) {
        report_failure(kSource, 610);
        return false;
    }
    std::vector<qx3_club*> first;
    for (int k = 0; k < grid_size(0); ++k) first.push_back(group_grid[static_cast<size_t>(k)]);
    team_count = static_cast<int16_t>(first.size());
    rows.assign(first.size(), LEAGUE_ROW{});
    matches_per_club = static_cast<int16_t>((team_count - 1) * 2);
    for (size_t k = 0; k < first.size(); ++k) init_table_row(static_cast<int32_t>(k), first[k], 0);
    send_group_fixtures_news();
    if (create_round_robin() != 1) {
        report_failure(kSource, 1455);
        return false;
    }
    if (sort_table() == 0) {
        report_failure(kSource, 1462);
        return false;
    }
    active = 1;
    for (int32_t s = 0; s <= last_group_stage; ++s) {
        std::vector<qx3_club*> clubs;
        for (int k = 0; k < grid_size(s + 1); ++k) clubs.push_back(group_grid[static_cast<size_t>((s + 1) * kGridWidth + k)]);
        if (!create_group_stage(s, clubs)) {
            planned_stage_count = last_stage_index + 1;
            return false;
        }
    }
    group_grid.clear();
    create_runners_up_table();
    rank_teams();
    entrants.clear();
    entrant_count = 0;
    return true;
}

bool EURO_CHAMP_QUAL::use_real_draw() {
    european_hosts = 2;
    draw_groups();
    std::vector<std::vector<qx3_club*>> groups(GROUPS);
    for (int g = 0; g < GROUPS; ++g)
        for (int k = 0; k < grid_size(g); ++k) groups[static_cast<size_t>(g)].push_back(group_grid[static_cast<size_t>(g * kGridWidth + k)]);
    group_grid.clear();
    for (const auto& g : groups)
        if (g.empty() || std::count(g.begin(), g.end(), nullptr) != 0) {
            report_failure(kSource, 2041);
            return false;
        }
    team_count = static_cast<int16_t>(groups[0].size());
    matches_per_club = static_cast<int16_t>((team_count - 1) * 2);
    rows.assign(groups[0].size(), LEAGUE_ROW{});
    for (size_t k = 0; k < groups[0].size(); ++k) init_table_row(static_cast<int32_t>(k), groups[0][k], 0);
    active = 1;
    for (int32_t s = 0; s <= last_group_stage; ++s)
        if (!create_group_stage(s, groups[static_cast<size_t>(s + 1)])) return false;
    create_runners_up_table();
    rank_teams();
    entrants.clear();
    entrant_count = 0;
    for (const euro_qual_1998::MATCH& m : euro_qual_1998::kFixtures)
        add_real_fixture(m.group - 2, m.day, m.month, m.year, side_of(m.home), m.home_goals, side_of(m.away),
                         m.away_goals);
    return true;
}

bool EURO_CHAMP_QUAL::add_real_fixture(int32_t s, int day, int month, int year, qx3_club* home, int home_goals,
                                       qx3_club* away, int away_goals) {
    if (s < -1 || s > 7 || year < 1998 || year > 1999) {
        report_failure(kSource, 2365);
        return false;
    }
    LEAGUE* g = group(s);
    if (!g || !home || !away) {
        report_failure(kSource, 2358);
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
    const bool played = !(game_start_date < f.get_date());
    f.home_goals = played ? static_cast<uint8_t>(home_goals) : GOALS_NOT_PLAYED;
    f.away_goals = played ? static_cast<uint8_t>(away_goals) : GOALS_NOT_PLAYED;
    if (fix_man) fix_man->schedule_fixture(f, 1);
    if (played) {
        process_fixture(f, nullptr);
        g->sort_table();
    }
    update_runners_up_table();
    return true;
}

int32_t EURO_CHAMP_QUAL::process_fixture(FIXTURE& fixture, const uint8_t* match_stats) {
    if (fixture.stage_index <= last_group_stage && played_group_fixtures.size() < static_cast<size_t>(kMaxPlayedFixtures))
        played_group_fixtures.push_back(fixture);
    return LEAGUE::process_fixture(fixture, match_stats);
}

bool EURO_CHAMP_QUAL::process_day(const DATE* today, int8_t end_of_day) {
    if (!today) return false;
    const DATE draw = DATE::from_day_of_year(kept_value_1, static_cast<uint16_t>(season_year + kept_value_2));
    if (*today < draw && rows.empty()) return false;
    if (*today == draw && end_of_day && rows.empty() && !short_of_entrants) {
        if (!make_draw()) return false;
    } else if (fix_man && record && fix_man->has_comp_fixture_on(today, record->id)) {
        update_runners_up_table();
    }
    const bool done = nation_frame::process_day_keeping_record(*this, today, end_of_day);
    if (finals_marked == 0)
        if (CUP_STAGE* p = playoff())
            if (p->is_finished(0, 1)) mark_qualifiers();
    return done;
}

int32_t EURO_CHAMP_QUAL::record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t* out,
                                         const FIXTURE* fixture, int32_t) {
    if (!club || !record) return 0;
    if (fixture && fixture->stage_index == playoff_stage) stage_index = playoff_stage;
    qx3_club_comp* finals = comp_records::comp_at(well_known::EUROPEAN_FOOTBALL_CHAMPIONSHIP);
    auto qualify = [&](uint8_t weight) {
        STAFF_RECORDS_REPORTS::add_qualified_for_round(club, finals, 0, 0, weight);
        if (EURO_CHAMP* e = finals_comp()) e->add_qualifier(club);
        if (out) *out = 3;
    };
    const int8_t f = static_cast<int8_t>(fate);
    if (stage_index < playoff_stage) {
        if (f == FATE_QUALIFIED_A) {
            qualify(100);
            if (national_teams) national_teams->add_qualified_team(club, finals);
            return -1;
        }
        if (f == 1 || f == FATE_NOTHING_TO_PLAY_FOR) return -1;
        return 0;
    }
    if (stage_index == playoff_stage) {
        if (fate == CUP_FATE_WINNER) qualify(40);
        if (fate == CUP_FATE_RUNNER_UP) {
            STAFF_RECORDS_REPORTS::add_knocked_out_in_round(club, record, fixture ? fixture->stage_code : 0,
                                                            fixture ? fixture->round_code : kPlayoffRound, 40);
            if (national_teams) national_teams->end_side_competition(club, record);
        }
    }
    return 0;
}

void EURO_CHAMP_QUAL::build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value,
                                      int32_t value_2, int32_t full, COMP_TEXT* text) {
    const qx3_club* club = comp_records::club_at(club_index);
    const qx3_club_comp* finals = comp_records::comp_at(well_known::EUROPEAN_FOOTBALL_CHAMPIONSHIP);
    if (!text || !club || !record) return;
    auto fill = [&](const char* tpl, const qx3_club_comp* comp, bool long_name) {
        if (!comp) return;
        char out[400];
        const int g = club->short_name_gender;
        const int cg = long_name ? comp->name_gender : comp->short_name_gender;
        const char* name = long_name ? comp->name : comp->short_name;
        lang_sprintf(out, tpl, g, g, club->short_name, cg, cg, name);
        text->set_text(out);
        text->add_link(club->short_name, LINK_CLUB, object_of(club));
        text->add_link(name, LINK_COMPETITION, object_of(comp));
    };
    const char* qualify = "{}<%s - Team Name (e.g. Scotland)>{} qualify for {}<%s - European Championships Name>{}";
    const int8_t f = static_cast<int8_t>(fate);
    if (fixture) {
        if (fixture->round_code != kPlayoffRound + 4) return;
        if (full) {
            COMP::build_fate_text(club_index, fate, fixture, value, value_2, full, text);
            return;
        }
        fill(f == 1 ? qualify : "{}<%s - Team Name (e.g. Scotland)>{} out of {}<%s - European Championships Name>{}",
             finals, false);
        return;
    }
    if (value_2 == runners_up_stage) {
        if (f != FATE_QUALIFIED_A) return;
        if (full)
            fill(european_hosts == 1
                     ? "{}<%s - Team Name(e.g.Scotland)>{} have finished as one of the three best second placed teams "
                       "in the {}<%s - Competition Name(e.g.First Division)>{} tournament."
                     : "{}<%s - Team Name(e.g.Scotland)>{} are the best second placed team in the group stage of the "
                       "{}<%s - Competition Name(e.g.First Division)>{} tournament.",
                 record, true);
        else
            fill(qualify, finals, false);
        return;
    }
    if (f == FATE_QUALIFIED_A && !full) {
        fill(qualify, finals, false);
        return;
    }
    if (f == FATE_QUALIFIED_A || f == FATE_NOTHING_TO_PLAY_FOR)
        build_group_qualification_text(club_index, static_cast<int16_t>(kGroup1Code + 1 + value_2), record,
                                       static_cast<uint8_t>(fate), full != 0, text);
}

char* EURO_CHAMP_QUAL::get_stage_name_text(char* out, int32_t length, int16_t stage, int16_t, uint8_t place_kind,
                                           const qx3_club_comp* comp) {
    if (!out || length < 30) {
        report_failure(kSource, 797);
        return out;
    }
    const int g = comp ? comp->name_gender : 0;
    const bool group_code = stage >= 1000 && stage <= 1013;
    if ((group_code && place_kind == 7) || (!group_code && place_kind == 1))
        lang_sprintf(out, static_cast<size_t>(length), "Qualified {}<%s - Ignore>For Finals", g, g, "");
    else
        lang_sprintf(out, static_cast<size_t>(length), group_code ? "Group Stage" : "Playoff");
    return out;
}

void EURO_CHAMP_QUAL::rank_teams() {
    if (!stats) {
        report_failure(kSource, 1779);
        return;
    }
    std::vector<qx3_club*> list(entrants);
    sort_by_reputation(list);
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i]) continue;
        const uint8_t level = euro_qual_seeding_level(european_hosts, static_cast<int>(i));
        if (level) stats->set_team_position(list[i], level);
        if (national_teams && list[i]->nation) national_teams->enter_competition(list[i]->nation, record);
    }
}

TEAM_STATS_ROW* EURO_CHAMP_QUAL::set_club_table_zones(qx3_club* club, int32_t s, uint8_t standing, uint8_t best,
                                                      uint8_t worst) {
    if (s <= last_group_stage) {
        standing = wc_europe_tables::group_code(standing);
        best = wc_europe_tables::group_best_code(best);
        worst = wc_europe_tables::group_code(worst);
    } else if (s == playoff_stage) {
        auto code = [](uint8_t v) -> uint8_t { return v == 1 ? 13 : v == 2 ? 16 : v; };
        standing = code(standing);
        best = code(best);
        worst = code(worst);
    }
    return COMP::set_club_table_zones(club, -1, standing, best, worst);
}

int16_t EURO_CHAMP_QUAL::get_fa_target(qx3_club* side) {
    const TEAM_STATS_ROW* row = stats && side ? stats->find_team_row(side) : nullptr;
    return row && row->ranking_position < 14 ? -2 : -3;
}

int8_t EURO_CHAMP_QUAL::get_fa_verdict(qx3_club* side) {
    const TEAM_STATS_ROW* row = stats && side ? stats->find_team_row(side) : nullptr;
    const uint8_t level = row ? row->ranking_position : 0;
    const uint8_t standing = row ? row->zones[0] : 0;
    if (level < 14) return standing < 14 ? 0 : -1;
    return standing < 14 ? 1 : 0;
}

qx3_club_comp* EURO_CHAMP_QUAL::get_target_comp() {
    return comp_records::comp_at(well_known::EUROPEAN_FOOTBALL_CHAMPIONSHIP);
}

void EURO_CHAMP_QUAL::record_season_history() {
    if (national_teams) national_teams->clear_national_manager(record);
}

void EURO_CHAMP_QUAL::start_new_season() {
    season_end_done = 0;
    free_table();
    schedule.clear();
    schedule_count = 0;
    nation_frame::drop_stages(*this);
    played_group_fixtures.clear();
    entrants.clear();
    entrant_count = 0;
    for (int guard = 0; guard < 64 && season_year < static_cast<int16_t>(current_date.year); ++guard)
        season_year = static_cast<int16_t>(season_year + 4);
    active = 0;
    held = false;
    short_of_entrants = false;
    finals_marked = 0;
    season_complete = 0;
    finished = 0;
    planned_stage_count = 10;
    stages.assign(10, nullptr);
    if (stats) stats->end_season(1);
    if (setup_season() != 1) report_failure(kSource, 888);
}

void EURO_CHAMP_QUAL::save_extra(std::FILE* file) {
    std::vector<uint8_t> b;
    auto put32 = [&b](int32_t v) {
        uint8_t x[4];
        le::put_i32(x, v);
        b.insert(b.end(), x, x + 4);
    };
    put32(static_cast<int32_t>(played_group_fixtures.size()));
    for (const FIXTURE& f : played_group_fixtures) {
        uint8_t x[FIXTURE_BYTES];
        encode_fixture(f, x);
        b.insert(b.end(), x, x + FIXTURE_BYTES);
    }
    b.push_back(static_cast<uint8_t>(european_hosts));
    put32(finals_marked);
    if (!file || std::fwrite(b.data(), 1, b.size(), file) != b.size()) report_failure(kSource, 1756);
}

int32_t EURO_CHAMP_QUAL::load_extra(std::FILE* file) {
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
    int32_t count = 0;
    if (!read32(&count) || count < 0 || count > kMaxPlayedFixtures) return fail(1610);
    std::vector<FIXTURE> fixtures(static_cast<size_t>(count));
    for (FIXTURE& f : fixtures) {
        uint8_t x[FIXTURE_BYTES];
        if (std::fread(x, 1, FIXTURE_BYTES, file) != FIXTURE_BYTES) return fail(1618);
        decode_fixture(x, f);
        f.home = comp_records::club_at(f.home_id);
        f.away = comp_records::club_at(f.away_id);
        f.comp = comp_records::comp_at(f.comp_id);
        if (!f.home) return fail(1626);
        if (!f.away) return fail(1633);
        if (!f.comp) return fail(1641);
        if (f.stadium_id != -1 && !comp_records::stadium_at(f.stadium_id)) return fail(1642);
        f.stadium = f.stadium_id == -1 ? nullptr : comp_records::stadium_at(f.stadium_id);
    }
    uint8_t m = 0;
    if (std::fread(&m, 1, 1, file) != 1 || m < 1 || m > 2) return fail(1667);
    int32_t marked = 0;
    if (!read32(&marked)) return fail(1674);
    played_group_fixtures = std::move(fixtures);
    european_hosts = static_cast<int8_t>(m);
    finals_marked = marked;
    return 1;
}
