// The German regional divisions: the North in the table, the South as a
// stage.
#include "ger_regional.h"

#include "Database.h"
#include "Database_clubs.h"
#include "comp_stats.h"
#include "errors.h"
#include "ger_common.h"
#include "league_stage.h"
#include "nation_frame.h"
#include "officials_manager.h"
#include "well_known.h"

#include <algorithm>
#include <new>
#include <vector>

namespace {
constexpr const char* kSource = "ger_regional.cpp";
constexpr int16_t kDivisionClubs = 18;
// A B team may not go up.
constexpr int8_t FATE_BARRED = -4;

bool is_b_team_row(const LEAGUE_ROW& r) {
    int senior = 0;
    return r.club && get_parent_club(r.club, &senior, 1) && senior == 0;
}
void bar_b_teams(LEAGUE& table) {
    for (LEAGUE_ROW& r : table.rows)
        if (is_b_team_row(r)) r.fate = FATE_BARRED;
}
int16_t north_teams(int16_t season_year) { return season_year == germany::POOLING_SEASON ? 19 : kDivisionClubs; }
bool by_reputation(const qx3_club* a, const qx3_club* b) {
    if (!a || !b) return a && !b;
    return a->reputation > b->reputation;
}
}  // namespace

GER_REGIONAL::GER_REGIONAL(int16_t season_year, qx3_club_comp* comp_record) {
    record = comp_record;
    this->season_year = season_year;
    marker = 13;
    owns_parts = true;
    if (load_from_disk(1)) return;
    own_stage_index = -1;
    last_stage_index = -1;
    planned_stage_count = 1;
    stages.assign(1, nullptr);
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
    create_south_stage(0);
    rank_teams();
}

GER_REGIONAL::~GER_REGIONAL() = default;

int32_t GER_REGIONAL::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    rules.tie_breaks[2] = 0;
    rules.places[0] = 2;
    rules.places[3] = season_year == germany::POOLING_SEASON ? 5 : 4;
    rules.upper = well_known::GERMAN_SECOND_DIVISION;
    rules.flags = 0;
    nation_frame::apply_league_rules(*this, rules);
    league_flags = 66;
    nation_frame::fetch_league_calendar(*this, kSource, 40);
    return 1;
}

bool GER_REGIONAL::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index == -1) {
        nation_frame::schedule_to_table(germany::north_calendar(season_year), germany::NORTH_CODE, out);
        return true;
    }
    if (stage_index == 0) {
        nation_frame::schedule_to_table(germany::south_calendar(season_year), germany::SOUTH_CODE, out);
        return true;
    }
    return false;
}

void GER_REGIONAL::drop_surplus_club(qx3_club* club) {
    report_failure(kSource, 100);
    // Out of the regional divisions but not out of the game's leagues: the
    // club waits in the nation's pool for the next exchange.
    set_club_division(club, nation_frame::record_at(well_known::A_LOWER_DIVISION), 1);
    club->reserve_division = nullptr;
}

int32_t GER_REGIONAL::select_clubs() {
    const qx3_club_comp* north = nation_frame::record_at(well_known::GERMAN_REGIONAL_DIVISION_NORTH);
    team_count = north_teams(season_year);
    matches_per_club = -1;
    rows.assign(static_cast<size_t>(team_count), LEAGUE_ROW{});
    int32_t found = 0;
    const int32_t clubs = database.club_count - database.national_side_count;
    for (int32_t i = 0; i < clubs && north && record; ++i) {
        qx3_club& c = database.clubs[i];
        if (c.division != record || c.reserve_division != north) continue;
        if (found == team_count) {
            drop_surplus_club(&c);
            break;
        }
        init_table_row(found, &c, 0);
        if (is_b_team_row(rows[static_cast<size_t>(found)])) rows[static_cast<size_t>(found)].fate = FATE_BARRED;
        ++found;
    }
    if (found < team_count) {
        rows.clear();
        return 0;
    }
    return 1;
}

