// The Northern Ireland Premier Division and the Northern Irish change-over.
#include "nir_prm.h"

#include "nation_frame.h"
#include "nir_common.h"
#include "well_known.h"

namespace {
constexpr const char* kSource = "nir_prm.cpp";
}  // namespace

NIR_PRM::NIR_PRM(int16_t season_year, qx3_club_comp* comp_record) {
    nation_frame::construct_league(*this, season_year, comp_record, 36, 0, [this] { return select_clubs(); }, kSource);
}

NIR_PRM::~NIR_PRM() = default;

int32_t NIR_PRM::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    rules.rounds = 4;
    rules.tie_breaks[0] = 1;  // goal difference
    rules.tie_breaks[1] = 2;  // goals for
    rules.tie_breaks[2] = 4;  // head-to-head
    rules.places[2] = 1;
    rules.places[3] = 1;
    rules.lower = well_known::NORTHERN_IRELAND_FIRST_DIVISION;
    rules.flags = 0;
    rules.substitutes_named = 3;
    nation_frame::apply_league_rules(*this, rules);
    league_flags = 3;
    nation_frame::fetch_league_calendar(*this, kSource, 40);
    return 1;
}

int32_t NIR_PRM::select_clubs() { return nation_frame::select_league_clubs(*this, 10, 500); }

bool NIR_PRM::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    nation_frame::schedule_to_table(northern_ireland::premier_calendar(season_year), 0, out);
    return true;
}

TEAM_STATS_ROW* NIR_PRM::set_club_table_zones(qx3_club* club, int32_t, uint8_t expected, uint8_t best,
                                              uint8_t worst) {
    // The play-off place reads as eighth at best and tenth at worst.
    if (best == 9) best = 8;
    if (worst == 9) worst = 10;
    return COMP::set_club_table_zones(club, -1, expected, best, worst);
}

void NIR_PRM::start_new_season() {
    season_end_done = 0;
    process_promotion_relegation(1);
    if (!nation_frame::restart_league(*this, [this] { return select_clubs(); }, kSource)) return;
    if (LEAGUE* first = nation_frame::running_league(well_known::NORTHERN_IRELAND_FIRST_DIVISION))
        first->start_new_season();
    notify_manager_manager();
}
