// The Portuguese Super Cup: its two clubs from the histories and its round.
#include "por_super.h"

#include "comp_records.h"
#include "comp_util.h"
#include "errors.h"
#include "nation_frame.h"
#include "utils.h"
#include "well_known.h"

#include <cstdio>

namespace {
constexpr const char* kSource = "por_super.cpp";

using namespace nation_frame::calendar_names;

// Two legs and no extra time in 2000 (a level tie is replayed with extra
// time and penalties); later one match at the national stadium with extra
// time and penalties.
const nation_frame::CUP_ROUND_ROW kTwoLegs = {5,   JUL, 0, SAT, 12, AUG, 0, SAT, 1, 0, 0, 0, {0, 0, 3},
                                              6,   2,   1, 2,   0,  1,   2, 151, 0, 0, 0};
const nation_frame::CUP_ROUND_ROW kOneMatch = {5,   JUL, 0, SAT, 12, AUG, 0, SAT, 1, 4, 0, 0, {3, 0, 3},
                                               6,   2,   1, 2,   0,  1,   1, 151, 0, 0, 0};

void report_missing(int line, const char* what) {
    char detail[200];
    std::snprintf(detail, sizeof detail, "v%s %s %d (POR_SUPER::select_clubs() : no %s on record, no match this season)",
                  get_version_text(), kSource, line, what);
    show_message_box("Error", detail);
}
}  // namespace

POR_SUPER::POR_SUPER(int16_t season_year, qx3_club_comp* comp_record) {
    substitutes_named = 5;
    substitutes_used = 3;
    if (nation_frame::construct_cup(*this, season_year, comp_record, 23)) return;
    nation_frame::set_up_cup_season(*this, [this] { return select_clubs(); }, kSource, 1);
}

POR_SUPER::~POR_SUPER() = default;

int32_t POR_SUPER::setup_season() {
    nation_frame::fetch_cup_calendar(*this, kSource, 40);
    return 1;
}

std::vector<CUP_ROUND> POR_SUPER::rounds(int16_t season_year) {
    return nation_frame::cup_rounds(season_year == 2000 ? &kTwoLegs : &kOneMatch, 1, season_year);
}

bool POR_SUPER::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    cup_rounds_to_schedule(rounds(season_year), 0, out);
    return true;
}

int32_t POR_SUPER::select_clubs() {
    team_count = 2;
    entries.assign(2, CUP_TEAM_ENTRY{});
    const qx3_club_comp* league = comp_records::comp_at(well_known::PORTUGUESE_PREMIER_DIVISION);
    const qx3_club_comp* cup = comp_records::comp_at(well_known::PORTUGUESE_CUP);
    qx3_club* champion = find_comp_history_team(league, 0);
    if (!champion) {
        report_missing(100, "champion of the Premier Division");
        return 0;
    }
    qx3_club* winner = find_comp_history_team(cup, 0);
    if (winner == champion) winner = find_comp_history_team(cup, 1);
    if (!winner) {
        report_missing(110, "winner or runner-up of the cup");
        return 0;
    }
    entries[0].club = champion;
    entries[1].club = winner;
    return 1;
}

void POR_SUPER::start_new_season() {
    nation_frame::restart_cup(*this, [this] { return select_clubs(); }, kSource);
}
