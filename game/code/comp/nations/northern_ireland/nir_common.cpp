// The Northern Irish leagues' calendars.
#include "nir_common.h"

#include "Date.h"

namespace northern_ireland {

namespace {
using nation_frame::MATCHDAY;
using namespace nation_frame::calendar_names;

constexpr MATCHDAY sat(int8_t day, int8_t month) { return {day, month, 0, SAT, 1}; }
constexpr MATCHDAY wed(int8_t day, int8_t month) { return {day, month, 0, WED, 2}; }
// After New Year: Saturdays (premier) or Sundays (first division).
constexpr MATCHDAY late(int8_t day, int8_t month, int8_t weekday) { return {day, month, 1, weekday, 1}; }
constexpr MATCHDAY wed1(int8_t day, int8_t month) { return {day, month, 1, WED, 2}; }
// The places of the Christmas pair.
constexpr MATCHDAY CHRISTMAS{-1, 0, 0, -1, 0};

std::vector<LEAGUE_SCHEDULE_ENTRY> build(int16_t year, int8_t late_weekday) {
    const int8_t w = late_weekday;
    const MATCHDAY table[36] = {
        sat(12, AUG),        sat(19, AUG),        sat(26, AUG),        wed(30, AUG),        sat(9, SEP),
        wed(13, SEP),        sat(16, SEP),        sat(23, SEP),        wed(27, SEP),        sat(30, SEP),
        sat(14, OCT),        sat(21, OCT),        sat(28, OCT),        sat(4, NOV),         sat(11, NOV),
        sat(18, NOV),        sat(25, NOV),        sat(2, DEC),         sat(9, DEC),         sat(16, DEC),
        CHRISTMAS,           CHRISTMAS,           late(6, JAN, w),     late(13, JAN, w),    late(17, JAN, w),
        late(27, JAN, w),    late(3, FEB, w),     late(10, FEB, w),    late(24, FEB, w),    late(3, MAR, w),
        late(17, MAR, w),    late(31, MAR, w),    wed1(11, APR),       late(14, APR, w),    late(21, APR, w),
        late(28, APR, w),
    };
    std::vector<LEAGUE_SCHEDULE_ENTRY> s;
    s.reserve(36);
    for (int16_t i = 0; i < 20; ++i) nation_frame::set_matchday(s, i, table[i], year);
    const DATE twentieth =
        DATE::from_day_of_year(static_cast<int16_t>(s[19].day_of_year), static_cast<uint16_t>(year + s[19].year_offset));
    MATCHDAY pair[2];
    christmas_pair(twentieth.get_day_of_month(), pair);
    nation_frame::set_matchday(s, 20, pair[0], year);
    nation_frame::set_matchday(s, 21, pair[1], year);
    for (int16_t i = 22; i < 36; ++i) nation_frame::set_matchday(s, i, table[i], year);
    nation_frame::move_clashing_matchdays_midweek(s, year);
    return s;
}
}  // namespace

void christmas_pair(int32_t day, MATCHDAY out[2]) {
    const MATCHDAY sat23 = sat(23, DEC), sat30 = sat(30, DEC), wed20 = wed(20, DEC), wed27 = wed(27, DEC);
    if (day == 13 || day == 14) {
        out[0] = sat23;
        out[1] = sat30;
    } else if (day == 15 || day == 16) {
        out[0] = sat23;
        out[1] = wed27;
    } else if (day == 17 || day == 18) {
        out[0] = wed20;
        out[1] = wed27;
    } else {
        out[0] = wed20;
        out[1] = sat23;
    }
}

std::vector<LEAGUE_SCHEDULE_ENTRY> premier_calendar(int16_t season_year) { return build(season_year, SAT); }

std::vector<LEAGUE_SCHEDULE_ENTRY> first_calendar(int16_t season_year) { return build(season_year, SUN); }

}  // namespace northern_ireland
