// The Swedish Premier Division, the Swedish change of season and the
// regional regrouping of the second division.
#include "swe_prm.h"

#include "Database.h"
#include "comp_records.h"
#include "comp_stats.h"
#include "comp_util.h"
#include "errors.h"
#include "nation_frame.h"
#include "swe_common.h"
#include "swe_second.h"
#include "well_known.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {
constexpr const char* kSource = "swe_prm.cpp";
constexpr size_t kSecondClubs = 72;
constexpr int32_t kGroupSize = 12;
constexpr int16_t kRisers = 3;

using namespace sweden;

int32_t ordinary_clubs() { return database.club_count - database.national_side_count; }

// The groups in the order a club is offered them, and the order their
// places are laid out in.
constexpr std::array<int32_t, 6> kTrialOrder = {NORTH, SOUTH_GOTALAND, EAST_GOTALAND,
                                                WEST_GOTALAND, EAST_SVEALAND, WEST_SVEALAND};
constexpr std::array<int32_t, 6> kBlockOrder = {NORTH, SOUTH_GOTALAND, EAST_SVEALAND,
                                                WEST_SVEALAND, EAST_GOTALAND, WEST_GOTALAND};
}  // namespace

SWE_PRM::SWE_PRM(int16_t season_year, qx3_club_comp* comp_record) {
    nation_frame::construct_league(*this, season_year, comp_record, 28, 0, [this] { return select_clubs(); }, kSource,
                                   [] { move_clubs_into_divisions(); });
}

SWE_PRM::~SWE_PRM() = default;

int32_t SWE_PRM::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    rules.tie_breaks[2] = 0;
    rules.places[2] = 1;
    rules.places[3] = 2;
    rules.lower = well_known::SWEDISH_FIRST_DIVISION;
    nation_frame::apply_league_rules(*this, rules);
    nation_frame::fetch_league_calendar(*this, kSource, 40);
    return 1;
}

int32_t SWE_PRM::select_clubs() { return nation_frame::select_league_clubs(*this, 14, 50000); }

bool SWE_PRM::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    nation_frame::schedule_to_table(premier_calendar(season_year), 0, out);
    return true;
}

void SWE_PRM::move_clubs_into_divisions() {
    qx3_club_comp* second = second_record();
    qx3_club_comp* lower = lower_record();
    const qx3_club_comp* premier = premier_record();
    const qx3_club_comp* first = first_record();
    const qx3_nation* sweden_nation = comp_records::nation_at(well_known::SWEDEN);
    // A missing record: reported, the moves it needs skipped.
    if (!second || !lower || !sweden_nation) report_failure(kSource, 60);
    for (int32_t i = 0; i < ordinary_clubs(); ++i) {
        qx3_club& c = database.clubs[i];
        if (!c.division) continue;
        if (group_of_record(c.division) >= 0) {
            if (!second) continue;
            c.reserve_division = c.division;
            c.division = second;
        } else if (sweden_nation && c.nation == sweden_nation && lower && c.division != premier &&
                   c.division != first && c.division != second) {
            c.division = lower;
        }
    }
}

void SWE_PRM::process_promotion_relegation(int32_t) {
    LEAGUE* first = running_first();
    // 1-2. The Premier and the First Division.
    store_final_positions();
    if (!first) {
        report_failure(kSource, 100);
        return;
    }
    first->store_final_positions();
    exchange_clubs(this, first, 1, 1, -1, -1);
    // 3. The First Division and the six groups, the North first.
    SWE_SECOND* second = running_second();
    if (!second) return;
    second->store_final_positions();
    exchange_clubs(first, second, 1, 1, -1, -1);
    for (int32_t k = 0; k < 5; ++k)
        if (LEAGUE* group = second->group(k + 1)) exchange_clubs(first, group, 1, 1, -1, -1);
}

void SWE_PRM::exchange_with_lower_divisions() {
    SWE_SECOND* second = running_second();
    qx3_club_comp* division = second_record();
    qx3_club_comp* lower = lower_record();
    if (!second || !division || !lower) {
        report_failure(kSource, 200);
        return;
    }
    // The risers: the relegation play-off's lower-division winners and
    // the direct risers still in the lower division.
    std::vector<qx3_club*> risers;
    if (CUP* playoff = second->relegation_playoff())
        for (const CUP_TEAM_ENTRY& e : playoff->entries)
            if (e.club && e.fate == CUP_FATE_WINNER && e.club->division != division) risers.push_back(e.club);
    for (int32_t& id : second->promoted_lower_clubs) {
        if (id >= 0 && id < database.club_count && database.clubs[id].division == lower)
            risers.push_back(&database.clubs[id]);
        id = -1;  // used up by this change of season
    }
    // Each group's relegated; never more than come up, the lowest placed
    // going first, so that the division keeps its size.
    std::vector<LEAGUE_ROW*> relegated;
    for (int32_t g = 0; g < GROUPS; ++g)
        if (LEAGUE* group = second->group(g))
            for (LEAGUE_ROW& r : group->rows)
                if (r.club && r.fate == FATE_RELEGATED) relegated.push_back(&r);
    if (relegated.size() > risers.size()) {
        report_failure(kSource, 210);
        std::stable_sort(relegated.begin(), relegated.end(),
                         [](const LEAGUE_ROW* a, const LEAGUE_ROW* b) { return a->position > b->position; });
        relegated.resize(risers.size());
    }
    for (qx3_club* c : risers) move_club_to_division(c, division, 1);
    for (LEAGUE_ROW* r : relegated) set_club_division(r->club, lower, 1);
}

