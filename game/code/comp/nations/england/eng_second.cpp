// The English Second Division: settings, calendar, play-off and season.
#include "eng_second.h"

#include "eng_common.h"
#include "nation_frame.h"
#include "well_known.h"

namespace {
constexpr const char* kSource = "eng_second.cpp";
}

ENG_SECOND::ENG_SECOND(int16_t season_year, qx3_club_comp* comp_record) {
    nation_frame::construct_league(*this, season_year, comp_record, 9, 1, [this] { return select_clubs(); },
                                   kSource);
}

ENG_SECOND::~ENG_SECOND() = default;

int32_t ENG_SECOND::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    rules.places[0] = 2;
    rules.places[1] = 4;
    rules.places[3] = 4;
    rules.upper = well_known::ENGLISH_FIRST_DIVISION;
    rules.lower = well_known::ENGLISH_THIRD_DIVISION;
    nation_frame::apply_league_rules(*this, rules);
    nation_frame::fetch_league_calendar(*this, kSource, 40);
    return 1;
}

int32_t ENG_SECOND::select_clubs() {
    if (!nation_frame::select_league_clubs(*this, 24, 20000)) return 0;
    pay_tv_rights(nation_frame::tv_money_of_year(300000, 600000), nullptr);
    return 1;
}

bool ENG_SECOND::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index == -1) {
        nation_frame::schedule_to_table(england::football_league_calendar(season_year, false), 0, out);
        return true;
    }
    if (stage_index == 0) {
        cup_rounds_to_schedule(england::playoff_rounds(season_year, england::SECOND), england::PLAYOFF_STAGE_CODE, out);
        return true;
    }
    return false;
}

void ENG_SECOND::advance_stage() { england::advance_to_playoff(*this, england::SECOND, kSource); }

int32_t ENG_SECOND::record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t* delivery,
                                 const FIXTURE*, int32_t) {
    return england::record_lower_fate(*this, club, fate, stage_index, delivery);
}

void ENG_SECOND::build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value,
                             int32_t value_2, int32_t full, COMP_TEXT* text) {
    if (!england::build_lower_fate_text(*this, club_index, fate, fixture, full, text))
        LEAGUE::build_fate_text(club_index, fate, fixture, value, value_2, full, text);
}

TEAM_STATS_ROW* ENG_SECOND::set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t expected, uint8_t best,
                                             uint8_t worst) {
    england::lower_table_zones(england::SECOND, stage_index, expected, best, worst);
    return LEAGUE::set_club_table_zones(club, stage_index, expected, best, worst);
}

void ENG_SECOND::start_new_season() {
    nation_frame::restart_lower_division(*this, [this] { return select_clubs(); }, kSource);
}
