// The German First Division and the German change of season.
#include "ger_first.h"

#include "Database.h"
#include "Database_clubs.h"
#include "comp_records.h"
#include "comp_util.h"
#include "errors.h"
#include "ger_common.h"
#include "league_stage.h"
#include "nation_frame.h"
#include "well_known.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
constexpr const char* kSource = "ger_first.cpp";
constexpr int32_t kPoolRisers = 4;
constexpr size_t kMaxCandidates = 200;
constexpr size_t kPoolClubs = 36;
constexpr size_t kDivisionClubs = 18;
// The split's walks lower and raise the thresholds by these steps; after
// this many walks every latitude on earth has been passed twice over.
constexpr int kMaxSplitWalks = 1000;

qx3_club_comp* rec(int32_t index) { return nation_frame::record_at(index); }
int32_t ordinary_clubs() { return database.club_count - database.national_side_count; }
bool is_b_team_of_senior(const qx3_club* club) {
    int senior = 0;
    return get_parent_club(club, &senior, 1) != nullptr && senior == 0;
}
LEAGUE* south_stage(LEAGUE* regional) {
    if (!regional || regional->last_stage_index < 0 || regional->stages.empty()) return nullptr;
    return dynamic_cast<LEAGUE*>(regional->stages[0]);
}
}  // namespace

GER_FIRST::GER_FIRST(int16_t season_year, qx3_club_comp* comp_record) {
    nation_frame::construct_league(*this, season_year, comp_record, 13, 0, [this] { return select_clubs(); }, kSource);
}

GER_FIRST::~GER_FIRST() = default;

int32_t GER_FIRST::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    rules.places[3] = 3;
    rules.lower = well_known::GERMAN_SECOND_DIVISION;
    rules.substitutes_named = 6;
    nation_frame::apply_league_rules(*this, rules);
    nation_frame::fetch_league_calendar(*this, kSource, 40);
    return 1;
}

void GER_FIRST::pool_regional_divisions() {
    qx3_club_comp* pool = rec(well_known::GERMAN_REGIONAL);
    if (!pool) {
        report_failure(kSource, 60);
        return;
    }
    const qx3_club_comp* old[4] = {rec(well_known::GERMAN_REGIONAL_DIVISION_WEST_SOUTHWEST),
                                   rec(well_known::GERMAN_REGIONAL_DIVISION_EAST),
                                   rec(well_known::GERMAN_REGIONAL_DIVISION_NORTH),
                                   rec(well_known::GERMAN_REGIONAL_DIVISION_SOUTH)};
    for (int32_t i = 0; i < ordinary_clubs(); ++i) {
        qx3_club& c = database.clubs[i];
        if (!c.division) continue;
        for (const qx3_club_comp* o : old)
            if (o && c.division == o) {
                c.reserve_division = c.division;
                c.division = pool;
                break;
            }
    }
}

int32_t GER_FIRST::select_clubs() {
    if (season_year == germany::POOLING_SEASON) pool_regional_divisions();
    if (!nation_frame::select_league_clubs(*this, 18, 200000)) return 0;
    pay_tv_rights(5000000, nullptr);
    return 1;
}

bool GER_FIRST::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    nation_frame::schedule_to_table(germany::first_calendar(season_year), 0, out);
    return true;
}

void GER_FIRST::process_promotion_relegation(int32_t) {
    LEAGUE* second = nation_frame::running_league(well_known::GERMAN_SECOND_DIVISION);
    store_final_positions();
    if (!second) {
        report_failure(kSource, 100);
        return;
    }
    second->store_final_positions();
    exchange_clubs(this, second, 1, 1, -1, -1);
    LEAGUE* regional = nation_frame::running_league(well_known::GERMAN_REGIONAL);
    if (!regional) return;
    regional->store_final_positions();
    LEAGUE* south = south_stage(regional);
    if (south) south->store_final_positions();
    // The Second Division's relegated clubs meet the North's promoted first,
    // then the South's; both share the record "German Regional".
    exchange_clubs(second, regional, 1, 1, -1, -1);
    if (south) exchange_clubs(second, south, 1, 1, -1, -1);
}

void GER_FIRST::relegate_reserve_sides() {
    LEAGUE* second = nation_frame::running_league(well_known::GERMAN_SECOND_DIVISION);
    LEAGUE* regional = nation_frame::running_league(well_known::GERMAN_REGIONAL);
    const qx3_club_comp* pool = rec(well_known::GERMAN_REGIONAL);
    const qx3_club_comp* north = rec(well_known::GERMAN_REGIONAL_DIVISION_NORTH);
    const qx3_club_comp* south_record = rec(well_known::GERMAN_REGIONAL_DIVISION_SOUTH);
    if (!second || !regional || !pool) return;
    LEAGUE* south = south_stage(regional);
    for (const LEAGUE_ROW& r : second->rows) {
        if (!r.club) continue;
        int senior = 0;
        qx3_club* b_team = get_parent_club(r.club, &senior, 1);
        if (!b_team || senior != 1 || b_team->division != pool) continue;
        LEAGUE* table = nullptr;
        if (north && b_team->reserve_division == north)
            table = regional;
        else if (south_record && b_team->reserve_division == south_record)
            table = south;
        else
            continue;
        LEAGUE_ROW* row = table ? table->find_club_row(b_team) : nullptr;
        if (!row) {
            report_failure(kSource, 200);
            continue;
        }
        if (r.fate == FATE_RELEGATED && row->fate != FATE_RELEGATED) {
            row->fate = FATE_RELEGATED;
            regional->post_reserve_relegation_news(second->record, b_team, r.club, 1);
        }
    }
}

