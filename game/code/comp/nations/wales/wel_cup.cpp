// The Welsh Cup: its club choice, calendar and season.
#include "wel_cup.h"

#include "Database.h"
#include "comp_records.h"
#include "errors.h"
#include "nation_frame.h"
#include "well_known.h"

namespace {
constexpr const char* kSource = "wel_cup.cpp";
constexpr int16_t kTeams = 32;
constexpr int16_t kLowerLimit = 14;
constexpr int32_t kPrize = 50000;

using namespace nation_frame::calendar_names;

// Every round one match decided on the day by extra time and penalties.
const nation_frame::CUP_ROUND_ROW kRounds[5] = {
    {19, OCT, 0, SUN, 18, NOV, 0, SAT, 1, 0, 30, 0, {3, 0, 0}, 4, 32, 16, 32, 0, 0, 1, 3, 0, -1, 0},
    {19, NOV, 0, SUN, 10, FEB, 1, SAT, 1, 0, 40, 0, {3, 0, 0}, 4, 16, 8, 0, 0, 0, 1, 8, 0, -1, 0},
    {11, FEB, 1, SUN, 10, MAR, 1, SAT, 1, 0, 120, 0, {3, 3, 0}, 4, 8, 4, 0, 0, 0, 1, 0, 0, -1, 0},
    {11, MAR, 1, SUN, 7, APR, 1, SAT, 1, 0, 130, 0, {3, 3, 0}, 4, 4, 2, 0, 0, 0, 1, 0, 0, -1, 0},
    {8, APR, 1, SUN, 6, MAY, 1, SUN, 1, 0, 150, 0, {3, 0, 0}, 6, 2, 1, 0, 0, 0, 1, 7, 0, -1, 0},
};
}  // namespace

WEL_CUP::WEL_CUP(int16_t season_year, qx3_club_comp* comp_record) {
    substitutes_named = 5;
    substitutes_used = 3;
    if (nation_frame::construct_cup(*this, season_year, comp_record, 40)) return;
    prize_base = kPrize;
    nation_frame::set_up_cup_season(*this, [this] { return select_clubs(); }, kSource, 1);
}

WEL_CUP::~WEL_CUP() = default;

int32_t WEL_CUP::setup_season() {
    prize_base = kPrize;
    nation_frame::fetch_cup_calendar(*this, kSource, 40);
    return 1;
}

bool WEL_CUP::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    cup_rounds_to_schedule(nation_frame::cup_rounds(kRounds, 5, season_year), 0, out);
    return true;
}

int32_t WEL_CUP::select_clubs() {
    team_count = kTeams;
    entries.clear();
    const qx3_nation* wales = comp_records::nation_at(well_known::WALES);
    const int32_t clubs = database.club_count - database.national_side_count;
    int16_t lower = 0;
    for (int32_t i = 0; i < clubs && lower < kLowerLimit; ++i) {
        qx3_club* c = &database.clubs[i];
        if (wales && c->nation == wales && nation_frame::in_division(c, well_known::WELSH_LOWER_DIVISION)) {
            entries.push_back(CUP_TEAM_ENTRY{c, 0, CUP_FATE_IN});
            ++lower;
        }
    }
    for (qx3_club* c : nation_frame::division_clubs(comp_records::comp_at(well_known::WELSH_PREMIER_DIVISION)))
        if (static_cast<int16_t>(entries.size()) < kTeams) entries.push_back(CUP_TEAM_ENTRY{c, 0, CUP_FATE_IN});
    if (static_cast<int16_t>(entries.size()) < kTeams) {
        // Too few clubs for the field: no cup this season.
        report_failure(kSource, 100);
        entries.assign(static_cast<size_t>(kTeams), CUP_TEAM_ENTRY{});
        return 0;
    }
    return 1;
}

void WEL_CUP::start_new_season() {
    nation_frame::restart_cup(*this, [this] { return select_clubs(); }, kSource);
}
