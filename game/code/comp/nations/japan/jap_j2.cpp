// The Japanese J-League 2: its calendar and its clubs.
#include "jap_j2.h"

#include "jap_j1.h"
#include "nation_frame.h"
#include "well_known.h"

#include <vector>

namespace {
constexpr const char* kSource = "jap_j2.cpp";
constexpr uint16_t kGoldenGoal = 0x82;

using namespace nation_frame::calendar_names;

struct ROUND_DAY {
    int8_t day, month, weekday;
    uint8_t slot;
};
// The forty-four rounds; day 31 of April is carried to 1 May by the date
// arithmetic.
const ROUND_DAY kCalendar[44] = {
    {12, MAR, SUN, 1}, {19, MAR, SUN, 1}, {26, MAR, SUN, 1}, {2, APR, SUN, 1},  {9, APR, SUN, 1},
    {16, APR, SUN, 1}, {23, APR, SUN, 1}, {27, APR, THU, 2}, {31, APR, SUN, 1}, {3, MAY, WED, 2},
    {7, MAY, SUN, 1},  {14, MAY, SUN, 1}, {21, MAY, SUN, 1}, {27, MAY, SAT, 1}, {25, JUN, SUN, 1},
    {2, JUL, SUN, 1},  {9, JUL, SUN, 1},  {15, JUL, SAT, 1}, {30, JUL, SUN, 1}, {2, AUG, WED, 2},
    {6, AUG, SUN, 1},  {13, AUG, SUN, 1}, {20, AUG, SUN, 1}, {23, AUG, WED, 2}, {27, AUG, SUN, 1},
    {3, SEP, SUN, 1},  {6, SEP, WED, 2},  {10, SEP, SUN, 1}, {13, SEP, WED, 2}, {17, SEP, SUN, 1},
    {24, SEP, SUN, 1}, {1, OCT, SUN, 1},  {4, OCT, WED, 2},  {7, OCT, SAT, 1},  {11, OCT, WED, 2},
    {15, OCT, SUN, 1}, {22, OCT, SUN, 1}, {29, OCT, SUN, 1}, {1, NOV, WED, 2},  {5, NOV, SUN, 1},
    {8, NOV, WED, 2},  {12, NOV, SUN, 1}, {19, NOV, SUN, 1}, {26, NOV, SUN, 1},
};
}  // namespace

JAP_J2::JAP_J2(int16_t season_year, qx3_club_comp* comp_record) {
    // The second division keeps the competitions' own default of 20, not
    // the 15 the league base gives.
    importance = 20;
    nation_frame::construct_league(*this, season_year, comp_record, 19, 0, [this] { return select_clubs(); }, kSource);
}

JAP_J2::~JAP_J2() = default;

int32_t JAP_J2::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    rules.rounds = 4;
    rules.tie_breaks[0] = 1;
    rules.tie_breaks[1] = 2;
    rules.tie_breaks[2] = 4;
    rules.places[0] = 2;
    rules.upper = well_known::JAPANESE_J_LEAGUE_1;
    rules.flags = 0;
    nation_frame::apply_league_rules(*this, rules);
    result_rules = kGoldenGoal;
    league_flags = 3;
    nation_frame::fetch_league_calendar(*this, kSource, 40);
    return 1;
}

int32_t JAP_J2::select_clubs() { return select_japanese_clubs(*this, CLUBS); }

int16_t JAP_J2::get_result_points(const qx3_club* club, const FIXTURE& fixture) {
    return japanese_result_points(*this, club, fixture);
}

bool JAP_J2::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    std::vector<LEAGUE_SCHEDULE_ENTRY> s(44);
    for (int16_t i = 0; i < 44; ++i) {
        const ROUND_DAY& d = kCalendar[i];
        nation_frame::set_matchday(s, i, nation_frame::MATCHDAY{d.day, d.month, 0, d.weekday, d.slot}, season_year);
    }
    nation_frame::separate_clashing_matchdays(s, season_year);
    nation_frame::schedule_to_table(s, 0, out);
    return true;
}

void JAP_J2::start_new_season() {
    nation_frame::restart_lower_division(*this, [this] { return select_clubs(); }, kSource);
}
