// The Belgian First Division and the Belgian change of season.
#include "bel_first.h"

#include "Database.h"
#include "bel_common.h"
#include "bel_third.h"
#include "cup_stage.h"
#include "errors.h"
#include "nation_frame.h"
#include "well_known.h"

#include <cmath>
#include <vector>

namespace {
constexpr const char* kSource = "bel_first.cpp";
constexpr size_t kSplitClubs = 32;
constexpr size_t kGroupClubs = 16;

// The longitude of a club's stadium city; false without one.
bool longitude_of(const qx3_club* club, double* out) {
    if (!club || !club->stadium || !club->stadium->city) return false;
    const double l = club->stadium->city->longtitude;
    if (!std::isfinite(l)) return false;
    *out = l;
    return true;
}
}  // namespace

BEL_FIRST::BEL_FIRST(int16_t season_year, qx3_club_comp* comp_record) {
    nation_frame::construct_league(*this, season_year, comp_record, 4, 0, [this] { return select_clubs(); }, kSource);
}

BEL_FIRST::~BEL_FIRST() = default;

int32_t BEL_FIRST::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    rules.tie_breaks[0] = 3;  // wins first
    rules.tie_breaks[1] = 1;
    rules.tie_breaks[2] = 2;
    rules.places[3] = 2;
    rules.lower = well_known::BELGIAN_SECOND_DIVISION;
    rules.substitutes_named = 7;
    nation_frame::apply_league_rules(*this, rules);
    nation_frame::fetch_league_calendar(*this, kSource, 40);
    return 1;
}

int32_t BEL_FIRST::select_clubs() {
    if (!nation_frame::select_league_clubs(*this, 18, 20000)) return 0;
    pay_tv_rights(50000, nullptr);
    return 1;
}

bool BEL_FIRST::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    nation_frame::schedule_to_table(belgium::first_calendar(season_year), 0, out);
    return true;
}

void BEL_FIRST::process_promotion_relegation(int32_t) {
    LEAGUE* second = belgium::running_second();
    BEL_THIRD* third = belgium::running_third();
    LEAGUE* group_b = belgium::group_b_of(third);
    // 1. The final places of the four tables.
    store_final_positions();
    if (!second) {
        report_failure(kSource, 100);
        return;
    }
    second->store_final_positions();
    if (third) third->store_final_positions();
    if (group_b) group_b->store_final_positions();
    // 2. Down the chain with pairing: the second division's relegated meet
    // group A's promoted first, then group B's.
    exchange_clubs(this, second, 1, 1, -1, -1);
    if (third) exchange_clubs(second, third, 1, 1, -1, -1);
    if (group_b) exchange_clubs(second, group_b, 1, 1, -1, -1);
}

void BEL_FIRST::move_lower_division_clubs() {
    BEL_THIRD* third = belgium::running_third();
    qx3_club_comp* division = belgium::third_record();
    if (!third || !division) {
        report_failure(kSource, 200);
        return;
    }
    // 1. The fourth-division play-off's winners come up.
    if (third->last_stage_index >= BEL_THIRD::FOURTH_PLAYOFF && third->stages.size() > BEL_THIRD::FOURTH_PLAYOFF)
        if (auto* playoff = dynamic_cast<CUP*>(third->stages[BEL_THIRD::FOURTH_PLAYOFF]))
            for (const CUP_TEAM_ENTRY& e : playoff->entries)
                if (e.club && e.fate == CUP_FATE_WINNER && e.club->division != division)
                    move_club_to_division(e.club, division, 1);
    // 2. Each group's relegated go to its fourth division.
    LEAGUE* group_b = belgium::group_b_of(third);
    qx3_club_comp* fourth_a = belgium::fourth_record(0);
    qx3_club_comp* fourth_b = belgium::fourth_record(1);
    for (const LEAGUE_ROW& r : third->rows)
        if (r.club && r.fate == FATE_RELEGATED && fourth_a) set_club_division(r.club, fourth_a, 1);
    if (group_b)
        for (const LEAGUE_ROW& r : group_b->rows)
            if (r.club && r.fate == FATE_RELEGATED && fourth_b) set_club_division(r.club, fourth_b, 1);
    // 3. The direct risers, once: the list is used up here.
    for (int32_t& id : third->direct_promotion_clubs) {
        if (id >= 0 && id < database.club_count) move_club_to_division(&database.clubs[id], division, 1);
        id = -1;
    }
}

void BEL_FIRST::split_third_division() {
    qx3_club_comp* division = belgium::third_record();
    qx3_club_comp* a = belgium::group_a_record();
    qx3_club_comp* b = belgium::group_b_record();
    if (!division || !a || !b) {
        report_failure(kSource, 300);
        return;
    }
    // 1. The first 32 clubs of the division.
    std::vector<qx3_club*> clubs;
    const int32_t count = database.club_count - database.national_side_count;
    for (int32_t i = 0; i < count && clubs.size() < kSplitClubs; ++i)
        if (database.clubs[i].division == division) clubs.push_back(&database.clubs[i]);
    // 2. West to east; a club without a place compares equal to any, so
    // the order is made by a stable insertion that moves a club only past
    // located clubs east of it.
    for (size_t i = 1; i < clubs.size(); ++i) {
        double li = 0;
        if (!longitude_of(clubs[i], &li)) continue;
        size_t j = i;
        double lj = 0;
        while (j > 0 && longitude_of(clubs[j - 1], &lj) && lj > li) {
            std::swap(clubs[j - 1], clubs[j]);
            --j;
        }
    }
    // 3. The sixteen westernmost form group A.
    for (size_t k = 0; k < clubs.size(); ++k) clubs[k]->reserve_division = k < kGroupClubs ? a : b;
}

void BEL_FIRST::start_new_season() {
    // 1. The new season's history is not recorded yet.
    season_end_done = 0;
    // 2. The exchanges, the fourth divisions and the groups.
    process_promotion_relegation(1);
    move_lower_division_clubs();
    split_third_division();
    // 3. Professional status from the fates the exchanges left.
    set_club_status_by_fate(1, FATE_RELEGATED, -3, 1);
    LEAGUE* second = belgium::running_second();
    if (second) second->set_club_status_by_fate(2, -3, FATE_RELEGATED, 0);
    // 4-5. This division's own new season.
    if (!nation_frame::restart_league(*this, [this] { return select_clubs(); }, kSource)) return;
    // 6. The second and third divisions.
    if (second) second->start_new_season();
    if (BEL_THIRD* third = belgium::running_third()) third->start_new_season();
    // 7. The ranking was made with the clubs; the managers' boards. The
    // change-over renews this division's officials right after.
    notify_manager_manager();
}
