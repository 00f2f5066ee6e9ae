// The Japanese Emperor's Cup: its pools of clubs and its seven rounds.
#include "jap_emp_cup.h"

#include "Database.h"
#include "comp_records.h"
#include "comp_util.h"
#include "errors.h"
#include "jap_cups_common.h"
#include "nation_frame.h"
#include "well_known.h"

#include <algorithm>

namespace {
constexpr const char* kSource = "jap_emp_cup.cpp";

using namespace nation_frame::calendar_names;

// Golden-goal extra time, then a shoot-out; the winner of each tie takes
// its share of the prize money still to be paid out.
constexpr uint16_t kRules = 0x83;
const nation_frame::CUP_ROUND_ROW kRounds[7] = {
    {1, NOV, 0, SUN, 29, NOV, 0, SUN, 1, 0, 10, 0, {kRules, 0, 0}, 4, 64, 32, 64, 0, 0, 1, 0, 0, -1, 0},
    {30, NOV, 0, MON, 6, DEC, 0, SUN, 1, 0, 20, 0, {kRules, 0, 0}, 4, 32, 16, 0, 0, 0, 1, 0, 0, -1, 0},
    {7, DEC, 0, MON, 13, DEC, 0, SUN, 1, 0, 30, 0, {kRules, 0, 0}, 4, 32, 16, 16, 64, 0, 1, 0, 0, -1, 0},
    {14, DEC, 0, MON, 20, DEC, 0, SUN, 1, 0, 40, 0, {kRules, 0, 0}, 4, 16, 8, 0, 0, 0, 1, 0, 0, -1, 0},
    {21, DEC, 0, MON, 23, DEC, 0, WED, 2, 0, 120, 0, {kRules, 0, 0}, 6, 8, 4, 0, 0, 0, 1, 0, 0, -1, 0},
    {24, DEC, 0, THU, 27, DEC, 0, SUN, 1, 0, 130, 0, {kRules, 0, 0}, 6, 4, 2, 0, 0, 0, 1, 0, 0, -1, 0},
    // The final at the national stadium, early in the next year.
    {28, DEC, 0, MON, 2, JAN, 1, SAT, 1, 4, 150, 0, {kRules, 0, 0}, 6, 2, 1, 0, 0, 0, 1, 0, 0, -1, 0},
};

// The pools and the clubs each gives.
constexpr size_t kAdministrative = 47, kUniversity = 2, kFootballLeague = 3, kOther = 1;
constexpr size_t kAdministrativeLimit = 100, kUniversityLimit = 30, kFootballLeagueLimit = 30, kOtherLimit = 6;

int32_t choose(JAP_EMP_CUP& cup) {
    const int32_t chosen = cup.select_clubs();
    if (chosen == 0) report_failure(kSource, 30);
    return chosen;
}
}  // namespace

JAP_EMP_CUP::JAP_EMP_CUP(int16_t season_year, qx3_club_comp* comp_record) {
    substitutes_named = 5;
    substitutes_used = 3;
    if (nation_frame::construct_cup(*this, season_year, comp_record, 20)) return;
    nation_frame::set_up_cup_season(*this, [this] { return choose(*this); }, kSource, 1);
}

JAP_EMP_CUP::~JAP_EMP_CUP() = default;

int32_t JAP_EMP_CUP::setup_season() {
    prize_base = PRIZE;
    nation_frame::fetch_cup_calendar(*this, kSource, 40);
    return 1;
}

std::vector<CUP_ROUND> JAP_EMP_CUP::rounds(int16_t season_year) {
    return nation_frame::cup_rounds(kRounds, 7, season_year);
}

bool JAP_EMP_CUP::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    cup_rounds_to_schedule(rounds(season_year), 0, out);
    return true;
}

int32_t JAP_EMP_CUP::select_clubs() {
    team_count = CLUBS;
    entries.assign(static_cast<size_t>(CLUBS), CUP_TEAM_ENTRY{});
    const qx3_nation* japan_nation = comp_records::nation_at(well_known::JAPAN);
    const qx3_club_comp* j1 = comp_records::comp_at(well_known::JAPANESE_J_LEAGUE_1);
    const qx3_club_comp* j2 = comp_records::comp_at(well_known::JAPANESE_J_LEAGUE_2);
    const qx3_club_comp* administrative = comp_records::comp_at(well_known::JAPANESE_ADMINISTRATIVE_DIVISION);
    const qx3_club_comp* university = comp_records::comp_at(well_known::JAPANESE_UNIVERSITY_LEAGUE);
    const qx3_club_comp* football_league = comp_records::comp_at(well_known::JAPANESE_FOOTBALL_LEAGUE);
    std::vector<qx3_club*> pools[4];
    const size_t limits[4] = {kAdministrativeLimit, kUniversityLimit, kFootballLeagueLimit, kOtherLimit};
    const int32_t clubs = database.club_count - database.national_side_count;
    // 2. The Japanese clubs below J2, by division.
    for (int32_t i = 0; i < clubs; ++i) {
        qx3_club* c = &database.clubs[i];
        if (!c->division || !japan_nation || c->nation != japan_nation) continue;
        if (c->division == j1 || c->division == j2) continue;
        const size_t pool = c->division == administrative    ? 0
                            : c->division == university      ? 1
                            : c->division == football_league ? 2
                                                             : 3;
        if (pools[pool].size() < limits[pool]) pools[pool].push_back(c);
    }
    // 3. Without another division, the last administrative club found.
    if (pools[3].empty() && !pools[0].empty()) {
        pools[3].push_back(pools[0].back());
        pools[0].pop_back();
    }
    // 4-6. Each pool's best clubs by reputation, a few drawn near the top.
    const size_t needed[4] = {kAdministrative, kUniversity, kFootballLeague, kOther};
    for (size_t p = 0; p < 4; ++p)
        if (pools[p].size() < needed[p]) return 0;
    size_t next = 0;
    for (size_t p = 0; p < 4; ++p) {
        sort_and_shuffle_teams(pools[p].data(), static_cast<int16_t>(pools[p].size()),
                               static_cast<int16_t>(needed[p]));
        for (size_t k = 0; k < needed[p]; ++k) entries[next++] = CUP_TEAM_ENTRY{pools[p][k], 0, CUP_FATE_IN};
    }
    // 7. The J2 clubs, then the J1 clubs seeded by last season's place.
    for (int32_t i = 0; i < clubs && next < entries.size(); ++i)
        if (j2 && database.clubs[i].division == j2) entries[next++] = CUP_TEAM_ENTRY{&database.clubs[i], 0, CUP_FATE_IN};
    for (int32_t i = 0; i < clubs && next < entries.size(); ++i)
        if (j1 && database.clubs[i].division == j1)
            entries[next++] = CUP_TEAM_ENTRY{&database.clubs[i], database.clubs[i].last_position, CUP_FATE_IN};
    // 8. The last sixteen: the lowest-placed first.
    japan::sort_seeded_entries(entries, entries.size() - 16);
    return next == entries.size() ? 1 : 0;
}

void JAP_EMP_CUP::start_new_season() {
    nation_frame::restart_cup(*this, [this] { return choose(*this); }, kSource);
}
