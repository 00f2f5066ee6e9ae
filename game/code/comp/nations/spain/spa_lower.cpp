// The Spanish Lower Division: its clubs, its calendars and its pooled play.
#include "spa_lower.h"

#include "Database.h"
#include "comp_stats.h"
#include "comp_util.h"
#include "errors.h"
#include "nation_frame.h"
#include "officials_manager.h"
#include "spa_common.h"
#include "well_known.h"

#include <algorithm>

namespace {
constexpr const char* kSource = "spa_lower.cpp";
constexpr size_t kCandidates = 100;

using namespace nation_frame::calendar_names;
using spain::ROW;

const ROW kEven[] = {
    {30, AUG, 0, SUN, 1, true, 17}, {0, 0, 0, -1, 1, true, 0, 'A'}, {3, JAN, 1, SUN, 1, true, 14},
    {11, APR, 1, SUN, 1, true, 1},  {11, APR, 1, SUN, 1, true, 1},  {18, APR, 1, SUN, 1, true, 2},
    {2, MAY, 1, SUN, 1, true, 5},   {6, JUN, 1, SUN, 1, false, 1},
};
const ROW kOdd[] = {
    {16, AUG, 0, SUN, 1, true, 2},  {26, AUG, 0, WED, 2, false, 1}, {30, AUG, 0, SUN, 1, true, 1},
    {6, SEP, 0, SUN, 1, true, 16},  {0, 0, 0, -1, 1, true, 0, 'A'}, {3, JAN, 1, SUN, 1, true, 14},
    {11, APR, 1, SUN, 1, true, 1},  {11, APR, 1, SUN, 1, true, 1},  {18, APR, 1, SUN, 1, true, 5},
};
}  // namespace

SPA_LOWER::SPA_LOWER(int16_t season_year) {
    record = nation_frame::record_at(well_known::SPANISH_LOWER_DIVISION);
    this->season_year = season_year;
    marker = 255;
    owns_parts = true;
    if (load_from_disk(1)) return;
    own_stage_index = -1;
    last_stage_index = -1;
    planned_stage_count = 0;
    if (!record) {
        report_failure(kSource, 1);
        return;
    }
    if (setup_season() != 1) {
        report_failure(kSource, 2);
        return;
    }
    if (select_clubs() != 1) {
        report_failure(kSource, 3);
        return;
    }
    if (create_round_robin() != 1) report_failure(kSource, 4);
}

SPA_LOWER::~SPA_LOWER() = default;

std::vector<LEAGUE_SCHEDULE_ENTRY> SPA_LOWER::calendar(int16_t season_year) {
    if (season_year % 2 == 0) {
        const std::vector<nation_frame::PICK> usual = {{SAT, 1, 1}, {SAT, 1, 3}, {SAT, 1, 3}};
        return spain::build_calendar(kEven, std::size(kEven), season_year, usual, kSource);
    }
    return spain::build_calendar(kOdd, std::size(kOdd), season_year, {{SAT, 1, 1}}, kSource);
}

int32_t SPA_LOWER::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    rules.tie_breaks[0] = 4;
    rules.tie_breaks[1] = 1;
    rules.tie_breaks[2] = 2;
    rules.places[0] = 2;
    rules.places[1] = 2;
    rules.places[3] = 4;
    rules.upper = well_known::SPANISH_FIRST_DIVISION;
    rules.flags = 0;
    rules.substitutes_named = 7;
    nation_frame::apply_league_rules(*this, rules);
    league_flags = 0x43;
    prize_base = 0;
    prize_mode = 2;
    nation_frame::fetch_league_calendar(*this, kSource, 40);
    return 1;
}

bool SPA_LOWER::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    nation_frame::schedule_to_table(calendar(season_year), 0, out);
    return true;
}

