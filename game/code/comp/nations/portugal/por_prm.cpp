// The Portuguese Premier Division: its calendar, its clubs and the
// Portuguese change-over with its B-team rules and regrouping.
#include "por_prm.h"

#include "Database.h"
#include "Database_clubs.h"
#include "comp_records.h"
#include "comp_util.h"
#include "errors.h"
#include "nation_frame.h"
#include "well_known.h"

#include <algorithm>

namespace {
constexpr const char* kSource = "por_prm.cpp";
constexpr size_t kThirdLevelClubs = 59;
constexpr size_t kSouthClubs = 20;
constexpr size_t kCentralClubs = 19;
constexpr int8_t FATE_OUT_OF_CONTENTION = FATE_NOTHING_TO_PLAY_FOR;  // 254

using namespace nation_frame::calendar_names;

struct ROUND_DAY {
    int8_t day, month, year_offset, weekday;
};
// Sunday afternoons but for two Saturdays; entry 5 is the Second
// Division's Saturday.
const ROUND_DAY kRounds[34] = {
    {22, AUG, 0, SUN}, {29, AUG, 0, SUN}, {12, SEP, 0, SUN}, {19, SEP, 0, SUN}, {26, SEP, 0, SUN},
    {3, OCT, 0, SUN},  {17, OCT, 0, SUN}, {24, OCT, 0, SUN}, {31, OCT, 0, SUN}, {7, NOV, 0, SUN},
    {21, NOV, 0, SUN}, {28, NOV, 0, SUN}, {5, DEC, 0, SUN},  {12, DEC, 0, SUN}, {19, DEC, 0, SUN},
    {2, JAN, 1, SUN},  {16, JAN, 1, SUN}, {23, JAN, 1, SUN}, {30, JAN, 1, SUN}, {6, FEB, 1, SUN},
    {13, FEB, 1, SUN}, {20, FEB, 1, SUN}, {27, FEB, 1, SUN}, {4, MAR, 1, SAT},  {12, MAR, 1, SUN},
    {19, MAR, 1, SUN}, {26, MAR, 1, SUN}, {2, APR, 1, SUN},  {9, APR, 1, SUN},  {16, APR, 1, SUN},
    {22, APR, 1, SAT}, {30, APR, 1, SUN}, {7, MAY, 1, SUN},  {14, MAY, 1, SUN},
};

bool promoted(int8_t fate) { return fate == FATE_PROMOTED || fate == FATE_CHAMPIONS; }

LEAGUE* second_division() { return nation_frame::running_league(well_known::PORTUGUESE_SECOND_DIVISION); }

// The row of a B team in the table of its zone, or null (reported).
LEAGUE_ROW* zone_row(qx3_club* b_team, int32_t* zone_out, int line) {
    const int32_t z = portugal::zone_of_record(b_team->reserve_division);
    LEAGUE* table = portugal::zone_table(z);
    LEAGUE_ROW* row = table ? table->find_club_row(b_team) : nullptr;
    if (!row) report_failure(kSource, line);
    *zone_out = z;
    return row;
}
}  // namespace

namespace portugal {
LEAGUE* second_division_b() { return nation_frame::running_league(well_known::PORTUGUESE_SECOND_DIVISION_B); }

LEAGUE* zone_table(int32_t z) {
    LEAGUE* b = second_division_b();
    if (!b || z < 0 || z > 2) return nullptr;
    if (z == 0) return b;
    const size_t k = static_cast<size_t>(z - 1);
    if (b->last_stage_index < z - 1 || k >= b->stages.size()) return nullptr;
    return dynamic_cast<LEAGUE*>(b->stages[k]);
}

qx3_club_comp* zone_record(int32_t z) {
    switch (z) {
        case 0: return nation_frame::record_at(well_known::PORTUGUESE_SECOND_DIVISION_B_NORTH);
        case 1: return nation_frame::record_at(well_known::PORTUGUESE_SECOND_DIVISION_B_CENTRAL);
        case 2: return nation_frame::record_at(well_known::PORTUGUESE_SECOND_DIVISION_B_SOUTH);
        default: return nullptr;
    }
}

int32_t zone_of_record(const qx3_club_comp* record) {
    for (int32_t z = 0; z < 3 && record; ++z)
        if (record == zone_record(z)) return z;
    return -1;
}

qx3_club* b_team_of(const qx3_club* club) {
    int senior = 0;
    qx3_club* partner = club ? get_parent_club(club, &senior, 0) : nullptr;
    return partner && senior == 1 ? partner : nullptr;
}

qx3_club* senior_club_of(const qx3_club* club) {
    int senior = 0;
    qx3_club* partner = club ? get_parent_club(club, &senior, 0) : nullptr;
    return partner && senior == 0 ? partner : nullptr;
}
}  // namespace portugal