void GER_FIRST::exchange_regional_lower_clubs() {
    LEAGUE* regional = nation_frame::running_league(well_known::GERMAN_REGIONAL);
    qx3_club_comp* pool = rec(well_known::GERMAN_REGIONAL);
    qx3_club_comp* lower = rec(well_known::A_LOWER_DIVISION);
    const qx3_nation* germany_nation = comp_records::nation_at(well_known::GERMANY);
    if (!regional || !pool || !lower || !germany_nation) {
        report_failure(kSource, 300);
        return;
    }
    // 1. The nation's clubs below: a B team only while its senior club
    // plays higher.
    std::vector<qx3_club*> candidates;
    for (int32_t i = 0; i < ordinary_clubs() && candidates.size() < kMaxCandidates; ++i) {
        qx3_club& c = database.clubs[i];
        if (c.nation != germany_nation || (c.division && c.division != lower)) continue;
        int senior = 0;
        const qx3_club* parent = get_parent_club(&c, &senior, 1);
        if (parent && senior == 0 &&
            (!parent->division || parent->division == pool || parent->division == lower))
            continue;
        candidates.push_back(&c);
    }
    // 2. The relegated clubs of the North and then of the South.
    std::vector<LEAGUE_ROW*> relegated;
    for (LEAGUE* table : {regional, south_stage(regional)}) {
        if (!table) continue;
        for (LEAGUE_ROW& r : table->rows)
            if (r.club && r.fate == FATE_RELEGATED) relegated.push_back(&r);
    }
    // 3. A North of 19 returns to 18.
    const int32_t shrink = regional->rows.size() == 19 ? 1 : 0;
    const int32_t wanted = std::max<int32_t>(0, static_cast<int32_t>(relegated.size()) - shrink);
    // 4. The pool never shrinks below its size: with too few candidates the
    // lowest-placed go down only as far as others come up.
    int32_t risers = wanted;
    if (static_cast<int32_t>(candidates.size()) < wanted) {
        report_failure(kSource, 310);
        risers = static_cast<int32_t>(candidates.size());
        std::stable_sort(relegated.begin(), relegated.end(),
                         [](const LEAGUE_ROW* a, const LEAGUE_ROW* b) { return a->position > b->position; });
        relegated.resize(static_cast<size_t>(std::min<int32_t>(risers + shrink, static_cast<int32_t>(relegated.size()))));
    }
    for (LEAGUE_ROW* r : relegated) {
        set_club_division(r->club, lower, 1);
        r->club->reserve_division = nullptr;
    }
    // 5. The best by reputation come up; the split gives them their division.
    if (risers <= 0) return;
    sort_and_shuffle_teams(candidates.data(), static_cast<int16_t>(std::min<size_t>(candidates.size(), 32767)),
                           static_cast<int16_t>(risers));
    for (int32_t k = 0; k < risers; ++k) move_club_to_division(candidates[static_cast<size_t>(k)], pool, 1);
}

void GER_FIRST::promote_from_regional_pool() {
    LEAGUE* second = nation_frame::running_league(well_known::GERMAN_SECOND_DIVISION);
    qx3_club_comp* pool = rec(well_known::GERMAN_REGIONAL);
    if (!second || !pool) {
        report_failure(kSource, 400);
        return;
    }
    std::vector<qx3_club*> candidates;
    for (int32_t i = 0; i < database.club_count; ++i) {
        qx3_club& c = database.clubs[i];
        if (c.division && c.nation && c.division == pool && !is_b_team_of_senior(&c)) candidates.push_back(&c);
    }
    if (candidates.empty()) return;
    sort_and_shuffle_teams(candidates.data(), static_cast<int16_t>(std::min<size_t>(candidates.size(), 32767)),
                           kPoolRisers);
    std::vector<qx3_club*> fallers;
    for (const LEAGUE_ROW& r : second->rows)
        if (r.club && r.fate == FATE_RELEGATED) fallers.push_back(r.club);
    const int32_t risers = std::min<int32_t>(kPoolRisers, static_cast<int32_t>(candidates.size()));
    for (int32_t k = 0; k < risers; ++k) move_club_to_division(candidates[static_cast<size_t>(k)], second->record, 1);
    // The Second Division keeps its size: as many go down as came up, the
    // lowest-placed first.
    const int32_t moves = nation_frame::pool_exchange_count(risers, risers, static_cast<int32_t>(fallers.size()));
    for (int32_t k = 0; k < moves; ++k) set_club_division(fallers[fallers.size() - 1 - static_cast<size_t>(k)], pool, 1);
}

