// The Irish League Cup: its groups from the clubs' reserve divisions, its
// calendar and season.
#include "ire_lge_cup.h"

#include "Database.h"
#include "comp_records.h"
#include "errors.h"
#include "ire_common.h"
#include "nation_frame.h"
#include "utils.h"
#include "well_known.h"

#include <utility>
#include <vector>

namespace {
constexpr const char* kSource = "ire_lge_cup.cpp";
constexpr int16_t kTeams = 24;
constexpr int32_t kGroups = 6;
constexpr int32_t kGroupSize = 4;
constexpr int32_t kPrize = 100000;
constexpr size_t kPoolLimit = 30;
constexpr int32_t kSwaps = 5;

using namespace nation_frame::calendar_names;

// The first round pairs the entries in order (0x200), each tie decided on
// the day; the final has two legs a week apart.
const nation_frame::CUP_ROUND_ROW kRounds[5] = {
    {4, AUG, 0, SUN, 29, AUG, 0, SUN, 1, 0, 10, 0, {515, 0, 0}, 4, 24, 12, 24, 0, 0, 1, 0, 0, -1, 0},
    {30, AUG, 0, MON, 8, SEP, 0, WED, 2, 0, 20, 0, {3, 0, 0}, 4, 8, 4, 0, 24, 0, 1, 0, 0, -1, 0},
    {9, SEP, 0, THU, 6, OCT, 0, WED, 2, 0, 120, 0, {3, 0, 0}, 4, 8, 4, 0, 0, 0, 1, 0, 0, -1, 0},
    {7, OCT, 0, THU, 10, NOV, 0, WED, 2, 0, 130, 0, {3, 0, 0}, 4, 4, 2, 0, 0, 0, 1, 0, 0, -1, 0},
    {11, NOV, 0, THU, 1, DEC, 0, WED, 2, 0, 150, 0, {0, 3, 0}, 6, 2, 1, 0, 0, 0, 2, 7, 0, -1, 0},
};
}  // namespace

IRE_LGE_CUP::IRE_LGE_CUP(int16_t season_year, qx3_club_comp* comp_record) {
    substitutes_named = 5;
    substitutes_used = 3;
    if (nation_frame::construct_cup(*this, season_year, comp_record, 16)) return;
    prize_base = kPrize;
    nation_frame::set_up_cup_season(*this, [this] { return select_clubs(); }, kSource, 1);
}

IRE_LGE_CUP::~IRE_LGE_CUP() = default;

int32_t IRE_LGE_CUP::setup_season() {
    prize_base = kPrize;
    nation_frame::fetch_cup_calendar(*this, kSource, 40);
    return 1;
}

bool IRE_LGE_CUP::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    cup_rounds_to_schedule(nation_frame::cup_rounds(kRounds, 5, season_year), 0, out);
    return true;
}

int32_t IRE_LGE_CUP::select_clubs() {
    team_count = kTeams;
    entries.assign(static_cast<size_t>(kTeams), CUP_TEAM_ENTRY{});
    const int32_t group_index[kGroups] = {well_known::IRISH_GROUP_A, well_known::IRISH_GROUP_B,
                                          well_known::IRISH_GROUP_C, well_known::IRISH_GROUP_D,
                                          well_known::IRISH_GROUP_E, well_known::IRISH_GROUP_F};
    const qx3_club_comp* munster = comp_records::comp_at(well_known::IRISH_MUNSTER_SENIOR_LEAGUE);
    const qx3_club_comp* leinster = comp_records::comp_at(well_known::IRISH_LEINSTER_SENIOR_LEAGUE);
    int32_t filled[kGroups] = {};
    bool surplus = false;
    std::vector<qx3_club*> pool;
    const int32_t clubs = database.club_count - database.national_side_count;
    for (int32_t i = 0; i < clubs; ++i) {
        qx3_club* c = &database.clubs[i];
        if (c->reserve_division) {
            for (int32_t g = 0; g < kGroups; ++g) {
                if (c->reserve_division != comp_records::comp_at(group_index[g])) continue;
                // A group holds four: a fifth club is left out.
                if (filled[g] < kGroupSize)
                    entries[static_cast<size_t>(g * kGroupSize + filled[g]++)].club = c;
                else
                    surplus = true;
            }
            continue;
        }
        if (c->division && ((munster && c->division == munster) || (leinster && c->division == leinster)) &&
            pool.size() < kPoolLimit)
            pool.push_back(c);
    }
    if (surplus) report_failure(kSource, 100);
    // Groups A and C take a provincial club in their fourth place.
    entries[3].club = munster ? ireland::draw_from_pool(pool, [munster](const qx3_club* x) {
        return x->division == munster;
    })
                              : nullptr;
    entries[11].club = leinster ? ireland::draw_from_pool(pool, [leinster](const qx3_club* x) {
        return x->division == leinster;
    })
                                : nullptr;
    for (const CUP_TEAM_ENTRY& e : entries)
        if (!e.club) {
            report_failure(kSource, 110);
            return 0;
        }
    // The places within each group are drawn.
    for (int32_t g = 0; g < kGroups; ++g)
        for (int32_t s = 0; s < kSwaps; ++s) {
            const int32_t a = get_random(kGroupSize);
            const int32_t b = get_random(kGroupSize);
            std::swap(entries[static_cast<size_t>(g * kGroupSize + a)].club,
                      entries[static_cast<size_t>(g * kGroupSize + b)].club);
        }
    return 1;
}

void IRE_LGE_CUP::start_new_season() {
    nation_frame::restart_cup(*this, [this] { return select_clubs(); }, kSource);
}
