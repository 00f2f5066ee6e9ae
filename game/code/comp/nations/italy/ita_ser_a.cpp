// Italian Serie A: its values and calendars, and the Italian change-over.
#include "ita_ser_a.h"

#include "Database.h"
#include "comp_records.h"
#include "comp_util.h"
#include "errors.h"
#include "nation_frame.h"
#include "news.h"
#include "well_known.h"

#include <algorithm>

namespace {
constexpr const char* kSource = "ita_ser_a.cpp";
using namespace nation_frame::calendar_names;

const italy::PAIRING kFirstHalf[] = {
#include "serie_a_2000.inc"
};
static_assert(sizeof kFirstHalf / sizeof kFirstHalf[0] == 153, "seventeen rounds of nine pairings");

const italy::TOP_DIVISION_VALUES kValues{
    kSource, 18, 250000, 5000000, {0, 0, 0, 4}, nullptr, &well_known::ITALIAN_SERIE_B,
    false, kFirstHalf, 1, OCT, 15, 21, true, &ITA_SER_A::calendar};

struct DAY {
    int8_t day, month, year_offset, weekday;
    bool picks;
};
// The ordinary season: Sundays in the afternoon, one Thursday evening.
const DAY kOrdinary[34] = {
    {5, SEP, 0, SUN, true},   {12, SEP, 0, SUN, true},  {19, SEP, 0, SUN, true},  {26, SEP, 0, SUN, true},
    {3, OCT, 0, SUN, true},   {17, OCT, 0, SUN, true},  {24, OCT, 0, SUN, true},  {31, OCT, 0, SUN, true},
    {7, NOV, 0, SUN, true},   {21, NOV, 0, SUN, true},  {28, NOV, 0, SUN, true},  {5, DEC, 0, SUN, true},
    {12, DEC, 0, SUN, true},  {19, DEC, 0, SUN, true},  {6, JAN, 1, THU, false},  {9, JAN, 1, SUN, true},
    {16, JAN, 1, SUN, true},  {23, JAN, 1, SUN, true},  {30, JAN, 1, SUN, true},  {6, FEB, 1, SUN, true},
    {13, FEB, 1, SUN, true},  {20, FEB, 1, SUN, true},  {27, FEB, 1, SUN, true},  {5, MAR, 1, SUN, true},
    {12, MAR, 1, SUN, true},  {19, MAR, 1, SUN, true},  {26, MAR, 1, SUN, true},  {2, APR, 1, SUN, true},
    {9, APR, 1, SUN, true},   {16, APR, 1, SUN, true},  {23, APR, 1, SUN, false}, {30, APR, 1, SUN, false},
    {7, MAY, 1, SUN, false},  {14, MAY, 1, SUN, false},
};
// Years divisible by four start later, with three midweek rounds; from
// round 19 on the ordinary dates follow.
const DAY kLateStart[19] = {
    {3, OCT, 0, SUN, true},   {17, OCT, 0, SUN, true},  {24, OCT, 0, SUN, true},  {31, OCT, 0, SUN, true},
    {7, NOV, 0, SUN, true},   {14, NOV, 0, SUN, true},  {21, NOV, 0, SUN, true},  {28, NOV, 0, SUN, true},
    {5, DEC, 0, SUN, true},   {12, DEC, 0, SUN, true},  {15, DEC, 0, WED, false}, {19, DEC, 0, SUN, true},
    {6, JAN, 1, THU, false},  {9, JAN, 1, SUN, true},   {16, JAN, 1, SUN, true},  {19, JAN, 1, WED, false},
    {23, JAN, 1, SUN, true},  {30, JAN, 1, SUN, true},  {2, FEB, 1, WED, false},
};
}  // namespace

std::vector<LEAGUE_SCHEDULE_ENTRY> ITA_SER_A::calendar(int16_t season_year) {
    std::vector<LEAGUE_SCHEDULE_ENTRY> s(34);
    const bool late = season_year % 4 == 0;
    for (int16_t i = 0; i < 34; ++i) {
        const DAY& d = late && i < 19 ? kLateStart[i] : kOrdinary[i];
        const bool sunday = d.weekday == SUN;
        set_league_round_date(s, i, d.day, d.month, static_cast<uint16_t>(d.year_offset), d.weekday,
                              static_cast<uint8_t>(sunday ? 1 : 2), season_year, 0);
        int16_t item = 0;
        // Sunday evening, Saturday evening, Saturday afternoon.
        if (d.picks) {
            set_league_round_item(s, i, item++, SUN, 2, 2, 0);
            set_league_round_item(s, i, item++, SAT, 2, 2, 0);
            set_league_round_item(s, i, item++, SAT, 1, 2, 0);
        }
        set_league_round_item(s, i, item, -1, -1, -1, 0);
    }
    nation_frame::move_clashing_matchdays_midweek(s, season_year);
    return s;
}

