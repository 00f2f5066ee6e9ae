// The Northern Irish Gold Cup: its club choice, calendar and season.
#include "nir_gold_cup.h"

#include "Database.h"
#include "comp_records.h"
#include "errors.h"
#include "nation_frame.h"
#include "utils.h"
#include "well_known.h"

#include <algorithm>
#include <vector>

namespace {
constexpr const char* kSource = "nir_gold_cup.cpp";
constexpr int16_t kTeams = 20;

using namespace nation_frame::calendar_names;

// Every tie one match decided on the day, but the semi-finals: two legs, a
// drawn first leg standing, the second to extra time and penalties without
// away goals (7). The second leg comes a week after the first, so that the
// two legs never share a day. Fixed money to the losers and the winner.
const nation_frame::CUP_ROUND_ROW kRounds[5] = {
    {1, SEP, 0, FRI, 19, SEP, 0, TUE, 2, 0, 230, 0, {3, 0, 0}, 4, 8, 4, 8, 0, 0, 1, 4, 0, 0, 0},
    {22, SEP, 0, FRI, 3, OCT, 0, TUE, 2, 0, 10, 0, {3, 0, 0}, 4, 16, 8, 12, 8, 0, 1, 0, 0, 0, 500},
    {6, OCT, 0, FRI, 10, OCT, 0, TUE, 2, 0, 120, 0, {3, 0, 0}, 4, 8, 4, 0, 0, 0, 1, 0, 0, 0, 750},
    {13, OCT, 0, FRI, 8, NOV, 0, WED, 2, 0, 130, 0, {0, 7, 0}, 6, 4, 2, 0, 0, 0, 2, 7, 0, 0, 1500},
    {16, NOV, 0, THU, 28, NOV, 0, TUE, 2, 4, 150, 0, {3, 0, 0}, 6, 2, 1, 0, 0, 0, 1, 0, 0, 4000, 2500},
};
}  // namespace

NIR_GOLD_CUP::NIR_GOLD_CUP(int16_t season_year, qx3_club_comp* comp_record) {
    substitutes_named = 3;
    substitutes_used = 3;
    if (nation_frame::construct_cup(*this, season_year, comp_record, 36)) return;
    prize_base = 0;
    nation_frame::set_up_cup_season(*this, [this] { return select_clubs(); }, kSource, 1);
}

NIR_GOLD_CUP::~NIR_GOLD_CUP() = default;

int32_t NIR_GOLD_CUP::setup_season() {
    prize_base = 0;
    nation_frame::fetch_cup_calendar(*this, kSource, 40);
    return 1;
}

void NIR_GOLD_CUP::start_new_season() {
    nation_frame::restart_cup(*this, [this] { return select_clubs(); }, kSource);
}

bool NIR_GOLD_CUP::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    cup_rounds_to_schedule(nation_frame::cup_rounds(kRounds, 5, season_year), 0, out);
    return true;
}

int32_t NIR_GOLD_CUP::select_clubs() {
    team_count = kTeams;
    entries.clear();
    bool surplus = false;
    const int32_t clubs = database.club_count - database.national_side_count;
    for (int32_t i = 0; i < clubs; ++i) {
        qx3_club* c = &database.clubs[i];
        if (!nation_frame::in_division(c, well_known::NORTHERN_IRELAND_FIRST_DIVISION) &&
            !nation_frame::in_division(c, well_known::NORTHERN_IRELAND_PREMIER_DIVISION))
            continue;
        // The table ends at its size: a club beyond it is left out.
        if (static_cast<int16_t>(entries.size()) < kTeams)
            entries.push_back(CUP_TEAM_ENTRY{c, static_cast<int8_t>(get_random(50)), CUP_FATE_IN});
        else
            surplus = true;
    }
    if (surplus) report_failure(kSource, 100);
    if (static_cast<int16_t>(entries.size()) < kTeams) {
        report_failure(kSource, 110);
        entries.assign(static_cast<size_t>(kTeams), CUP_TEAM_ENTRY{});
        return 0;
    }
    // A drawn order: larger seed first, equal seeds the lower reputation
    // first; the first eight play the preliminary round.
    std::stable_sort(entries.begin(), entries.end(), [](const CUP_TEAM_ENTRY& a, const CUP_TEAM_ENTRY& b) {
        return compare_cup_entries_desc(a, b) < 0;
    });
    return 1;
}
