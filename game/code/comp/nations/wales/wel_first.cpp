// The Welsh Premier Division: its calendar with the holiday matchdays and
// its season.
#include "wel_first.h"

#include "Date.h"
#include "errors.h"
#include "nation_frame.h"

namespace {
constexpr const char* kSource = "wel_first.cpp";

using nation_frame::MATCHDAY;
using namespace nation_frame::calendar_names;

constexpr MATCHDAY sat(int8_t day, int8_t month, int8_t year = 0) { return {day, month, year, SAT, 1}; }
constexpr MATCHDAY eve(int8_t day, int8_t month, int8_t year, int8_t weekday) { return {day, month, year, weekday, 2}; }
// The places of the two holiday matchdays.
constexpr MATCHDAY HOLIDAY{-1, 0, 0, -1, 0};

const MATCHDAY kCalendar[34] = {
    sat(19, AUG),    sat(26, AUG),    sat(2, SEP),     sat(9, SEP),     sat(16, SEP),
    sat(23, SEP),    sat(30, SEP),    eve(4, OCT, 0, WED), sat(21, OCT), sat(28, OCT),
    sat(4, NOV),     sat(11, NOV),    sat(25, NOV),    sat(2, DEC),     sat(9, DEC),
    sat(16, DEC),    HOLIDAY,         HOLIDAY,         sat(6, JAN, 1),  sat(13, JAN, 1),
    sat(20, JAN, 1), sat(27, JAN, 1), sat(3, FEB, 1),  sat(17, FEB, 1), eve(21, FEB, 1, WED),
    sat(24, FEB, 1), sat(3, MAR, 1),  sat(17, MAR, 1), sat(24, MAR, 1), sat(31, MAR, 1),
    sat(14, APR, 1), eve(17, APR, 1, TUE), sat(21, APR, 1), sat(28, APR, 1),
};

// The holiday pair by the day of December of matchday 15 (13 to 19): fixed
// dates, no weekday rule.
void holiday_pair(int32_t day, MATCHDAY out[2]) {
    struct PAIR {
        int8_t d16;
        uint8_t s16;
        int8_t d17, m17, y17;
        uint8_t s17;
    };
    static const PAIR kPairs[7] = {
        {27, 1, 30, DEC, 0, 2}, {26, 1, 28, DEC, 0, 1}, {26, 1, 29, DEC, 0, 1}, {26, 1, 30, DEC, 0, 1},
        {26, 1, 31, DEC, 0, 1}, {26, 1, 28, DEC, 0, 2}, {28, 2, 2, JAN, 1, 1},
    };
    if (day < 13 || day > 19) {
        report_failure(kSource, 100);
        out[0] = MATCHDAY{28, DEC, 0, MON, 2};
        out[1] = MATCHDAY{2, JAN, 1, -1, 1};
        return;
    }
    const PAIR& p = kPairs[day - 13];
    out[0] = MATCHDAY{p.d16, DEC, 0, -1, p.s16};
    out[1] = MATCHDAY{p.d17, static_cast<int8_t>(p.m17), p.y17, -1, p.s17};
}
}  // namespace

WEL_FIRST::WEL_FIRST(int16_t season_year, qx3_club_comp* comp_record) {
    nation_frame::construct_league(*this, season_year, comp_record, 40, 0, [this] { return select_clubs(); }, kSource);
}

WEL_FIRST::~WEL_FIRST() = default;

std::vector<LEAGUE_SCHEDULE_ENTRY> WEL_FIRST::calendar(int16_t year) {
    std::vector<LEAGUE_SCHEDULE_ENTRY> s;
    s.reserve(34);
    for (int16_t i = 0; i < 16; ++i) nation_frame::set_matchday(s, i, kCalendar[i], year);
    const DATE fifteenth =
        DATE::from_day_of_year(static_cast<int16_t>(s[15].day_of_year), static_cast<uint16_t>(year + s[15].year_offset));
    MATCHDAY pair[2];
    holiday_pair(fifteenth.get_day_of_month(), pair);
    nation_frame::set_matchday(s, 16, pair[0], year);
    nation_frame::set_matchday(s, 17, pair[1], year);
    for (int16_t i = 18; i < 34; ++i) nation_frame::set_matchday(s, i, kCalendar[i], year);
    return s;
}

int32_t WEL_FIRST::setup_season() {
    nation_frame::LEAGUE_RULES rules;  // goal difference, goals scored, wins
    rules.rounds = 2;
    rules.flags = 0;
    nation_frame::apply_league_rules(*this, rules);
    nation_frame::fetch_league_calendar(*this, kSource, 40);
    return 1;
}

int32_t WEL_FIRST::select_clubs() { return nation_frame::select_league_clubs(*this, 18, 10000); }

bool WEL_FIRST::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    nation_frame::schedule_to_table(calendar(season_year), 0, out);
    return true;
}

void WEL_FIRST::start_new_season() {
    season_end_done = 0;
    store_final_positions();
    if (!nation_frame::restart_league(*this, [this] { return select_clubs(); }, kSource)) return;
    // The managers' boards; the change-over renews the officials right
    // after.
    notify_manager_manager();
}