POR_PRM::POR_PRM(int16_t season_year, qx3_club_comp* comp_record) {
    importance = 20;
    nation_frame::construct_league(*this, season_year, comp_record, 23, 0, [this] { return select_clubs(); },
                                   kSource);
}

POR_PRM::~POR_PRM() = default;

bool POR_PRM::second_division_b_run() { return portugal::second_division_b() != nullptr; }

std::vector<LEAGUE_SCHEDULE_ENTRY> POR_PRM::calendar(int16_t season_year) {
    std::vector<LEAGUE_SCHEDULE_ENTRY> s(34);
    for (int16_t i = 0; i < 34; ++i) {
        const ROUND_DAY& d = kRounds[i];
        set_league_round_date(s, i, d.day, d.month, static_cast<uint16_t>(d.year_offset), d.weekday, 1, season_year,
                              0);
        int16_t item = 0;
        if (i < 33) {
            // Friday, Saturday and Monday evenings; the Saturday rounds
            // have no Monday match.
            set_league_round_item(s, i, item++, FRI, 2, 1, 0);
            set_league_round_item(s, i, item++, SAT, 2, 1, 0);
            if (d.weekday != SAT) set_league_round_item(s, i, item++, MON, 2, 1, 0);
        }
        set_league_round_item(s, i, item, -1, -1, -1, 0);
    }
    nation_frame::move_clashing_matchdays_midweek(s, season_year);
    return s;
}

int32_t POR_PRM::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    // Head-to-head, goal difference, goals scored, wins.
    rules.tie_breaks[0] = 4;
    rules.tie_breaks[1] = 1;
    rules.tie_breaks[2] = 2;
    rules.places[3] = 3;
    rules.lower = well_known::PORTUGUESE_SECOND_DIVISION;
    rules.substitutes_named = 7;
    nation_frame::apply_league_rules(*this, rules);
    tie_break_rules[3] = 3;
    league_flags = 3;
    nation_frame::fetch_league_calendar(*this, kSource, 40);
    return 1;
}

int32_t POR_PRM::select_clubs() {
    if (!nation_frame::select_league_clubs(*this, CLUBS, 100000)) return 0;
    pay_tv_rights(1000000, nullptr);
    return 1;
}

bool POR_PRM::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    nation_frame::schedule_to_table(calendar(season_year), 0, out);
    return true;
}

void POR_PRM::apply_b_team_rules() {
    LEAGUE* second = second_division();
    LEAGUE* lower = portugal::second_division_b();
    if (!second) return;
    int32_t freed = 0;
    int32_t forced = 0;
    int32_t zone_freed[3] = {};
    // 1. The Premier Division's senior clubs.
    for (LEAGUE_ROW& senior : rows) {
        qx3_club* b = portugal::b_team_of(senior.club);
        if (!b) continue;
        if (nation_frame::in_division(b, well_known::PORTUGUESE_SECOND_DIVISION)) {
            LEAGUE_ROW* row = second->find_club_row(b);
            if (!row) {
                report_failure(kSource, 100);
                continue;
            }
            if (row->fate == FATE_RELEGATED) continue;
            if (promoted(row->fate)) ++freed;
            if (senior.fate == FATE_RELEGATED) {
                row->fate = FATE_RELEGATED_WITH_SENIOR_CLUB;
                second->post_reserve_relegation_news(record, b, senior.club, 1);
                ++forced;
            } else {
                row->fate = FATE_OUT_OF_CONTENTION;
            }
        } else if (nation_frame::in_division(b, well_known::PORTUGUESE_SECOND_DIVISION_B) &&
                   portugal::zone_of_record(b->reserve_division) >= 0 && senior.fate == FATE_RELEGATED) {
            int32_t z = -1;
            LEAGUE_ROW* row = zone_row(b, &z, 110);
            if (!row || row->fate == FATE_RELEGATED) continue;
            if (promoted(row->fate)) ++zone_freed[z];
            row->fate = FATE_OUT_OF_CONTENTION;
        }
    }
    // 2. The Second Division's senior clubs with a B team on the third level.
    for (LEAGUE_ROW& senior : second->rows) {
        qx3_club* b = portugal::b_team_of(senior.club);
        if (!b || !nation_frame::in_division(b, well_known::PORTUGUESE_SECOND_DIVISION_B) ||
            portugal::zone_of_record(b->reserve_division) < 0)
            continue;
        int32_t z = -1;
        LEAGUE_ROW* row = zone_row(b, &z, 120);
        if (!row || row->fate == FATE_RELEGATED) continue;
        if (promoted(row->fate)) ++zone_freed[z];
        if (senior.fate == FATE_RELEGATED) {
            row->fate = FATE_RELEGATED;
            if (lower) lower->post_reserve_relegation_news(second->record, b, senior.club, 1);
        } else {
            row->fate = FATE_OUT_OF_CONTENTION;
        }
    }
    // 3. The freed places go to the next clubs; a forced relegation
    // reprieves the best-placed relegated club.
    for (LEAGUE_ROW& r : second->rows) {
        if (freed > 0 && r.fate == FATE_NONE) {
            r.fate = FATE_PROMOTED;
            --freed;
        } else if (forced > 0 && r.fate == FATE_RELEGATED) {
            r.fate = FATE_OUT_OF_CONTENTION;
            --forced;
        }
    }
    for (int32_t z = 0; z < 3; ++z) {
        LEAGUE* table = portugal::zone_table(z);
        if (!table) continue;
        for (LEAGUE_ROW& r : table->rows)
            if (zone_freed[z] > 0 && r.fate == FATE_NONE) {
                r.fate = FATE_PROMOTED;
                --zone_freed[z];
            }
    }
    // 4. The B teams that go down with their senior clubs.
    for (LEAGUE_ROW& r : second->rows)
        if (r.fate == FATE_RELEGATED_WITH_SENIOR_CLUB) r.fate = FATE_RELEGATED;
}

