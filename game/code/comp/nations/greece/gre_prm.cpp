// The Greek Premier Division: its calendars, the first season's relegation
// play-off group, and the Greek change-over.
#include "gre_prm.h"

#include "Database.h"
#include "comp_records.h"
#include "comp_util.h"
#include "errors.h"
#include "league_stage.h"
#include "nation_frame.h"
#include "well_known.h"

#include <algorithm>
#include <new>

namespace {
constexpr const char* kSource = "gre_prm.cpp";

using namespace nation_frame::calendar_names;

struct DAY {
    int8_t day, month, year_offset;
    bool first_season_only;
};
// Sundays: the premier division; the first season adds the marked dates.
const DAY kPremier[30] = {
    {10, AUG, 0, true},  {17, AUG, 0, false}, {24, AUG, 0, false}, {1, SEP, 0, false},  {15, SEP, 0, false},
    {22, SEP, 0, false}, {29, SEP, 0, false}, {5, OCT, 0, false},  {12, OCT, 0, false}, {19, OCT, 0, false},
    {26, OCT, 0, false}, {3, NOV, 0, false},  {10, NOV, 0, false}, {17, NOV, 0, false}, {7, JAN, 1, true},
    {14, JAN, 1, true},  {21, JAN, 1, true},  {28, JAN, 1, false}, {4, FEB, 1, false},  {11, FEB, 1, false},
    {18, FEB, 1, false}, {25, FEB, 1, false}, {4, MAR, 1, false},  {11, MAR, 1, false}, {18, MAR, 1, false},
    {1, APR, 1, false},  {8, APR, 1, false},  {22, APR, 1, false}, {29, APR, 1, false}, {6, MAY, 1, false},
};
// Saturdays: the second division.
const DAY kSecond[30] = {
    {16, AUG, 0, true},  {23, AUG, 0, false}, {30, AUG, 0, false}, {7, SEP, 0, false},  {14, SEP, 0, false},
    {21, SEP, 0, false}, {28, SEP, 0, false}, {4, OCT, 0, false},  {11, OCT, 0, false}, {18, OCT, 0, false},
    {25, OCT, 0, false}, {2, NOV, 0, false},  {9, NOV, 0, false},  {16, NOV, 0, false}, {6, JAN, 1, true},
    {13, JAN, 1, true},  {20, JAN, 1, true},  {27, JAN, 1, false}, {3, FEB, 1, false},  {10, FEB, 1, false},
    {17, FEB, 1, false}, {24, FEB, 1, false}, {3, MAR, 1, false},  {10, MAR, 1, false}, {17, MAR, 1, false},
    {24, MAR, 1, false}, {31, MAR, 1, false}, {7, APR, 1, false},  {21, APR, 1, false}, {28, APR, 1, false},
};
const DAY kPlayOff[3] = {{13, MAY, 1, false}, {20, MAY, 1, false}, {27, MAY, 1, false}};

int16_t points_at(const LEAGUE& l, size_t place) {
    return place < l.rows.size() ? l.rows[place].overall.points : 0;
}
}  // namespace

namespace greece {

std::vector<LEAGUE_SCHEDULE_ENTRY> division_calendar(bool premier, int16_t season_year) {
    const DAY* days = premier ? kPremier : kSecond;
    const int8_t weekday = premier ? SUN : SAT;
    std::vector<LEAGUE_SCHEDULE_ENTRY> s;
    for (size_t i = 0; i < 30; ++i) {
        if (days[i].first_season_only && season_year != FIRST_SEASON) continue;
        s.emplace_back();
        nation_frame::set_matchday(s, static_cast<int16_t>(s.size() - 1),
                                   nation_frame::MATCHDAY{days[i].day, days[i].month, days[i].year_offset, weekday, 1},
                                   season_year);
    }
    nation_frame::move_clashing_matchdays_midweek(s, season_year);
    return s;
}

std::vector<LEAGUE_SCHEDULE_ENTRY> play_off_calendar(int16_t season_year) {
    std::vector<LEAGUE_SCHEDULE_ENTRY> s(3);
    for (int16_t i = 0; i < 3; ++i)
        nation_frame::set_matchday(s, i, nation_frame::MATCHDAY{kPlayOff[i].day, kPlayOff[i].month, 1, SUN, 1},
                                   season_year);
    return s;
}

void relegate_without_play_off(LEAGUE& division, uint8_t places) {
    division.planned_stage_count = 0;
    nation_frame::drop_stages(division);
    division.zone_counts[3] = places;
    // The table's fates again with the new places, the table settled after.
    division.season_complete = 0;
    division.end_of_stage();
    division.season_complete = 1;
}

bool make_play_off_group(LEAGUE& division, const std::vector<int32_t>& places, uint8_t relegated,
                         const char* source) {
    std::vector<qx3_club*> clubs;
    for (int32_t p : places)
        if (p >= 0 && static_cast<size_t>(p) < division.rows.size() && division.rows[static_cast<size_t>(p)].club)
            clubs.push_back(division.rows[static_cast<size_t>(p)].club);
    if (clubs.size() != places.size() || clubs.size() < 2 || division.stages.empty()) {
        report_failure(source, 500);
        return false;
    }
    COMP_SCHEDULE table;
    division.get_schedule(0, table);
    const std::vector<LEAGUE_SCHEDULE_ENTRY> dates = nation_frame::schedule_from_table(table);
    const uint8_t zones[4] = {0, 0, 0, relegated};
    auto* stage = new (std::nothrow)
        LEAGUE_STAGE(&division, static_cast<int16_t>(clubs.size()), clubs.data(), 1, division.record, dates.data(),
                     static_cast<int16_t>(dates.size()), division.win_points, division.draw_points,
                     division.fixture_tag, division.tie_break_rules, zones, division.season_year, 0, PLAY_OFF_GROUP,
                     division.importance, COMP_DOMESTIC_CLUBS, 0, 40, -1, 0, 2);
    if (!stage) {
        report_failure(source, 510);
        return false;
    }
    // Each club starts from its regular-season record, no match played.
    for (qx3_club* c : clubs) {
        LEAGUE_ROW* from = division.find_club_row(c);
        LEAGUE_ROW* to = stage->find_club_row(c);
        if (!from || !to) continue;
        from->fate = FATE_RELEGATION_PLAY_OFF;
        for (auto [f, t] : {std::pair{&from->overall, &to->overall}, std::pair{&from->home, &to->home},
                            std::pair{&from->away, &to->away}}) {
            const uint8_t played = t->played;
            *t = *f;
            t->played = played;
        }
    }
    stage->sort_table();
    division.stages[0] = stage;
    division.last_stage_index = 0;
    return true;
}

int32_t record_division_fate(LEAGUE& division, qx3_club* club, int32_t fate, int32_t stage_index,
                             const FIXTURE* fixture) {
    if (stage_index == -1) return division.LEAGUE::record_club_fate(club, fate, stage_index, nullptr, fixture, 0);
    if (LEAGUE_ROW* row = club ? division.find_club_row(club) : nullptr)
        row->fate = static_cast<int8_t>(fate) == FATE_RELEGATED ? FATE_RELEGATED : FATE_NOTHING_TO_PLAY_FOR;
    return 0;
}

}  // namespace greece

