// The Northern Irish Charity Shield: its two clubs from the history and its
// match.
#include "nir_charity.h"

#include "comp_records.h"
#include "comp_util.h"
#include "errors.h"
#include "nation_frame.h"
#include "well_known.h"

namespace {
constexpr const char* kSource = "nir_charity.cpp";

using namespace nation_frame::calendar_names;

// The entries paired in order; a draw is neither extended nor decided on
// penalties (512).
const nation_frame::CUP_ROUND_ROW kRound[1] = {
    {5, JUL, 0, SAT, 5, AUG, 0, SAT, 1, 0, 0, 0, {512, 0, 0}, 6, 2, 1, 2, 0, 0, 1, 0, 0, 0, 0},
};
}  // namespace

NIR_CHARITY::NIR_CHARITY(int16_t season_year, qx3_club_comp* comp_record) {
    substitutes_named = 3;
    substitutes_used = 3;
    if (nation_frame::construct_cup(*this, season_year, comp_record, 36)) return;
    nation_frame::set_up_cup_season(*this, [this] { return select_clubs(); }, kSource, 1);
}

NIR_CHARITY::~NIR_CHARITY() = default;

int32_t NIR_CHARITY::setup_season() {
    nation_frame::fetch_cup_calendar(*this, kSource, 40);
    return 1;
}

void NIR_CHARITY::start_new_season() {
    nation_frame::restart_cup(*this, [this] { return select_clubs(); }, kSource);
}

bool NIR_CHARITY::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    cup_rounds_to_schedule(nation_frame::cup_rounds(kRound, 1, season_year), 0, out);
    return true;
}

int32_t NIR_CHARITY::select_clubs() {
    team_count = 2;
    entries.assign(2, CUP_TEAM_ENTRY{});
    const qx3_club_comp* cup = comp_records::comp_at(well_known::NORTHERN_IRISH_CUP);
    qx3_club* winner = find_comp_history_team(cup, 0);
    qx3_club* champion =
        find_comp_history_team(comp_records::comp_at(well_known::NORTHERN_IRELAND_PREMIER_DIVISION), 0);
    // The double: the cup's runner-up plays the champion.
    if (winner && winner == champion) winner = find_comp_history_team(cup, 1);
    if (!winner || !champion) {
        report_failure(kSource, 100);
        return 0;
    }
    entries[0].club = winner;
    entries[1].club = champion;
    return 1;
}
