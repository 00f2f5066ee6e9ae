// The Spanish First Division and the Spanish change of season.
#include "spa_first.h"

#include "Database.h"
#include "comp_records.h"
#include "comp_util.h"
#include "errors.h"
#include "nation_frame.h"
#include "spa_common.h"
#include "spa_lower.h"
#include "well_known.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <new>

namespace {
constexpr const char* kSource = "spa_first.cpp";
constexpr size_t kLowerCandidates = 200;
constexpr size_t kSecondBClubs = 80;
constexpr size_t kGroupClubs = 20;
constexpr int8_t FATE_REPRIEVED = FATE_NOTHING_TO_PLAY_FOR;

using namespace nation_frame::calendar_names;
using spain::ROW;

const ROW kEven[] = {
    {30, AUG, 0, SUN, 1, true, 1}, {13, SEP, 0, SUN, 1, true, 3}, {4, OCT, 0, SUN, 1, true, 1},
    {18, OCT, 0, SUN, 1, true, 2}, {1, NOV, 0, SUN, 1, true, 5},  {6, DEC, 0, SUN, 1, true, 3},
    {0, 0, 0, -1, 1, true, 0, 'A'}, {3, JAN, 1, SUN, 1, true, 5}, {7, FEB, 1, SUN, 1, true, 4},
    {7, MAR, 1, SUN, 1, true, 3},  {4, APR, 1, SUN, 1, true, 4},  {2, MAY, 1, SUN, 1, true, 5},
    {6, JUN, 1, SUN, 1, false, 1},
};
const ROW kOdd[] = {
    {22, AUG, 0, SUN, 1, true, 2},  {12, SEP, 0, SUN, 2, true, 1},  {19, SEP, 0, SUN, 1, true, 2},
    {3, OCT, 0, SUN, 1, true, 1},   {17, OCT, 0, SUN, 1, true, 1},  {20, OCT, 0, WED, 2, false, 1},
    {24, OCT, 0, SUN, 1, true, 2},  {7, NOV, 0, SUN, 1, true, 1},   {21, NOV, 0, SUN, 1, true, 2},
    {5, DEC, 0, SUN, 1, true, 3},   {0, 0, 0, -1, 1, true, 0, 'B'}, {5, JAN, 1, WED, 2, false, 1},
    {9, JAN, 1, SUN, 1, true, 4},   {6, FEB, 1, SUN, 1, true, 4},   {5, MAR, 1, SUN, 1, true, 4},
    {2, APR, 1, SUN, 1, true, 5},   {7, MAY, 1, SUN, 1, true, 2},   {21, MAY, 1, SUN, 1, false, 1},
};

qx3_club_comp* rec(int32_t index) { return nation_frame::record_at(index); }

const int32_t* const kGroups[4] = {&well_known::SPANISH_SECOND_DIVISION_B1, &well_known::SPANISH_SECOND_DIVISION_B2,
                                   &well_known::SPANISH_SECOND_DIVISION_B3, &well_known::SPANISH_SECOND_DIVISION_B4};

// The group (0-3) of a Segunda B club, -1 when it has none.
int32_t group_index(const qx3_club* club) {
    for (int32_t g = 0; g < 4; ++g)
        if (club && club->reserve_division && club->reserve_division == rec(*kGroups[g])) return g;
    return -1;
}

// A strict order of two clubs by their stadium cities' latitude (or
// longitude), the clubs without a city last, then by id.
bool place_before(const qx3_club* a, const qx3_club* b, bool latitude) {
    auto at = [latitude](const qx3_club* c, double* out) {
        if (!c || !c->stadium || !c->stadium->city) return false;
        *out = latitude ? c->stadium->city->latitude : c->stadium->city->longtitude;
        return std::isfinite(*out);
    };
    double x = 0, y = 0;
    const bool has_a = at(a, &x), has_b = at(b, &y);
    if (has_a != has_b) return has_a;
    if (has_a && x != y) return x < y;
    return a->id < b->id;
}
}  // namespace

