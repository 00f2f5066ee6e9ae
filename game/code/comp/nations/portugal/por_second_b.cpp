// The Portuguese Second Division B: its three zones, its calendar and the
// statistics positions of its zones.
#include "por_second_b.h"

#include "Database.h"
#include "comp_stats.h"
#include "errors.h"
#include "league_stage.h"
#include "nation_frame.h"
#include "officials_manager.h"
#include "por_prm.h"
#include "well_known.h"

#include <algorithm>
#include <new>

namespace {
constexpr const char* kSource = "por_second_b.cpp";
constexpr int16_t kNorthCode = 1107;
constexpr int16_t kCentralCode = 1111;
constexpr int16_t kSouthCode = 1110;

using namespace nation_frame::calendar_names;

struct ROUND_DAY {
    int8_t day, month, year_offset, weekday;
};
const ROUND_DAY kRounds[38] = {
    {29, AUG, 0, SUN}, {12, SEP, 0, SUN}, {26, SEP, 0, SUN}, {2, OCT, 0, SAT},  {17, OCT, 0, SUN},
    {24, OCT, 0, SUN}, {31, OCT, 0, SUN}, {7, NOV, 0, SUN},  {21, NOV, 0, SUN}, {28, NOV, 0, SUN},
    {4, DEC, 0, SAT},  {8, DEC, 0, WED},  {12, DEC, 0, SUN}, {19, DEC, 0, SUN}, {2, JAN, 1, SUN},
    {16, JAN, 1, SUN}, {23, JAN, 1, SUN}, {30, JAN, 1, SUN}, {6, FEB, 1, SUN},  {13, FEB, 1, SUN},
    {20, FEB, 1, SUN}, {27, FEB, 1, SUN}, {4, MAR, 1, SAT},  {12, MAR, 1, SUN}, {19, MAR, 1, SUN},
    {26, MAR, 1, SUN}, {2, APR, 1, SUN},  {9, APR, 1, SUN},  {16, APR, 1, SUN}, {22, APR, 1, SAT},
    {30, APR, 1, SUN}, {7, MAY, 1, SUN},  {10, MAY, 1, WED}, {14, MAY, 1, SUN}, {20, MAY, 1, SAT},
    {28, MAY, 1, SUN}, {4, JUN, 1, SUN},  {11, JUN, 1, SUN},
};

int32_t ordinary_clubs() { return database.club_count - database.national_side_count; }
uint8_t interleaved(uint8_t v) { return static_cast<uint8_t>(3 * v - 2); }
}  // namespace

POR_SECOND_B::POR_SECOND_B(int16_t season_year, qx3_club_comp* comp_record) {
    record = comp_record;
    this->season_year = season_year;
    marker = 23;
    importance = 20;
    owns_parts = true;
    if (load_from_disk(1)) return;
    own_stage_index = -1;
    last_stage_index = -1;
    planned_stage_count = 2;
    stages.assign(2, nullptr);
    if (!record) {
        report_failure(kSource, 1);
        return;
    }
    setup_season();
    if (select_clubs() != 1) {
        report_failure(kSource, 2);
        return;
    }
    sort_table();
    stats = new (std::nothrow) COMP_STATS(this);
    if (!stats) {
        report_failure(kSource, 3);
        return;
    }
    if (create_round_robin() != 1) {
        report_failure(kSource, 4);
        return;
    }
    if (create_zone_stage(0)) create_zone_stage(1);
    rank_teams();
}

POR_SECOND_B::~POR_SECOND_B() = default;

std::vector<LEAGUE_SCHEDULE_ENTRY> POR_SECOND_B::calendar(int16_t season_year) {
    std::vector<LEAGUE_SCHEDULE_ENTRY> s(38);
    for (int16_t i = 0; i < 38; ++i) {
        const ROUND_DAY& d = kRounds[i];
        const uint8_t slot = d.weekday == WED ? 2 : 1;
        nation_frame::set_matchday(s, i, nation_frame::MATCHDAY{d.day, d.month, d.year_offset, d.weekday, slot},
                                   season_year);
    }
    nation_frame::move_clashing_matchdays_midweek(s, season_year);
    return s;
}

int32_t POR_SECOND_B::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    // Head-to-head, goal difference, goals scored.
    rules.tie_breaks[0] = 4;
    rules.tie_breaks[1] = 1;
    rules.tie_breaks[2] = 2;
    rules.places[0] = 1;
    rules.places[3] = 4;
    rules.upper = well_known::PORTUGUESE_SECOND_DIVISION;
    nation_frame::apply_league_rules(*this, rules);
    league_flags = 3;
    nation_frame::fetch_league_calendar(*this, kSource, 40);
    return 1;
}

bool POR_SECOND_B::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index < -1 || stage_index > 1) return false;
    const int16_t codes[3] = {kNorthCode, kCentralCode, kSouthCode};
    nation_frame::schedule_to_table(calendar(season_year), codes[stage_index + 1], out);
    return true;
}

