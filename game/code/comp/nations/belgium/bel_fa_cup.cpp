// The Belgian Cup: its club choice and calendar.
#include "bel_fa_cup.h"

#include "Database.h"
#include "bel_common.h"
#include "comp_records.h"
#include "comp_util.h"
#include "errors.h"
#include "nation_frame.h"
#include "well_known.h"

#include <vector>

namespace {
constexpr const char* kSource = "bel_fa_cup.cpp";
constexpr int16_t kTeams = 112;
constexpr int32_t kPrize = 800000;
constexpr size_t kFourthPool = 150;
constexpr int16_t kFourthEntries = 44;

using namespace nation_frame::calendar_names;

const nation_frame::CUP_ROUND_ROW kRounds[8] = {
    {6, AUG, 0, SUN, 12, AUG, 0, SAT, 2, 0, 30, 0, {1, 0, 0}, 4, 76, 38, 76, 0, 0, 1, 0, 0, 0, 0},
    {13, AUG, 0, SUN, 19, AUG, 0, SAT, 2, 0, 40, 0, {3, 0, 0}, 4, 56, 28, 18, 76, 0, 1, 0, 0, 0, 0},
    {20, AUG, 0, SUN, 26, AUG, 0, SAT, 2, 0, 50, 0, {3, 0, 0}, 4, 28, 14, 0, 0, 0, 1, 0, 0, 0, 0},
    {27, AUG, 0, SUN, 5, NOV, 0, SUN, 2, 0, 60, 0, {3, 0, 0}, 4, 32, 16, 18, 94, 0, 1, 0, 0, -1, 0},
    {6, NOV, 0, MON, 29, NOV, 0, WED, 2, 0, 70, 0, {3, 0, 0}, 4, 16, 8, 0, 0, 0, 1, 0, 0, -1, 0},
    {30, NOV, 0, THU, 24, JAN, 1, WED, 2, 0, 120, 0, {3, 0, 0}, 6, 8, 4, 0, 0, 0, 1, 0, 0, -1, 0},
    {25, JAN, 1, THU, 28, MAR, 1, WED, 2, 0, 130, 0, {0, 3, 0}, 6, 4, 2, 0, 0, 0, 2, 14, 0, -1, 0},
    {12, APR, 1, THU, 27, MAY, 1, SUN, 2, 4, 150, 0, {3, 3, 0}, 6, 2, 1, 0, 0, 0, 1, 6, 0, -1, 0},
};

// The club choice, reported when it falls short: the cup then sleeps for
// the season rather than play with empty places.
int32_t choose(BEL_FA_CUP& cup) {
    const int32_t chosen = cup.select_clubs();
    if (chosen == 0) report_failure(kSource, 30);
    return chosen;
}
}  // namespace

BEL_FA_CUP::BEL_FA_CUP(int16_t season_year, qx3_club_comp* comp_record) {
    substitutes_named = 4;
    substitutes_used = 3;
    if (nation_frame::construct_cup(*this, season_year, comp_record, 5)) return;
    nation_frame::set_up_cup_season(*this, [this] { return choose(*this); }, kSource, 1);
}

BEL_FA_CUP::~BEL_FA_CUP() = default;

int32_t BEL_FA_CUP::setup_season() {
    prize_base = kPrize;
    nation_frame::fetch_cup_calendar(*this, kSource, 40);
    return 1;
}

bool BEL_FA_CUP::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    cup_rounds_to_schedule(nation_frame::cup_rounds(kRounds, 8, season_year), 0, out);
    return true;
}

int32_t BEL_FA_CUP::select_clubs() {
    team_count = kTeams;
    entries.clear();
    entries.reserve(static_cast<size_t>(kTeams));
    const qx3_nation* belgium_nation = comp_records::nation_at(well_known::BELGIUM);
    // 1-3. The fourth divisions' Belgian clubs by reputation.
    std::vector<qx3_club*> pool;
    for (int32_t i = 0; i < database.club_count && pool.size() < kFourthPool; ++i) {
        qx3_club* c = &database.clubs[i];
        if (belgium_nation && c->nation == belgium_nation && belgium::in_fourth_division(c)) pool.push_back(c);
    }
    if (!pool.empty()) sort_and_shuffle_teams(pool.data(), static_cast<int16_t>(pool.size()), kFourthEntries);
    for (size_t k = 0; k < pool.size() && entries.size() < static_cast<size_t>(kFourthEntries); ++k)
        entries.push_back(CUP_TEAM_ENTRY{pool[k], 0, CUP_FATE_IN});
    // 4. The third division (its record or either group's), the second and
    // the first.
    auto third = [](const qx3_club* c) {
        return c->division && (c->division == belgium::third_record() || c->division == belgium::group_a_record() ||
                               c->division == belgium::group_b_record());
    };
    auto add = [&](auto&& belongs) {
        for (int32_t i = 0; i < database.club_count && entries.size() < static_cast<size_t>(kTeams); ++i) {
            qx3_club* c = &database.clubs[i];
            if (belongs(c)) entries.push_back(CUP_TEAM_ENTRY{c, 0, CUP_FATE_IN});
        }
    };
    add(third);
    add([](const qx3_club* c) { return nation_frame::in_division(c, well_known::BELGIAN_SECOND_DIVISION); });
    add([](const qx3_club* c) { return nation_frame::in_division(c, well_known::BELGIAN_FIRST_DIVISION); });
    return entries.size() == static_cast<size_t>(kTeams) ? 1 : 0;
}

void BEL_FA_CUP::start_new_season() { nation_frame::restart_cup(*this, [this] { return choose(*this); }, kSource); }