SPA_FIRST::SPA_FIRST(int16_t season_year, qx3_club_comp* comp_record) {
    const nation_frame::CONSTRUCTED made = nation_frame::construct_league(
        *this, season_year, comp_record, 26, 0, [this] { return select_clubs(); }, kSource);
    if (made == nation_frame::CONSTRUCT_NEW) make_lower_league();
}

SPA_FIRST::~SPA_FIRST() {
    if (!lower_league) return;
    for (COMP*& entry : comp_table)
        if (entry == lower_league) entry = nullptr;
    delete lower_league;
    lower_league = nullptr;
}

void SPA_FIRST::make_lower_league() {
    if (spain::lower_divisions_flag()) {
        lower_league = nullptr;
        return;
    }
    lower_league = new (std::nothrow) SPA_LOWER(season_year);
    if (!lower_league) report_failure(kSource, 20);
}

std::vector<LEAGUE_SCHEDULE_ENTRY> SPA_FIRST::calendar(int16_t season_year) {
    const std::vector<nation_frame::PICK> usual = {{SAT, 1, 1}};
    if (season_year % 2 == 0) return spain::build_calendar(kEven, std::size(kEven), season_year, usual, kSource);
    return spain::build_calendar(kOdd, std::size(kOdd), season_year, usual, kSource);
}

int32_t SPA_FIRST::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    rules.tie_breaks[0] = 4;
    rules.tie_breaks[1] = 1;
    rules.tie_breaks[2] = 2;
    rules.places[3] = 3;
    rules.lower = well_known::SPANISH_SECOND_DIVISION;
    rules.substitutes_named = 7;
    nation_frame::apply_league_rules(*this, rules);
    tie_break_rules[3] = 3;
    league_flags = 0x43;
    nation_frame::fetch_league_calendar(*this, kSource, 40);
    return 1;
}

bool SPA_FIRST::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    nation_frame::schedule_to_table(calendar(season_year), 0, out);
    return true;
}

int32_t SPA_FIRST::select_clubs() {
    const qx3_club_comp* pool = rec(well_known::SPANISH_LOWER_DIVISION);
    qx3_club_comp* lower = rec(well_known::A_LOWER_DIVISION);
    for (int32_t i = 0; i < database.club_count && pool; ++i)
        if (database.clubs[i].division == pool) database.clubs[i].division = lower;
    if (!nation_frame::select_league_clubs(*this, CLUBS, 250000)) return 0;
    pay_tv_rights(5000000, nullptr);
    return 1;
}

TEAM_STATS_ROW* SPA_FIRST::set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t expected, uint8_t best,
                                                uint8_t worst) {
    const uint8_t b = best == 17 || best == 18 ? 16 : best;
    const uint8_t w = worst == 17 || worst == 18 ? 19 : worst;
    return LEAGUE::set_club_table_zones(club, stage_index, expected, b, w);
}

std::vector<LEAGUE*> SPA_FIRST::second_b_groups() {
    std::vector<LEAGUE*> out(4, nullptr);
    LEAGUE* sb = nation_frame::running_league(well_known::SPANISH_SECOND_DIVISION_B);
    if (!sb) return out;
    out[0] = sb;
    for (int32_t k = 0; k < 3; ++k)
        if (k <= sb->last_stage_index && static_cast<size_t>(k) < sb->stages.size())
            out[static_cast<size_t>(k) + 1] = dynamic_cast<LEAGUE*>(sb->stages[static_cast<size_t>(k)]);
    return out;
}

