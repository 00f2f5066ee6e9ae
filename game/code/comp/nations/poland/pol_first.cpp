// The Polish First Division: its calendar, its clubs and the Polish
// change-over.
#include "pol_first.h"

#include "Database.h"
#include "comp_records.h"
#include "comp_util.h"
#include "errors.h"
#include "nation_frame.h"
#include "well_known.h"

#include <algorithm>

namespace {
constexpr const char* kSource = "pol_first.cpp";
constexpr int32_t kFromPool = 4;

using namespace nation_frame::calendar_names;

struct ROUND_DAY {
    int8_t day, month, year_offset, weekday;
};
// Saturday afternoons, Wednesday evenings.
const ROUND_DAY kCalendar[30] = {
    {22, JUL, 0, SAT}, {29, JUL, 0, SAT}, {5, AUG, 0, SAT},  {12, AUG, 0, SAT}, {19, AUG, 0, SAT},
    {26, AUG, 0, SAT}, {9, SEP, 0, SAT},  {16, SEP, 0, SAT}, {30, SEP, 0, SAT}, {14, OCT, 0, SAT},
    {21, OCT, 0, SAT}, {28, OCT, 0, SAT}, {4, NOV, 0, SAT},  {11, NOV, 0, SAT}, {18, NOV, 0, SAT},
    {4, MAR, 1, SAT},  {11, MAR, 1, SAT}, {15, MAR, 1, WED}, {18, MAR, 1, SAT}, {25, MAR, 1, SAT},
    {1, APR, 1, SAT},  {8, APR, 1, SAT},  {15, APR, 1, SAT}, {22, APR, 1, SAT}, {29, APR, 1, SAT},
    {6, MAY, 1, SAT},  {13, MAY, 1, SAT}, {20, MAY, 1, SAT}, {24, MAY, 1, WED}, {27, MAY, 1, SAT},
};
}  // namespace

POL_FIRST::POL_FIRST(int16_t season_year, qx3_club_comp* comp_record) {
    nation_frame::construct_league(*this, season_year, comp_record, 31, 0, [this] { return select_clubs(); }, kSource);
}

POL_FIRST::~POL_FIRST() = default;

std::vector<LEAGUE_SCHEDULE_ENTRY> POL_FIRST::calendar(int16_t season_year) {
    std::vector<LEAGUE_SCHEDULE_ENTRY> s(30);
    for (int16_t i = 0; i < 30; ++i) {
        const ROUND_DAY& d = kCalendar[i];
        nation_frame::set_matchday(
            s, i, nation_frame::MATCHDAY{d.day, d.month, d.year_offset, d.weekday, static_cast<uint8_t>(d.weekday == SAT ? 1 : 2)},
            season_year);
    }
    nation_frame::move_clashing_matchdays_midweek(s, season_year);
    return s;
}

int32_t POL_FIRST::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    rules.tie_breaks[0] = 4;
    rules.tie_breaks[1] = 1;
    rules.tie_breaks[2] = 2;
    rules.places[2] = 1;
    rules.places[3] = 2;
    rules.lower = well_known::POLISH_SECOND_DIVISION;
    rules.flags = 0;
    rules.substitutes_named = 6;
    nation_frame::apply_league_rules(*this, rules);
    league_flags = 3;
    nation_frame::fetch_league_calendar(*this, kSource, 40);
    return 1;
}

int32_t POL_FIRST::select_clubs() { return nation_frame::select_league_clubs(*this, CLUBS, SHARE); }

bool POL_FIRST::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    nation_frame::schedule_to_table(calendar(season_year), 0, out);
    return true;
}

void POL_FIRST::exchange_with_lower_division() {
    const qx3_nation* poland = comp_records::nation_at(well_known::POLAND);
    qx3_club_comp* lower = nation_frame::record_at(well_known::POLISH_LOWER_DIVISION);
    qx3_club_comp* second_record = nation_frame::record_at(well_known::POLISH_SECOND_DIVISION);
    if (!poland || !lower || !second_record) return;
    std::vector<qx3_club*> pool;
    const int32_t clubs = database.club_count - database.national_side_count;
    for (int32_t i = 0; i < clubs; ++i) {
        qx3_club& c = database.clubs[i];
        if (c.nation == poland && c.division == lower) pool.push_back(&c);
    }
    if (pool.size() < static_cast<size_t>(kFromPool)) return;
    std::vector<qx3_club*> down;
    if (LEAGUE* second = nation_frame::running_league(well_known::POLISH_SECOND_DIVISION))
        for (const LEAGUE_ROW& r : second->rows)
            if (r.club && r.fate == FATE_RELEGATED) down.push_back(r.club);
    // As many come up as go down, so that the division keeps its size.
    const int32_t up =
        nation_frame::pool_exchange_count(kFromPool, static_cast<int32_t>(pool.size()), static_cast<int32_t>(down.size()));
    sort_and_shuffle_teams(pool.data(), static_cast<int16_t>(std::min<size_t>(pool.size(), 32767)),
                           static_cast<int16_t>(kFromPool));
    for (int32_t k = 0; k < up; ++k) move_club_to_division(pool[static_cast<size_t>(k)], second_record, 1);
    for (int32_t k = 0; k < up; ++k) set_club_division(down[static_cast<size_t>(k)], lower, 1);
}

void POL_FIRST::start_new_season() {
    season_end_done = 0;
    LEAGUE::process_promotion_relegation(1);
    exchange_with_lower_division();
    if (!nation_frame::restart_league(*this, [this] { return select_clubs(); }, kSource)) return;
    if (LEAGUE* second = nation_frame::running_league(well_known::POLISH_SECOND_DIVISION)) second->start_new_season();
    notify_manager_manager();
}
