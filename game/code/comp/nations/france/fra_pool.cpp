// The French pools' shared season rules and group laying.
#include "fra_pool.h"

#include "Database.h"
#include "errors.h"
#include "nation_frame.h"

#include <algorithm>

FRA_POOL::FRA_POOL(int16_t year, int32_t record_index, int16_t size, int32_t count,
                   std::vector<const qx3_club_comp*> reserve_sides, const char* source)
    : group_size(size), groups(count), reserve_sides_(std::move(reserve_sides)), source_(source) {
    season_year = year;
    planned_stage_count = 0;
    marker = 255;  // no ruling body
    record = nation_frame::record_at(record_index);
    own_stage_index = -1;
    last_stage_index = -1;
}

FRA_POOL::~FRA_POOL() {
    free_table();
    schedule.clear();
}

bool FRA_POOL::is_finished(int32_t, int32_t) { return false; }
bool FRA_POOL::process_day(const DATE*, int8_t) { return false; }
int32_t FRA_POOL::allows_rearrangement(const FIXTURE&) { return 0; }

int32_t FRA_POOL::setup_season() {
    round_count = 2;
    fixture_tag = FIXTURE_LEAGUE;
    team_kind = COMP_DOMESTIC_CLUBS;
    // Bit 0x40: the round-robin rounds on the matchdays in plain order.
    league_flags = 0x43;
    for (uint8_t& z : zone_counts) z = 0;
    next_linked_index = -1;
    // Points and tie-breaks (head-to-head, goal difference, goals for) that
    // no pool table ever uses.
    win_points = 3;
    draw_points = 1;
    tie_break_rules[0] = 4;
    tie_break_rules[1] = 1;
    tie_break_rules[2] = 2;
    tie_break_rules[3] = 0;
    nation_frame::fetch_league_calendar(*this, source_, 20);
    return 1;
}

int32_t FRA_POOL::enter_group_clubs(qx3_club* const* clubs, int16_t teams) {
    if (teams < 0) teams = group_size;
    if (teams <= 0 || !clubs) {
        report_failure(source_, 300);
        return 0;
    }
    team_count = teams;
    matches_per_club = -1;
    rows.assign(static_cast<size_t>(teams), LEAGUE_ROW{});
    for (int16_t i = 0; i < teams; ++i) {
        qx3_club* club = clubs[i];
        const bool reserve =
            club && std::find(reserve_sides_.begin(), reserve_sides_.end(), club->division) != reserve_sides_.end();
        init_table_row(i, club, reserve ? 1 : 0);
    }
    return 1;
}

void FRA_POOL::lay_fixtures(std::vector<qx3_club*> clubs) {
    if (!record || setup_season() != 1 || schedule.empty()) {
        report_failure(source_, 10);
        return;
    }
    nation_frame::shuffle_clubs(clubs);
    for (int32_t g = 0; g < groups; ++g) {
        // A pool short of clubs lays its groups from the clubs found only.
        const size_t from = static_cast<size_t>(g) * static_cast<size_t>(group_size);
        if (from >= clubs.size()) break;
        const int16_t teams = static_cast<int16_t>(std::min<size_t>(static_cast<size_t>(group_size), clubs.size() - from));
        if (teams < 2) break;
        if (!enter_group_clubs(clubs.data() + from, teams)) return;
        if (create_round_robin() != 1) {
            report_failure(source_, 310);
            free_table();
            return;
        }
        free_table();
    }
}
