// The Scottish Second Division: settings, calendar and season.
#include "sco_second.h"

#include "nation_frame.h"
#include "sco_common.h"
#include "well_known.h"

namespace {
constexpr const char* kSource = "sco_second.cpp";
}

SCO_SECOND::SCO_SECOND(int16_t season_year, qx3_club_comp* comp_record) {
    nation_frame::construct_league(*this, season_year, comp_record, 24, 0, [this] { return select_clubs(); }, kSource);
}

SCO_SECOND::~SCO_SECOND() = default;

int32_t SCO_SECOND::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    rules.rounds = 4;
    rules.places[0] = 2;
    if (season_year != scotland::FIRST_SEASON) rules.places[3] = 2;
    rules.upper = well_known::SCOTTISH_FIRST_DIVISION;
    rules.lower = well_known::SCOTTISH_THIRD_DIVISION;
    rules.flags = 0;
    nation_frame::apply_league_rules(*this, rules);
    nation_frame::fetch_league_calendar(*this, kSource, 40);
    return 1;
}

int32_t SCO_SECOND::select_clubs() { return nation_frame::select_league_clubs(*this, 10, -1); }

bool SCO_SECOND::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    nation_frame::schedule_to_table(scotland::lower_calendar(season_year), 0, out);
    return true;
}

void SCO_SECOND::start_new_season() {
    nation_frame::restart_lower_division(*this, [this] { return select_clubs(); }, kSource);
}
