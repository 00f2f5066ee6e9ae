// The Dutch Super Cup: its two clubs from the history and its one round.
#include "hol_super.h"

#include "comp_records.h"
#include "comp_util.h"
#include "errors.h"
#include "nation_frame.h"
#include "utils.h"
#include "well_known.h"

#include <cstdio>

namespace {
constexpr const char* kSource = "hol_super.cpp";

using namespace nation_frame::calendar_names;

// Penalties and golden-goal extra time at the national stadium.
const nation_frame::CUP_ROUND_ROW kRound[1] = {
    {5, JUL, 0, SAT, 8, AUG, 0, SUN, 1, 4, 0, 0, {131, 0, 0}, 6, 2, 1, 2, 0, 0, 1, 0, 0, 0, 0},
};
// The standard text with what is missing, in the error box.
void report_missing(int line, const char* what) {
    char detail[200];
    std::snprintf(detail, sizeof detail, "v%s %s %d (HOL_SUPER::select_clubs() : no %s on record, no match this season)",
                  get_version_text(), kSource, line, what);
    show_message_box("Error", detail);
}
}  // namespace

HOL_SUPER::HOL_SUPER(int16_t season_year, qx3_club_comp* comp_record) {
    if (nation_frame::construct_cup(*this, season_year, comp_record, 15)) return;
    nation_frame::set_up_cup_season(*this, [this] { return select_clubs(); }, kSource, 1);
}

HOL_SUPER::~HOL_SUPER() = default;

int32_t HOL_SUPER::setup_season() {
    nation_frame::fetch_cup_calendar(*this, kSource, 40);
    return 1;
}

bool HOL_SUPER::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    cup_rounds_to_schedule(nation_frame::cup_rounds(kRound, 1, season_year), 0, out);
    return true;
}

int32_t HOL_SUPER::select_clubs() {
    team_count = 2;
    entries.assign(2, CUP_TEAM_ENTRY{});
    const qx3_club_comp* league = comp_records::comp_at(well_known::DUTCH_KPN_TELECOMPETITION);
    const qx3_club_comp* cup = comp_records::comp_at(well_known::DUTCH_AMSTEL_CUP);
    // Without a champion or a cup winner on record there is no match this
    // season: the report names what is missing and the cup sleeps.
    qx3_club* champion = find_comp_history_team(league, 0);
    if (!champion) {
        report_missing(100, "champion of the Premier Division");
        return 0;
    }
    qx3_club* winner = find_comp_history_team(cup, 0);
    if (!winner) {
        report_missing(110, "winner of the cup");
        return 0;
    }
    // The double: the league's runners-up play the champions.
    if (winner == champion) {
        winner = find_comp_history_team(league, 1);
        if (!winner) {
            report_missing(120, "runner-up of the Premier Division");
            return 0;
        }
    }
    entries[0].club = champion;
    entries[1].club = winner;
    return 1;
}

void HOL_SUPER::start_new_season() {
    nation_frame::restart_cup(*this, [this] { return select_clubs(); }, kSource);
}
