// The Norwegian Premier Division and the Norwegian change of season.
#include "nor_prm.h"

#include "Database.h"
#include "comp_records.h"
#include "comp_util.h"
#include "errors.h"
#include "nation_frame.h"
#include "nor_common.h"
#include "well_known.h"

#include <algorithm>
#include <vector>

namespace {
constexpr const char* kSource = "nor_prm.cpp";
constexpr int16_t kTeams = 14;
constexpr int32_t kShare = 50000;
constexpr int32_t kRisers = 4;
}  // namespace

NOR_PRM::NOR_PRM(int16_t season_year, qx3_club_comp* comp_record) {
    nation_frame::construct_league(*this, season_year, comp_record, 21, 0, [this] { return select_clubs(); },
                                   kSource);
}

NOR_PRM::~NOR_PRM() = default;

int32_t NOR_PRM::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    rules.places[2] = 1;
    rules.places[3] = 2;
    rules.lower = well_known::NORWEGIAN_FIRST_DIVISION;
    rules.substitutes_named = 7;
    nation_frame::apply_league_rules(*this, rules);
    nation_frame::fetch_league_calendar(*this, kSource, 40);
    return 1;
}

int32_t NOR_PRM::select_clubs() { return nation_frame::select_league_clubs(*this, kTeams, kShare); }

bool NOR_PRM::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    nation_frame::schedule_to_table(norway::premier_calendar(season_year), 0, out);
    return true;
}

TEAM_STATS_ROW* NOR_PRM::set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t expected, uint8_t best,
                                              uint8_t worst) {
    // The play-off place counts with the places it can end in.
    if (best == 12) best = 11;
    if (worst == 12) worst = 14;
    return LEAGUE::set_club_table_zones(club, stage_index, expected, best, worst);
}

void NOR_PRM::promote_from_second_division() {
    qx3_club_comp* first = nation_frame::record_at(well_known::NORWEGIAN_FIRST_DIVISION);
    qx3_club_comp* group_1 = nation_frame::record_at(well_known::NORWEGIAN_SECOND_DIVISION_GROUP_1);
    const qx3_nation* norway_nation = comp_records::nation_at(well_known::NORWAY);
    if (!first || !group_1 || !norway_nation) {
        report_failure(kSource, 100);
        return;
    }
    std::vector<qx3_club*> candidates;
    for (int32_t i = 0; i < database.club_count; ++i) {
        qx3_club& c = database.clubs[i];
        if (c.division && c.nation == norway_nation && norway::in_a_group(&c)) candidates.push_back(&c);
    }
    if (candidates.empty()) return;
    const int16_t count = static_cast<int16_t>(std::min<size_t>(candidates.size(), 32767));
    sort_and_shuffle_teams(candidates.data(), count, kRisers);
    const int32_t risers = std::min<int32_t>(kRisers, count);
    // The First Division's relegated, from last season's table.
    std::vector<qx3_club*> relegated;
    if (LEAGUE* division = nation_frame::running_league(well_known::NORWEGIAN_FIRST_DIVISION))
        for (const LEAGUE_ROW& r : division->rows)
            if (r.club && r.fate == FATE_RELEGATED) relegated.push_back(r.club);
    for (int32_t k = 0; k < risers; ++k) LEAGUE::move_club_to_division(candidates[static_cast<size_t>(k)], first, 1);
    // The division keeps its size: with fewer risers only as many go down,
    // the lowest-placed first.
    const int32_t down = std::min<int32_t>(risers, static_cast<int32_t>(relegated.size()));
    for (int32_t k = 0; k < down; ++k)
        LEAGUE::set_club_division(relegated[relegated.size() - static_cast<size_t>(down) + static_cast<size_t>(k)],
                                  group_1, 1);
}

void NOR_PRM::regroup_second_division() {
    qx3_club_comp* groups[norway::GROUPS] = {};
    for (int32_t k = 0; k < norway::GROUPS; ++k) {
        groups[k] = nation_frame::record_at(norway::group_index(k));
        if (!groups[k]) {
            report_failure(kSource, 200);
            return;
        }
    }
    std::vector<qx3_club*> clubs;
    const size_t most = static_cast<size_t>(norway::GROUPS * norway::GROUP_SIZE);
    for (int32_t i = 0; i < database.club_count && clubs.size() < most; ++i)
        if (norway::in_a_group(&database.clubs[i])) clubs.push_back(&database.clubs[i]);
    nation_frame::sort_south_first(clubs);
    for (size_t k = 0; k < clubs.size(); ++k) clubs[k]->division = groups[k / norway::GROUP_SIZE];
}

void NOR_PRM::start_new_season() {
    // 1. The new season's history is not recorded yet.
    season_end_done = 0;
    // 2. The Premier Division's relegated and the First Division's promoted
    // change places.
    process_promotion_relegation(1);
    // 3-4. The risers from the groups and the groups drawn anew.
    promote_from_second_division();
    regroup_second_division();
    // 5-6. This division's own new season.
    if (!nation_frame::restart_league(*this, [this] { return select_clubs(); }, kSource)) return;
    // 7. The First Division's.
    if (LEAGUE* first = nation_frame::running_league(well_known::NORWEGIAN_FIRST_DIVISION)) first->start_new_season();
    // 8. The managers' boards; the change-over renews this division's
    // officials right after.
    notify_manager_manager();
}
