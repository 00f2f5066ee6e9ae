// The German Second Division: settings, calendar, clubs and season.
#include "ger_second.h"

#include "ger_common.h"
#include "nation_frame.h"
#include "well_known.h"

namespace {
constexpr const char* kSource = "ger_second.cpp";
}

GER_SECOND::GER_SECOND(int16_t season_year, qx3_club_comp* comp_record) {
    nation_frame::construct_league(*this, season_year, comp_record, 13, 0, [this] { return select_clubs(); }, kSource);
}

GER_SECOND::~GER_SECOND() = default;

int32_t GER_SECOND::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    rules.places[0] = 3;
    rules.places[3] = 4;
    rules.upper = well_known::GERMAN_FIRST_DIVISION;
    rules.lower = germany::plays_lower_divisions(record) ? well_known::GERMAN_REGIONAL : -1;
    rules.substitutes_named = 6;
    nation_frame::apply_league_rules(*this, rules);
    nation_frame::fetch_league_calendar(*this, kSource, 40);
    return 1;
}

int32_t GER_SECOND::select_clubs() { return nation_frame::select_league_clubs(*this, 18, 50000); }

bool GER_SECOND::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    nation_frame::schedule_to_table(germany::second_calendar(season_year), 0, out);
    return true;
}

void GER_SECOND::start_new_season() {
    nation_frame::restart_lower_division(*this, [this] { return select_clubs(); }, kSource);
}
