// The English FA Trophy.
#include "eng_fa_trophy.h"

#include "Database.h"
#include "comp_records.h"
#include "comp_util.h"
#include "eng_common.h"
#include "nation_frame.h"
#include "well_known.h"

#include <algorithm>
#include <vector>

namespace {
constexpr const char* kSource = "eng_fa_trophy.cpp";
constexpr int16_t TROPHY_TEAMS = 32;
constexpr size_t POOL_LIMIT = 50;
constexpr int16_t POOL_PLACES = 10;

using namespace nation_frame::calendar_names;
}  // namespace

ENG_FA_TROPHY::ENG_FA_TROPHY(int16_t season_year, qx3_club_comp* comp_record) {
    substitutes_named = 3;
    substitutes_used = 3;
    if (nation_frame::construct_cup(*this, season_year, comp_record, 9)) return;
    nation_frame::set_up_cup_season(*this, [this] { return select_clubs(); }, kSource, 1);
}

ENG_FA_TROPHY::~ENG_FA_TROPHY() = default;

int32_t ENG_FA_TROPHY::setup_season() { return england::set_up_small_cup_season(*this, 300000, kSource); }

bool ENG_FA_TROPHY::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    // A draw is replayed; a drawn replay has extra time, then a second replay
    // with extra time and penalties. The semi-finals' level aggregate has
    // one replay; the final one replay.
    const nation_frame::CUP_ROUND_ROW rows[5] = {
        {8, NOV, 0, SUN, 21, NOV, 0, SAT, 1, 0, 20, 0, {0, 2, 3}, 4, 32, 16, 32, 0, 2, 1, 0, 0, -1, 0},
        {22, NOV, 0, SUN, 16, JAN, 1, SAT, 1, 0, 30, 0, {0, 2, 3}, 4, 16, 8, 0, 0, 2, 0, 0, 0, -1, 0},
        {17, JAN, 1, SUN, 6, FEB, 1, SAT, 1, 0, 40, 0, {0, 2, 3}, 4, 8, 4, 0, 0, 2, 0, 0, 0, -1, 0},
        {7, FEB, 1, SUN, 10, APR, 1, SAT, 1, 0, 130, 0, {0, 4, 3}, 6, 4, 2, 0, 0, 1, 2, 7, 0, -1, 0},
        {11, APR, 1, SUN, 15, MAY, 1, SAT, 1, 4, 150, 0, {0, 3, 0}, 6, 2, 1, 0, 0, 1, 1, 0, 0, -1, 0},
    };
    cup_rounds_to_schedule(nation_frame::cup_rounds(rows, 5, season_year), 0, out);
    return true;
}

int32_t ENG_FA_TROPHY::select_clubs() {
    team_count = TROPHY_TEAMS;
    entries.clear();
    const qx3_club_comp* pool_division = comp_records::comp_at(well_known::A_LOWER_DIVISION);
    const qx3_nation* england = comp_records::nation_at(well_known::ENGLAND);
    std::vector<qx3_club*> pool;
    const int32_t clubs = database.club_count - database.national_side_count;
    for (int32_t i = 0; i < clubs && pool.size() < POOL_LIMIT; ++i) {
        qx3_club* c = &database.clubs[i];
        if (pool_division && c->division == pool_division && c->nation == england) pool.push_back(c);
    }
    // A pool short of ten gives what it has.
    const int16_t taken = static_cast<int16_t>(std::min<size_t>(POOL_PLACES, pool.size()));
    sort_and_shuffle_teams(pool.data(), static_cast<int16_t>(pool.size()), taken);
    for (int16_t i = 0; i < taken; ++i) entries.push_back(CUP_TEAM_ENTRY{pool[static_cast<size_t>(i)], 0, CUP_FATE_IN});
    for (qx3_club* c : nation_frame::division_clubs(comp_records::comp_at(well_known::ENGLISH_CONFERENCE))) {
        if (static_cast<int16_t>(entries.size()) >= team_count) break;
        entries.push_back(CUP_TEAM_ENTRY{c, 0, CUP_FATE_IN});
    }
    return static_cast<int16_t>(entries.size()) == team_count ? 1 : 0;
}

void ENG_FA_TROPHY::start_new_season() {
    nation_frame::restart_cup(*this, [this] { return select_clubs(); }, kSource);
}