void SPA_FIRST::settle_reserve_teams() {
    LEAGUE* second = nation_frame::running_league(well_known::SPANISH_SECOND_DIVISION);
    if (!second) return report_failure(kSource, 100);
    const std::vector<LEAGUE*> groups = second_b_groups();
    int32_t second_withdrawn = 0, sent_down = 0;
    int32_t group_withdrawn[4] = {};
    auto group_row = [&](const qx3_club* reserve, int32_t* g) -> LEAGUE_ROW* {
        *g = group_index(reserve);
        LEAGUE* table = *g >= 0 ? groups[static_cast<size_t>(*g)] : nullptr;
        return table ? table->find_club_row(reserve) : nullptr;
    };
    // 1. The first division's first teams.
    for (const LEAGUE_ROW& r : rows) {
        qx3_club* reserve = spain::reserve_team_of(r.club);
        if (!reserve) continue;
        const bool down = r.fate == FATE_RELEGATED;
        if (nation_frame::in_division(reserve, well_known::SPANISH_SECOND_DIVISION)) {
            LEAGUE_ROW* row = second->find_club_row(reserve);
            if (!row) {
                report_failure(kSource, 110);
                continue;
            }
            if (row->fate == FATE_RELEGATED) continue;
            if (row->fate == FATE_PROMOTED) ++second_withdrawn;
            if (down) {
                row->fate = FATE_SENT_DOWN;
                second->post_reserve_relegation_news(record, reserve, r.club, 1);
                ++sent_down;
            } else {
                row->fate = FATE_NOTHING_TO_PLAY_FOR;
            }
        } else if (nation_frame::in_division(reserve, well_known::SPANISH_SECOND_DIVISION_B) && down) {
            int32_t g = -1;
            LEAGUE_ROW* row = group_row(reserve, &g);
            if (!row) {
                report_failure(kSource, 120);
                continue;
            }
            if (row->fate == FATE_RELEGATED) continue;
            if (row->fate == FATE_PROMOTED) ++group_withdrawn[g];
            row->fate = FATE_NOTHING_TO_PLAY_FOR;
        }
    }
    // 2. Segunda's first teams with their reserve teams in Segunda B.
    LEAGUE* sb = groups[0];
    for (const LEAGUE_ROW& r : second->rows) {
        qx3_club* reserve = spain::reserve_team_of(r.club);
        if (!reserve || !nation_frame::in_division(reserve, well_known::SPANISH_SECOND_DIVISION_B)) continue;
        int32_t g = -1;
        LEAGUE_ROW* row = group_row(reserve, &g);
        if (!row) {
            report_failure(kSource, 130);
            continue;
        }
        if (row->fate == FATE_RELEGATED) continue;
        if (row->fate == FATE_PROMOTED) ++group_withdrawn[g];
        if (r.fate == FATE_RELEGATED) {
            row->fate = FATE_RELEGATED;
            if (sb) sb->post_reserve_relegation_news(second->record, reserve, r.club, 1);
        } else {
            row->fate = FATE_NOTHING_TO_PLAY_FOR;
        }
    }
    // 3. Segunda gives the withdrawn promotions to the next clubs and
    // reprieves one relegated club for each reserve team sent down.
    for (LEAGUE_ROW& r : second->rows) {
        if (second_withdrawn == 0 && sent_down == 0) break;
        if (second_withdrawn > 0 && r.fate == FATE_NONE) {
            r.fate = FATE_PROMOTED;
            --second_withdrawn;
        } else if (sent_down > 0 && r.fate == FATE_RELEGATED) {
            r.fate = FATE_REPRIEVED;
            --sent_down;
        }
    }
    // 4. Each group's withdrawn promotions to its next clubs without a fate.
    for (int32_t g = 0; g < 4; ++g) {
        LEAGUE* table = groups[static_cast<size_t>(g)];
        if (!table) continue;
        for (LEAGUE_ROW& r : table->rows) {
            if (group_withdrawn[g] <= 0) break;
            if (r.fate == FATE_NONE) {
                r.fate = FATE_PROMOTED;
                --group_withdrawn[g];
            }
        }
    }
    // 5.
    for (LEAGUE_ROW& r : second->rows)
        if (r.fate == FATE_SENT_DOWN) r.fate = FATE_RELEGATED;
}

