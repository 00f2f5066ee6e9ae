// The Belgian leagues' calendars and shared lookups.
#include "bel_common.h"

#include "Database.h"
#include "bel_third.h"
#include "comp_records.h"
#include "nation_frame.h"
#include "well_known.h"

namespace belgium {

namespace {
using nation_frame::MATCHDAY;
using nation_frame::PICK;
using nation_frame::CUP_ROUND_ROW;

using namespace nation_frame::calendar_names;

std::vector<LEAGUE_SCHEDULE_ENTRY> build(const MATCHDAY* days, int16_t count, int16_t season_year) {
    std::vector<LEAGUE_SCHEDULE_ENTRY> s(static_cast<size_t>(count));
    for (int16_t i = 0; i < count; ++i) nation_frame::set_matchday(s, i, days[i], season_year);
    nation_frame::separate_clashing_matchdays(s, season_year);
    return s;
}

// Friday evening's televised match.
constexpr PICK TV{FRI, 2, 1};
}  // namespace

std::vector<LEAGUE_SCHEDULE_ENTRY> first_calendar(int16_t season_year) {
    static const MATCHDAY days[34] = {
        {12, AUG, 0, SAT, 2, TV}, {19, AUG, 0, SAT, 2, TV}, {26, AUG, 0, SAT, 2}, {6, SEP, 0, WED, 2},
        {9, SEP, 0, SAT, 2},      {16, SEP, 0, SAT, 2, TV}, {23, SEP, 0, SAT, 2, TV}, {30, SEP, 0, SAT, 2, TV},
        {14, OCT, 0, SAT, 2},     {21, OCT, 0, SAT, 2},     {28, OCT, 0, SAT, 2, TV}, {11, NOV, 0, SAT, 2, TV},
        {18, NOV, 0, SAT, 2},     {25, NOV, 0, SAT, 2, TV}, {2, DEC, 0, SAT, 2, TV},  {9, DEC, 0, SAT, 2, TV},
        {16, DEC, 0, SAT, 2, TV}, {20, DEC, 0, WED, 2},     {20, JAN, 1, SAT, 2, TV}, {27, JAN, 1, SAT, 2, TV},
        {3, FEB, 1, SAT, 2, TV},  {10, FEB, 1, SAT, 2, TV}, {17, FEB, 1, SAT, 2, TV}, {3, MAR, 1, SAT, 2, TV},
        {10, MAR, 1, SAT, 2, TV}, {17, MAR, 1, SAT, 2, TV}, {31, MAR, 1, SAT, 2, TV}, {7, APR, 1, SAT, 2, TV},
        {14, APR, 1, SAT, 2, TV}, {21, APR, 1, SAT, 2, TV}, {28, APR, 1, SAT, 2, TV}, {5, MAY, 1, SAT, 2},
        {13, MAY, 1, SUN, 2},     {20, MAY, 1, SUN, 2},
    };
    return build(days, 34, season_year);
}

std::vector<LEAGUE_SCHEDULE_ENTRY> second_calendar(int16_t season_year) {
    static const MATCHDAY days[34] = {
        {23, AUG, 0, WED, 2}, {30, AUG, 0, WED, 2}, {3, SEP, 0, SUN, 1},  {10, SEP, 0, SUN, 1}, {17, SEP, 0, SUN, 1},
        {24, SEP, 0, SUN, 1}, {1, OCT, 0, SUN, 1},  {8, OCT, 0, SUN, 1},  {15, OCT, 0, SUN, 1}, {22, OCT, 0, SUN, 1},
        {29, OCT, 0, SUN, 1}, {12, NOV, 0, SUN, 1}, {19, NOV, 0, SUN, 1}, {26, NOV, 0, SUN, 1}, {3, DEC, 0, SUN, 1},
        {10, DEC, 0, SUN, 1}, {17, DEC, 0, SUN, 1}, {7, JAN, 1, SUN, 1},  {14, JAN, 1, SUN, 1}, {21, JAN, 1, SUN, 1},
        {28, JAN, 1, SUN, 1}, {4, FEB, 1, SUN, 1},  {11, FEB, 1, SUN, 1}, {18, FEB, 1, SUN, 1}, {25, FEB, 1, SUN, 1},
        {4, MAR, 1, SUN, 1},  {11, MAR, 1, SUN, 1}, {18, MAR, 1, SUN, 1}, {25, MAR, 1, SUN, 1}, {8, APR, 1, SUN, 1},
        {15, APR, 1, SUN, 1}, {22, APR, 1, SUN, 1}, {29, APR, 1, SUN, 1}, {6, MAY, 1, SUN, 1},
    };
    return build(days, 34, season_year);
}

std::vector<LEAGUE_SCHEDULE_ENTRY> second_playoff_calendar(int16_t season_year) {
    static const MATCHDAY days[6] = {{13, MAY, 1, SUN, 2}, {17, MAY, 1, THU, 2}, {20, MAY, 1, SUN, 2},
                                     {24, MAY, 1, THU, 2}, {27, MAY, 1, SUN, 2}, {31, MAY, 1, THU, 2}};
    return build(days, 6, season_year);
}

std::vector<LEAGUE_SCHEDULE_ENTRY> third_calendar(int16_t season_year) {
    static const MATCHDAY days[30] = {
        {3, SEP, 0, SUN, 1},  {10, SEP, 0, SUN, 1}, {17, SEP, 0, SUN, 1}, {24, SEP, 0, SUN, 1}, {1, OCT, 0, SUN, 1},
        {8, OCT, 0, SUN, 1},  {15, OCT, 0, SUN, 1}, {22, OCT, 0, SUN, 1}, {29, OCT, 0, SUN, 1}, {12, NOV, 0, SUN, 1},
        {19, NOV, 0, SUN, 1}, {26, NOV, 0, SUN, 1}, {3, DEC, 0, SUN, 1},  {10, DEC, 0, SUN, 1}, {17, DEC, 0, SUN, 1},
        {7, JAN, 1, SUN, 1},  {14, JAN, 1, SUN, 1}, {21, JAN, 1, SUN, 1}, {28, JAN, 1, SUN, 1}, {4, FEB, 1, SUN, 1},
        {18, FEB, 1, SUN, 1}, {25, FEB, 1, SUN, 1}, {4, MAR, 1, SUN, 1},  {18, MAR, 1, SUN, 1}, {25, MAR, 1, SUN, 1},
        {8, APR, 1, SUN, 1},  {15, APR, 1, SUN, 1}, {22, APR, 1, SUN, 1}, {29, APR, 1, SUN, 1}, {6, MAY, 1, SUN, 1},
    };
    return build(days, 30, season_year);
}

std::vector<CUP_ROUND> third_playoff_rounds(int32_t stage, int16_t season_year) {
    // Draws on the Monday nearest the day, all in May of the next year.
    static const CUP_ROUND_ROW title[1] = {
        {7, MAY, 1, MON, 13, MAY, 1, SUN, 2, 40, 150, 0, {3, 0, 0}, 5, 2, 1, 2, 0, 0, 1, 0, 0, 0, 0},
    };
    static const CUP_ROUND_ROW promotion[3] = {
        {7, MAY, 1, MON, 13, MAY, 1, SUN, 2, 0, 120, 0, {0, 3, 0}, 5, 6, 3, 6, 0, 0, 2, 4, 0, 0, 0},
        {14, MAY, 1, MON, 20, MAY, 1, SUN, 2, 0, 130, 0, {0, 3, 0}, 5, 4, 2, 1, 6, 0, 2, 4, 0, 0, 0},
        {21, MAY, 1, MON, 31, MAY, 1, WED, 2, 40, 150, 0, {3, 0, 0}, 5, 2, 1, 0, 0, 0, 1, 0, 0, 0, 0},
    };
    static const CUP_ROUND_ROW fourth[3] = {
        {7, MAY, 1, MON, 13, MAY, 1, SUN, 2, 0, 10, 0, {3, 0, 0}, 5, 12, 6, 12, 0, 0, 1, 0, 0, 0, 0},
        {14, MAY, 1, MON, 20, MAY, 1, SUN, 2, 0, 120, 0, {1027, 0, 0}, 5, 8, 4, 2, 12, 0, 1, 0, 0, 0, 0},
        {21, MAY, 1, MON, 27, MAY, 1, SUN, 2, 0, 130, 0, {1027, 0, 0}, 5, 4, 2, 0, 0, 0, 1, 0, 0, 0, 0},
    };
    switch (stage) {
    case 7: return nation_frame::cup_rounds(title, 1, season_year);
    case 8: return nation_frame::cup_rounds(promotion, 3, season_year);
    case 9: return nation_frame::cup_rounds(fourth, 3, season_year);
    default: return {};
    }
}

qx3_club_comp* third_record() { return nation_frame::record_at(well_known::BELGIAN_THIRD_DIVISION); }
qx3_club_comp* group_a_record() { return nation_frame::record_at(well_known::BELGIAN_THIRD_DIVISION_A); }
qx3_club_comp* group_b_record() { return nation_frame::record_at(well_known::BELGIAN_THIRD_DIVISION_B); }

qx3_club_comp* fourth_record(int32_t k) {
    switch (k) {
    case 0: return nation_frame::record_at(well_known::BELGIAN_FOURTH_DIVISION_A);
    case 1: return nation_frame::record_at(well_known::BELGIAN_FOURTH_DIVISION_B);
    case 2: return nation_frame::record_at(well_known::BELGIAN_FOURTH_DIVISION_C);
    case 3: return nation_frame::record_at(well_known::BELGIAN_FOURTH_DIVISION_D);
    default: return nullptr;
    }
}

bool in_fourth_division(const qx3_club* club) {
    if (!club || !club->division) return false;
    for (int32_t k = 0; k < 4; ++k)
        if (club->division == fourth_record(k)) return true;
    return false;
}

BEL_THIRD* running_third() {
    qx3_club_comp* r = third_record();
    COMP* c = r ? get_comp(r->id) : nullptr;
    return c ? dynamic_cast<BEL_THIRD*>(c) : nullptr;
}

LEAGUE* group_b_of(LEAGUE* third) {
    if (!third || third->last_stage_index < 0 || third->stages.empty()) return nullptr;
    return dynamic_cast<LEAGUE*>(third->stages[0]);
}

LEAGUE* running_second() { return nation_frame::running_league(well_known::BELGIAN_SECOND_DIVISION); }

}  // namespace belgium
