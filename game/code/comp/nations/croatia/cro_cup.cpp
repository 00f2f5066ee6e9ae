// The Croatian Cup: its 48 entries in three slices and its six rounds.
#include "cro_cup.h"

#include "Database.h"
#include "comp_records.h"
#include "comp_util.h"
#include "errors.h"
#include "nation_frame.h"
#include "utils.h"
#include "well_known.h"

#include <algorithm>
#include <vector>

namespace {
constexpr const char* kSource = "cro_cup.cpp";

using namespace nation_frame::calendar_names;

// Single matches go to penalties after 90 minutes; the quarter finals and
// the final after the second leg too, the semi finals after extra time.
const nation_frame::CUP_ROUND_ROW kRounds[6] = {
    {16, JUL, 0, FRI, 15, AUG, 0, SUN, 1, 0, 230, 0, {1, 0, 0}, 4, 32, 16, 32, 0, 0, 1, 0, 0, -1, 0},
    {20, AUG, 0, FRI, 22, SEP, 0, WED, 2, 0, 10, 0, {1, 0, 0}, 4, 32, 16, 16, 32, 0, 1, 0, 0, -1, 0},
    {24, SEP, 0, FRI, 27, OCT, 0, WED, 2, 0, 20, 0, {1, 0, 0}, 4, 16, 8, 0, 0, 0, 1, 0, 0, -1, 0},
    {29, OCT, 0, FRI, 8, MAR, 1, WED, 2, 0, 120, 0, {0, 1, 0}, 4, 8, 4, 0, 0, 0, 2, 7, 0, -1, 0},
    {17, MAR, 1, FRI, 5, APR, 1, WED, 2, 0, 130, 0, {0, 3, 0}, 4, 4, 2, 0, 0, 0, 2, 14, 0, -1, 0},
    {20, APR, 1, THU, 3, MAY, 1, WED, 2, 0, 150, 0, {0, 1, 0}, 6, 2, 1, 0, 0, 0, 2, 11, 0, -1, 0},
};

const int32_t* const kPool[5] = {
    &well_known::A_LOWER_DIVISION,
    &well_known::CROATIAN_THIRD_DIVISION_NORTH,
    &well_known::CROATIAN_THIRD_DIVISION_SOUTH,
    &well_known::CROATIAN_THIRD_DIVISION_EAST,
    &well_known::CROATIAN_THIRD_DIVISION_WEST,
};

int32_t choose(CRO_CUP& cup) {
    const int32_t chosen = cup.select_clubs();
    if (chosen == 0) report_failure(kSource, 299);
    return chosen;
}
}  // namespace

CRO_CUP::CRO_CUP(int16_t season_year, qx3_club_comp* comp_record) {
    substitutes_named = 7;
    substitutes_used = 3;
    if (nation_frame::construct_cup(*this, season_year, comp_record, 33)) return;
    nation_frame::set_up_cup_season(*this, [this] { return choose(*this); }, kSource, 64);
}

CRO_CUP::~CRO_CUP() = default;

int32_t CRO_CUP::setup_season() {
    prize_base = PRIZE;
    nation_frame::fetch_cup_calendar(*this, kSource, 153);
    return 1;
}

bool CRO_CUP::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    cup_rounds_to_schedule(rounds(season_year), 0, out);
    return true;
}

std::vector<CUP_ROUND> CRO_CUP::rounds(int16_t season_year) { return nation_frame::cup_rounds(kRounds, 6, season_year); }

int32_t CRO_CUP::select_clubs() {
    team_count = CLUBS;
    entries.assign(static_cast<size_t>(CLUBS), CUP_TEAM_ENTRY{});
    const int32_t clubs = database.club_count - database.national_side_count;
    const qx3_nation* croatia = comp_records::nation_at(well_known::CROATIA);
    // 2-3. The pool's first 200 in club-table order, the best eighteen by
    // reputation with a few draws.
    std::vector<qx3_club*> pool;
    for (int32_t i = 0; i < clubs && pool.size() < POOL_LIMIT; ++i) {
        qx3_club& c = database.clubs[i];
        if (!croatia || c.nation != croatia || !c.division) continue;
        for (const int32_t* d : kPool)
            if (c.division == nation_frame::record_at(*d)) {
                pool.push_back(&c);
                break;
            }
    }
    if (pool.size() < POOL_ENTRIES) return 0;
    sort_and_shuffle_teams(pool.data(), static_cast<int16_t>(pool.size()), static_cast<int16_t>(POOL_ENTRIES));
    for (size_t k = 0; k < POOL_ENTRIES; ++k) entries[k] = CUP_TEAM_ENTRY{pool[k], 0, CUP_FATE_IN};
    // 4. The Second Division in an order drawn: a number 0-49 each, highest
    // first, equal numbers the lower reputation first.
    std::vector<CUP_TEAM_ENTRY> second;
    for (qx3_club* c :
         nation_frame::division_clubs(nation_frame::record_at(well_known::CROATIAN_SECOND_DIVISION))) {
        if (second.size() >= SECOND_ENTRIES) break;
        second.push_back(CUP_TEAM_ENTRY{c, static_cast<int8_t>(get_random(50)), CUP_FATE_IN});
    }
    if (second.size() < SECOND_ENTRIES) return 0;
    std::stable_sort(second.begin(), second.end(), [](const CUP_TEAM_ENTRY& a, const CUP_TEAM_ENTRY& b) {
        if (a.seed != b.seed) return a.seed > b.seed;
        return a.club->reputation < b.club->reputation;
    });
    std::copy(second.begin(), second.end(), entries.begin() + POOL_ENTRIES);
    // 5. The First Division, in club-table order.
    size_t at = POOL_ENTRIES + SECOND_ENTRIES;
    for (qx3_club* c : nation_frame::division_clubs(nation_frame::record_at(well_known::CROATIAN_FIRST_DIVISION))) {
        if (at >= static_cast<size_t>(CLUBS)) break;
        entries[at++] = CUP_TEAM_ENTRY{c, 0, CUP_FATE_IN};
    }
    return at == static_cast<size_t>(CLUBS) ? 1 : 0;
}

void CRO_CUP::start_new_season() { nation_frame::restart_cup(*this, [this] { return choose(*this); }, kSource); }
