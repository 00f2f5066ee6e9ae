// The Danish Second Division: settings, calendar, clubs and season.
#include "den_second.h"

#include "den_common.h"
#include "nation_frame.h"
#include "well_known.h"

namespace {
constexpr const char* kSource = "den_second.cpp";
}

DEN_SECOND::DEN_SECOND(int16_t season_year, qx3_club_comp* comp_record) {
    nation_frame::construct_league(*this, season_year, comp_record, 8, 0, [this] { return select_clubs(); }, kSource);
}

DEN_SECOND::~DEN_SECOND() = default;

int32_t DEN_SECOND::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    rules.tie_breaks[2] = 0;
    rules.places[0] = 3;
    rules.places[3] = 4;
    rules.upper = well_known::DANISH_FIRST_DIVISION;
    rules.flags = 0;
    rules.substitutes_named = 4;
    nation_frame::apply_league_rules(*this, rules);
    nation_frame::fetch_league_calendar(*this, kSource, 40);
    return 1;
}

int32_t DEN_SECOND::select_clubs() { return nation_frame::select_league_clubs(*this, 16, 5000); }

bool DEN_SECOND::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    nation_frame::schedule_to_table(denmark::second_calendar(season_year), 0, out);
    return true;
}

void DEN_SECOND::start_new_season() {
    nation_frame::restart_lower_division(*this, [this] { return select_clubs(); }, kSource);
}
