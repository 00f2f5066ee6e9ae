// The Swedish competitions' records, calendars and play-off rounds.
#include "swe_common.h"

#include "Database.h"
#include "comp_records.h"
#include "nation_frame.h"
#include "swe_second.h"
#include "well_known.h"

#include <cmath>

namespace sweden {

namespace {
using nation_frame::CUP_ROUND_ROW;
using nation_frame::MATCHDAY;

using namespace nation_frame::calendar_names;

std::vector<LEAGUE_SCHEDULE_ENTRY> build(const MATCHDAY* days, int16_t count, int16_t season_year) {
    std::vector<LEAGUE_SCHEDULE_ENTRY> s(static_cast<size_t>(count));
    for (int16_t i = 0; i < count; ++i) nation_frame::set_matchday(s, i, days[i], season_year);
    nation_frame::separate_clashing_matchdays(s, season_year);
    return s;
}
}  // namespace

qx3_club_comp* premier_record() { return nation_frame::record_at(well_known::SWEDISH_PREMIER_DIVISION); }
qx3_club_comp* first_record() { return nation_frame::record_at(well_known::SWEDISH_FIRST_DIVISION); }
qx3_club_comp* second_record() {
    qx3_club_comp* r = nation_frame::record_at(well_known::SWEDISH_SECOND_DIVISION);
    return r ? r : group_record(NORTH);
}
qx3_club_comp* lower_record() { return nation_frame::record_at(well_known::SWEDISH_LOWER_DIVISION); }

qx3_club_comp* group_record(int32_t group) {
    switch (group) {
    case NORTH: return nation_frame::record_at(well_known::SWEDISH_SECOND_DIVISION_NORTH);
    case EAST_SVEALAND: return nation_frame::record_at(well_known::SWEDISH_SECOND_DIVISION_EAST_SVEALAND);
    case WEST_SVEALAND: return nation_frame::record_at(well_known::SWEDISH_SECOND_DIVISION_WEST_SVEALAND);
    case EAST_GOTALAND: return nation_frame::record_at(well_known::SWEDISH_SECOND_DIVISION_EAST_GOTALAND);
    case WEST_GOTALAND: return nation_frame::record_at(well_known::SWEDISH_SECOND_DIVISION_WEST_GOTALAND);
    case SOUTH_GOTALAND: return nation_frame::record_at(well_known::SWEDISH_SECOND_DIVISION_SOUTH_GOTALAND);
    default: return nullptr;
    }
}

int32_t group_of_record(const qx3_club_comp* record) {
    if (!record) return -1;
    for (int32_t g = 0; g < GROUPS; ++g)
        if (group_record(g) == record) return g;
    return -1;
}

LEAGUE* running_premier() { return nation_frame::running_league(well_known::SWEDISH_PREMIER_DIVISION); }
LEAGUE* running_first() { return nation_frame::running_league(well_known::SWEDISH_FIRST_DIVISION); }
SWE_SECOND* running_second() {
    qx3_club_comp* r = second_record();
    COMP* c = r ? get_comp(r->id) : nullptr;
    return c ? dynamic_cast<SWE_SECOND*>(c) : nullptr;
}

std::vector<LEAGUE_SCHEDULE_ENTRY> premier_calendar(int16_t season_year) {
    static const MATCHDAY days[26] = {
        {6, APR, 0, SUN, 1},  {13, APR, 0, SUN, 1}, {20, APR, 0, SUN, 1}, {27, APR, 0, SUN, 1}, {4, MAY, 0, SUN, 1},
        {11, MAY, 0, SUN, 1}, {18, MAY, 0, SUN, 1}, {2, JUN, 0, TUE, 2},  {7, JUN, 0, SUN, 1},  {15, JUN, 0, SUN, 1},
        {22, JUN, 0, SUN, 1}, {29, JUN, 0, SUN, 1}, {19, JUL, 0, SUN, 1}, {2, AUG, 0, SUN, 1},  {9, AUG, 0, SUN, 1},
        {16, AUG, 0, SUN, 1}, {23, AUG, 0, SUN, 1}, {30, AUG, 0, SUN, 1}, {13, SEP, 0, SUN, 1}, {20, SEP, 0, SUN, 1},
        {27, SEP, 0, SUN, 1}, {4, OCT, 0, SUN, 1},  {18, OCT, 0, SUN, 1}, {25, OCT, 0, SUN, 1}, {31, OCT, 0, SAT, 1},
        {8, NOV, 0, SUN, 1},
    };
    return build(days, 26, season_year);
}

std::vector<LEAGUE_SCHEDULE_ENTRY> first_calendar(int16_t season_year) {
    static const MATCHDAY days[30] = {
        {6, APR, 0, SUN, 1},  {13, APR, 0, SUN, 1}, {20, APR, 0, SUN, 1}, {27, APR, 0, SUN, 1}, {4, MAY, 0, SUN, 1},
        {11, MAY, 0, SUN, 1}, {18, MAY, 0, SUN, 1}, {2, JUN, 0, TUE, 2},  {7, JUN, 0, SUN, 1},  {15, JUN, 0, SUN, 1},
        {22, JUN, 0, SUN, 1}, {29, JUN, 0, SUN, 1}, {19, JUL, 0, SUN, 1}, {2, AUG, 0, SUN, 1},  {9, AUG, 0, SUN, 1},
        {16, AUG, 0, SUN, 1}, {23, AUG, 0, SUN, 1}, {26, AUG, 0, WED, 2}, {30, AUG, 0, SUN, 1}, {13, SEP, 0, SUN, 1},
        {16, SEP, 0, WED, 2}, {20, SEP, 0, SUN, 1}, {27, SEP, 0, SUN, 1}, {30, SEP, 0, WED, 2}, {4, OCT, 0, SUN, 1},
        {18, OCT, 0, SUN, 1}, {21, OCT, 0, WED, 2}, {25, OCT, 0, SUN, 1}, {31, OCT, 0, SAT, 1}, {8, NOV, 0, SUN, 1},
    };
    return build(days, 30, season_year);
}

std::vector<LEAGUE_SCHEDULE_ENTRY> group_calendar(int16_t season_year) {
    static const MATCHDAY days[22] = {
        {6, APR, 0, SUN, 1},  {13, APR, 0, SUN, 1}, {20, APR, 0, SUN, 1}, {27, APR, 0, SUN, 1}, {4, MAY, 0, SUN, 1},
        {11, MAY, 0, SUN, 1}, {18, MAY, 0, SUN, 1}, {7, JUN, 0, SUN, 1},  {19, JUL, 0, SUN, 1}, {2, AUG, 0, SUN, 1},
        {9, AUG, 0, SUN, 1},  {16, AUG, 0, SUN, 1}, {23, AUG, 0, SUN, 1}, {30, AUG, 0, SUN, 1}, {6, SEP, 0, SUN, 1},
        {13, SEP, 0, SUN, 1}, {20, SEP, 0, SUN, 1}, {4, OCT, 0, SUN, 1},  {18, OCT, 0, SUN, 1}, {25, OCT, 0, SUN, 1},
        {31, OCT, 0, SAT, 1}, {8, NOV, 0, SUN, 1},
    };
    return build(days, 22, season_year);
}

std::vector<CUP_ROUND> first_playoff_rounds(int16_t season_year) {
    static const CUP_ROUND_ROW rows[1] = {
        {9, NOV, 0, MON, 15, NOV, 0, SUN, 1, 0, 160, 0, {0, 3, 0}, 5, 2, 1, 2, 0, 0, 2, 7, 0, 0, 0},
    };
    return nation_frame::cup_rounds(rows, 1, season_year);
}

std::vector<CUP_ROUND> second_playoff_rounds(int32_t stage, int16_t season_year) {
    static const CUP_ROUND_ROW promotion[1] = {
        {9, NOV, 0, MON, 15, NOV, 0, SUN, 1, 0, 160, 0, {0, 3, 0}, 5, 6, 3, 6, 0, 0, 2, 7, 0, 0, 0},
    };
    static const CUP_ROUND_ROW relegation[2] = {
        {9, NOV, 0, MON, 15, NOV, 0, SUN, 1, 0, 10, 0, {0, 3, 0}, 5, 12, 6, 12, 0, 0, 2, 7, 0, 0, 0},
        {23, NOV, 0, MON, 29, NOV, 0, SUN, 1, 0, 20, 0, {0x400, 3, 0}, 5, 12, 6, 6, 12, 0, 2, 7, 0, 0, 0},
    };
    if (stage == 5) return nation_frame::cup_rounds(promotion, 1, season_year);
    if (stage == 6) return nation_frame::cup_rounds(relegation, 2, season_year);
    return {};
}

bool club_position(const qx3_club* club, double* latitude, double* longitude) {
    if (!club || !club->stadium || !club->stadium->city) return false;
    const double b = club->stadium->city->latitude, l = club->stadium->city->longtitude;
    if (!std::isfinite(b) || !std::isfinite(l)) return false;
    *latitude = b;
    *longitude = l;
    return true;
}

}  // namespace sweden
