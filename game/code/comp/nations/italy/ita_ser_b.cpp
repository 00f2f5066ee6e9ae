// Italian Serie B: its values, its calendar and its new season.
#include "ita_ser_b.h"

#include "nation_frame.h"
#include "officials_manager.h"
#include "well_known.h"

namespace {
using namespace nation_frame::calendar_names;

const italy::PAIRING kFirstHalf[] = {
#include "serie_b_2000.inc"
};
static_assert(sizeof kFirstHalf / sizeof kFirstHalf[0] == 190, "nineteen rounds of ten pairings");

const italy::TOP_DIVISION_VALUES kValues{
    "ita_ser_b.cpp", 20, 70000, 0, {4, 0, 0, 4}, &well_known::ITALIAN_SERIE_A, &well_known::ITALIAN_SERIE_C1_A,
    true, kFirstHalf, 3, SEP, 22, 28, false, &ITA_SER_B::calendar};

struct DAY {
    int8_t day, month, year_offset;
    bool picks;
};
// Sundays in the afternoon, with Friday and Monday evening picks.
const DAY kSundays[] = {
    {29, AUG, 0, true}, {5, SEP, 0, true},  {12, SEP, 0, true}, {19, SEP, 0, true}, {26, SEP, 0, true},
    {3, OCT, 0, true},  {10, OCT, 0, true}, {17, OCT, 0, true}, {24, OCT, 0, true}, {31, OCT, 0, true},
    {7, NOV, 0, true},  {14, NOV, 0, true}, {21, NOV, 0, true}, {28, NOV, 0, true}, {5, DEC, 0, true},
    {12, DEC, 0, true}, {19, DEC, 0, true}, {6, JAN, 1, false}, {9, JAN, 1, true},  {16, JAN, 1, true},
    {23, JAN, 1, true}, {30, JAN, 1, true}, {6, FEB, 1, true},  {13, FEB, 1, true}, {20, FEB, 1, true},
    {27, FEB, 1, true}, {5, MAR, 1, true},  {12, MAR, 1, true}, {19, MAR, 1, true}, {26, MAR, 1, true},
    {2, APR, 1, true},  {9, APR, 1, true},  {16, APR, 1, true}, {23, APR, 1, true}, {30, APR, 1, false},
    {7, MAY, 1, false}, {14, MAY, 1, false}, {21, MAY, 1, false},
};
static_assert(sizeof kSundays / sizeof kSundays[0] == 38, "thirty-eight rounds");
}  // namespace

std::vector<LEAGUE_SCHEDULE_ENTRY> ITA_SER_B::calendar(int16_t season_year) {
    std::vector<LEAGUE_SCHEDULE_ENTRY> s(38);
    for (int16_t i = 0; i < 38; ++i) {
        const DAY& d = kSundays[i];
        // The round of 6 January is a Thursday evening.
        const bool midweek = i == 17;
        nation_frame::MATCHDAY m{d.day, d.month, d.year_offset, static_cast<int8_t>(midweek ? THU : SUN),
                                 static_cast<uint8_t>(midweek ? 2 : 1)};
        if (d.picks) {
            m.first = nation_frame::PICK{FRI, 2, 2};
            m.second = nation_frame::PICK{MON, 2, 2};
        }
        nation_frame::set_matchday(s, i, m, season_year);
    }
    nation_frame::move_clashing_matchdays_midweek(s, season_year);
    return s;
}

ITA_SER_B::ITA_SER_B(int16_t season_year, qx3_club_comp* comp_record)
    : ITA_TOP_DIVISION(kValues, season_year, comp_record) {}

ITA_SER_B::~ITA_SER_B() = default;

void ITA_SER_B::start_new_season() {
    season_end_done = 0;
    if (!restart_season()) return;
    notify_manager_manager();
    if (officials_manager) officials_manager->renew_officials(record);
}