void SWE_PRM::promote_second_division_by_reputation() {
    LEAGUE* first = running_first();
    qx3_club_comp* division = second_record();
    qx3_club_comp* north = group_record(NORTH);
    if (!first || !division || !first->record) {
        report_failure(kSource, 300);
        return;
    }
    // 1. The second division's clubs (moved into the one record on a new
    // game) and any left in a group's record.
    std::vector<qx3_club*> pool;
    for (int32_t i = 0; i < ordinary_clubs() && pool.size() < kSecondClubs; ++i) {
        qx3_club* c = &database.clubs[i];
        if (c->nation && c->division && (c->division == division || group_of_record(c->division) >= 0))
            pool.push_back(c);
    }
    if (pool.empty()) return;
    // 2. The best by reputation go up.
    sort_and_shuffle_teams(pool.data(), static_cast<int16_t>(pool.size()), kRisers);
    const size_t up = std::min<size_t>(static_cast<size_t>(kRisers), pool.size());
    for (size_t k = 0; k < up; ++k) move_club_to_division(pool[k], first->record, 1);
    // 3. As many of the First Division's relegated go down into the second
    // division, in the North group until the regrouping places them.
    std::vector<qx3_club*> down;
    for (const LEAGUE_ROW& r : first->rows)
        if (r.club && r.fate == FATE_RELEGATED) down.push_back(r.club);
    const int32_t moves = nation_frame::pool_exchange_count(static_cast<int32_t>(up), static_cast<int32_t>(up),
                                                            static_cast<int32_t>(down.size()));
    for (int32_t k = 0; k < moves; ++k) {
        qx3_club* c = down[down.size() - 1 - static_cast<size_t>(k)];
        set_club_division(c, division, 1);
        c->reserve_division = north;
    }
}

int32_t SWE_PRM::regional_group_score(const qx3_club* club, const qx3_club_comp* group) {
    const int32_t g = group_of_record(group);
    if (g < 0) return 0;
    double b = 0, l = 0;
    if (!club_position(club, &b, &l)) return 20;
    switch (g) {
    case SOUTH_GOTALAND:
        return b < 54 ? 100 : b < 55 ? 80 : b < 56 ? 70 : b < 57 ? 60 : b < 59 ? 40 : 0;
    case NORTH: return b > 62 ? 100 : b > 61 ? 90 : b > 60 ? 70 : b > 58 ? 50 : 0;
    case EAST_GOTALAND:
        return (57 < b && b < 59 && 14 < l && l < 17) ? 100 : (56 < b && b < 60 && 13 < l && l < 18) ? 80 : 0;
    case WEST_GOTALAND:
        return (58 < b && b < 58.5 && l < 15) ? 100 : (57.5 < b && b < 59 && l < 16) ? 80 : 0;
    case EAST_SVEALAND: return (57 < b && b < 59 && l > 17) ? 100 : (56 < b && b < 60 && l > 16) ? 80 : 0;
    case WEST_SVEALAND:
        return (59.3 < b && b < 59.7 && 14 < l && l < 17) ? 100 : (59 < b && b < 60 && 13 < l && l < 18) ? 80 : 0;
    default: return 0;
    }
}

