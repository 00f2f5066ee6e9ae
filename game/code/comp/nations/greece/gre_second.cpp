// The Greek Second Division: its calendar, its clubs and its relegation
// play-off group.
#include "gre_second.h"

#include "errors.h"
#include "gre_prm.h"
#include "nation_frame.h"
#include "well_known.h"

#include <vector>

namespace {
constexpr const char* kSource = "gre_second.cpp";

int16_t points_at(const LEAGUE& l, size_t place) {
    return place < l.rows.size() ? l.rows[place].overall.points : 0;
}
}  // namespace

GRE_SECOND::GRE_SECOND(int16_t season_year, qx3_club_comp* comp_record) {
    importance = 20;
    nation_frame::construct_league(*this, season_year, comp_record, 32, 1, [this] { return select_clubs(); }, kSource);
}

GRE_SECOND::~GRE_SECOND() = default;

int32_t GRE_SECOND::setup_season() {
    const bool first = season_year == greece::FIRST_SEASON;
    nation_frame::LEAGUE_RULES rules;
    rules.places[0] = first ? 2 : 1;
    rules.places[3] = first ? 4 : 2;
    rules.upper = well_known::GREEK_PREMIER_DIVISION;
    nation_frame::apply_league_rules(*this, rules);
    league_flags = 3 | 0x40;
    matches_per_club = -1;
    nation_frame::fetch_league_calendar(*this, kSource, 40);
    return 1;
}

int32_t GRE_SECOND::select_clubs() {
    if (!nation_frame::select_league_clubs(*this, greece::division_clubs(season_year), 100000)) return 0;
    pay_tv_rights(500000, nullptr);
    return 1;
}

bool GRE_SECOND::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index == -1) {
        nation_frame::schedule_to_table(greece::division_calendar(false, season_year), 0, out);
        return true;
    }
    if (stage_index != 0) return false;
    nation_frame::schedule_to_table(greece::play_off_calendar(season_year), greece::PLAY_OFF_GROUP, out);
    return true;
}

bool GRE_SECOND::process_day(const DATE* today, int8_t end_of_day) {
    return nation_frame::process_day_keeping_record(*this, today, end_of_day);
}

void GRE_SECOND::advance_stage() {
    if (last_stage_index >= planned_stage_count - 1) {
        report_failure(kSource, 300);
        return;
    }
    const bool first = season_year == greece::FIRST_SEASON;
    // The first season: the tenth clear of the eleventh, the eleventh to
    // sixteenth go down; later the twelfth clear of the thirteenth.
    if (first && points_at(*this, 9) - points_at(*this, 10) > 5) {
        greece::relegate_without_play_off(*this, 6);
        return;
    }
    if (!first && points_at(*this, 11) - points_at(*this, 12) > 5) {
        greece::relegate_without_play_off(*this, 2);
        return;
    }
    create_playoff_stage();
}

void GRE_SECOND::create_playoff_stage() {
    std::vector<int32_t> places;
    uint8_t relegated = 2;
    if (season_year == greece::FIRST_SEASON) {
        if (points_at(*this, 9) >= points_at(*this, 8) - 5) places.push_back(8);
        for (int32_t p : {9, 10, 11}) places.push_back(p);
    } else {
        if (points_at(*this, 10) >= points_at(*this, 9) - 5) places.push_back(9);
        if (points_at(*this, 11) >= points_at(*this, 10) - 5) places.push_back(10);
        for (int32_t p : {11, 12}) places.push_back(p);
        relegated = 1;
    }
    if (!greece::make_play_off_group(*this, places, relegated, kSource))
        greece::relegate_without_play_off(*this, static_cast<uint8_t>(zone_counts[3] + relegated));
}

int32_t GRE_SECOND::record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t*,
                                     const FIXTURE* fixture, int32_t) {
    return greece::record_division_fate(*this, club, fate, stage_index, fixture);
}

void GRE_SECOND::start_new_season() {
    planned_stage_count = 0;
    nation_frame::restart_lower_division(*this, [this] { return select_clubs(); }, kSource);
}
