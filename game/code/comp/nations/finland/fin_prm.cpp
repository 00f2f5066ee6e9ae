// The Finnish Premier Division and the Finnish change of season.
#include "fin_prm.h"

#include "Cup.h"
#include "Database.h"
#include "errors.h"
#include "fin_common.h"
#include "fin_first.h"
#include "nation_frame.h"
#include "well_known.h"

#include <vector>

namespace {
constexpr const char* kSource = "fin_prm.cpp";
constexpr size_t kFirstDivisionClubs = 20;
constexpr size_t kSectionClubs = 10;

// The First Division's South section, or null.
LEAGUE* south_of(LEAGUE* first) {
    if (!first || first->last_stage_index < finland::SOUTH || first->stages.empty()) return nullptr;
    return dynamic_cast<LEAGUE*>(first->stages[0]);
}
}  // namespace

FIN_PRM::FIN_PRM(int16_t season_year, qx3_club_comp* comp_record) {
    nation_frame::construct_league(*this, season_year, comp_record, 10, 0, [this] { return select_clubs(); }, kSource,
                                   [] { repoint_first_division_sections(); });
}

FIN_PRM::~FIN_PRM() = default;

void FIN_PRM::repoint_first_division_sections() {
    qx3_club_comp* first = nation_frame::record_at(well_known::FINNISH_FIRST_DIVISION);
    qx3_club_comp* north = nation_frame::record_at(well_known::FINNISH_FIRST_DIVISION_NORTH);
    qx3_club_comp* south = nation_frame::record_at(well_known::FINNISH_FIRST_DIVISION_SOUTH);
    if (!first) {
        report_failure(kSource, 20);
        return;
    }
    const int32_t clubs = database.club_count - database.national_side_count;
    for (int32_t i = 0; i < clubs; ++i) {
        qx3_club& c = database.clubs[i];
        if (!c.division || (c.division != north && c.division != south)) continue;
        c.reserve_division = c.division;
        c.division = first;
    }
}

int32_t FIN_PRM::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    rules.rounds = 3;
    rules.places[2] = 1;
    rules.places[3] = 1;
    rules.lower = well_known::FINNISH_FIRST_DIVISION;
    nation_frame::apply_league_rules(*this, rules);
    league_flags = 3;
    nation_frame::fetch_league_calendar(*this, kSource, 40);
    return 1;
}

int32_t FIN_PRM::select_clubs() { return nation_frame::select_league_clubs(*this, 12, 35000); }

bool FIN_PRM::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    nation_frame::schedule_to_table(finland::premier_calendar(season_year), 0, out);
    return true;
}

TEAM_STATS_ROW* FIN_PRM::set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t expected, uint8_t best,
                                              uint8_t worst) {
    // The play-off place is shown with the relegation place.
    if (worst == 11) worst = 12;
    return LEAGUE::set_club_table_zones(club, stage_index, expected, best, worst);
}

void FIN_PRM::process_promotion_relegation(int32_t) {
    store_final_positions();
    LEAGUE* first = nation_frame::running_league(well_known::FINNISH_FIRST_DIVISION);
    if (!first) {
        report_failure(kSource, 100);
        return;
    }
    first->store_final_positions();
    LEAGUE* south = south_of(first);
    if (south) south->store_final_positions();
    // The relegated meet the North's promoted first, then the South's.
    exchange_clubs(this, first, 1, 1, -1, -1);
    if (south) exchange_clubs(this, south, 1, 1, -1, -1);
}

void FIN_PRM::move_first_division_clubs() {
    auto* first = dynamic_cast<FIN_FIRST*>(nation_frame::running_league(well_known::FINNISH_FIRST_DIVISION));
    qx3_club_comp* first_record = nation_frame::record_at(well_known::FINNISH_FIRST_DIVISION);
    qx3_club_comp* lower = nation_frame::record_at(well_known::FINNISH_LOWER_DIVISION);
    if (!first || !first_record || !lower) {
        report_failure(kSource, 200);
        return;
    }
    // 1. The relegation play-off's winners from below come up.
    if (CUP* playoff = first->relegation_playoff())
        for (const CUP_TEAM_ENTRY& e : playoff->entries)
            if (e.club && e.fate == CUP_FATE_WINNER && e.club->division != first_record)
                move_club_to_division(e.club, first_record, 1);
    // 2. The sections' relegated go down.
    for (LEAGUE* table : {static_cast<LEAGUE*>(first), south_of(first)}) {
        if (!table) continue;
        for (const LEAGUE_ROW& r : table->rows)
            if (r.club && r.fate == FATE_RELEGATED) set_club_division(r.club, lower, 1);
    }
    // 3. The direct risers, chosen this season only: used once and cleared.
    for (int32_t& id : first->direct_promotion_clubs) {
        if (id >= 0 && id < database.club_count) move_club_to_division(&database.clubs[id], first_record, 1);
        id = -1;
    }
}

void FIN_PRM::split_first_division() {
    qx3_club_comp* first = nation_frame::record_at(well_known::FINNISH_FIRST_DIVISION);
    qx3_club_comp* north = nation_frame::record_at(well_known::FINNISH_FIRST_DIVISION_NORTH);
    qx3_club_comp* south = nation_frame::record_at(well_known::FINNISH_FIRST_DIVISION_SOUTH);
    if (!first || !north || !south) {
        report_failure(kSource, 300);
        return;
    }
    std::vector<qx3_club*> clubs;
    for (int32_t i = 0; i < database.club_count && clubs.size() < kFirstDivisionClubs; ++i)
        if (database.clubs[i].division == first) clubs.push_back(&database.clubs[i]);
    nation_frame::sort_south_first(clubs);
    for (size_t k = 0; k < clubs.size(); ++k) clubs[k]->reserve_division = k < kSectionClubs ? south : north;
}

void FIN_PRM::start_new_season() {
    // 1. The new season's history is not recorded yet.
    season_end_done = 0;
    // 2. The clubs not relegated turn professional, before anyone moves.
    set_club_status_by_fate(1, FATE_RELEGATED, -3, 1);
    // 3. The moves and the new sections.
    process_promotion_relegation(1);
    move_first_division_clubs();
    split_first_division();
    // 4-5. This division's own new season.
    if (!nation_frame::restart_league(*this, [this] { return select_clubs(); }, kSource)) return;
    // 6. The First Division's.
    if (LEAGUE* first = nation_frame::running_league(well_known::FINNISH_FIRST_DIVISION)) first->start_new_season();
    // 7. The managers' boards; the change-over renews this division's
    // officials right after.
    notify_manager_manager();
}
