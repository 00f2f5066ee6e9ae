// The Spanish Second Division: its clubs and its calendars.
#include "spa_second.h"

#include "Database.h"
#include "nation_frame.h"
#include "spa_common.h"
#include "spa_lower.h"
#include "well_known.h"

#include <iterator>

namespace {
constexpr const char* kSource = "spa_second.cpp";

using namespace nation_frame::calendar_names;
using spain::ROW;

const ROW kOdd[] = {
    {22, AUG, 0, SUN, 1, true, 2},   {5, SEP, 0, SUN, 1, true, 1},   {12, SEP, 0, SUN, 1, false, 1},
    {19, SEP, 0, SUN, 1, true, 2},   {3, OCT, 0, SUN, 1, true, 2},   {13, OCT, 0, WED, 2, false, 1},
    {17, OCT, 0, SUN, 1, false, 1},  {24, OCT, 0, SUN, 1, true, 2},  {7, NOV, 0, SUN, 1, true, 4},
    {5, DEC, 0, SUN, 1, true, 3},    {5, JAN, 1, WED, 2, false, 1},  {9, JAN, 1, SUN, 1, true, 4},
    {6, FEB, 1, SUN, 1, true, 4},    {5, MAR, 1, SUN, 1, true, 4},   {2, APR, 1, SUN, 1, true, 5},
    {7, MAY, 1, SUN, 1, true, 4},    {4, JUN, 1, SUN, 1, false, 1},
};
}  // namespace

SPA_SECOND::SPA_SECOND(int16_t season_year, qx3_club_comp* comp_record) {
    nation_frame::construct_league(*this, season_year, comp_record, 26, 0, [this] { return select_clubs(); }, kSource);
}

SPA_SECOND::~SPA_SECOND() = default;

std::vector<LEAGUE_SCHEDULE_ENTRY> SPA_SECOND::calendar(int16_t season_year) {
    // The even years' table is the Lower Division's.
    if (season_year % 2 == 0) return SPA_LOWER::calendar(season_year);
    return spain::build_calendar(kOdd, std::size(kOdd), season_year, {{SAT, 1, 1}}, kSource);
}

int32_t SPA_SECOND::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    rules.tie_breaks[0] = 4;
    rules.tie_breaks[1] = 1;
    rules.tie_breaks[2] = 2;
    rules.places[0] = 3;
    rules.places[3] = 4;
    rules.upper = well_known::SPANISH_FIRST_DIVISION;
    rules.lower = spain::lower_divisions_flag() ? well_known::SPANISH_SECOND_DIVISION_B : -1;
    rules.substitutes_named = 7;
    nation_frame::apply_league_rules(*this, rules);
    tie_break_rules[3] = 3;
    league_flags = 0x43;
    nation_frame::fetch_league_calendar(*this, kSource, 40);
    return 1;
}

bool SPA_SECOND::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    nation_frame::schedule_to_table(calendar(season_year), 0, out);
    return true;
}

int32_t SPA_SECOND::select_clubs() {
    if (!nation_frame::select_league_clubs(*this, CLUBS, 50000)) return 0;
    // A reserve team of a first-division club cannot go up: the place passes on.
    for (LEAGUE_ROW& r : rows)
        if (spain::reserve_of_club_in(r.club, well_known::SPANISH_FIRST_DIVISION)) r.fate = FATE_BARRED;
    return 1;
}

void SPA_SECOND::start_new_season() {
    nation_frame::restart_lower_division(*this, [this] { return select_clubs(); }, kSource);
}