bool GER_REGIONAL::create_south_stage(int32_t stage_index) {
    COMP_SCHEDULE table;
    get_schedule(stage_index, table);
    const std::vector<LEAGUE_SCHEDULE_ENTRY> dates = nation_frame::schedule_from_table(table);
    const qx3_club_comp* south = nation_frame::record_at(well_known::GERMAN_REGIONAL_DIVISION_SOUTH);
    std::vector<qx3_club*> clubs;
    const int32_t count = database.club_count - database.national_side_count;
    for (int32_t i = 0; i < count && south && record; ++i) {
        qx3_club& c = database.clubs[i];
        if (c.reserve_division != south || c.division != record) continue;
        if (clubs.size() == static_cast<size_t>(kDivisionClubs)) {
            drop_surplus_club(&c);
            continue;
        }
        clubs.push_back(&c);
    }
    // A South that cannot be made is not counted: the season ends without it.
    auto give_up = [this](int line) {
        report_failure(kSource, line);
        planned_stage_count = last_stage_index + 1;
        return false;
    };
    if (clubs.size() < static_cast<size_t>(kDivisionClubs) || dates.empty()) return give_up(200);
    static const uint8_t kPlaces[4] = {2, 0, 0, 4};
    auto* stage = new (std::nothrow)
        LEAGUE_STAGE(this, kDivisionClubs, clubs.data(), 2, record, dates.data(), static_cast<int16_t>(dates.size()),
                     win_points, draw_points, fixture_tag, tie_break_rules, kPlaces, season_year,
                     static_cast<int8_t>(stage_index), germany::SOUTH_CODE, importance, COMP_DOMESTIC_CLUBS, 0,
                     league_flags, -1, 0, 2);
    if (!stage) return give_up(210);
    if (stages.size() <= static_cast<size_t>(stage_index)) stages.resize(static_cast<size_t>(stage_index) + 1, nullptr);
    stages[static_cast<size_t>(stage_index)] = stage;
    bar_b_teams(*stage);
    last_stage_index = stage_index;
    return true;
}

void GER_REGIONAL::rank_teams() {
    if (!stats) {
        report_failure(kSource, 300);
        return;
    }
    std::vector<LEAGUE*> tables = {this};
    if (last_stage_index >= 0 && !stages.empty())
        if (auto* south = dynamic_cast<LEAGUE*>(stages[0])) tables.push_back(south);
    for (LEAGUE* t : tables) {
        std::vector<qx3_club*> clubs;
        for (const LEAGUE_ROW& r : t->rows) clubs.push_back(r.club);
        std::stable_sort(clubs.begin(), clubs.end(), by_reputation);
        // Both divisions take the odd positions.
        for (size_t j = 0; j < clubs.size(); ++j)
            if (clubs[j]) stats->set_team_position(clubs[j], static_cast<uint8_t>(2 * j + 1));
    }
}

TEAM_STATS_ROW* GER_REGIONAL::set_club_table_zones(qx3_club* club, int32_t, uint8_t expected, uint8_t best,
                                                   uint8_t worst) {
    auto odd = [](uint8_t v) { return static_cast<uint8_t>(2 * v - 1); };
    return COMP::set_club_table_zones(club, -1, odd(expected), odd(best), odd(worst));
}

int16_t GER_REGIONAL::get_club_list(std::vector<qx3_club*>& out) {
    out.clear();
    for (const LEAGUE_ROW& r : rows) out.push_back(r.club);
    if (last_stage_index >= 0 && !stages.empty())
        if (auto* south = dynamic_cast<LEAGUE*>(stages[0]))
            for (const LEAGUE_ROW& r : south->rows) out.push_back(r.club);
    return static_cast<int16_t>(out.size());
}

void GER_REGIONAL::start_new_season() {
    season_end_done = 0;
    planned_stage_count = 1;
    if (!nation_frame::restart_league(*this, [this] { return select_clubs(); }, kSource)) return;
    create_south_stage(0);
    rank_teams();
    if (officials_manager) officials_manager->renew_officials(record);
}
