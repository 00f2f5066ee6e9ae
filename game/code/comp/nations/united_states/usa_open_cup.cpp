// The US Open Cup: its entries and its five rounds.
#include "usa_open_cup.h"

#include "Database.h"
#include "comp_records.h"
#include "comp_util.h"
#include "errors.h"
#include "nation_frame.h"
#include "well_known.h"

#include <algorithm>

namespace {
constexpr const char* kSource = "usa_open_cup.cpp";

using namespace nation_frame::calendar_names;

// Single matches (legs 0); golden-goal extra time and a shoot-out; 0x400 a
// seeded first round. The winner of each tie takes a share of the pot.
const nation_frame::CUP_ROUND_ROW kRounds[5] = {
    {1, JUN, 0, THU, 14, JUN, 0, WED, 2, 0, 20, 0, {0x483, 0, 0}, 4, 32, 16, 32, 0, 0, 0, 0, 0, -1, 0},
    {15, JUN, 0, THU, 25, JUN, 0, SUN, 1, 0, 30, 0, {0x83, 0, 0}, 4, 16, 8, 0, 0, 0, 0, 0, 0, -1, 0},
    {26, JUN, 0, MON, 9, AUG, 0, WED, 2, 0, 120, 0, {0x83, 0, 0}, 6, 8, 4, 0, 0, 0, 0, 0, 0, -1, 0},
    {10, AUG, 0, THU, 23, AUG, 0, WED, 2, 0, 130, 0, {0x83, 0, 0}, 6, 4, 2, 0, 0, 0, 0, 0, 0, -1, 0},
    {24, AUG, 0, THU, 22, OCT, 0, SUN, 1, 4, 150, 0, {0x83, 0, 0}, 6, 2, 1, 0, 0, 0, 0, 0, 0, -1, 0},
};

constexpr size_t kListLimit = 50;
constexpr int16_t kFromEach = 10;
constexpr int8_t kLowerSeed = 2;
constexpr int8_t kLeagueSeed = 1;

int32_t choose(USA_OPEN_CUP& cup) {
    const int32_t chosen = cup.select_clubs();
    if (chosen == 0) report_failure(kSource, 30);
    return chosen;
}
}  // namespace

USA_OPEN_CUP::USA_OPEN_CUP(int16_t season_year, qx3_club_comp* comp_record) {
    if (nation_frame::construct_cup(*this, season_year, comp_record, 30)) return;
    nation_frame::set_up_cup_season(*this, [this] { return choose(*this); }, kSource, 67);
}

USA_OPEN_CUP::~USA_OPEN_CUP() = default;

int32_t USA_OPEN_CUP::setup_season() {
    prize_base = PRIZE;
    nation_frame::fetch_cup_calendar(*this, kSource, 40);
    return 1;
}

std::vector<CUP_ROUND> USA_OPEN_CUP::rounds(int16_t season_year) {
    return nation_frame::cup_rounds(kRounds, 5, season_year);
}

bool USA_OPEN_CUP::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    cup_rounds_to_schedule(rounds(season_year), 0, out);
    return true;
}

int32_t USA_OPEN_CUP::select_clubs() {
    team_count = CLUBS;
    entries.assign(static_cast<size_t>(CLUBS), CUP_TEAM_ENTRY{});
    const qx3_club_comp* a_league = comp_records::comp_at(well_known::AMERICAN_A_LEAGUE);
    const qx3_club_comp* usisl = comp_records::comp_at(well_known::AMERICAN_USISL);
    const qx3_club_comp* major = comp_records::comp_at(well_known::AMERICAN_MAJOR_LEAGUE);
    std::vector<qx3_club*> lists[2];
    const int32_t clubs = database.club_count - database.national_side_count;
    for (int32_t i = 0; i < clubs && (lists[0].size() < kListLimit || lists[1].size() < kListLimit); ++i) {
        qx3_club* c = &database.clubs[i];
        if (!c->division) continue;
        if (c->division == a_league) {
            if (lists[0].size() < kListLimit) lists[0].push_back(c);
        } else if (c->division == usisl && lists[1].size() < kListLimit) {
            lists[1].push_back(c);
        }
    }
    // The best ten of each by reputation, a few drawn near the top.
    size_t next = 0;
    for (std::vector<qx3_club*>& list : lists) {
        if (list.size() < static_cast<size_t>(kFromEach))
            report_failure(kSource, 200);
        else
            sort_and_shuffle_teams(list.data(), static_cast<int16_t>(list.size()), kFromEach);
        for (size_t k = 0; k < static_cast<size_t>(kFromEach); ++k, ++next)
            if (k < list.size()) entries[next] = CUP_TEAM_ENTRY{list[k], kLowerSeed, CUP_FATE_IN};
    }
    for (int32_t i = 0; i < clubs && next < entries.size(); ++i)
        if (major && database.clubs[i].division == major)
            entries[next++] = CUP_TEAM_ENTRY{&database.clubs[i], kLeagueSeed, CUP_FATE_IN};
    // A place left without a club would hold its tie back for ever: without
    // all 32 clubs the cup is not played this season.
    for (const CUP_TEAM_ENTRY& e : entries)
        if (!e.club) return 0;
    return 1;
}

void USA_OPEN_CUP::start_new_season() {
    nation_frame::restart_cup(*this, [this] { return choose(*this); }, kSource);
}
