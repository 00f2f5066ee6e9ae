// The German League Cup: its club choice from last season and its two
// calendars.
#include "ger_lge_cup.h"

#include "Database.h"
#include "comp_records.h"
#include "comp_util.h"
#include "errors.h"
#include "nation_frame.h"
#include "well_known.h"

#include <algorithm>

namespace {
constexpr const char* kSource = "ger_lge_cup.cpp";
constexpr int16_t kTeams = 6;
constexpr int32_t kPrize = 500000;

using namespace nation_frame::calendar_names;

// Penalties without extra time, and the round's television pick.
constexpr uint16_t kPicked = 0x101;

const nation_frame::CUP_ROUND_ROW kEven[3] = {
    {1, JUL, 0, SAT, 24, JUL, 0, MON, 2, 8, 120, 0, {kPicked, 0, 0}, 6, 4, 2, 4, 0, 0, 0, 0, 0, -1, 0},
    {28, JUL, 0, FRI, 29, JUL, 0, SAT, 2, 8, 130, 0, {kPicked, 0, 0}, 6, 4, 2, 2, 4, 0, 0, 0, 0, -1, 0},
    {31, JUL, 0, MON, 1, AUG, 0, TUE, 2, 4, 150, 0, {1, 0, 0}, 6, 2, 1, 0, 0, 0, 0, 0, 0, -1, 0},
};
const nation_frame::CUP_ROUND_ROW kOdd[3] = {
    {1, JUL, 0, SAT, 9, JUL, 0, FRI, 2, 8, 120, 0, {kPicked, 0, 0}, 6, 4, 2, 4, 0, 0, 0, 0, 0, -1, 0},
    {11, JUL, 0, SUN, 12, JUL, 0, MON, 2, 8, 130, 0, {kPicked, 0, 0}, 6, 4, 2, 2, 4, 0, 0, 0, 0, -1, 0},
    {14, JUL, 0, WED, 16, JUL, 0, FRI, 2, 4, 150, 0, {1, 0, 0}, 6, 2, 1, 0, 0, 0, 0, 0, 0, -1, 0},
};
// The one pick of the first two rounds: (weekday, time slot, kind 3).
const int8_t kEvenPicks[2][2] = {{THU, 2}, {SUN, 1}};
const int8_t kOddPicks[2][2] = {{SAT, 2}, {TUE, 2}};

int32_t choose(GER_LGE_CUP& cup) {
    const int32_t chosen = cup.select_clubs();
    return chosen;
}
}  // namespace

GER_LGE_CUP::GER_LGE_CUP(int16_t season_year, qx3_club_comp* comp_record) {
    if (nation_frame::construct_cup(*this, season_year, comp_record, 13)) return;
    nation_frame::set_up_cup_season(*this, [this] { return choose(*this); }, kSource, 1);
}

GER_LGE_CUP::~GER_LGE_CUP() = default;

int32_t GER_LGE_CUP::setup_season() {
    substitutes_named = 6;
    substitutes_used = 3;
    prize_base = kPrize;
    nation_frame::fetch_cup_calendar(*this, kSource, 40);
    return 1;
}

bool GER_LGE_CUP::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    const bool even = season_year % 2 == 0;
    std::vector<CUP_ROUND> rounds = nation_frame::cup_rounds(even ? kEven : kOdd, 3, season_year);
    const int8_t (*picks)[2] = even ? kEvenPicks : kOddPicks;
    for (int16_t r = 0; r < 2; ++r) set_cup_round_item(rounds, r, 0, picks[r][0], picks[r][1], 3, 0);
    cup_rounds_to_schedule(rounds, 0, out);
    return true;
}

int32_t GER_LGE_CUP::select_clubs() {
    team_count = kTeams;
    const qx3_club_comp* first = comp_records::comp_at(well_known::GERMAN_FIRST_DIVISION);
    const qx3_club_comp* cup = comp_records::comp_at(well_known::GERMAN_CUP);
    const qx3_nation* germany = comp_records::nation_at(well_known::GERMANY);
    // 1. The first six of the last First Division season.
    qx3_club* places[kTeams] = {};
    for (int32_t i = 0; i < database.club_count && first; ++i) {
        qx3_club* c = &database.clubs[i];
        if (c->last_division == first && c->last_position >= 1 && c->last_position <= kTeams)
            places[c->last_position - 1] = c;
    }
    // 2. Short of six: the next German clubs of that season fill the gaps.
    int32_t found = static_cast<int32_t>(std::count_if(places, places + kTeams, [](qx3_club* c) { return c; }));
    if (found < kTeams) {
        report_failure(kSource, 100);
        for (int32_t i = 0; i < database.club_count && first && found < kTeams; ++i) {
            qx3_club* c = &database.clubs[i];
            if (c->nation != germany || c->last_division != first || c->last_position <= kTeams) continue;
            *std::find(places, places + kTeams, nullptr) = c;
            ++found;
        }
    }
    // 3. A fresh table.
    entries.assign(static_cast<size_t>(kTeams), CUP_TEAM_ENTRY{});
    // 4-5. The cup's holders at the end, its runners-up first.
    qx3_club* winner = find_comp_history_team(cup, 0);
    if (!winner) {
        report_failure(kSource, 110);
        return 0;
    }
    qx3_club* runner_up = find_comp_history_team(cup, 1);
    if (!runner_up) {
        report_failure(kSource, 120);
        return 0;
    }
    entries[5].club = winner;
    entries[0].club = runner_up;
    // 6. The best of the league, in order, into entries 4, 3, 2 and 1.
    bool taken[kTeams] = {};
    for (int e = 4; e >= 1; --e) {
        for (int p = 0; p < kTeams; ++p) {
            qx3_club* c = places[p];
            if (!c || taken[p] || c == winner || c == runner_up) continue;
            entries[static_cast<size_t>(e)].club = c;
            taken[p] = true;
            break;
        }
        if (!entries[static_cast<size_t>(e)].club) {
            report_failure(kSource, 130);
            return 0;
        }
    }
    return 1;
}

void GER_LGE_CUP::start_new_season() { nation_frame::restart_cup(*this, [this] { return choose(*this); }, kSource); }
