// The Dutch Premier Division and the Dutch change of season.
#include "hol_prm.h"

#include "hol_common.h"
#include "nation_frame.h"
#include "well_known.h"

namespace {
constexpr const char* kSource = "hol_prm.cpp";
}

HOL_PRM::HOL_PRM(int16_t season_year, qx3_club_comp* comp_record) {
    nation_frame::construct_league(*this, season_year, comp_record, 15, 0, [this] { return select_clubs(); }, kSource);
}

HOL_PRM::~HOL_PRM() = default;

int32_t HOL_PRM::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    rules.tie_breaks[2] = 0;
    rules.places[2] = 2;
    rules.places[3] = 1;
    rules.lower = well_known::DUTCH_TOTO_DIVISION;
    nation_frame::apply_league_rules(*this, rules);
    nation_frame::fetch_league_calendar(*this, kSource, 40);
    return 1;
}

int32_t HOL_PRM::select_clubs() {
    if (!nation_frame::select_league_clubs(*this, 18, 50000)) return 0;
    pay_tv_rights(1000000, nullptr);
    return 1;
}

bool HOL_PRM::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    nation_frame::schedule_to_table(holland::premier_calendar(season_year), 0, out);
    return true;
}

TEAM_STATS_ROW* HOL_PRM::set_club_table_zones(qx3_club* club, int32_t, uint8_t expected, uint8_t best,
                                              uint8_t worst) {
    // The play-off places are one band: 16th and 17th may still stay up or
    // go down.
    if (best == 16 || best == 17) best = 15;
    if (worst == 16 || worst == 17) worst = 18;
    return COMP::set_club_table_zones(club, -1, expected, best, worst);
}

void HOL_PRM::start_new_season() {
    // 1. The new season's history is not recorded yet.
    season_end_done = 0;
    // 2. Promotion and relegation with the First Division, with pairing.
    process_promotion_relegation(1);
    // 3-5. This division's own new season.
    if (!nation_frame::restart_league(*this, [this] { return select_clubs(); }, kSource)) return;
    // 6. The First Division's clubs that were not relegated turn professional.
    LEAGUE* first = nation_frame::running_league(well_known::DUTCH_TOTO_DIVISION);
    if (first) first->set_club_status_by_fate(1, FATE_RELEGATED, -3, 1);
    // 7. The First Division's new season.
    if (first) first->start_new_season();
    // 8. The managers' boards; the change-over renews this division's
    // officials right after.
    notify_manager_manager();
}