int32_t POR_SECOND_B::select_clubs() {
    team_count = NORTH_CLUBS;
    matches_per_club = -1;
    rows.assign(static_cast<size_t>(NORTH_CLUBS), LEAGUE_ROW{});
    // The database's first season names the zones as divisions: each such
    // club becomes a club of this division with its zone.
    if (season_year == 2000 && record)
        for (int32_t i = 0; i < ordinary_clubs(); ++i) {
            qx3_club& c = database.clubs[i];
            if (c.division && portugal::zone_of_record(c.division) >= 0) {
                c.reserve_division = c.division;
                c.division = record;
            }
        }
    const qx3_club_comp* north = portugal::zone_record(0);
    int32_t found = 0;
    for (int32_t i = 0; i < ordinary_clubs() && north && record; ++i) {
        qx3_club& c = database.clubs[i];
        if (c.division != record || c.reserve_division != north) continue;
        if (found == NORTH_CLUBS) {
            // One too many: out of the simulated divisions, and the walk ends.
            report_failure(kSource, 100);
            c.division = nullptr;
            break;
        }
        init_table_row(found++, &c, 0);
    }
    if (found != NORTH_CLUBS) {
        rows.clear();
        return 0;
    }
    return 1;
}

bool POR_SECOND_B::create_zone_stage(int32_t index) {
    if (index < 0 || index > 1 || index != last_stage_index + 1 || stages.size() < 2) {
        report_failure(kSource, 200);
        return false;
    }
    COMP_SCHEDULE table;
    get_schedule(index, table);
    const std::vector<LEAGUE_SCHEDULE_ENTRY> dates = nation_frame::schedule_from_table(table);
    const qx3_club_comp* zone = portugal::zone_record(index + 1);
    const size_t wanted = static_cast<size_t>(index == 0 ? CENTRAL_CLUBS : SOUTH_CLUBS);
    std::vector<qx3_club*> clubs;
    for (int32_t i = 0; i < ordinary_clubs() && zone && record; ++i) {
        qx3_club& c = database.clubs[i];
        if (c.division != record || c.reserve_division != zone) continue;
        if (clubs.size() == wanted) {
            // One too many: out of the simulated divisions.
            report_failure(kSource, 210);
            c.division = nullptr;
            continue;
        }
        clubs.push_back(&c);
    }
    if (clubs.size() < wanted || dates.empty()) {
        report_failure(kSource, 220);
        return false;
    }
    auto* stage = new (std::nothrow)
        LEAGUE_STAGE(this, static_cast<int16_t>(wanted), clubs.data(), round_count, record, dates.data(),
                     static_cast<int16_t>(dates.size()), win_points, draw_points, fixture_tag, tie_break_rules,
                     zone_counts, season_year, static_cast<int8_t>(index), table.code, importance,
                     COMP_DOMESTIC_CLUBS, 0, league_flags, -1, 0, 2);
    if (!stage) {
        report_failure(kSource, 230);
        return false;
    }
    stages[static_cast<size_t>(index)] = stage;
    last_stage_index = index;
    return true;
}

void POR_SECOND_B::rank_teams() {
    if (!stats) {
        report_failure(kSource, 300);
        return;
    }
    for (int32_t z = 0; z < 3; ++z) {
        LEAGUE* t = z == 0 ? this
                    : z - 1 <= last_stage_index && static_cast<size_t>(z - 1) < stages.size()
                        ? dynamic_cast<LEAGUE*>(stages[static_cast<size_t>(z - 1)])
                        : nullptr;
        if (!t) continue;
        std::vector<qx3_club*> clubs;
        for (const LEAGUE_ROW& r : t->rows)
            if (r.club) clubs.push_back(r.club);
        std::stable_sort(clubs.begin(), clubs.end(),
                         [](const qx3_club* a, const qx3_club* b) { return a->reputation > b->reputation; });
        for (size_t j = 0; j < clubs.size(); ++j) stats->set_team_position(clubs[j], static_cast<uint8_t>(3 * j + 1));
    }
}

TEAM_STATS_ROW* POR_SECOND_B::set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t position,
                                                   uint8_t best, uint8_t worst) {
    if (stage_index >= -1 && stage_index <= 1)
        return COMP::set_club_table_zones(club, -1, interleaved(position), interleaved(best), interleaved(worst));
    return COMP::set_club_table_zones(club, stage_index, position, best, worst);
}

int16_t POR_SECOND_B::get_club_list(std::vector<qx3_club*>& out) {
    out.clear();
    for (const LEAGUE_ROW& r : rows) out.push_back(r.club);
    for (int32_t k = 0; k <= last_stage_index && static_cast<size_t>(k) < stages.size(); ++k)
        if (auto* t = dynamic_cast<LEAGUE*>(stages[static_cast<size_t>(k)]))
            for (const LEAGUE_ROW& r : t->rows) out.push_back(r.club);
    return static_cast<int16_t>(out.size());
}

void POR_SECOND_B::start_new_season() {
    planned_stage_count = 2;
    season_end_done = 0;
    if (!nation_frame::restart_league(*this, [this] { return select_clubs(); }, kSource)) return;
    if (create_zone_stage(0)) create_zone_stage(1);
    rank_teams();
    if (officials_manager) officials_manager->renew_officials(record);
}
