// The Japanese league cup: its entries and its five rounds.
#include "jap_j_cup.h"

#include "Database.h"
#include "comp_records.h"
#include "errors.h"
#include "jap_cups_common.h"
#include "nation_frame.h"
#include "utils.h"
#include "well_known.h"

namespace {
constexpr const char* kSource = "jap_j_cup.cpp";

using namespace nation_frame::calendar_names;

// Two legs seven days apart, golden-goal extra time and a shoot-out in the
// second; the final one match with extra time and a shoot-out.
const nation_frame::CUP_ROUND_ROW kRounds[5] = {
    {10, FEB, 0, -1, 12, APR, 0, WED, 2, 0, 10, 0, {0, 0x83, 0}, 4, 22, 11, 22, 0, 0, 2, 7, 0, -1, 0},
    {20, APR, 0, THU, 5, JUL, 0, WED, 2, 0, 20, 0, {0, 0x83, 0}, 4, 16, 8, 5, 22, 0, 2, 7, 0, -1, 0},
    {13, JUL, 0, THU, 30, AUG, 0, WED, 2, 0, 120, 0, {0, 0x83, 0}, 4, 8, 4, 0, 0, 0, 2, 7, 0, -1, 0},
    {7, SEP, 0, THU, 11, OCT, 0, WED, 2, 0, 130, 0, {0, 0x83, 0}, 6, 4, 2, 0, 0, 0, 2, 7, 0, -1, 0},
    {19, OCT, 0, THU, 4, NOV, 0, SAT, 1, 4, 150, 0, {0x3, 0, 0}, 6, 2, 1, 0, 0, 0, 1, 0, 0, -1, 0},
};

constexpr size_t kSecondDivisionEntries = 11;

int32_t choose(JAP_J_CUP& cup) {
    const int32_t chosen = cup.select_clubs();
    if (chosen == 0) report_failure(kSource, 30);
    return chosen;
}
}  // namespace

JAP_J_CUP::JAP_J_CUP(int16_t season_year, qx3_club_comp* comp_record) {
    substitutes_named = 5;
    substitutes_used = 3;
    if (nation_frame::construct_cup(*this, season_year, comp_record, 20)) return;
    nation_frame::set_up_cup_season(*this, [this] { return choose(*this); }, kSource, 1);
}

JAP_J_CUP::~JAP_J_CUP() = default;

int32_t JAP_J_CUP::setup_season() {
    prize_base = PRIZE;
    nation_frame::fetch_cup_calendar(*this, kSource, 40);
    return 1;
}

std::vector<CUP_ROUND> JAP_J_CUP::rounds(int16_t season_year) {
    return nation_frame::cup_rounds(kRounds, 5, season_year);
}

bool JAP_J_CUP::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    cup_rounds_to_schedule(rounds(season_year), 0, out);
    return true;
}

int32_t JAP_J_CUP::select_clubs() {
    team_count = CLUBS;
    entries.assign(static_cast<size_t>(CLUBS), CUP_TEAM_ENTRY{});
    const qx3_club_comp* j1 = comp_records::comp_at(well_known::JAPANESE_J_LEAGUE_1);
    const qx3_club_comp* j2 = comp_records::comp_at(well_known::JAPANESE_J_LEAGUE_2);
    const int32_t clubs = database.club_count - database.national_side_count;
    size_t next = 0;
    for (int32_t i = 0; i < clubs && next < entries.size(); ++i)
        if (j2 && database.clubs[i].division == j2) entries[next++] = CUP_TEAM_ENTRY{&database.clubs[i], 0, CUP_FATE_IN};
    for (int32_t i = 0; i < clubs && next < entries.size(); ++i)
        if (j1 && database.clubs[i].division == j1)
            entries[next++] =
                CUP_TEAM_ENTRY{&database.clubs[i], static_cast<int8_t>(get_random(20)), CUP_FATE_IN};
    japan::sort_seeded_entries(entries, kSecondDivisionEntries);
    return next == entries.size() ? 1 : 0;
}

void JAP_J_CUP::start_new_season() {
    nation_frame::restart_cup(*this, [this] { return choose(*this); }, kSource);
}
