// The French Champions Trophy.
#include "fra_super.h"

#include "comp_records.h"
#include "comp_stats.h"
#include "comp_util.h"
#include "errors.h"
#include "nation_frame.h"
#include "well_known.h"

namespace {
constexpr const char* kSource = "fra_super.cpp";

using namespace nation_frame::calendar_names;
// The trophy's special venue.
constexpr int32_t TROPHY_VENUE = 0x2000;
}  // namespace

FRA_SUPER::FRA_SUPER(int16_t season_year, qx3_club_comp* comp_record) {
    if (nation_frame::construct_cup(*this, season_year, comp_record, 12)) return;
    set_up_season(1);
}

FRA_SUPER::~FRA_SUPER() = default;

// No prize fund: only the calendar.
int32_t FRA_SUPER::setup_season() {
    nation_frame::fetch_cup_calendar(*this, kSource, 40);
    return 1;
}

bool FRA_SUPER::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    const nation_frame::CUP_ROUND_ROW row = {5,  JUL, 0, SAT, 29, JUL, 0, THU, 2, TROPHY_VENUE, 0, 0, {1, 0, 0},
                                             6,  2,   1, 2,   0,  0,   1, 0,   60000, 0, 0};
    cup_rounds_to_schedule(nation_frame::cup_rounds(&row, 1, season_year), 0, out);
    return true;
}

int32_t FRA_SUPER::select_clubs() {
    team_count = 2;
    entries.clear();
    const qx3_club_comp* first = comp_records::comp_at(well_known::FRENCH_FIRST_DIVISION);
    qx3_club* champion = find_comp_history_team(first, 0);
    qx3_club* cup_winner = find_comp_history_team(comp_records::comp_at(well_known::FRENCH_CUP), 0);
    // The double: the league's runners-up take the cup winners' place.
    if (cup_winner && cup_winner == champion) cup_winner = find_comp_history_team(first, 1);
    if (!champion || !cup_winner) {
        report_failure(kSource, 60);
        return 0;
    }
    entries.push_back(CUP_TEAM_ENTRY{champion, 0, CUP_FATE_IN});
    entries.push_back(CUP_TEAM_ENTRY{cup_winner, 0, CUP_FATE_IN});
    return 1;
}

bool FRA_SUPER::set_up_season(int line) {
    if (select_clubs() == 0) {
        // Without its two clubs the trophy is not played this season.
        setup_season();
        nation_frame::leave_cup_dormant(*this);
        return true;
    }
    setup_season();
    if (map_fixture_tree() < 0) {
        report_failure(kSource, line + 1);
        return false;
    }
    return nation_frame::make_cup_stats(*this, kSource, line + 2);
}

void FRA_SUPER::start_new_season() {
    season_end_done = 0;
    nation_frame::free_cup_season(*this);
    if (stats) stats->end_season(1);
    season_year = static_cast<int16_t>(season_year + 1);
    current_round = 0;
    draw_round = 0;
    finished = 0;
    // A season left unplayed for want of clubs does not hold the next back.
    active = 1;
    set_up_season(20);
}