void POR_PRM::process_promotion_relegation(int32_t) {
    LEAGUE* second = second_division();
    store_final_positions();
    if (!second) {
        report_failure(kSource, 200);
        return;
    }
    second->store_final_positions();
    exchange_clubs(this, second, 1, 1, -1, -1);
    if (!second_division_b_run()) return;
    LEAGUE* zones[3] = {portugal::zone_table(0), portugal::zone_table(1), portugal::zone_table(2)};
    for (LEAGUE* z : zones)
        if (z) z->store_final_positions();
    for (LEAGUE* z : zones)
        if (z) exchange_clubs(second, z, 1, 1, -1, -1);
}

void POR_PRM::exchange_with_unrun_second_division_b() {
    LEAGUE* second = second_division();
    qx3_club_comp* north = portugal::zone_record(0);
    const qx3_nation* portugal_nation = comp_records::nation_at(well_known::PORTUGAL);
    if (!second || !north) {
        report_failure(kSource, 300);
        return;
    }
    // 1. The zone clubs that could come up.
    std::vector<qx3_club*> candidates;
    for (int32_t z = 0; z < 3; ++z)
        for (qx3_club* c : nation_frame::division_clubs(portugal::zone_record(z)))
            if (c->nation == portugal_nation) candidates.push_back(c);
    // 2. A B team whose senior club now plays in the Second Division goes
    // down with it.
    std::vector<LEAGUE_ROW*> down;
    std::vector<bool> forced;
    for (LEAGUE_ROW& r : second->rows) {
        qx3_club* senior = portugal::senior_club_of(r.club);
        if (senior && nation_frame::in_division(senior, well_known::PORTUGUESE_SECOND_DIVISION) &&
            !nation_frame::in_division(r.club, well_known::PORTUGUESE_PREMIER_DIVISION) && r.fate != FATE_RELEGATED) {
            r.fate = FATE_RELEGATED;
            second->post_reserve_relegation_news(record, r.club, senior, 1);
            down.push_back(&r);
            forced.push_back(true);
        } else if (r.club && r.fate == FATE_RELEGATED) {
            down.push_back(&r);
            forced.push_back(false);
        }
    }
    // As many go down as can come up: with too few zone clubs the
    // best-placed relegated clubs stay, those relegated by rule last.
    const size_t moving = static_cast<size_t>(nation_frame::pool_exchange_count(
        static_cast<int32_t>(down.size()), static_cast<int32_t>(candidates.size()), static_cast<int32_t>(down.size())));
    size_t stay = down.size() - moving;
    for (int pass = 0; pass < 2 && stay > 0; ++pass)
        for (size_t k = 0; k < down.size() && stay > 0; ++k)
            if (forced[k] == (pass == 1) && down[k]->fate == FATE_RELEGATED) {
                down[k]->fate = FATE_OUT_OF_CONTENTION;
                --stay;
            }
    for (LEAGUE_ROW* r : down)
        if (r->fate == FATE_RELEGATED) set_club_division(r->club, north, 1);
    // 3. The best-reputed zone clubs come up.
    if (moving == 0) return;
    sort_and_shuffle_teams(candidates.data(), static_cast<int16_t>(std::min<size_t>(candidates.size(), 32767)),
                           static_cast<int16_t>(moving));
    for (size_t k = 0; k < moving; ++k) move_club_to_division(candidates[k], second->record, 1);
}