GRE_PRM::GRE_PRM(int16_t season_year, qx3_club_comp* comp_record) {
    importance = 20;
    nation_frame::construct_league(*this, season_year, comp_record, 32, 1, [this] { return select_clubs(); }, kSource);
}

GRE_PRM::~GRE_PRM() = default;

int32_t GRE_PRM::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    rules.places[3] = season_year == greece::FIRST_SEASON ? 2 : 1;
    rules.lower = well_known::GREEK_SECOND_DIVISION;
    nation_frame::apply_league_rules(*this, rules);
    league_flags = 3 | 0x40;
    matches_per_club = -1;
    nation_frame::fetch_league_calendar(*this, kSource, 40);
    return 1;
}

int32_t GRE_PRM::select_clubs() {
    if (!nation_frame::select_league_clubs(*this, greece::division_clubs(season_year), 100000)) return 0;
    pay_tv_rights(500000, nullptr);
    return 1;
}

bool GRE_PRM::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index == -1) {
        nation_frame::schedule_to_table(greece::division_calendar(true, season_year), 0, out);
        return true;
    }
    if (stage_index != 0) return false;
    nation_frame::schedule_to_table(greece::play_off_calendar(season_year), greece::PLAY_OFF_GROUP, out);
    return true;
}

bool GRE_PRM::process_day(const DATE* today, int8_t end_of_day) {
    return nation_frame::process_day_keeping_record(*this, today, end_of_day);
}

void GRE_PRM::advance_stage() {
    if (last_stage_index >= planned_stage_count - 1) {
        report_failure(kSource, 300);
        return;
    }
    // The twelfth clear of the thirteenth by more than five points: the
    // thirteenth to sixteenth go down.
    if (season_year == greece::FIRST_SEASON && points_at(*this, 11) - points_at(*this, 12) > 5) {
        greece::relegate_without_play_off(*this, 4);
        return;
    }
    create_playoff_stage();
}

void GRE_PRM::create_playoff_stage() {
    std::vector<int32_t> places;
    if (points_at(*this, 11) >= points_at(*this, 10) - 5) places.push_back(10);
    for (int32_t p : {11, 12, 13}) places.push_back(p);
    // Without the group the bottom four go down, so the division still
    // shrinks to its size.
    if (!greece::make_play_off_group(*this, places, 2, kSource))
        greece::relegate_without_play_off(*this, static_cast<uint8_t>(zone_counts[3] + 2));
}

int32_t GRE_PRM::record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t*,
                                  const FIXTURE* fixture, int32_t) {
    return greece::record_division_fate(*this, club, fate, stage_index, fixture);
}

void GRE_PRM::exchange_lower_division() {
    qx3_club_comp* lower = nation_frame::record_at(well_known::GREEK_LOWER_DIVISION);
    qx3_club_comp* second = nation_frame::record_at(well_known::GREEK_SECOND_DIVISION);
    if (!lower || !second) return;
    std::vector<qx3_club*> candidates = nation_frame::division_clubs(lower);
    if (candidates.size() < 2) return;
    // Three asked for, two taken; never more than there are.
    const int16_t n = static_cast<int16_t>(std::min<size_t>(candidates.size(), 32767));
    sort_and_shuffle_teams(candidates.data(), n, std::min<int16_t>(3, n));
    for (size_t k = 0; k < 2; ++k) move_club_to_division(candidates[k], second, 1);
    if (LEAGUE* l = nation_frame::running_league(well_known::GREEK_SECOND_DIVISION))
        for (LEAGUE_ROW& r : l->rows)
            if (r.club && r.fate == FATE_RELEGATED) set_club_division(r.club, lower, 1);
}

void GRE_PRM::start_new_season() {
    season_end_done = 0;
    process_promotion_relegation(0);
    exchange_lower_division();
    // No play-off after the first season.
    planned_stage_count = 0;
    if (!nation_frame::restart_league(*this, [this] { return select_clubs(); }, kSource)) return;
    if (LEAGUE* lower = nation_frame::running_league(well_known::GREEK_SECOND_DIVISION)) lower->start_new_season();
    // The managers' boards; the change-over renews the officials.
    notify_manager_manager();
}
