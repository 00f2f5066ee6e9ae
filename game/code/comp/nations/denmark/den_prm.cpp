// The Danish Premier Division and the Danish change of season.
#include "den_prm.h"

#include "Database.h"
#include "comp_records.h"
#include "comp_util.h"
#include "den_common.h"
#include "errors.h"
#include "nation_frame.h"
#include "well_known.h"

#include <algorithm>
#include <vector>

namespace {
constexpr const char* kSource = "den_prm.cpp";
constexpr int32_t kPoolRisers = 4;
}  // namespace

DEN_PRM::DEN_PRM(int16_t season_year, qx3_club_comp* comp_record) {
    // On every construction, a loaded game's too.
    repoint_qualifying_league();
    nation_frame::construct_league(*this, season_year, comp_record, 8, 0, [this] { return select_clubs(); }, kSource);
}

DEN_PRM::~DEN_PRM() = default;

void DEN_PRM::repoint_qualifying_league() {
    const qx3_club_comp* qualifying = nation_frame::record_at(well_known::DANISH_KVALIFIKATIONSRAKKEN);
    qx3_club_comp* pool = nation_frame::record_at(well_known::A_LOWER_DIVISION);
    if (!qualifying) return;  // nothing to move
    if (!pool) {
        report_failure(kSource, 20);
        return;
    }
    for (int32_t i = 0; i < database.club_count; ++i)
        if (database.clubs[i].division == qualifying) database.clubs[i].division = pool;
}

int32_t DEN_PRM::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    rules.rounds = 3;
    rules.tie_breaks[2] = 0;
    rules.places[3] = 2;
    rules.lower = well_known::DANISH_FIRST_DIVISION;
    rules.substitutes_named = 4;
    nation_frame::apply_league_rules(*this, rules);
    nation_frame::fetch_league_calendar(*this, kSource, 40);
    return 1;
}

int32_t DEN_PRM::select_clubs() {
    if (!nation_frame::select_league_clubs(*this, 12, 50000)) return 0;
    pay_tv_rights(100000, nullptr);
    return 1;
}

bool DEN_PRM::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    nation_frame::schedule_to_table(denmark::premier_calendar(season_year), 0, out);
    return true;
}

void DEN_PRM::exchange_second_division_pool_clubs() {
    LEAGUE* second = nation_frame::running_league(well_known::DANISH_SECOND_DIVISION);
    qx3_club_comp* pool = nation_frame::record_at(well_known::A_LOWER_DIVISION);
    const qx3_nation* denmark_nation = comp_records::nation_at(well_known::DENMARK);
    if (!second || !second->record || !pool || !denmark_nation) {
        report_failure(kSource, 100);
        return;
    }
    std::vector<qx3_club*> candidates;
    const int32_t clubs = database.club_count - database.national_side_count;
    for (int32_t i = 0; i < clubs; ++i) {
        qx3_club& c = database.clubs[i];
        if (c.division && c.nation && c.nation == denmark_nation && c.division == pool) candidates.push_back(&c);
    }
    if (candidates.empty()) return;
    const int16_t count = static_cast<int16_t>(std::min<size_t>(candidates.size(), 32767));
    sort_and_shuffle_teams(candidates.data(), count, kPoolRisers);
    // With fewer than four candidates those found go up.
    const int32_t risers = std::min<int32_t>(kPoolRisers, count);
    std::vector<qx3_club*> fallers;
    for (const LEAGUE_ROW& r : second->rows)
        if (r.club && r.fate == FATE_RELEGATED) fallers.push_back(r.club);
    for (int32_t k = 0; k < risers; ++k)
        LEAGUE::move_club_to_division(candidates[static_cast<size_t>(k)], second->record, 1);
    // As many go down as came up, the lowest-placed first.
    const int32_t down = nation_frame::pool_exchange_count(risers, risers, static_cast<int32_t>(fallers.size()));
    for (int32_t k = 0; k < down; ++k)
        LEAGUE::set_club_division(fallers[fallers.size() - static_cast<size_t>(down) + static_cast<size_t>(k)], pool, 1);
}

void DEN_PRM::start_new_season() {
    // 1. The new season's history is not recorded yet.
    season_end_done = 0;
    // 2. Promotion and relegation over the three levels.
    process_promotion_relegation(1);
    // 3. The Second Division and the pool.
    exchange_second_division_pool_clubs();
    // 4. The clubs of the two upper tables that were not relegated turn
    // professional.
    LEAGUE* first = nation_frame::running_league(well_known::DANISH_FIRST_DIVISION);
    LEAGUE* second = nation_frame::running_league(well_known::DANISH_SECOND_DIVISION);
    set_club_status_by_fate(1, FATE_RELEGATED, -3, 1);
    if (first) first->set_club_status_by_fate(1, FATE_RELEGATED, -3, 1);
    // 5. A professional club relegated out of the Second Division becomes
    // semi-professional.
    if (second) second->set_club_status_by_fate(2, -3, FATE_RELEGATED, 0);
    // 6-7. This division's own new season.
    if (!nation_frame::restart_league(*this, [this] { return select_clubs(); }, kSource)) return;
    // 8. The two divisions below.
    if (first) first->start_new_season();
    if (second) second->start_new_season();
    // 9. The managers' boards; the change-over renews this division's
    // officials right after.
    notify_manager_manager();
}
