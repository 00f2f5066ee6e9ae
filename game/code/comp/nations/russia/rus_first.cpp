// The Russian First Division: its calendar and its clubs.
#include "rus_first.h"

#include "Database.h"
#include "comp_util.h"
#include "nation_frame.h"
#include "well_known.h"

namespace {
constexpr const char* kSource = "rus_first.cpp";

using namespace nation_frame::calendar_names;

struct ROUND_DAY {
    int8_t day, month, weekday;
};
// Thirty-six dates; eighteen clubs play on the first thirty-four.
const ROUND_DAY kCalendar[36] = {
    {9, APR, SUN},  {12, APR, WED}, {19, APR, WED}, {22, APR, SAT}, {29, APR, SAT}, {2, MAY, TUE},
    {9, MAY, TUE},  {12, MAY, FRI}, {19, MAY, FRI}, {22, MAY, MON}, {29, MAY, MON}, {1, JUN, THU},
    {8, JUN, THU},  {11, JUN, SUN}, {18, JUN, SUN}, {28, JUN, WED}, {1, JUL, SAT},  {8, JUL, SAT},
    {4, AUG, FRI},  {7, AUG, MON},  {14, AUG, MON}, {24, AUG, THU}, {27, AUG, SUN}, {3, SEP, SUN},
    {6, SEP, WED},  {13, SEP, WED}, {16, SEP, SAT}, {23, SEP, SAT}, {26, SEP, TUE}, {3, OCT, TUE},
    {6, OCT, FRI},  {13, OCT, FRI}, {16, OCT, MON}, {26, OCT, THU}, {1, NOV, WED},  {4, NOV, SAT},
};
}  // namespace

RUS_FIRST::RUS_FIRST(int16_t season_year, qx3_club_comp* comp_record) {
    importance = 20;
    nation_frame::construct_league(*this, season_year, comp_record, 39, 0, [this] { return select_clubs(); }, kSource);
}

RUS_FIRST::~RUS_FIRST() = default;

std::vector<LEAGUE_SCHEDULE_ENTRY> RUS_FIRST::calendar(int16_t season_year) {
    std::vector<LEAGUE_SCHEDULE_ENTRY> s(36);
    for (int16_t i = 0; i < 36; ++i) {
        const ROUND_DAY& d = kCalendar[i];
        const uint8_t slot = d.weekday == SAT || d.weekday == SUN ? 1 : 2;
        nation_frame::set_matchday(s, i, nation_frame::MATCHDAY{d.day, d.month, 0, d.weekday, slot}, season_year);
    }
    nation_frame::separate_clashing_matchdays(s, season_year);
    return s;
}

int32_t RUS_FIRST::setup_season() {
    nation_frame::LEAGUE_RULES rules;
    rules.tie_breaks[0] = 3;
    rules.tie_breaks[1] = 4;
    rules.tie_breaks[2] = 1;
    rules.places[0] = 2;
    rules.places[3] = 3;
    rules.upper = well_known::RUSSIAN_PREMIER_DIVISION;
    rules.substitutes_named = 7;
    nation_frame::apply_league_rules(*this, rules);
    tie_break_rules[3] = 2;
    nation_frame::fetch_league_calendar(*this, kSource, 40);
    return 1;
}

int32_t RUS_FIRST::select_clubs() {
    std::vector<qx3_club*> clubs = nation_frame::division_clubs(record);
    if (clubs.size() < static_cast<size_t>(CLUBS)) return 0;
    clubs.resize(static_cast<size_t>(CLUBS));
    // By reputation, highest first, with a few draws near the top.
    sort_and_shuffle_teams(clubs.data(), CLUBS, CLUBS);
    team_count = CLUBS;
    matches_per_club = -1;
    rows.assign(static_cast<size_t>(CLUBS), LEAGUE_ROW{});
    for (int16_t i = 0; i < CLUBS; ++i) init_table_row(i, clubs[static_cast<size_t>(i)], 0);
    return 1;
}

bool RUS_FIRST::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    nation_frame::schedule_to_table(calendar(season_year), 0, out);
    return true;
}

void RUS_FIRST::start_new_season() {
    nation_frame::restart_lower_division(*this, [this] { return select_clubs(); }, kSource);
}