bool GER_FIRST::club_latitude(const qx3_club* club, double* out) {
    if (!club || !club->stadium || !club->stadium->city) return false;
    const double lat = club->stadium->city->latitude;
    if (!std::isfinite(lat)) return false;
    *out = lat;
    return true;
}

void GER_FIRST::split_regional_divisions() {
    qx3_club_comp* pool = rec(well_known::GERMAN_REGIONAL);
    qx3_club_comp* north_record = rec(well_known::GERMAN_REGIONAL_DIVISION_NORTH);
    qx3_club_comp* south_record = rec(well_known::GERMAN_REGIONAL_DIVISION_SOUTH);
    if (!pool || !north_record || !south_record) {
        report_failure(kSource, 500);
        return;
    }
    // 1. The pool's first 36 clubs.
    std::vector<qx3_club*> gathered;
    for (int32_t i = 0; i < ordinary_clubs() && gathered.size() < kPoolClubs; ++i)
        if (database.clubs[i].division == pool) gathered.push_back(&database.clubs[i]);
    if (gathered.size() < kPoolClubs) {
        report_failure(kSource, 510);
        return;
    }
    std::vector<bool> placed(kPoolClubs, false);
    std::vector<qx3_club*> north, south;
    auto has_room = [](const std::vector<qx3_club*>& l) { return l.size() < kDivisionClubs; };
    // 2. By latitude, the thresholds moving towards each other walk by walk.
    double north_threshold = 54.321, south_threshold = 47.55;
    for (int walk = 0; walk < kMaxSplitWalks; ++walk) {
        bool left = false;
        for (size_t k = 0; k < kPoolClubs; ++k) {
            double lat = 0;
            if (placed[k] || !club_latitude(gathered[k], &lat)) continue;
            if (lat > north_threshold && has_room(north)) {
                north.push_back(gathered[k]);
                placed[k] = true;
            } else if (lat < south_threshold && has_room(south)) {
                south.push_back(gathered[k]);
                placed[k] = true;
            } else {
                left = true;
            }
        }
        if (!left) break;
        north_threshold -= 0.3;
        south_threshold += 0.278;
    }
    // 3. The rest (clubs without a city) where they were when there is room,
    // then wherever there is room.
    for (size_t k = 0; k < kPoolClubs; ++k) {
        if (placed[k]) continue;
        qx3_club* c = gathered[k];
        if (c->reserve_division == north_record && has_room(north)) {
            north.push_back(c);
            placed[k] = true;
        } else if (c->reserve_division == south_record && has_room(south)) {
            south.push_back(c);
            placed[k] = true;
        }
    }
    for (size_t k = 0; k < kPoolClubs; ++k) {
        if (placed[k]) continue;
        (has_room(north) ? north : south).push_back(gathered[k]);
        placed[k] = true;
    }
    // 4. The new regional divisions, the old ones noted.
    std::vector<qx3_club*> order(south);
    order.insert(order.end(), north.begin(), north.end());
    std::vector<qx3_club_comp*> before;
    for (qx3_club* c : order) before.push_back(c->reserve_division);
    for (qx3_club* c : north) c->reserve_division = north_record;
    for (qx3_club* c : south) c->reserve_division = south_record;
    // 5. Two moves the other way round cancel out: both clubs stay.
    std::vector<bool> restored(order.size(), false);
    auto changed = [&](size_t k) { return !restored[k] && order[k]->reserve_division != before[k]; };
    for (size_t i = 0; i < order.size(); ++i) {
        if (!changed(i)) continue;
        for (size_t j = i + 1; j < order.size(); ++j) {
            if (!changed(j) || order[j]->reserve_division != before[i] || before[j] != order[i]->reserve_division)
                continue;
            order[i]->reserve_division = before[i];
            order[j]->reserve_division = before[j];
            restored[i] = restored[j] = true;
            break;
        }
    }
}

void GER_FIRST::start_new_season() {
    // 1. The new season's history is not recorded yet.
    season_end_done = 0;
    LEAGUE* regional = nation_frame::running_league(well_known::GERMAN_REGIONAL);
    // 2. B teams go down with their senior clubs.
    if (regional) relegate_reserve_sides();
    // 3. Promotion and relegation over the three levels.
    process_promotion_relegation(1);
    // 4. The exchange below the regional divisions, or the pool's risers.
    if (regional)
        exchange_regional_lower_clubs();
    else
        promote_from_regional_pool();
    // 5. The North and the South, whether they are played or not.
    split_regional_divisions();
    // 6-7. This division's own new season.
    if (!nation_frame::restart_league(*this, [this] { return select_clubs(); }, kSource)) return;
    // 8. The Second Division's clubs that were not relegated turn professional.
    LEAGUE* second = nation_frame::running_league(well_known::GERMAN_SECOND_DIVISION);
    if (second) second->set_club_status_by_fate(1, FATE_RELEGATED, -3, 1);
    // 9. The Second Division and the regional competition.
    if (second) second->start_new_season();
    if (regional) regional->start_new_season();
    // 10. The managers' boards; the change-over renews this division's
    // officials right after.
    notify_manager_manager();
}