void SWE_PRM::regroup_second_division() {
    qx3_club_comp* division = second_record();
    qx3_club_comp* records[GROUPS] = {};
    for (int32_t g = 0; g < GROUPS; ++g) records[g] = group_record(g);
    if (!division || std::find(records, records + GROUPS, nullptr) != records + GROUPS) {
        report_failure(kSource, 400);
        return;
    }
    // 1. The division's first 72 clubs.
    std::vector<qx3_club*> clubs;
    for (int32_t i = 0; i < ordinary_clubs() && clubs.size() < kSecondClubs; ++i)
        if (database.clubs[i].division == division) clubs.push_back(&database.clubs[i]);
    if (clubs.size() < kSecondClubs) {
        report_failure(kSource, 410);
        return;
    }
    size_t located = 0;
    for (const qx3_club* c : clubs) located += c->stadium && c->stadium->city;
    // Each group's clubs in the order placed.
    std::vector<qx3_club*> placed_in[GROUPS];
    std::vector<bool> placed(kSecondClubs, false);
    size_t placed_count = 0;
    auto place = [&](size_t k, int32_t g) {
        placed_in[g].push_back(clubs[k]);
        placed[k] = true;
        ++placed_count;
    };
    auto room = [&](int32_t g) { return placed_in[g].size() < static_cast<size_t>(kGroupSize); };
    // 2. Passes by region, the threshold falling by ten; at 0 every club
    // finds a group with room, so at most eleven passes are made.
    for (int32_t t = 100; t >= 0; t -= 10) {
        for (size_t k = 0; k < kSecondClubs; ++k) {
            if (placed[k]) continue;
            for (int32_t g : kTrialOrder)
                if (room(g) && regional_group_score(clubs[k], records[g]) >= t) {
                    place(k, g);
                    break;
                }
        }
        if (placed_count == located || placed_count == kSecondClubs) break;
    }
    // 3. The rest where they played, when there is room.
    for (size_t k = 0; k < kSecondClubs; ++k) {
        if (placed[k]) continue;
        const int32_t g = group_of_record(clubs[k]->reserve_division);
        if (g >= 0 && room(g)) place(k, g);
    }
    // 4. Then wherever there is room.
    for (size_t k = 0; k < kSecondClubs; ++k) {
        if (placed[k]) continue;
        for (int32_t g : kTrialOrder)
            if (room(g)) {
                place(k, g);
                break;
            }
    }
    // 5. The places in block order, each with its club's previous group;
    // the new groups written.
    std::vector<qx3_club*> at;
    std::vector<qx3_club_comp*> before, now;
    for (int32_t g : kBlockOrder)
        for (qx3_club* c : placed_in[g]) {
            at.push_back(c);
            before.push_back(c->reserve_division);
            now.push_back(records[g]);
        }
    const size_t n = at.size();
    auto changed = [&](size_t k) { return now[k] != before[k]; };
    // 6. Two clubs that swapped groups both go back.
    for (size_t k = 0; k + 1 < n; ++k) {
        if (!changed(k)) continue;
        for (size_t m = k + 1; m < n; ++m)
            if (changed(m) && before[m] == now[k] && now[m] == before[k]) {
                now[k] = before[k];
                now[m] = before[m];
                break;
            }
    }
    // 7. Three clubs moved round a cycle of three groups all go back.
    for (size_t k = 0; k < n; ++k) {
        if (!changed(k)) continue;
        bool undone = false;
        for (size_t m = 0; m < n && !undone; ++m) {
            if (m == k || !changed(m) || now[k] != before[m]) continue;
            for (size_t j = 0; j < n; ++j) {
                if (j == k || j == m || !changed(j)) continue;
                if (now[m] == before[j] && now[j] == before[k]) {
                    now[k] = before[k];
                    now[m] = before[m];
                    now[j] = before[j];
                    undone = true;
                    break;
                }
            }
        }
    }
    for (size_t k = 0; k < n; ++k) at[k]->reserve_division = now[k];
}

TEAM_STATS_ROW* SWE_PRM::set_club_table_zones(qx3_club* club, int32_t, uint8_t expected, uint8_t best, uint8_t worst) {
    // The play-off place is one band: 11th and 12th may still stay clear
    // or go down.
    if (best == 11 || best == 12) best = 10;
    if (worst == 11 || worst == 12) worst = 13;
    return COMP::set_club_table_zones(club, -1, expected, best, worst);
}

void SWE_PRM::start_new_season() {
    // 1. The new season's history is not recorded yet.
    season_end_done = 0;
    // 2. Promotion and relegation down the chain.
    process_promotion_relegation(1);
    // 3. The second and the lower division.
    if (running_second())
        exchange_with_lower_divisions();
    else
        promote_second_division_by_reputation();
    // 4. The clubs of the season just ended turn professional, unless they
    // went down and stayed in the table's fates.
    set_club_status_by_fate(1, FATE_RELEGATED, -3, 1);
    // 5. The second division by region.
    regroup_second_division();
    // 6-8. This division's own new season.
    if (!nation_frame::restart_league(*this, [this] { return select_clubs(); }, kSource)) return;
    // 9. The First and the Second Division.
    if (LEAGUE* first = running_first()) first->start_new_season();
    if (SWE_SECOND* second = running_second()) second->start_new_season();
    // 10. The managers' boards; the change-over renews this division's
    // officials right after.
    notify_manager_manager();
}