ITA_SER_A::ITA_SER_A(int16_t season_year, qx3_club_comp* comp_record)
    : ITA_TOP_DIVISION(kValues, season_year, comp_record) {}

ITA_SER_A::~ITA_SER_A() = default;

bool ITA_SER_A::serie_c2_run() { return nation_frame::running_league(well_known::ITALIAN_SERIE_C2_A) != nullptr; }

void ITA_SER_A::sort_south_first_strict(std::vector<qx3_club*>& clubs) {
    auto known = [](const qx3_club* c) { return c && c->stadium && c->stadium->city; };
    std::stable_sort(clubs.begin(), clubs.end(), [&](const qx3_club* a, const qx3_club* b) {
        const bool ka = known(a), kb = known(b);
        if (ka != kb) return ka;
        if (ka && a->stadium->city->latitude != b->stadium->city->latitude)
            return a->stadium->city->latitude < b->stadium->city->latitude;
        return (a ? a->id : -1) < (b ? b->id : -1);
    });
}

void ITA_SER_A::process_promotion_relegation(int32_t) {
    using nation_frame::running_league;
    LEAGUE* b = running_league(well_known::ITALIAN_SERIE_B);
    LEAGUE* c1a = running_league(well_known::ITALIAN_SERIE_C1_A);
    LEAGUE* c1b = running_league(well_known::ITALIAN_SERIE_C1_B);
    // a. Every club keeps its last division and final position.
    for (LEAGUE* l : {static_cast<LEAGUE*>(this), b, c1a, c1b})
        if (l) l->store_final_positions();
    // b-c. The exchanges in pairs down to Serie C1.
    exchange_clubs(this, b, 1, 1, 4, 4);
    exchange_clubs(b, c1a, 1, 1, -1, -1);
    exchange_clubs(b, c1b, 1, 1, -1, -1);
    // d. Serie C1 with the C2 groups, when they are run.
    if (!serie_c2_run()) return;
    LEAGUE* c2[3] = {running_league(well_known::ITALIAN_SERIE_C2_A), running_league(well_known::ITALIAN_SERIE_C2_B),
                     running_league(well_known::ITALIAN_SERIE_C2_C)};
    for (LEAGUE* l : c2)
        if (l) l->store_final_positions();
    for (LEAGUE* lower : c2) {
        exchange_clubs(c1a, lower, 1, 1, -1, -1);
        exchange_clubs(c1b, lower, 0, 1, -1, -1);
    }
}

void ITA_SER_A::exchange_with_lower_division() {
    qx3_club_comp* pool = nation_frame::record_at(well_known::A_LOWER_DIVISION);
    qx3_club_comp* c2a = nation_frame::record_at(well_known::ITALIAN_SERIE_C2_A);
    const qx3_nation* italy_nation = comp_records::nation_at(well_known::ITALY);
    if (!pool || !c2a) return;
    std::vector<qx3_club*> candidates;
    for (qx3_club* c : nation_frame::division_clubs(pool))
        if (c->nation == italy_nation) candidates.push_back(c);
    if (candidates.size() < 9) return;
    sort_and_shuffle_teams(candidates.data(), static_cast<int16_t>(std::min<size_t>(candidates.size(), 32767)), 9);
    for (size_t k = 0; k < 9; ++k) move_club_to_division(candidates[k], c2a, 1);
    LEAGUE* groups[3] = {nation_frame::running_league(well_known::ITALIAN_SERIE_C2_A),
                         nation_frame::running_league(well_known::ITALIAN_SERIE_C2_B),
                         nation_frame::running_league(well_known::ITALIAN_SERIE_C2_C)};
    // The rows by index, the three groups side by side.
    for (size_t i = 0; i < 18; ++i)
        for (LEAGUE* g : groups)
            if (g && i < g->rows.size() && g->rows[i].club && g->rows[i].fate == FATE_RELEGATED)
                set_club_division(g->rows[i].club, pool, 1);
}

void ITA_SER_A::exchange_with_unrun_serie_c2() {
    qx3_club_comp* c1a_record = nation_frame::record_at(well_known::ITALIAN_SERIE_C1_A);
    qx3_club_comp* c2a = nation_frame::record_at(well_known::ITALIAN_SERIE_C2_A);
    if (!c1a_record || !c2a) return;
    std::vector<qx3_club*> candidates;
    for (const int32_t* index : {&well_known::ITALIAN_SERIE_C2_A, &well_known::ITALIAN_SERIE_C2_B,
                                 &well_known::ITALIAN_SERIE_C2_C})
        for (qx3_club* c : nation_frame::division_clubs(nation_frame::record_at(*index))) candidates.push_back(c);
    // club-table order across the three records
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const qx3_club* a, const qx3_club* b) { return a->id < b->id; });
    if (candidates.size() < 6) return;
    sort_and_shuffle_teams(candidates.data(), static_cast<int16_t>(std::min<size_t>(candidates.size(), 32767)), 6);
    for (size_t k = 0; k < 6; ++k) move_club_to_division(candidates[k], c1a_record, 1);
    LEAGUE* groups[2] = {nation_frame::running_league(well_known::ITALIAN_SERIE_C1_A),
                         nation_frame::running_league(well_known::ITALIAN_SERIE_C1_B)};
    for (size_t i = 0; i < 18; ++i)
        for (LEAGUE* g : groups)
            if (g && i < g->rows.size() && g->rows[i].club && g->rows[i].fate == FATE_RELEGATED)
                set_club_division(g->rows[i].club, c2a, 1);
}

