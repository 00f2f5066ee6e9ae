// The French Second Division: settings, calendar, clubs and season.
#include "fra_second.h"

#include "fra_common.h"
#include "nation_frame.h"
#include "well_known.h"

namespace {
constexpr const char* kSource = "fra_second.cpp";
}

FRA_SECOND::FRA_SECOND(int16_t season_year, qx3_club_comp* comp_record) {
    nation_frame::construct_league(*this, season_year, comp_record, 12, 0, [this] { return select_clubs(); }, kSource);
}

FRA_SECOND::~FRA_SECOND() = default;

int32_t FRA_SECOND::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    rules.places[0] = 3;
    rules.places[3] = 3;
    rules.upper = well_known::FRENCH_FIRST_DIVISION;
    rules.lower = well_known::FRENCH_NATIONAL;
    nation_frame::apply_league_rules(*this, rules);
    league_flags = 0x83;
    nation_frame::fetch_league_calendar(*this, kSource, 40);
    return 1;
}

int32_t FRA_SECOND::select_clubs() {
    if (!nation_frame::select_league_clubs(*this, 20, -1)) return 0;
    // No position prize money.
    prize_base = 0;
    prize_mode = 2;
    pay_tv_rights(2000000, nation_frame::record_at(well_known::FRENCH_FIRST_DIVISION));
    pay_tv_rights(1500000, nation_frame::record_at(well_known::FRENCH_SECOND_DIVISION));
    pay_tv_rights(1500000, nation_frame::record_at(well_known::FRENCH_NATIONAL));
    return 1;
}

bool FRA_SECOND::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    nation_frame::schedule_to_table(france::second_calendar(season_year), 0, out);
    return true;
}

void FRA_SECOND::start_new_season() {
    nation_frame::restart_lower_division(*this, [this] { return select_clubs(); }, kSource);
}
