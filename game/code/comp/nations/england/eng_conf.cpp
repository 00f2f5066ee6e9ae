// The English Conference: settings, calendar and season.
#include "eng_conf.h"

#include "eng_common.h"
#include "nation_frame.h"
#include "officials_manager.h"
#include "well_known.h"

namespace {
constexpr const char* kSource = "eng_conf.cpp";
}

ENG_CONF::ENG_CONF(int16_t season_year, qx3_club_comp* comp_record) {
    // A club coming up from the pool has its ground brought to 1,000 places
    // with 600 seats; a saved game reads its own values over these.
    required_capacity = 1000;
    required_seats = 600;
    nation_frame::construct_league(*this, season_year, comp_record, 9, 0, [this] { return select_clubs(); }, kSource);
}

ENG_CONF::~ENG_CONF() = default;

int32_t ENG_CONF::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    rules.places[0] = 1;
    rules.places[3] = 3;
    rules.upper = well_known::ENGLISH_THIRD_DIVISION;
    // No squad registration.
    rules.flags = 0;
    nation_frame::apply_league_rules(*this, rules);
    nation_frame::fetch_league_calendar(*this, kSource, 40);
    return 1;
}

int32_t ENG_CONF::select_clubs() { return nation_frame::select_league_clubs(*this, 22, 5000); }

bool ENG_CONF::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    nation_frame::schedule_to_table(england::conference_calendar(season_year), 0, out);
    return true;
}

void ENG_CONF::start_new_season() {
    season_end_done = 0;
    if (!nation_frame::restart_league(*this, [this] { return select_clubs(); }, kSource)) return;
    notify_manager_manager();
    if (officials_manager) officials_manager->renew_officials(record);
}
