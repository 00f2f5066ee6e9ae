// The Scottish Cup: its club choice, calendar and season.
#include "sco_fa_cup.h"

#include "Database.h"
#include "comp_records.h"
#include "comp_util.h"
#include "nation_frame.h"
#include "sco_common.h"
#include "utils.h"
#include "well_known.h"

#include <algorithm>
#include <vector>

namespace {
constexpr const char* kSource = "sco_fa_cup.cpp";
constexpr int16_t CUP_TEAMS = 48;
constexpr int32_t CUP_PRIZE = 1000000;
// The clubs of the first two rounds: the pool's and the two lowest
// divisions'.
constexpr size_t LOWER_LIST = 30;
// The First Division's clubs among which chance picks the second round's
// entrants, and the swaps made.
constexpr int32_t FIRST_DIVISION_SPAN = 10;
constexpr int32_t FIRST_DIVISION_SWAPS = 20;

using namespace nation_frame::calendar_names;

}  // namespace

SCO_FA_CUP::SCO_FA_CUP(int16_t season_year, qx3_club_comp* comp_record) {
    substitutes_named = 5;
    substitutes_used = 3;
    if (nation_frame::construct_cup(*this, season_year, comp_record, 25)) return;
    prize_base = CUP_PRIZE;
    nation_frame::set_up_cup_season(*this, [this] { return select_clubs(); }, kSource, 1);
}

SCO_FA_CUP::~SCO_FA_CUP() = default;

int32_t SCO_FA_CUP::setup_season() {
    prize_base = CUP_PRIZE;
    nation_frame::fetch_cup_calendar(*this, kSource, 40);
    return 1;
}

bool SCO_FA_CUP::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    // round: draw (day, month, year offset, weekday), match (day, month,
    // year offset, weekday, slot), venue, code, pairing, rules, clash level,
    // clubs, ties, new entrants, first entrant, replays, legs, days to the
    // replay, appearance, winner and loser money. A drawn tie is replayed
    // once with extra time and penalties; the final is decided on the day.
    const nation_frame::CUP_ROUND_ROW rows[7] = {
        {8, NOV, 0, SUN, 5, DEC, 0, SAT, 1, 0, 10, 0, {0, 3, 0}, 4, 8, 4, 8, 0, 1, 1, 0, 0, 3000, 0},
        {6, DEC, 0, SUN, 2, JAN, 1, SAT, 1, 0, 20, 0, {0, 3, 0}, 4, 24, 12, 20, 8, 1, 1, 0, 0, -1, 0},
        {3, JAN, 1, SUN, 29, JAN, 1, SAT, 1, 0, 30, 0, {0, 3, 0}, 4, 32, 16, 20, 28, 1, 1, 0, 0, 6000, 0},
        {30, JAN, 1, SUN, 19, FEB, 1, SAT, 1, 0, 40, 0, {0, 3, 0}, 4, 16, 8, 0, 0, 1, 1, 0, 0, 10000, 0},
        {20, FEB, 1, SUN, 11, MAR, 1, SAT, 1, 0, 50, 0, {0, 3, 0}, 6, 8, 4, 0, 0, 1, 1, 0, 0, 20000, 0},
        {12, MAR, 1, SUN, 8, APR, 1, SAT, 1, 40, 130, 0, {0, 3, 0}, 6, 4, 2, 0, 0, 1, 1, 0, 0, 70000, 0},
        {9, APR, 1, SUN, 27, MAY, 1, SAT, 1, 4, 150, 0, {3, 0, 0}, 6, 2, 1, 0, 0, 0, 1, 0, 0, 150000, 0},
    };
    cup_rounds_to_schedule(nation_frame::cup_rounds(rows, 7, season_year), 0, out);
    return true;
}

int16_t SCO_FA_CUP::pool_places(int16_t season_year) { return season_year == scotland::FIRST_SEASON ? 8 : 6; }

int32_t SCO_FA_CUP::select_clubs() {
    team_count = CUP_TEAMS;
    // A fresh table: nothing of an earlier choice is left in it.
    entries.clear();
    entries.reserve(static_cast<size_t>(team_count));
    const qx3_club_comp* pool_division = comp_records::comp_at(well_known::A_LOWER_DIVISION);
    const qx3_nation* scotland = comp_records::nation_at(well_known::SCOTLAND);
    const int32_t clubs = database.club_count - database.national_side_count;
    // 2. The Scottish clubs of the pool, up to 30.
    std::vector<qx3_club*> pool;
    for (int32_t i = 0; i < clubs && pool.size() < LOWER_LIST; ++i) {
        qx3_club* c = &database.clubs[i];
        if (c->nation && scotland && c->nation == scotland && pool_division && c->division == pool_division &&
            !comp_records::is_national_side(c))
            pool.push_back(c);
    }
    // 3-4. The best w of them by reputation (the top tenth swapped); a pool
    // short of its places gives what it has, and the cup is short.
    const int16_t w = pool_places(season_year);
    if (static_cast<int16_t>(pool.size()) >= w) {
        sort_and_shuffle_teams(pool.data(), static_cast<int16_t>(pool.size()), w);
        pool.resize(static_cast<size_t>(w));
    }
    std::vector<qx3_club*> lower = pool;
    for (int32_t i = 0; i < clubs && lower.size() < LOWER_LIST; ++i) {
        qx3_club* c = &database.clubs[i];
        if (nation_frame::in_division(c, well_known::SCOTTISH_SECOND_DIVISION) || nation_frame::in_division(c, well_known::SCOTTISH_THIRD_DIVISION))
            lower.push_back(c);
    }
    // 5. The first two rounds' clubs in a drawn order.
    nation_frame::shuffle_clubs(lower);
    auto full = [&] { return static_cast<int32_t>(entries.size()) >= team_count; };
    for (qx3_club* c : lower)
        if (!full()) entries.push_back(CUP_TEAM_ENTRY{c, 0, CUP_FATE_IN});
    // 6-7. The First Division, shuffled so that chance picks the clubs that
    // fill the second round.
    for (qx3_club* c : nation_frame::division_clubs(comp_records::comp_at(well_known::SCOTTISH_FIRST_DIVISION)))
        if (!full()) entries.push_back(CUP_TEAM_ENTRY{c, 0, CUP_FATE_IN});
    const int32_t n = static_cast<int32_t>(entries.size());
    if (n >= FIRST_DIVISION_SPAN)
        for (int32_t s = 0; s < FIRST_DIVISION_SWAPS; ++s) {
            const int32_t i = n - 1 - get_random(FIRST_DIVISION_SPAN);
            const int32_t j = n - 1 - get_random(FIRST_DIVISION_SPAN);
            std::swap(entries[static_cast<size_t>(i)], entries[static_cast<size_t>(j)]);
        }
    // 8. The Premier Division.
    for (qx3_club* c : nation_frame::division_clubs(comp_records::comp_at(well_known::SCOTTISH_PREMIER_DIVISION)))
        if (!full()) entries.push_back(CUP_TEAM_ENTRY{c, 0, CUP_FATE_IN});
    return full() ? 1 : 0;
}

void SCO_FA_CUP::start_new_season() {
    nation_frame::restart_cup(*this, [this] { return select_clubs(); }, kSource);
}
