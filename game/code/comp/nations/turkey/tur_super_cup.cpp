// The Turkish Football Writers' Association Cup.
#include "tur_super_cup.h"

#include "Database.h"
#include "comp_records.h"
#include "comp_stats.h"
#include "errors.h"
#include "nation_frame.h"
#include "well_known.h"

#include <new>

namespace {
constexpr const char* kSource = "tur_super_cup.cpp";

using namespace nation_frame::calendar_names;
}  // namespace

TUR_SUPER_CUP::TUR_SUPER_CUP(int16_t season_year, qx3_club_comp* comp_record) {
    record = comp_record;
    // The first edition is played in July 2001.
    this->season_year = season_year == 2000 ? 2001 : season_year;
    substitutes_used = 9;
    substitutes_named = 9;
    marker = 38;
    importance = 12;
    owns_parts = true;
    if (load_from_disk(1)) return;
    own_stage_index = -1;
    last_stage_index = -1;
    planned_stage_count = 0;
    stages.clear();
    if (!record) {
        report_failure(kSource, 70);
        return;
    }
    if (!stats) {
        stats = new (std::nothrow) COMP_STATS(this);
        if (!stats) {
            report_failure(kSource, 77);
            return;
        }
    }
    if (setup_season() != 1) {
        report_failure(kSource, 84);
        return;
    }
    set_up_clubs(91);
}

TUR_SUPER_CUP::~TUR_SUPER_CUP() = default;

std::vector<LEAGUE_SCHEDULE_ENTRY> TUR_SUPER_CUP::calendar(int16_t season_year) {
    std::vector<LEAGUE_SCHEDULE_ENTRY> s(3);
    nation_frame::set_matchday(s, 0, nation_frame::MATCHDAY{20, JUL, 0, TUE, 2}, season_year);
    nation_frame::set_matchday(s, 1, nation_frame::MATCHDAY{22, JUL, 0, THU, 2}, season_year);
    nation_frame::set_matchday(s, 2, nation_frame::MATCHDAY{24, JUL, 0, SAT, 1}, season_year);
    return s;
}

bool TUR_SUPER_CUP::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    nation_frame::schedule_to_table(calendar(season_year), 0, out);
    return true;
}

int32_t TUR_SUPER_CUP::setup_season() {
    fixture_tag = 4;
    const uint8_t breaks[4] = {4, 1, 2, 0};
    for (int k = 0; k < 4; ++k) tie_break_rules[k] = breaks[k];
    for (uint8_t& z : zone_counts) z = 0;
    prize_base = 0;
    parent_index = -1;
    next_linked_index = -1;
    round_count = 1;
    win_points = 3;
    draw_points = 1;
    team_kind = COMP_DOMESTIC_CLUBS;
    nation_frame::fetch_league_calendar(*this, kSource, 180);
    return 1;
}

int32_t TUR_SUPER_CUP::select_clubs() {
    team_count = CLUBS;
    matches_per_club = -1;
    qx3_club* clubs[3] = {comp_records::club_at(well_known::GALATASARAY), comp_records::club_at(well_known::BESIKTAS),
                          comp_records::club_at(well_known::FENERBAHCE)};
    for (qx3_club* c : clubs)
        if (!c) {
            // Not played this season: no table with an empty row.
            report_failure(kSource, 213);
            rows.clear();
            team_count = 0;
            return 0;
        }
    rows.assign(3, LEAGUE_ROW{});
    for (int16_t i = 0; i < CLUBS; ++i) init_table_row(i, clubs[i], 0);
    return 1;
}

void TUR_SUPER_CUP::set_up_clubs(int line) {
    if (select_clubs() != 1) return;
    rank_teams();
    if (create_round_robin() != 1) {
        report_failure(kSource, line + 9);
        return;
    }
    sort_table();
}

bool TUR_SUPER_CUP::is_finished(int32_t with_stages, int32_t run_end) {
    if (rows.empty() && record && active && !finished) return true;
    return LEAGUE::is_finished(with_stages, run_end);
}

void TUR_SUPER_CUP::start_new_season() {
    season_end_done = 0;
    free_table();
    schedule.clear();
    schedule_count = 0;
    if (stats) stats->end_season(1);
    nation_frame::drop_stages(*this);
    season_year = static_cast<int16_t>(season_year + 1);
    season_complete = 0;
    finished = 0;
    if (setup_season() != 1) {
        report_failure(kSource, 300);
        return;
    }
    set_up_clubs(307);
}
