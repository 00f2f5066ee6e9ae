// The French National: settings, calendar, clubs and season.
#include "fra_third.h"

#include "fra_common.h"
#include "nation_frame.h"
#include "well_known.h"

namespace {
constexpr const char* kSource = "fra_third.cpp";
}

FRA_THIRD::FRA_THIRD(int16_t season_year, qx3_club_comp* comp_record) {
    nation_frame::construct_league(*this, season_year, comp_record, 12, 0, [this] { return select_clubs(); }, kSource);
}

FRA_THIRD::~FRA_THIRD() = default;

int32_t FRA_THIRD::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    rules.places[0] = 3;
    rules.places[3] = 4;
    rules.upper = well_known::FRENCH_SECOND_DIVISION;
    rules.flags = 0;
    rules.substitutes_named = 3;
    nation_frame::apply_league_rules(*this, rules);
    league_flags = 0x83;
    matches_per_club = -1;
    nation_frame::fetch_league_calendar(*this, kSource, 40);
    return 1;
}

int32_t FRA_THIRD::select_clubs() {
    if (!nation_frame::select_league_clubs(*this, 20, 20000)) return 0;
    pay_tv_rights(200000, nullptr);
    return 1;
}

bool FRA_THIRD::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    nation_frame::schedule_to_table(france::national_calendar(season_year), 0, out);
    return true;
}

void FRA_THIRD::start_new_season() {
    nation_frame::restart_lower_division(*this, [this] { return select_clubs(); }, kSource);
}
