// The Scottish leagues' calendars and the Christmas matchday.
#include "sco_common.h"

#include "Date.h"
#include "errors.h"
#include "nation_frame.h"

namespace scotland {

namespace {
constexpr const char* kSource = "sco_common.cpp";

using nation_frame::MATCHDAY;
using nation_frame::PICK;

using namespace nation_frame::calendar_names;

constexpr PICK NO{};
// One match moved to the Sunday nearest the matchday, in the afternoon.
constexpr PICK SUNDAY{SUN, 1, 2};

// Saturday afternoons this year or next, with or without the Sunday pick.
constexpr MATCHDAY sat(int8_t day, int8_t month, PICK a = NO) { return {day, month, 0, SAT, 1, a, NO}; }
constexpr MATCHDAY sat1(int8_t day, int8_t month, PICK a = NO) { return {day, month, 1, SAT, 1, a, NO}; }
constexpr MATCHDAY sun(int8_t day, int8_t month) { return sat(day, month, SUNDAY); }
constexpr MATCHDAY sun1(int8_t day, int8_t month) { return sat1(day, month, SUNDAY); }
// Evenings of next year on the weekday nearest the date.
constexpr MATCHDAY eve1(int8_t day, int8_t month, int8_t weekday) { return {day, month, 1, weekday, 2, NO, NO}; }

// The place of the Christmas matchday.
constexpr MATCHDAY CHRISTMAS{-1, 0, 0, -1, 0};

const MATCHDAY kPremier1999[] = {
    sun(31, JUL), sun(7, AUG), sun(14, AUG), sun(21, AUG), sun(28, AUG), sun(11, SEP), sun(18, SEP), sun(25, SEP),
    sun(2, OCT), sun(16, OCT), sun(23, OCT), sun(30, OCT), sun(6, NOV), sun(13, NOV), sun(20, NOV), sun(27, NOV),
    sun(4, DEC), sun(11, DEC), sun(18, DEC), CHRISTMAS, sun1(22, JAN), sun1(5, FEB), sun1(12, FEB), sun1(26, FEB),
    sun1(4, MAR), sun1(11, MAR), sun1(18, MAR), sun1(25, MAR), sun1(1, APR), sun1(8, APR), sun1(15, APR),
    sun1(22, APR), sun1(29, APR), sun1(6, MAY), sat1(13, MAY), sat1(20, MAY),
};

const MATCHDAY kPremier[] = {
    sun(7, AUG), sun(14, AUG), sun(21, AUG), sun(28, AUG), sun(11, SEP), sun(18, SEP), sun(25, SEP), sun(2, OCT),
    sun(16, OCT), sun(23, OCT), sun(30, OCT), sun(6, NOV), sun(13, NOV), sun(20, NOV), sun(27, NOV), sun(4, DEC),
    sun(11, DEC), sun(18, DEC), CHRISTMAS, sun1(22, JAN), sun1(29, JAN), sun1(5, FEB), sun1(12, FEB),
    sun1(26, FEB), sun1(4, MAR), sun1(11, MAR), sun1(18, MAR), sun1(25, MAR), sun1(1, APR), eve1(5, APR, WED),
    sun1(8, APR), sun1(15, APR), sun1(22, APR), sun1(29, APR), sat1(6, MAY), eve1(10, MAY, WED), sun1(13, MAY),
    sat1(20, MAY),
};

const MATCHDAY kFirst[] = {
    sat(7, AUG), sat(14, AUG), sat(21, AUG), sat(28, AUG), sat(4, SEP), sat(11, SEP), sat(18, SEP), sat(25, SEP),
    sat(2, OCT), sat(16, OCT), sat(23, OCT), sat(30, OCT), sat(6, NOV), sat(13, NOV), sat(20, NOV), sat(27, NOV),
    sat(4, DEC), sat(11, DEC), sat(18, DEC), CHRISTMAS, eve1(3, JAN, MON), sat1(8, JAN), sat1(15, JAN),
    sat1(22, JAN), sat1(5, FEB), sat1(12, FEB), sat1(26, FEB), sat1(4, MAR), sat1(18, MAR), sat1(25, MAR),
    sat1(1, APR), sat1(8, APR), sat1(15, APR), sat1(22, APR), sat1(29, APR), sat1(6, MAY),
};

const MATCHDAY kLower[] = {
    sat(7, AUG), sat(14, AUG), sat(21, AUG), sat(28, AUG), sat(4, SEP), sat(11, SEP), sat(18, SEP), sat(25, SEP),
    sat(2, OCT), sat(16, OCT), sat(23, OCT), sat(30, OCT), sat(6, NOV), sat(13, NOV), sat(20, NOV), sat(27, NOV),
    sat(4, DEC), sat(18, DEC), CHRISTMAS, eve1(3, JAN, MON), sat1(15, JAN), sat1(22, JAN), sat1(5, FEB),
    sat1(12, FEB), sat1(19, FEB), sat1(26, FEB), sat1(4, MAR), sat1(11, MAR), sat1(18, MAR), sat1(25, MAR),
    sat1(1, APR), sat1(8, APR), sat1(15, APR), sat1(22, APR), sat1(29, APR), sat1(6, MAY),
};

const MATCHDAY kSplitGroup[] = {
    sat1(29, APR), sat1(6, MAY), eve1(10, MAY, WED), sat1(13, MAY), sat1(20, MAY),
};

const MATCHDAY kPlayoffGroup[] = {
    sat1(27, MAY), eve1(31, MAY, WED), sat1(4, JUN),
};

// Builds a calendar from its table; the Christmas place takes its day from
// the Saturday before it.
template <size_t N>
std::vector<LEAGUE_SCHEDULE_ENTRY> build(const MATCHDAY (&table)[N], int16_t year, bool premier) {
    std::vector<LEAGUE_SCHEDULE_ENTRY> s;
    s.reserve(N);
    for (size_t i = 0; i < N; ++i) {
        const int16_t index = static_cast<int16_t>(i);
        if (table[i].day != -1 || i == 0) {
            nation_frame::set_matchday(s, index, table[i], year);
            continue;
        }
        const DATE saturday = DATE::from_day_of_year(static_cast<int16_t>(s[i - 1].day_of_year),
                                                     static_cast<uint16_t>(year + s[i - 1].year_offset));
        const int32_t d = saturday.days_since(DATE::from_day_month_year(1, DEC, year, -1));
        const CHRISTMAS_DAY c = christmas_matchday(d, premier);
        nation_frame::set_matchday(s, index, MATCHDAY{c.day, DEC, 0, c.weekday, c.slot}, year);
    }
    // The Saturdays nearest 26 February and 4 March are one day when 26
    // February is a Wednesday (2003, 2014, 2025): the second is played on
    // the Wednesday evening after it.
    nation_frame::move_clashing_matchdays_midweek(s, year);
    return s;
}
}  // namespace

CHRISTMAS_DAY christmas_matchday(int32_t d, bool premier) {
    switch (d) {
    case 14:
    case 15:
    case 16: return {26, -1, 2};
    case 17:
    case 18: return {26, -1, 1};
    case 19: return {27, -1, 1};
    case 20: return {28, -1, static_cast<uint8_t>(premier ? 1 : 2)};
    case 21: return {26, -1, 2};
    default: break;
    }
    report_failure(kSource, 100);
    return premier ? CHRISTMAS_DAY{26, -1, 2} : CHRISTMAS_DAY{26, SAT, 1};
}

std::vector<LEAGUE_SCHEDULE_ENTRY> premier_calendar(int16_t season_year) {
    return splits(season_year) ? build(kPremier, season_year, true) : build(kPremier1999, season_year, true);
}

std::vector<LEAGUE_SCHEDULE_ENTRY> first_calendar(int16_t season_year) { return build(kFirst, season_year, false); }

std::vector<LEAGUE_SCHEDULE_ENTRY> lower_calendar(int16_t season_year) { return build(kLower, season_year, false); }

std::vector<LEAGUE_SCHEDULE_ENTRY> split_group_calendar(int16_t season_year) {
    return build(kSplitGroup, season_year, true);
}

std::vector<LEAGUE_SCHEDULE_ENTRY> playoff_group_calendar(int16_t season_year) {
    std::vector<LEAGUE_SCHEDULE_ENTRY> s = build(kPlayoffGroup, season_year, false);
    // The play-off group's venues follow the stadium rules of rule 40.
    for (LEAGUE_SCHEDULE_ENTRY& e : s) e.venue_flags = 40;
    return s;
}

}  // namespace scotland
