// The French First Division and the French change of season.
#include "fra_first.h"

#include "Database.h"
#include "comp_records.h"
#include "comp_util.h"
#include "errors.h"
#include "fra_cfa.h"
#include "fra_common.h"
#include "fra_lower.h"
#include "nation_frame.h"
#include "reserve_pool_comp.h"
#include "well_known.h"

#include <algorithm>
#include <new>
#include <vector>

namespace {
constexpr const char* kSource = "fra_first.cpp";
constexpr int32_t kPoolRisers = 4;
}  // namespace

FRA_FIRST::FRA_FIRST(int16_t season_year, qx3_club_comp* comp_record) {
    // The pools' placeholders first, whatever follows.
    cfa_placeholder = new (std::nothrow) RESERVE_POOL_COMP(nation_frame::record_at(well_known::FRENCH_CFA));
    lower_placeholder =
        new (std::nothrow) RESERVE_POOL_COMP(nation_frame::record_at(well_known::FRENCH_LOWER_DIVISION));
    const nation_frame::CONSTRUCTED made =
        nation_frame::construct_league(*this, season_year, comp_record, 12, 0, [this] { return select_clubs(); },
                                       kSource, [] { repoint_unplayed_divisions(); });
    if (made == nation_frame::CONSTRUCT_NEW) make_pool_fixtures(this->season_year);
}

FRA_FIRST::~FRA_FIRST() {
    free_table();
    schedule.clear();
    delete cfa_placeholder;
    delete lower_placeholder;
}

int32_t FRA_FIRST::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    rules.places[3] = 3;
    rules.lower = well_known::FRENCH_SECOND_DIVISION;
    nation_frame::apply_league_rules(*this, rules);
    league_flags = 0x83;
    nation_frame::fetch_league_calendar(*this, kSource, 40);
    return 1;
}

int32_t FRA_FIRST::select_clubs() {
    if (!nation_frame::select_league_clubs(*this, 18, 200000)) return 0;
    pay_tv_rights(6000000, nullptr);
    return 1;
}

bool FRA_FIRST::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    nation_frame::schedule_to_table(france::first_calendar(season_year), 0, out);
    return true;
}

void FRA_FIRST::repoint_unplayed_divisions() {
    qx3_club_comp* cfa = nation_frame::record_at(well_known::FRENCH_CFA);
    qx3_club_comp* lower = nation_frame::record_at(well_known::FRENCH_LOWER_DIVISION);
    qx3_club_comp* pool = nation_frame::record_at(well_known::A_LOWER_DIVISION);
    if (!pool) {
        report_failure(kSource, 60);
        return;
    }
    const int32_t clubs = database.club_count - database.national_side_count;
    for (int32_t i = 0; i < clubs; ++i) {
        qx3_club& c = database.clubs[i];
        if (cfa && c.division == cfa) {
            c.reserve_division = cfa;
            c.division = pool;
        } else if (lower && c.division == lower) {
            c.reserve_division = nullptr;
            c.division = pool;
        }
    }
}

void FRA_FIRST::make_pool_fixtures(int16_t year) {
    // Each pool lays its fixtures while it is made; neither object stays.
    auto* cfa = new (std::nothrow) FRA_CFA(year);
    auto* lower = new (std::nothrow) FRA_LOWER(year);
    delete cfa;
    delete lower;
}

void FRA_FIRST::exchange_national_pool_clubs() {
    LEAGUE* national = nation_frame::running_league(well_known::FRENCH_NATIONAL);
    qx3_club_comp* pool = nation_frame::record_at(well_known::A_LOWER_DIVISION);
    qx3_club_comp* cfa = nation_frame::record_at(well_known::FRENCH_CFA);
    if (!national || !pool || !cfa) {
        report_failure(kSource, 100);
        return;
    }
    std::vector<qx3_club*> candidates;
    for (int32_t i = 0; i < database.club_count; ++i) {
        qx3_club& c = database.clubs[i];
        if (c.division && c.nation && c.reserve_division && c.division == pool && c.reserve_division == cfa)
            candidates.push_back(&c);
    }
    if (candidates.empty()) return;
    // Fewer than four are all promoted: their order does not matter.
    if (candidates.size() >= static_cast<size_t>(kPoolRisers))
        sort_and_shuffle_teams(candidates.data(), static_cast<int16_t>(std::min<size_t>(candidates.size(), 32767)),
                               kPoolRisers);
    std::vector<qx3_club*> fallers;
    for (const LEAGUE_ROW& r : national->rows)
        if (r.club && r.fate == FATE_RELEGATED) fallers.push_back(r.club);
    // The National keeps its size: as many go down as come up, the
    // lowest-placed first.
    const int32_t moves = nation_frame::pool_exchange_count(kPoolRisers, static_cast<int32_t>(candidates.size()),
                                                            static_cast<int32_t>(fallers.size()));
    for (int32_t k = 0; k < moves; ++k) move_club_to_division(candidates[static_cast<size_t>(k)], national->record, 1);
    for (int32_t k = 0; k < moves; ++k) {
        qx3_club* c = fallers[fallers.size() - 1 - static_cast<size_t>(k)];
        set_club_division(c, pool, 1);
        c->reserve_division = cfa;
    }
}

void FRA_FIRST::start_new_season() {
    // 1. The new season's history is not recorded yet.
    season_end_done = 0;
    // 2. Promotion and relegation over the three levels, with pairing.
    process_promotion_relegation(1);
    // 3. The National and the pool.
    exchange_national_pool_clubs();
    // 4-5. This division's own new season.
    if (!nation_frame::restart_league(*this, [this] { return select_clubs(); }, kSource)) return;
    // 6. The National's clubs that were not relegated turn professional.
    LEAGUE* national = nation_frame::running_league(well_known::FRENCH_NATIONAL);
    if (national) national->set_club_status_by_fate(1, FATE_RELEGATED, -3, 1);
    // 7. The Second Division and the National.
    if (LEAGUE* second = nation_frame::running_league(well_known::FRENCH_SECOND_DIVISION)) second->start_new_season();
    if (national) national->start_new_season();
    // 8. The managers' boards; the change-over renews this division's
    // officials right after.
    notify_manager_manager();
    // 9. The new season's pool fixtures.
    make_pool_fixtures(season_year);
}