void SPA_FIRST::process_promotion_relegation(int32_t) {
    LEAGUE* second = nation_frame::running_league(well_known::SPANISH_SECOND_DIVISION);
    store_final_positions();
    if (!second) return report_failure(kSource, 200);
    second->store_final_positions();
    exchange_clubs(this, second, 1, 1, -1, -1);
    if (!spain::second_b_played()) return;
    const std::vector<LEAGUE*> groups = second_b_groups();
    for (LEAGUE* g : groups)
        if (g) g->store_final_positions();
    // Segunda's relegated clubs meet the promoted of groups 1, 2, 3, 4.
    for (LEAGUE* g : groups)
        if (g) exchange_clubs(second, g, 1, 1, -1, -1);
}

void SPA_FIRST::relegate_from_second_b() {
    qx3_club_comp* lower = rec(well_known::A_LOWER_DIVISION);
    qx3_club_comp* sb_record = rec(well_known::SPANISH_SECOND_DIVISION_B);
    if (!lower || !sb_record) return report_failure(kSource, 300);
    // 1. The candidates below.
    std::vector<qx3_club*> candidates;
    for (int32_t i = 0; i < spain::ordinary_clubs() && candidates.size() < kLowerCandidates; ++i) {
        qx3_club& c = database.clubs[i];
        if (spain::is_spanish(&c) && c.division == lower) candidates.push_back(&c);
    }
    std::vector<qx3_club*> relegated;
    for (LEAGUE* g : second_b_groups())
        if (g)
            for (const LEAGUE_ROW& r : g->rows)
                if (r.club && r.fate == FATE_RELEGATED) relegated.push_back(r.club);
    const size_t n = relegated.size();
    if (n == 0) return;
    if (!candidates.empty())
        sort_and_shuffle_teams(candidates.data(), static_cast<int16_t>(candidates.size()),
                               static_cast<int16_t>(std::min(n, candidates.size())));
    // A reserve team of a first team that stays in Segunda B cannot come up.
    auto barred = [&](const qx3_club* c) {
        const qx3_club* first = spain::first_team_of(c);
        return first && first->division == sb_record &&
               std::find(relegated.begin(), relegated.end(), first) == relegated.end();
    };
    size_t eligible = 0;
    for (const qx3_club* c : candidates) eligible += !barred(c);
    // Replacements are found before anyone goes down: with too few, the
    // level keeps its clubs.
    if (eligible < n) return report_failure(kSource, 310);
    for (qx3_club* c : relegated) {
        set_club_division(c, lower, 1);
        c->reserve_division = nullptr;
    }
    size_t left = n;
    for (qx3_club* c : candidates) {
        if (left == 0) break;
        if (barred(c)) continue;
        move_club_to_division(c, sb_record, 1);
        --left;
    }
}

void SPA_FIRST::regroup_second_b() {
    qx3_club_comp* sb_record = rec(well_known::SPANISH_SECOND_DIVISION_B);
    if (!sb_record) return report_failure(kSource, 400);
    std::vector<qx3_club*> clubs;
    for (int32_t i = 0; i < spain::ordinary_clubs() && clubs.size() < kSecondBClubs; ++i)
        if (database.clubs[i].division == sb_record) clubs.push_back(&database.clubs[i]);
    if (clubs.size() != kSecondBClubs) return report_failure(kSource, 410);
    std::stable_sort(clubs.begin(), clubs.end(), [](const qx3_club* a, const qx3_club* b) { return place_before(a, b, true); });
    std::stable_sort(clubs.begin() + kGroupClubs, clubs.end(),
                     [](const qx3_club* a, const qx3_club* b) { return place_before(a, b, false); });
    // South first: B4; the rest west to east: B1, B2, B3.
    const int32_t order[4] = {3, 0, 1, 2};
    for (size_t k = 0; k < clubs.size(); ++k) clubs[k]->reserve_division = rec(*kGroups[order[k / kGroupClubs]]);
}

