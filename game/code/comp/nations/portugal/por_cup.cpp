// The Portuguese Cup: its entries and its eight rounds.
#include "por_cup.h"

#include "Database.h"
#include "Database_clubs.h"
#include "comp_records.h"
#include "comp_util.h"
#include "errors.h"
#include "nation_frame.h"
#include "por_prm.h"
#include "utils.h"
#include "well_known.h"

#include <utility>

namespace {
constexpr const char* kSource = "por_cup.cpp";
constexpr size_t kLowerEntries = 128;
constexpr int32_t kLateEntrants = 18;

using namespace nation_frame::calendar_names;

// Extra time after a draw (2), then a replay with extra time and penalties
// (3); the final is settled on the day at the national stadium.
const nation_frame::CUP_ROUND_ROW kRounds[8] = {
    {10, SEP, 0, FRI, 19, SEP, 0, SUN, 1, 0, 20, 0, {2, 3, 0}, 4, 128, 64, 128, 0, 1, 1, 3, 0, 0, 0},
    {23, SEP, 0, THU, 5, OCT, 0, TUE, 1, 0, 30, 0, {2, 3, 0}, 4, 82, 41, 18, 128, 1, 1, 8, 0, 0, 0},
    {18, OCT, 0, MON, 14, NOV, 0, SUN, 1, 0, 40, 0, {2, 3, 0}, 4, 58, 29, 17, 146, 1, 1, 17, 0, 0, 0},
    {29, DEC, 0, MON, 9, JAN, 1, SUN, 1, 0, 50, 0, {2, 3, 0}, 4, 30, 15, 1, 163, 1, 1, 0, 0, 0, 0},
    {10, JAN, 1, MON, 26, JAN, 1, WED, 2, 0, 60, 0, {2, 3, 0}, 4, 15, 7, 0, 0, 1, 1, 7, 0, 0, 0},
    {3, FEB, 1, THU, 9, FEB, 1, WED, 2, 0, 120, 0, {2, 3, 0}, 6, 8, 4, 0, 0, 1, 1, 7, 0, 0, 0},
    {20, MAR, 1, MON, 12, APR, 1, WED, 2, 0, 130, 0, {2, 3, 0}, 6, 4, 2, 0, 0, 1, 1, 7, 0, 0, 0},
    {13, APR, 1, THU, 21, MAY, 1, SUN, 1, 4, 150, 0, {3, 0, 0}, 6, 2, 1, 0, 0, 0, 1, 4, 0, 0, 0},
};

int32_t choose(POR_CUP& cup) {
    const int32_t chosen = cup.select_clubs();
    if (chosen == 0) report_failure(kSource, 30);
    return chosen;
}
}  // namespace

POR_CUP::POR_CUP(int16_t season_year, qx3_club_comp* comp_record) {
    substitutes_named = 5;
    substitutes_used = 3;
    if (nation_frame::construct_cup(*this, season_year, comp_record, 23)) return;
    prize_base = PRIZE;
    nation_frame::set_up_cup_season(*this, [this] { return choose(*this); }, kSource, 1);
}

POR_CUP::~POR_CUP() = default;

int32_t POR_CUP::setup_season() {
    prize_base = PRIZE;
    nation_frame::fetch_cup_calendar(*this, kSource, 40);
    return 1;
}

bool POR_CUP::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    cup_rounds_to_schedule(rounds(season_year), 0, out);
    return true;
}

std::vector<CUP_ROUND> POR_CUP::rounds(int16_t season_year) { return nation_frame::cup_rounds(kRounds, 8, season_year); }

int32_t POR_CUP::select_clubs() {
    team_count = CLUBS;
    entries.assign(static_cast<size_t>(CLUBS), CUP_TEAM_ENTRY{});
    const qx3_nation* portugal_nation = comp_records::nation_at(well_known::PORTUGAL);
    const qx3_club_comp* level = nation_frame::record_at(well_known::PORTUGUESE_SECOND_DIVISION_B);
    const qx3_club_comp* third = nation_frame::record_at(well_known::PORTUGUESE_THIRD_DIVISION);
    const qx3_club_comp* lower_pool = nation_frame::record_at(well_known::A_LOWER_DIVISION);
    const int32_t clubs = database.club_count - database.national_side_count;
    size_t filled = 0;
    auto add = [&](qx3_club* c) { entries[filled++] = CUP_TEAM_ENTRY{c, 0, CUP_FATE_IN}; };
    // 1. The third level without its B teams.
    for (int32_t i = 0; i < clubs && filled < kLowerEntries; ++i) {
        qx3_club& c = database.clubs[i];
        if (!c.division || (c.division != level && portugal::zone_of_record(c.division) < 0)) continue;
        if (!is_b_team(&c)) add(&c);
    }
    // 2. The Third Division and Portugal's clubs below every division.
    for (int32_t i = 0; i < clubs && filled < kLowerEntries; ++i) {
        qx3_club& c = database.clubs[i];
        if (c.division && (c.division == third || (c.division == lower_pool && c.nation == portugal_nation)))
            add(&c);
    }
    // 3-4. The two national divisions.
    for (int32_t division : {well_known::PORTUGUESE_SECOND_DIVISION, well_known::PORTUGUESE_PREMIER_DIVISION})
        for (qx3_club* c : nation_frame::division_clubs(nation_frame::record_at(division)))
            if (filled < static_cast<size_t>(CLUBS)) add(c);
    if (filled < static_cast<size_t>(CLUBS)) return 0;
    // 5. One of the last eighteen, at random, enters in the Fifth Round.
    const int32_t r = get_random(kLateEntrants);
    std::swap(entries[static_cast<size_t>(CLUBS - 1)], entries[static_cast<size_t>(CLUBS - 1 - r)]);
    return 1;
}

void POR_CUP::start_new_season() { nation_frame::restart_cup(*this, [this] { return choose(*this); }, kSource); }