int32_t SPA_LOWER::select_clubs() {
    team_count = CLUBS;
    matches_per_club = -1;
    rows.assign(static_cast<size_t>(CLUBS), LEAGUE_ROW{});
    qx3_club_comp* lower = nation_frame::record_at(well_known::A_LOWER_DIVISION);
    const qx3_club_comp* first = nation_frame::record_at(well_known::SPANISH_FIRST_DIVISION);
    const qx3_club_comp* second = nation_frame::record_at(well_known::SPANISH_SECOND_DIVISION);
    // 2. The pool's old members go back to the common lower division.
    for (int32_t i = 0; i < spain::ordinary_clubs(); ++i)
        if (record && database.clubs[i].division == record) database.clubs[i].division = lower;
    int32_t filled = 0;
    // 3-4. Reserve teams of first-division clubs, then of second-division
    // clubs; every other lower Spanish club leaves the pool. The second pass
    // keeps the markers the first pass set.
    for (int32_t pass = 0; pass < 2; ++pass) {
        const int32_t parent = pass == 0 ? well_known::SPANISH_FIRST_DIVISION : well_known::SPANISH_SECOND_DIVISION;
        for (int32_t i = 0; i < spain::ordinary_clubs(); ++i) {
            qx3_club& c = database.clubs[i];
            if (!spain::is_spanish(&c) || !c.division || c.division == first || c.division == second) continue;
            if (spain::reserve_of_club_in(&c, parent) && filled < CLUBS) {
                init_table_row(filled++, &c, 0);
                c.reserve_division = record;
            } else if (pass == 0 || c.reserve_division != record) {
                c.reserve_division = nullptr;
            }
        }
    }
    // 5-6. Unpaired lower clubs, by reputation.
    std::vector<qx3_club*> candidates;
    const int32_t groups[4] = {well_known::SPANISH_SECOND_DIVISION_B1, well_known::SPANISH_SECOND_DIVISION_B2,
                               well_known::SPANISH_SECOND_DIVISION_B3, well_known::SPANISH_SECOND_DIVISION_B4};
    for (int32_t i = 0; i < spain::ordinary_clubs() && candidates.size() < kCandidates; ++i) {
        qx3_club& c = database.clubs[i];
        if (spain::partner_of(&c, nullptr) || !c.division || find_club_row(&c)) continue;
        bool fits = spain::is_spanish(&c) && c.division == lower;
        for (int32_t g : groups) fits = fits || nation_frame::in_division(&c, g);
        if (fits) candidates.push_back(&c);
    }
    const int32_t empty = CLUBS - filled;
    if (!candidates.empty() && empty > 0)
        sort_and_shuffle_teams(candidates.data(), static_cast<int16_t>(candidates.size()),
                               static_cast<int16_t>(std::min<size_t>(candidates.size(), static_cast<size_t>(empty))));
    for (size_t k = 0; k < candidates.size() && filled < CLUBS; ++k) {
        init_table_row(filled++, candidates[k], 0);
        candidates[k]->reserve_division = record;
    }
    if (filled < CLUBS) {
        rows.clear();
        return 0;
    }
    return 1;
}

// The pool never finishes on its own: only the first division restarts it.
bool SPA_LOWER::is_finished(int32_t, int32_t) { return false; }
bool SPA_LOWER::process_day(const DATE*, int8_t) { return true; }
int32_t SPA_LOWER::allows_rearrangement(const FIXTURE&) { return 0; }

void SPA_LOWER::start_new_season() {
    season_end_done = 0;
    free_table();
    schedule.clear();
    schedule_count = 0;
    if (stats) stats->end_season(1);
    nation_frame::drop_stages(*this);
    season_year = static_cast<int16_t>(season_year + 1);
    last_stage_index = -1;
    season_complete = 0;
    finished = 0;
    if (setup_season() != 1) return report_failure(kSource, 10);
    if (select_clubs() != 1) return report_failure(kSource, 11);
    if (create_round_robin() != 1) return report_failure(kSource, 12);
    if (officials_manager) officials_manager->renew_officials(record);
}
