// The Irish Presidents Cup: its two clubs from the history and its match.
#include "ire_pres_cup.h"

#include "comp_records.h"
#include "comp_util.h"
#include "errors.h"
#include "nation_frame.h"
#include "well_known.h"

namespace {
constexpr const char* kSource = "ire_pres_cup.cpp";

using namespace nation_frame::calendar_names;

// A draw goes straight to penalties; no prize money.
const nation_frame::CUP_ROUND_ROW kRound[1] = {
    {5, JUL, 0, SAT, 4, AUG, 0, FRI, 2, 64, 0, 0, {1, 0, 0}, 6, 2, 1, 2, 0, 0, 1, 0, 0, 0, 0},
};
}  // namespace

IRE_PRES_CUP::IRE_PRES_CUP(int16_t season_year, qx3_club_comp* comp_record) {
    substitutes_named = 5;
    substitutes_used = 3;
    if (nation_frame::construct_cup(*this, season_year, comp_record, 16)) return;
    nation_frame::set_up_cup_season(*this, [this] { return select_clubs(); }, kSource, 1);
}

IRE_PRES_CUP::~IRE_PRES_CUP() = default;

int32_t IRE_PRES_CUP::setup_season() {
    nation_frame::fetch_cup_calendar(*this, kSource, 40);
    return 1;
}

bool IRE_PRES_CUP::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    cup_rounds_to_schedule(nation_frame::cup_rounds(kRound, 1, season_year), 0, out);
    return true;
}

int32_t IRE_PRES_CUP::select_clubs() {
    team_count = 2;
    entries.assign(2, CUP_TEAM_ENTRY{});
    const qx3_club_comp* league = comp_records::comp_at(well_known::IRISH_PREMIER_DIVISION);
    qx3_club* champion = find_comp_history_team(league, 0);
    qx3_club* winner = find_comp_history_team(comp_records::comp_at(well_known::IRISH_SENIOR_CHALLENGE_CUP), 0);
    // The double: the league's runner-up plays the champion.
    if (champion && winner == champion) winner = find_comp_history_team(league, 1);
    if (!champion || !winner) {
        report_failure(kSource, 100);
        return 0;
    }
    entries[0].club = champion;
    entries[1].club = winner;
    return 1;
}

void IRE_PRES_CUP::start_new_season() {
    nation_frame::restart_cup(*this, [this] { return select_clubs(); }, kSource);
}