void ITA_SER_A::regroup_serie_c1() {
    qx3_club_comp* a = nation_frame::record_at(well_known::ITALIAN_SERIE_C1_A);
    qx3_club_comp* b = nation_frame::record_at(well_known::ITALIAN_SERIE_C1_B);
    if (!a || !b) return;
    std::vector<qx3_club*> clubs;
    const int32_t count = database.club_count - database.national_side_count;
    for (int32_t i = 0; i < count && clubs.size() < 36; ++i) {
        qx3_club* c = &database.clubs[i];
        if (c->division == a || c->division == b) clubs.push_back(c);
    }
    sort_south_first_strict(clubs);
    for (size_t k = 0; k < clubs.size(); ++k) {
        qx3_club_comp* group = k < 18 ? b : a;
        qx3_club* c = clubs[k];
        if (c->division == group) continue;
        if (NEWS::is_club_human_managed(c)) {
            NEWS_ITEM item(19, 0);
            item.set_argument(0, c->id);
            item.set_argument(1, group->id);
            NEWS::deliver_to_club_manager(item, c);
        }
        c->division = group;
    }
}

void ITA_SER_A::regroup_serie_c2() {
    qx3_club_comp* groups[3] = {nation_frame::record_at(well_known::ITALIAN_SERIE_C2_A),
                                nation_frame::record_at(well_known::ITALIAN_SERIE_C2_B),
                                nation_frame::record_at(well_known::ITALIAN_SERIE_C2_C)};
    if (!groups[0] || !groups[1] || !groups[2]) return;
    std::vector<qx3_club*> clubs;
    const int32_t count = database.club_count - database.national_side_count;
    for (int32_t i = 0; i < count && clubs.size() < 54; ++i) {
        qx3_club* c = &database.clubs[i];
        if (c->division == groups[0] || c->division == groups[1] || c->division == groups[2]) clubs.push_back(c);
    }
    sort_south_first_strict(clubs);
    for (size_t k = 0; k < clubs.size(); ++k) clubs[k]->division = k < 18 ? groups[2] : k < 36 ? groups[1] : groups[0];
}

void ITA_SER_A::start_new_season() {
    // 1-2. The exchanges down the chain.
    season_end_done = 0;
    process_promotion_relegation(1);
    // 3. The bottom of the chain, then the C1 groups by latitude.
    const bool c2 = serie_c2_run();
    if (c2) {
        exchange_with_lower_division();
        regroup_serie_c2();
    } else {
        exchange_with_unrun_serie_c2();
    }
    regroup_serie_c1();
    // 5-6. This division's new season, generated fixtures.
    if (!restart_season()) return;
    // 7. The lowest run division's clubs that stay up become professional.
    const int32_t* bottom_c2[3] = {&well_known::ITALIAN_SERIE_C2_A, &well_known::ITALIAN_SERIE_C2_B,
                                   &well_known::ITALIAN_SERIE_C2_C};
    const int32_t* bottom_c1[2] = {&well_known::ITALIAN_SERIE_C1_A, &well_known::ITALIAN_SERIE_C1_B};
    if (c2) {
        for (const int32_t* index : bottom_c2)
            if (LEAGUE* l = nation_frame::running_league(*index)) l->set_club_status_by_fate(1, FATE_RELEGATED, -3, 1);
    } else {
        for (const int32_t* index : bottom_c1)
            if (LEAGUE* l = nation_frame::running_league(*index)) l->set_club_status_by_fate(1, FATE_RELEGATED, -3, 1);
    }
    // 8. The divisions below select their clubs after the exchange.
    for (const int32_t* index : {&well_known::ITALIAN_SERIE_B, &well_known::ITALIAN_SERIE_C1_A,
                                 &well_known::ITALIAN_SERIE_C1_B, &well_known::ITALIAN_SERIE_C2_A,
                                 &well_known::ITALIAN_SERIE_C2_B, &well_known::ITALIAN_SERIE_C2_C})
        if (LEAGUE* l = nation_frame::running_league(*index)) l->start_new_season();
    // 9. The managers' boards; the change-over renews the officials.
    notify_manager_manager();
}
