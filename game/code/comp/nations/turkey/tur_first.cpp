// The Turkish First Division: its calendar, its clubs and the Turkish
// change-over.
#include "tur_first.h"

#include "Database.h"
#include "comp_records.h"
#include "comp_util.h"
#include "errors.h"
#include "nation_frame.h"
#include "tur_second.h"
#include "well_known.h"

#include <algorithm>

namespace {
constexpr const char* kSource = "tur_first.cpp";
constexpr size_t kFewestPoolClubs = 10;
constexpr int32_t kPromotedFromPool = 5;

using namespace nation_frame::calendar_names;

struct ROUND_DAY {
    int8_t day, month, year_offset;
};
// Sunday afternoons; entry 15 (10 December) in the evening.
const ROUND_DAY kCalendar[34] = {
    {13, AUG, 0}, {20, AUG, 0}, {27, AUG, 0}, {10, SEP, 0}, {17, SEP, 0}, {24, SEP, 0}, {1, OCT, 0},
    {15, OCT, 0}, {22, OCT, 0}, {29, OCT, 0}, {5, NOV, 0},  {12, NOV, 0}, {19, NOV, 0}, {26, NOV, 0},
    {3, DEC, 0},  {10, DEC, 0}, {17, DEC, 0}, {21, JAN, 1}, {28, JAN, 1}, {4, FEB, 1},  {11, FEB, 1},
    {18, FEB, 1}, {25, FEB, 1}, {4, MAR, 1},  {11, MAR, 1}, {18, MAR, 1}, {1, APR, 1},  {8, APR, 1},
    {15, APR, 1}, {22, APR, 1}, {29, APR, 1}, {6, MAY, 1},  {13, MAY, 1}, {20, MAY, 1},
};
constexpr int16_t kEveningEntry = 15;
constexpr int16_t kSundayPickEntry = 6;
constexpr int16_t kTelevisedEntries = 32;
}  // namespace

TUR_FIRST::TUR_FIRST(int16_t season_year, qx3_club_comp* comp_record) {
    importance = 20;
    nation_frame::construct_league(*this, season_year, comp_record, 37, 0, [this] { return select_clubs(); }, kSource);
}

TUR_FIRST::~TUR_FIRST() = default;

std::vector<LEAGUE_SCHEDULE_ENTRY> TUR_FIRST::calendar(int16_t season_year) {
    std::vector<LEAGUE_SCHEDULE_ENTRY> s(34);
    for (int16_t i = 0; i < 34; ++i) {
        const ROUND_DAY& d = kCalendar[i];
        nation_frame::MATCHDAY m{d.day, d.month, d.year_offset, SUN, static_cast<uint8_t>(i == kEveningEntry ? 2 : 1)};
        if (i < kTelevisedEntries) {
            m.first = i == kSundayPickEntry ? nation_frame::PICK{SUN, 1, 1} : nation_frame::PICK{SAT, 1, 1};
            m.second = nation_frame::PICK{FRI, 2, 1};
        }
        nation_frame::set_matchday(s, i, m, season_year);
    }
    nation_frame::move_clashing_matchdays_midweek(s, season_year);
    return s;
}

int32_t TUR_FIRST::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    rules.places[3] = 3;
    rules.lower = well_known::TURKISH_SECOND_DIVISION;
    rules.flags = 2;
    rules.substitutes_named = 7;
    const uint8_t kept = tie_break_rules[3];
    nation_frame::apply_league_rules(*this, rules);
    tie_break_rules[3] = kept;
    league_flags = 3;
    nation_frame::fetch_league_calendar(*this, kSource, 162);
    return 1;
}

int32_t TUR_FIRST::select_clubs() {
    // 2. The database's season: the group divisions become the division
    // with the group as the club's sub-division.
    if (season_year == 2000) {
        qx3_club_comp* second = nation_frame::record_at(well_known::TURKISH_SECOND_DIVISION);
        const int32_t clubs = database.club_count - database.national_side_count;
        for (int32_t i = 0; i < clubs && second; ++i) {
            qx3_club& c = database.clubs[i];
            if (TUR_SECOND::group_of(c.division) == 0) continue;
            c.reserve_division = c.division;
            c.division = second;
        }
    }
    if (!nation_frame::select_league_clubs(*this, CLUBS, -1)) return 0;
    prize_base = 0;
    prize_mode = 2;
    pay_tv_rights(TV_MONEY, nullptr);
    return 1;
}

bool TUR_FIRST::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    nation_frame::schedule_to_table(calendar(season_year), 0, out);
    return true;
}

