// The Croatian Second Division: its calendar and its clubs.
#include "cro_second.h"

#include "Database.h"
#include "nation_frame.h"
#include "well_known.h"

namespace {
constexpr const char* kSource = "cro_second.cpp";

using namespace nation_frame::calendar_names;

// Saturday afternoons and Tuesday evenings.
const nation_frame::MATCHDAY kCalendar[34] = {
    {26, AUG, 0, SAT, 1}, {2, SEP, 0, SAT, 1},  {9, SEP, 0, SAT, 1},  {12, SEP, 0, TUE, 2}, {16, SEP, 0, SAT, 1},
    {23, SEP, 0, SAT, 1}, {30, SEP, 0, SAT, 1}, {7, OCT, 0, SAT, 1},  {14, OCT, 0, SAT, 1}, {21, OCT, 0, SAT, 1},
    {24, OCT, 0, TUE, 2}, {28, OCT, 0, SAT, 1}, {4, NOV, 0, SAT, 1},  {11, NOV, 0, SAT, 1}, {18, NOV, 0, SAT, 1},
    {25, NOV, 0, SAT, 1}, {2, DEC, 0, SAT, 1},  {19, FEB, 1, SAT, 1}, {22, FEB, 1, TUE, 2}, {26, FEB, 1, SAT, 1},
    {4, MAR, 1, SAT, 1},  {7, MAR, 1, TUE, 2},  {11, MAR, 1, SAT, 1}, {14, MAR, 1, TUE, 2}, {18, MAR, 1, SAT, 1},
    {25, MAR, 1, SAT, 1}, {28, MAR, 1, TUE, 2}, {1, APR, 1, SAT, 1},  {4, APR, 1, TUE, 2},  {8, APR, 1, SAT, 1},
    {15, APR, 1, SAT, 1}, {22, APR, 1, SAT, 1}, {29, APR, 1, SAT, 1}, {6, MAY, 1, SAT, 1},
};
}  // namespace

CRO_SECOND::CRO_SECOND(int16_t season_year, qx3_club_comp* comp_record) {
    importance = 20;
    nation_frame::construct_league(*this, season_year, comp_record, 33, 0, [this] { return select_clubs(); }, kSource);
}

CRO_SECOND::~CRO_SECOND() = default;

std::vector<LEAGUE_SCHEDULE_ENTRY> CRO_SECOND::calendar(int16_t season_year) {
    std::vector<LEAGUE_SCHEDULE_ENTRY> s(34);
    for (int16_t i = 0; i < 34; ++i) nation_frame::set_matchday(s, i, kCalendar[i], season_year);
    nation_frame::move_clashing_matchdays_midweek(s, season_year);
    return s;
}

int32_t CRO_SECOND::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    rules.places[0] = 2;
    rules.places[3] = 5;
    rules.upper = well_known::CROATIAN_FIRST_DIVISION;
    rules.flags = 0;
    rules.substitutes_named = 7;
    nation_frame::apply_league_rules(*this, rules);
    league_flags = 3;
    nation_frame::fetch_league_calendar(*this, kSource, 40);
    return 1;
}

int32_t CRO_SECOND::select_clubs() { return nation_frame::select_league_clubs(*this, CLUBS, 10000); }

bool CRO_SECOND::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    nation_frame::schedule_to_table(calendar(season_year), 0, out);
    return true;
}

void CRO_SECOND::start_new_season() {
    nation_frame::restart_lower_division(*this, [this] { return select_clubs(); }, kSource);
}
