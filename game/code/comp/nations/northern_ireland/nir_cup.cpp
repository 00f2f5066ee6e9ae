// The Northern Irish Cup: its club choice, calendar and season.
#include "nir_cup.h"

#include "Database.h"
#include "comp_records.h"
#include "comp_util.h"
#include "errors.h"
#include "nation_frame.h"
#include "well_known.h"

#include <vector>

namespace {
constexpr const char* kSource = "nir_cup.cpp";
constexpr int16_t kTeams = 32;
constexpr int16_t kLowerEntrants = 12;
constexpr size_t kPoolLimit = 30;

using namespace nation_frame::calendar_names;

// Every round one match, a draw replayed (the replay to extra time and
// penalties); the larger seed at home in the first three rounds (8); the
// final to extra time, then a replay. Fixed money to the losers and the
// final's winner.
const nation_frame::CUP_ROUND_ROW kRounds[5] = {
    {10, DEC, 0, SUN, 20, JAN, 1, SAT, 1, 0, 50, 8, {0, 3, 0}, 4, 32, 16, 32, 0, 1, 1, 4, 0, 0, 0},
    {21, JAN, 1, SUN, 17, FEB, 1, SAT, 1, 0, 60, 8, {0, 3, 0}, 4, 16, 8, 0, 0, 1, 1, 0, 0, 0, 250},
    {18, FEB, 1, SUN, 10, MAR, 1, SAT, 1, 0, 120, 8, {0, 3, 0}, 4, 8, 4, 0, 0, 1, 1, 0, 0, 0, 1500},
    {11, MAR, 1, SUN, 7, APR, 1, SAT, 1, 1, 130, 0, {256, 3, 0}, 4, 4, 2, 0, 0, 1, 1, 0, 0, 0, 3000},
    {8, APR, 1, SUN, 5, MAY, 1, SAT, 1, 4, 150, 0, {2, 3, 0}, 4, 2, 1, 0, 0, 1, 1, 0, 0, 10000, 5500},
};
}  // namespace

NIR_CUP::NIR_CUP(int16_t season_year, qx3_club_comp* comp_record) {
    substitutes_named = 3;
    substitutes_used = 3;
    if (nation_frame::construct_cup(*this, season_year, comp_record, 36)) return;
    prize_base = 0;
    nation_frame::set_up_cup_season(*this, [this] { return select_clubs(); }, kSource, 1);
}

NIR_CUP::~NIR_CUP() = default;

int32_t NIR_CUP::setup_season() {
    prize_base = 0;
    nation_frame::fetch_cup_calendar(*this, kSource, 40);
    return 1;
}

void NIR_CUP::start_new_season() {
    nation_frame::restart_cup(*this, [this] { return select_clubs(); }, kSource);
}

bool NIR_CUP::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    std::vector<CUP_ROUND> rounds = nation_frame::cup_rounds(kRounds, 5, season_year);
    // The semi-finals' television picks: the more attractive tie on the
    // Friday evening, the other on the Saturday afternoon.
    set_cup_round_item(rounds, 3, 0, FRI, 2, 1, 64);
    set_cup_round_item(rounds, 3, 1, SAT, 1, 1, 128);
    set_cup_round_item(rounds, 3, 2, -1, -1, -1, 0);
    cup_rounds_to_schedule(rounds, 0, out);
    return true;
}

int32_t NIR_CUP::select_clubs() {
    team_count = kTeams;
    entries.assign(static_cast<size_t>(kTeams), CUP_TEAM_ENTRY{});
    std::vector<qx3_club*> pool;
    int32_t senior = kLowerEntrants;
    bool surplus = false;
    const int32_t clubs = database.club_count - database.national_side_count;
    for (int32_t i = 0; i < clubs; ++i) {
        qx3_club* c = &database.clubs[i];
        if (nation_frame::in_division(c, well_known::NORTHERN_IRELAND_LOWER_DIVISION)) {
            if (pool.size() < kPoolLimit) pool.push_back(c);
        } else if (nation_frame::in_division(c, well_known::NORTHERN_IRELAND_PREMIER_DIVISION) ||
                   nation_frame::in_division(c, well_known::NORTHERN_IRELAND_FIRST_DIVISION)) {
            // The table ends at its size: a club beyond it is left out.
            if (senior < kTeams)
                entries[static_cast<size_t>(senior++)] = CUP_TEAM_ENTRY{c, 1, CUP_FATE_IN};
            else
                surplus = true;
        }
    }
    if (surplus) report_failure(kSource, 100);
    if (senior < kTeams || static_cast<int16_t>(pool.size()) < kLowerEntrants) {
        // Too few clubs for the field: no cup this season.
        report_failure(kSource, 110);
        return 0;
    }
    sort_and_shuffle_teams(pool.data(), static_cast<int16_t>(pool.size()), kLowerEntrants);
    for (int16_t k = 0; k < kLowerEntrants; ++k)
        entries[static_cast<size_t>(k)] = CUP_TEAM_ENTRY{pool[static_cast<size_t>(k)], 2, CUP_FATE_IN};
    return 1;
}