void TUR_FIRST::process_promotion_relegation(int32_t) {
    auto* second = dynamic_cast<TUR_SECOND*>(nation_frame::running_league(well_known::TURKISH_SECOND_DIVISION));
    LEAGUE::store_final_positions();
    if (!second) return;
    second->store_final_positions();
    // The relegated in table order, each with the next promoted club of
    // groups 1 to 5.
    exchange_clubs(this, second, 1, 1, -1, -1);
    for (int32_t i = 0; i < 4; ++i)
        if (LEAGUE* group = second->league_stage(i)) exchange_clubs(this, group, 1, 1, -1, -1);
}

void TUR_FIRST::exchange_with_lower_division() {
    qx3_club_comp* lower = nation_frame::record_at(well_known::TURKISH_LOWER_DIVISION);
    qx3_club_comp* second_record = nation_frame::record_at(well_known::TURKISH_SECOND_DIVISION);
    auto* second = dynamic_cast<TUR_SECOND*>(nation_frame::running_league(well_known::TURKISH_SECOND_DIVISION));
    if (!lower || !second_record) return;
    std::vector<qx3_club*> pool;
    const int32_t clubs = database.club_count - database.national_side_count;
    for (int32_t i = 0; i < clubs; ++i) {
        qx3_club& c = database.clubs[i];
        if (c.nation && c.division == lower) pool.push_back(&c);
    }
    if (pool.size() < kFewestPoolClubs) return;
    // The rows that go down, from the own table and the four group stages.
    std::vector<LEAGUE_ROW*> down;
    if (second) {
        std::vector<LEAGUE*> tables = {second};
        for (int32_t i = 0; i < 4; ++i)
            if (LEAGUE* group = second->league_stage(i)) tables.push_back(group);
        for (LEAGUE* t : tables)
            for (LEAGUE_ROW& r : t->rows)
                if (r.club && r.fate == FATE_RELEGATED) down.push_back(&r);
    }
    // As many come up as go down, so that the division keeps its size.
    const int32_t up = nation_frame::pool_exchange_count(kPromotedFromPool, static_cast<int32_t>(pool.size()),
                                                         static_cast<int32_t>(down.size()));
    sort_and_shuffle_teams(pool.data(), static_cast<int16_t>(std::min<size_t>(pool.size(), 32767)),
                           static_cast<int16_t>(kFewestPoolClubs));
    for (int32_t k = 0; k < up; ++k) move_club_to_division(pool[static_cast<size_t>(k)], second_record, 1);
    for (int32_t k = 0; k < up; ++k) {
        LEAGUE_ROW* r = down[static_cast<size_t>(k)];
        set_club_division(r->club, lower, 1);
        r->club->reserve_division = nullptr;
    }
}

void TUR_FIRST::sort_west_first(std::vector<qx3_club*>& clubs) {
    auto city_of = [](const qx3_club* c) { return c && c->stadium ? c->stadium->city : nullptr; };
    std::sort(clubs.begin(), clubs.end(), [&](const qx3_club* a, const qx3_club* b) {
        const qx3_city* ca = city_of(a);
        const qx3_city* cb = city_of(b);
        if ((ca != nullptr) != (cb != nullptr)) return ca != nullptr;
        if (ca && cb && ca->longtitude != cb->longtitude) return ca->longtitude < cb->longtitude;
        return a->id < b->id;
    });
}

int32_t TUR_FIRST::regroup_second_division() {
    const qx3_club_comp* second = nation_frame::record_at(well_known::TURKISH_SECOND_DIVISION);
    std::vector<qx3_club*> clubs;
    const int32_t count = database.club_count - database.national_side_count;
    for (int32_t i = 0; i < count && second && clubs.size() < SECOND_DIVISION_CLUBS; ++i)
        if (database.clubs[i].division == second) clubs.push_back(&database.clubs[i]);
    sort_west_first(clubs);
    // Places 1-10 group 1, 11-21 group 2, 22-31 group 3, 32-41 group 4, the
    // rest group 5.
    for (size_t k = 0; k < clubs.size(); ++k) {
        const int32_t group = k < 10 ? 1 : k < 21 ? 2 : k < 31 ? 3 : k < 41 ? 4 : 5;
        clubs[k]->reserve_division = TUR_SECOND::group_record(group);
    }
    return static_cast<int32_t>(clubs.size());
}

void TUR_FIRST::start_new_season() {
    season_end_done = 0;
    process_promotion_relegation(1);
    exchange_with_lower_division();
    regroup_second_division();
    if (!nation_frame::restart_league(*this, [this] { return select_clubs(); }, kSource)) return;
    // Last season's group 1 clubs that stay are full professionals.
    if (LEAGUE* second = nation_frame::running_league(well_known::TURKISH_SECOND_DIVISION)) {
        second->set_club_status_by_fate(1, FATE_RELEGATED, -3, 1);
        second->start_new_season();
    }
    notify_manager_manager();
}
