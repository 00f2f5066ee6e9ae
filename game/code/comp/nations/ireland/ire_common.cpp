// The Irish leagues' calendars.
#include "ire_common.h"

#include "Date.h"

namespace ireland {

namespace {
using nation_frame::MATCHDAY;
using namespace nation_frame::calendar_names;

constexpr MATCHDAY sun(int8_t day, int8_t month) { return {day, month, 0, SUN, 1}; }
constexpr MATCHDAY sun1(int8_t day, int8_t month) { return {day, month, 1, SUN, 1}; }
constexpr MATCHDAY tue(int8_t day, int8_t month, int8_t year) { return {day, month, year, TUE, 2}; }
// The place of the Christmas matchday.
constexpr MATCHDAY CHRISTMAS{-1, 0, 0, -1, 0};

const MATCHDAY kPremier[] = {
    sun(15, AUG),  sun(22, AUG),  sun(5, SEP),   sun(12, SEP),  sun(19, SEP),  sun(26, SEP),  sun(3, OCT),
    sun(10, OCT),  sun(17, OCT),  sun(24, OCT),  sun(31, OCT),  sun(7, NOV),   sun(14, NOV),  sun(21, NOV),
    sun(28, NOV),  sun(5, DEC),   sun(12, DEC),  sun(19, DEC),  CHRISTMAS,     sun1(3, JAN),  sun1(16, JAN),
    sun1(23, JAN), sun1(30, JAN), sun1(13, FEB), sun1(20, FEB), sun1(27, FEB), sun1(12, MAR), sun1(19, MAR),
    sun1(26, MAR), sun1(2, APR),  sun1(9, APR),  sun1(16, APR), sun1(23, APR),
};

const MATCHDAY kFirst[] = {
    sun(15, AUG),  tue(17, AUG, 0), sun(22, AUG),  sun(5, SEP),   sun(12, SEP),    sun(19, SEP),  sun(26, SEP),
    sun(3, OCT),   sun(10, OCT),    sun(17, OCT),  sun(24, OCT),  sun(31, OCT),    sun(7, NOV),   sun(14, NOV),
    sun(21, NOV),  sun(28, NOV),    sun(5, DEC),   sun(12, DEC),  sun(19, DEC),    CHRISTMAS,     sun1(3, JAN),
    sun1(16, JAN), sun1(23, JAN),   sun1(30, JAN), tue(8, FEB, 1), sun1(13, FEB),  sun1(20, FEB), sun1(27, FEB),
    tue(7, MAR, 1), sun1(12, MAR),  sun1(19, MAR), sun1(26, MAR), sun1(2, APR),    sun1(9, APR),  sun1(16, APR),
    sun1(23, APR),
};

template <size_t N> std::vector<LEAGUE_SCHEDULE_ENTRY> build(const MATCHDAY (&table)[N], int16_t year) {
    std::vector<LEAGUE_SCHEDULE_ENTRY> s;
    s.reserve(N);
    for (size_t i = 0; i < N; ++i)
        nation_frame::set_matchday(s, static_cast<int16_t>(i), table[i].day == -1 ? christmas_matchday(year) : table[i],
                                   year);
    return s;
}
}  // namespace

MATCHDAY christmas_matchday(int16_t season_year) {
    const DATE sunday = DATE::from_day_month_year(26, DEC, season_year, SUN);
    const int32_t day = sunday.days_since(DATE::from_day_month_year(1, DEC, season_year, -1)) + 1;
    if (day == 24 || day == 25) return MATCHDAY{22, DEC, 0, WED, 2};
    return MATCHDAY{static_cast<int8_t>(day), DEC, 0, -1, 1};
}

std::vector<LEAGUE_SCHEDULE_ENTRY> premier_calendar(int16_t season_year) { return build(kPremier, season_year); }

std::vector<LEAGUE_SCHEDULE_ENTRY> first_calendar(int16_t season_year) { return build(kFirst, season_year); }

}  // namespace ireland

#include "utils.h"

namespace ireland {

qx3_club* draw_from_pool(std::vector<qx3_club*>& pool, const std::function<bool(const qx3_club*)>& wanted) {
    bool any = false;
    for (const qx3_club* c : pool) any = any || (c && wanted(c));
    if (!any) return nullptr;
    const int32_t n = static_cast<int32_t>(pool.size());
    // Many times the pool's size: a draw that long has all but surely met
    // every slot.
    const int32_t bound = 64 * n;
    for (int32_t tries = 0; tries < bound; ++tries) {
        qx3_club*& slot = pool[static_cast<size_t>(get_random(n))];
        if (slot && wanted(slot)) {
            qx3_club* c = slot;
            slot = nullptr;
            return c;
        }
    }
    for (qx3_club*& slot : pool)
        if (slot && wanted(slot)) {
            qx3_club* c = slot;
            slot = nullptr;
            return c;
        }
    return nullptr;
}

}  // namespace ireland