void SPA_FIRST::refill_second_division() {
    LEAGUE* second = nation_frame::running_league(well_known::SPANISH_SECOND_DIVISION);
    qx3_club_comp* b1 = rec(well_known::SPANISH_SECOND_DIVISION_B1);
    if (!second || !b1) return report_failure(kSource, 500);
    // 1. A reserve team whose first team now plays in Segunda goes down.
    std::vector<LEAGUE_ROW*> forced, others;
    for (LEAGUE_ROW& r : second->rows) {
        if (!r.club) continue;
        qx3_club* first = spain::first_team_of(r.club);
        if (first && first->division == second->record &&
            !nation_frame::in_division(r.club, well_known::SPANISH_FIRST_DIVISION)) {
            if (r.fate != FATE_RELEGATED) {
                r.fate = FATE_RELEGATED;
                second->post_reserve_relegation_news(record, r.club, first, 1);
            }
            forced.push_back(&r);
        } else if (r.fate == FATE_RELEGATED) {
            others.push_back(&r);
        }
    }
    const size_t m = forced.size() + others.size();
    // 2-3. The clubs that come up, found first: the Lower Division's table
    // in order, then the group divisions' clubs; never a reserve team of a
    // Segunda club, nor a club going down.
    auto fits = [&](const qx3_club* c) {
        if (!c || c->division == second->record || nation_frame::in_division(c, well_known::SPANISH_FIRST_DIVISION))
            return false;
        const qx3_club* first = spain::first_team_of(c);
        return !(first && first->division == second->record);
    };
    std::vector<qx3_club*> risers;
    auto take = [&](qx3_club* c) {
        if (risers.size() < m && fits(c) && std::find(risers.begin(), risers.end(), c) == risers.end())
            risers.push_back(c);
    };
    if (lower_league)
        for (const LEAGUE_ROW& r : lower_league->rows) take(r.club);
    for (int32_t i = 0; i < spain::ordinary_clubs() && risers.size() < m; ++i) {
        qx3_club& c = database.clubs[i];
        for (const int32_t* g : kGroups)
            if (nation_frame::in_division(&c, *g)) take(&c);
    }
    // As many go down as come up (the level is never left short): the
    // reserve teams first, then the lowest placed; the others stay.
    if (risers.size() < m) report_failure(kSource, 510);
    const size_t down = std::min(m, risers.size());
    std::vector<LEAGUE_ROW*> order(forced);
    for (auto it = others.rbegin(); it != others.rend(); ++it) order.push_back(*it);
    for (size_t k = 0; k < order.size(); ++k) {
        if (k < down)
            set_club_division(order[k]->club, b1, 1);
        else
            order[k]->fate = FATE_REPRIEVED;
    }
    for (qx3_club* c : risers) move_club_to_division(c, second->record, 1);
}

void SPA_FIRST::start_new_season() {
    // 1.
    season_end_done = 0;
    const bool second_b = spain::second_b_played();
    // 2-4.
    if (second_b) settle_reserve_teams();
    process_promotion_relegation(1);
    if (second_b) {
        relegate_from_second_b();
        regroup_second_b();
    } else {
        refill_second_division();
    }
    // 5-6. This division's new season.
    if (!nation_frame::restart_league(*this, [this] { return select_clubs(); }, kSource)) return;
    // 7. The divisions below.
    if (LEAGUE* second = nation_frame::running_league(well_known::SPANISH_SECOND_DIVISION)) second->start_new_season();
    if (LEAGUE* sb = nation_frame::running_league(well_known::SPANISH_SECOND_DIVISION_B))
        sb->start_new_season();
    else if (lower_league)
        lower_league->start_new_season();
    // 8. The managers' boards; the change-over renews this division's
    // officials right after.
    notify_manager_manager();
}

void SPA_FIRST::save_extra(std::FILE*) {
    // The Lower Division keeps its season in its own working file.
    if (lower_league) lower_league->save_to_disk(1);
}

int32_t SPA_FIRST::load_extra(std::FILE*) {
    delete lower_league;
    lower_league = nullptr;
    make_lower_league();
    return 1;
}
