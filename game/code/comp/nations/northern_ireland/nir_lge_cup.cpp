// The Northern Irish League Cup: its club choice, calendar and season.
#include "nir_lge_cup.h"

#include "Database.h"
#include "comp_records.h"
#include "errors.h"
#include "nation_frame.h"
#include "utils.h"
#include "well_known.h"

#include <algorithm>
#include <vector>

namespace {
constexpr const char* kSource = "nir_lge_cup.cpp";
constexpr int16_t kTeams = 20;
constexpr int16_t kPerDivision = 10;

using namespace nation_frame::calendar_names;

// Every tie one match decided on the day by extra time and penalties;
// fixed money to the losers and the final's winner.
const nation_frame::CUP_ROUND_ROW kRounds[5] = {
    {15, DEC, 0, FRI, 9, JAN, 1, TUE, 2, 0, 230, 0, {3, 0, 0}, 4, 8, 4, 8, 0, 0, 1, 4, 0, 0, 0},
    {12, JAN, 1, FRI, 31, JAN, 1, WED, 2, 0, 10, 0, {3, 0, 0}, 4, 16, 8, 12, 8, 0, 1, 0, 0, 0, 400},
    {2, FEB, 1, FRI, 20, FEB, 1, TUE, 2, 0, 120, 0, {3, 0, 0}, 4, 8, 4, 0, 0, 0, 1, 0, 0, 0, 750},
    {23, FEB, 1, FRI, 21, MAR, 1, WED, 2, 40, 130, 0, {3, 0, 0}, 4, 4, 2, 0, 0, 0, 1, 0, 0, 0, 1500},
    {22, MAR, 1, THU, 18, APR, 1, WED, 2, 4, 150, 0, {3, 0, 0}, 6, 2, 1, 0, 0, 0, 1, 0, 0, 4000, 2500},
};
}  // namespace

NIR_LGE_CUP::NIR_LGE_CUP(int16_t season_year, qx3_club_comp* comp_record) {
    substitutes_named = 3;
    substitutes_used = 3;
    if (nation_frame::construct_cup(*this, season_year, comp_record, 36)) return;
    prize_base = 0;
    nation_frame::set_up_cup_season(*this, [this] { return select_clubs(); }, kSource, 1);
}

NIR_LGE_CUP::~NIR_LGE_CUP() = default;

int32_t NIR_LGE_CUP::setup_season() {
    prize_base = 0;
    nation_frame::fetch_cup_calendar(*this, kSource, 40);
    return 1;
}

void NIR_LGE_CUP::start_new_season() {
    nation_frame::restart_cup(*this, [this] { return select_clubs(); }, kSource);
}

bool NIR_LGE_CUP::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    cup_rounds_to_schedule(nation_frame::cup_rounds(kRounds, 5, season_year), 0, out);
    return true;
}

int32_t NIR_LGE_CUP::select_clubs() {
    team_count = kTeams;
    entries.clear();
    bool surplus = false;
    // The first division in a drawn order, then the premier division in
    // club-table order; each ten places long.
    for (int32_t division : {well_known::NORTHERN_IRELAND_FIRST_DIVISION, well_known::NORTHERN_IRELAND_PREMIER_DIVISION}) {
        const bool first = division == well_known::NORTHERN_IRELAND_FIRST_DIVISION;
        const size_t start = entries.size();
        for (qx3_club* c : nation_frame::division_clubs(comp_records::comp_at(division))) {
            if (entries.size() - start >= static_cast<size_t>(kPerDivision)) {
                surplus = true;
                continue;
            }
            entries.push_back(CUP_TEAM_ENTRY{c, static_cast<int8_t>(first ? get_random(20) : 1), CUP_FATE_IN});
        }
        if (entries.size() - start < static_cast<size_t>(kPerDivision)) {
            report_failure(kSource, 110);
            entries.assign(static_cast<size_t>(kTeams), CUP_TEAM_ENTRY{});
            return 0;
        }
        if (first)
            std::stable_sort(entries.begin(), entries.end(), [](const CUP_TEAM_ENTRY& a, const CUP_TEAM_ENTRY& b) {
                return compare_cup_entries_desc(a, b) < 0;
            });
    }
    if (surplus) report_failure(kSource, 100);
    return 1;
}
