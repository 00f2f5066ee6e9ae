// The Polish Super Cup.
#include "pol_super.h"

#include "Database.h"
#include "comp_records.h"
#include "comp_stats.h"
#include "comp_util.h"
#include "errors.h"
#include "nation_frame.h"
#include "well_known.h"

namespace {
constexpr const char* kSource = "pol_super.cpp";

using namespace nation_frame::calendar_names;

// The first club of the nation in the club table other than `other`.
qx3_club* first_of_nation(const qx3_nation* nation, const qx3_club* other) {
    const int32_t clubs = database.club_count - database.national_side_count;
    for (int32_t i = 0; i < clubs && nation; ++i)
        if (database.clubs[i].nation == nation && &database.clubs[i] != other) return &database.clubs[i];
    return nullptr;
}
}  // namespace

POL_SUPER::POL_SUPER(int16_t season_year, qx3_club_comp* comp_record) {
    substitutes_named = 5;
    substitutes_used = 3;
    if (nation_frame::construct_cup(*this, season_year, comp_record, 31)) return;
    set_up_season(1);
}

POL_SUPER::~POL_SUPER() = default;

int32_t POL_SUPER::setup_season() {
    nation_frame::fetch_cup_calendar(*this, kSource, 40);
    return 1;
}

std::vector<CUP_ROUND> POL_SUPER::rounds(int16_t season_year) {
    // Extra time and penalties, at the national stadium.
    const nation_frame::CUP_ROUND_ROW row{5, JUL, 0, SAT, 18, JUL, 0, TUE, 2, 4, 0, 0, {3, 0, 0}, 6,
                                          2, 1,   2, 0,   0, 1,   0, 0,   0, 0};
    return nation_frame::cup_rounds(&row, 1, season_year);
}

bool POL_SUPER::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    cup_rounds_to_schedule(rounds(season_year), 0, out);
    return true;
}

int32_t POL_SUPER::select_clubs() {
    team_count = 2;
    entries.clear();
    const qx3_nation* nation = record ? record->nation : nullptr;
    const qx3_club_comp* cup = comp_records::comp_at(well_known::POLISH_FA_CUP);
    qx3_club* champion = find_comp_history_team(comp_records::comp_at(well_known::POLISH_FIRST_DIVISION), 0);
    if (!champion) champion = first_of_nation(nation, nullptr);
    qx3_club* cup_winner = find_comp_history_team(cup, 0);
    if (!cup_winner) cup_winner = first_of_nation(nation, champion);
    // The double: the cup's runners-up take the winners' place.
    if (cup_winner && cup_winner == champion) cup_winner = find_comp_history_team(cup, 1);
    if (!champion || !cup_winner) {
        report_failure(kSource, 60);
        return 0;
    }
    entries.push_back(CUP_TEAM_ENTRY{champion, 0, CUP_FATE_IN});
    entries.push_back(CUP_TEAM_ENTRY{cup_winner, 0, CUP_FATE_IN});
    return 1;
}

void POL_SUPER::set_up_season(int line) {
    if (select_clubs() == 0) {
        // Without its two clubs the cup is not played this season.
        setup_season();
        nation_frame::leave_cup_dormant(*this);
        return;
    }
    setup_season();
    if (map_fixture_tree() < 0) {
        report_failure(kSource, line + 1);
        return;
    }
    nation_frame::make_cup_stats(*this, kSource, line + 2);
}

void POL_SUPER::start_new_season() {
    season_end_done = 0;
    nation_frame::free_cup_season(*this);
    if (stats) stats->end_season(1);
    season_year = static_cast<int16_t>(season_year + 1);
    current_round = 0;
    draw_round = 0;
    finished = 0;
    active = 1;
    set_up_season(20);
}
