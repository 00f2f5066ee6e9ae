// The Spanish Super Cup: the cup winner against the league champion.
#include "spa_super.h"

#include "comp_records.h"
#include "comp_stats.h"
#include "comp_util.h"
#include "errors.h"
#include "nation_frame.h"
#include "well_known.h"

namespace {
constexpr const char* kSource = "spa_super.cpp";

using namespace nation_frame::calendar_names;
}  // namespace

SPA_SUPER::SPA_SUPER(int16_t season_year, qx3_club_comp* comp_record) {
    substitutes_named = 7;
    substitutes_used = 3;
    if (nation_frame::construct_cup(*this, season_year, comp_record, 26)) return;
    set_up_season(1);
}

SPA_SUPER::~SPA_SUPER() = default;

std::vector<CUP_ROUND> SPA_SUPER::rounds(int16_t season_year) {
    // The clubs meet in entry order without a draw; level on aggregate after
    // the second leg: penalties, no extra time.
    const nation_frame::CUP_ROUND_ROW row = {5, JUL, 0, SAT, 20, AUG, 0, SUN, 1, 0, 0, 0, {0x200, 1, 0}, 6,
                                             2, 1,   2, 0,   0,  2,   7, 0,   0, 0};
    return nation_frame::cup_rounds(&row, 1, season_year);
}

bool SPA_SUPER::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    cup_rounds_to_schedule(rounds(season_year), 0, out);
    return true;
}

// No prize fund: only the calendar.
int32_t SPA_SUPER::setup_season() {
    nation_frame::fetch_cup_calendar(*this, kSource, 40);
    return 1;
}

int32_t SPA_SUPER::select_clubs() {
    team_count = 2;
    entries.clear();
    const qx3_club_comp* cup = comp_records::comp_at(well_known::SPANISH_CUP);
    qx3_club* cup_winner = find_comp_history_team(cup, 0);
    qx3_club* champion = find_comp_history_team(comp_records::comp_at(well_known::SPANISH_FIRST_DIVISION), 0);
    // The double: the cup's runner-up plays the champion.
    if (cup_winner && cup_winner == champion) cup_winner = find_comp_history_team(cup, 1);
    if (!cup_winner || !champion || cup_winner == champion) {
        report_failure(kSource, 60);
        return 0;
    }
    entries.push_back(CUP_TEAM_ENTRY{cup_winner, 0, CUP_FATE_IN});
    entries.push_back(CUP_TEAM_ENTRY{champion, 0, CUP_FATE_IN});
    return 1;
}

bool SPA_SUPER::set_up_season(int line) {
    if (select_clubs() == 0) {
        // Without its two clubs the super cup is not played this season.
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

void SPA_SUPER::start_new_season() {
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