void POR_PRM::promote_from_third_division() {
    const qx3_nation* portugal_nation = comp_records::nation_at(well_known::PORTUGAL);
    qx3_club_comp* third = nation_frame::record_at(well_known::PORTUGUESE_THIRD_DIVISION);
    qx3_club_comp* lower_pool = nation_frame::record_at(well_known::A_LOWER_DIVISION);
    qx3_club_comp* level = nation_frame::record_at(well_known::PORTUGUESE_SECOND_DIVISION_B);
    // 1. The pool below.
    std::vector<qx3_club*> candidates;
    const int32_t clubs = database.club_count - database.national_side_count;
    for (int32_t i = 0; i < clubs && portugal_nation; ++i) {
        qx3_club& c = database.clubs[i];
        if (c.nation == portugal_nation && c.division && (c.division == third || c.division == lower_pool))
            candidates.push_back(&c);
    }
    if (candidates.empty() || !third || !level) {
        report_failure(kSource, 400);
        return;
    }
    // 2-3. The replacements are counted before anyone goes down: with too
    // few, nobody moves and the level keeps its size.
    std::vector<qx3_club*> down;
    for (int32_t z = 0; z < 3; ++z)
        if (LEAGUE* t = portugal::zone_table(z))
            for (const LEAGUE_ROW& r : t->rows)
                if (r.club && r.fate == FATE_RELEGATED) down.push_back(r.club);
    if (down.size() > candidates.size()) {
        report_failure(kSource, 410);
        return;
    }
    for (qx3_club* c : down) set_club_division(c, third, 1);
    if (down.empty()) return;
    sort_and_shuffle_teams(candidates.data(), static_cast<int16_t>(std::min<size_t>(candidates.size(), 32767)),
                           static_cast<int16_t>(down.size()));
    for (size_t k = 0; k < down.size(); ++k) move_club_to_division(candidates[k], level, 1);
}

void POR_PRM::sort_by_latitude(std::vector<qx3_club*>& clubs) {
    auto city = [](const qx3_club* c) { return c && c->stadium ? c->stadium->city : nullptr; };
    std::stable_sort(clubs.begin(), clubs.end(), [&](const qx3_club* a, const qx3_club* b) {
        const qx3_city* ca = city(a);
        const qx3_city* cb = city(b);
        if (!ca != !cb) return ca != nullptr;
        if (ca && cb && ca->latitude != cb->latitude) return ca->latitude < cb->latitude;
        const int32_t ia = a ? a->id : -1;
        const int32_t ib = b ? b->id : -1;
        return ia < ib;
    });
}

void POR_PRM::regroup_second_division_b() {
    qx3_club_comp* level = nation_frame::record_at(well_known::PORTUGUESE_SECOND_DIVISION_B);
    std::vector<qx3_club*> clubs;
    const int32_t count = database.club_count - database.national_side_count;
    for (int32_t i = 0; i < count && clubs.size() < kThirdLevelClubs; ++i) {
        qx3_club& c = database.clubs[i];
        if (!c.division) continue;
        if (c.division == level || portugal::zone_of_record(c.division) >= 0) clubs.push_back(&c);
    }
    sort_by_latitude(clubs);
    for (size_t k = 0; k < clubs.size(); ++k)
        clubs[k]->reserve_division = portugal::zone_record(k < kSouthClubs                   ? 2
                                                           : k < kSouthClubs + kCentralClubs ? 1
                                                                                             : 0);
}

void POR_PRM::start_new_season() {
    season_end_done = 0;
    const bool third_level = second_division_b_run();
    if (third_level) apply_b_team_rules();
    process_promotion_relegation(1);
    if (third_level) {
        promote_from_third_division();
        regroup_second_division_b();
    } else {
        exchange_with_unrun_second_division_b();
    }
    if (!nation_frame::restart_league(*this, [this] { return select_clubs(); }, kSource)) return;
    if (LEAGUE* second = second_division()) second->start_new_season();
    if (LEAGUE* lower = portugal::second_division_b()) lower->start_new_season();
    notify_manager_manager();
}
