// The Belgian Super Cup: its two clubs from the history and its one round.
#include "bel_super.h"

#include "comp_records.h"
#include "comp_util.h"
#include "errors.h"
#include "nation_frame.h"
#include "utils.h"
#include "well_known.h"

#include <cstdio>

namespace {
constexpr const char* kSource = "bel_super.cpp";

using namespace nation_frame::calendar_names;

// The champion at home (pairing 8), ties in entry order and a draw
// straight to penalties (513).
const nation_frame::CUP_ROUND_ROW kRound[1] = {
    {5, JUL, 0, SAT, 5, AUG, 0, SAT, 2, 0, 0, 8, {513, 0, 0}, 6, 2, 1, 2, 0, 0, 1, 0, 0, 0, 0},
};
void report_missing(int line, const char* what) {
    char detail[200];
    std::snprintf(detail, sizeof detail, "v%s %s %d (BEL_SUPER::select_clubs() : no %s on record, no match this season)",
                  get_version_text(), kSource, line, what);
    show_message_box("Error", detail);
}
}  // namespace

BEL_SUPER::BEL_SUPER(int16_t season_year, qx3_club_comp* comp_record) {
    substitutes_named = 7;
    substitutes_used = 7;
    if (nation_frame::construct_cup(*this, season_year, comp_record, 5)) return;
    nation_frame::set_up_cup_season(*this, [this] { return select_clubs(); }, kSource, 1);
}

BEL_SUPER::~BEL_SUPER() = default;

int32_t BEL_SUPER::setup_season() {
    nation_frame::fetch_cup_calendar(*this, kSource, 40);
    return 1;
}

bool BEL_SUPER::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    cup_rounds_to_schedule(nation_frame::cup_rounds(kRound, 1, season_year), 0, out);
    return true;
}

int32_t BEL_SUPER::select_clubs() {
    team_count = 2;
    entries.assign(2, CUP_TEAM_ENTRY{});
    const qx3_club_comp* league = comp_records::comp_at(well_known::BELGIAN_FIRST_DIVISION);
    const qx3_club_comp* cup = comp_records::comp_at(well_known::BELGIAN_CUP);
    // Without a champion or a cup winner on record there is no match this
    // season: the report names what is missing and the cup sleeps.
    qx3_club* champion = find_comp_history_team(league, 0);
    if (!champion) {
        report_missing(100, "champion of the First Division");
        return 0;
    }
    qx3_club* other = find_comp_history_team(cup, 0);
    if (!other) {
        report_missing(110, "winner of the cup");
        return 0;
    }
    // The double: the league's runner-up plays the champion.
    if (other == champion) {
        other = find_comp_history_team(league, 1);
        if (!other) {
            report_missing(120, "runner-up of the First Division");
            return 0;
        }
    }
    entries[0] = CUP_TEAM_ENTRY{champion, 2, CUP_FATE_IN};
    entries[1] = CUP_TEAM_ENTRY{other, 1, CUP_FATE_IN};
    return 1;
}

void BEL_SUPER::start_new_season() {
    nation_frame::restart_cup(*this, [this] { return select_clubs(); }, kSource);
}
