// The French League Cup: its club choice, calendar and season.
#include "fra_lge_cup.h"

#include "Database.h"
#include "comp_records.h"
#include "fra_cup.h"
#include "nation_frame.h"
#include "well_known.h"

namespace {
constexpr const char* kSource = "fra_lge_cup.cpp";
constexpr int16_t CUP_TEAMS = 54;
constexpr int32_t CUP_PRIZE = 500000;
// The National's clubs in the cup.
constexpr int32_t NATIONAL_ENTRIES = 16;

using namespace nation_frame::calendar_names;

const qx3_club_comp* rec(int32_t index) { return comp_records::comp_at(index); }
}  // namespace

FRA_LGE_CUP::FRA_LGE_CUP(int16_t season_year, qx3_club_comp* comp_record) {
    substitutes_named = 5;
    substitutes_used = 3;
    if (nation_frame::construct_cup(*this, season_year, comp_record, 12)) return;
    prize_base = CUP_PRIZE;
    nation_frame::set_up_cup_season(*this, [this] { return select_clubs(); }, kSource, 1);
}

FRA_LGE_CUP::~FRA_LGE_CUP() = default;

int32_t FRA_LGE_CUP::setup_season() {
    prize_base = CUP_PRIZE;
    nation_frame::fetch_cup_calendar(*this, kSource, 40);
    return 1;
}

bool FRA_LGE_CUP::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    // Every tie one match with extra time and penalties, in the evening;
    // the drawn order decides the home side.
    const nation_frame::CUP_ROUND_ROW rows[7] = {
        {1, SEP, 0, THU, 5, OCT, 0, TUE, 2, 0, 230, 0, {3, 0, 0}, 4, 16, 8, 16, 0, 0, 1, 0, 0, 0, 0},
        {15, OCT, 0, FRI, 16, NOV, 0, TUE, 2, 0, 10, 0, {3, 0, 0}, 4, 28, 14, 20, 16, 0, 1, 0, 75000, 0, 0},
        {26, NOV, 0, FRI, 8, JAN, 1, SAT, 2, 0, 20, 0, {3, 0, 0}, 4, 32, 16, 18, 36, 0, 1, 0, 75000, 0, 0},
        {14, JAN, 1, FRI, 29, JAN, 1, SAT, 2, 0, 30, 0, {3, 0, 0}, 4, 16, 8, 0, 0, 0, 1, 0, 80000, 0, 0},
        {3, FEB, 1, FRI, 19, FEB, 1, SAT, 2, 0, 120, 0, {3, 0, 0}, 4, 8, 4, 0, 0, 0, 1, 0, 120000, 0, 0},
        {4, MAR, 1, FRI, 1, APR, 1, SAT, 2, 0, 130, 0, {3, 0, 0}, 6, 4, 2, 0, 0, 0, 1, 0, 120000, 0, 0},
        {2, APR, 1, SUN, 22, APR, 1, SAT, 2, 4, 150, 0, {3, 0, 0}, 6, 2, 1, 0, 0, 0, 1, 0, 0, 600000, 200000},
    };
    cup_rounds_to_schedule(nation_frame::cup_rounds(rows, 7, season_year), 0, out);
    return true;
}

int32_t FRA_LGE_CUP::select_clubs() {
    team_count = CUP_TEAMS;
    entries.clear();
    entries.reserve(static_cast<size_t>(team_count));
    const qx3_club_comp* cfa = rec(well_known::FRENCH_CFA);
    const int32_t clubs = database.club_count - database.national_side_count;
    auto size = [&] { return static_cast<int32_t>(entries.size()); };
    auto walk = [&](int32_t limit, auto&& taken) {
        for (int32_t i = 0; i < clubs && size() < limit; ++i) {
            qx3_club* c = &database.clubs[i];
            if (taken(c)) entries.push_back(CUP_TEAM_ENTRY{c, 0, CUP_FATE_IN});
        }
    };
    // 1-2. Sixteen of the National: those that came up from the CFA only
    // when too few others are there; one without a last division never.
    walk(NATIONAL_ENTRIES, [&](const qx3_club* c) {
        return nation_frame::in_division(c, well_known::FRENCH_NATIONAL) && c->last_division && c->last_division != cfa;
    });
    walk(NATIONAL_ENTRIES, [&](const qx3_club* c) {
        return nation_frame::in_division(c, well_known::FRENCH_NATIONAL) && cfa && c->last_division == cfa;
    });
    // 3-4. The Second and First Divisions.
    walk(team_count, [](const qx3_club* c) { return nation_frame::in_division(c, well_known::FRENCH_SECOND_DIVISION); });
    walk(team_count, [](const qx3_club* c) { return nation_frame::in_division(c, well_known::FRENCH_FIRST_DIVISION); });
    return size() == team_count ? 1 : 0;
}

void FRA_LGE_CUP::set_fixture_substitutes(FIXTURE& fixture) { france::set_cup_fixture_substitutes(*this, fixture); }

void FRA_LGE_CUP::start_new_season() {
    nation_frame::restart_cup(*this, [this] { return select_clubs(); }, kSource);
}
