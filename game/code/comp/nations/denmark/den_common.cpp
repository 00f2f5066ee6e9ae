// The Danish calendars.
#include "den_common.h"

#include "nation_frame.h"

namespace denmark {

namespace {
using namespace nation_frame::calendar_names;
using nation_frame::MATCHDAY;
using nation_frame::PICK;

// The Premier Division's picks: the most attractive match to the Sunday
// evening, the next to the Monday evening.
constexpr PICK H1 = {SUN, 2, 1};
constexpr PICK H2 = {MON, 2, 1};
constexpr MATCHDAY sun(int8_t d, int8_t m) { return {d, m, 0, SUN, 1, {}, {}}; }
constexpr MATCHDAY sun1(int8_t d, int8_t m) { return {d, m, 1, SUN, 1, {}, {}}; }
constexpr MATCHDAY wed1(int8_t d, int8_t m) { return {d, m, 1, WED, 2, {}, {}}; }
constexpr MATCHDAY h(MATCHDAY m) {
    m.first = H1;
    m.second = H2;
    return m;
}

const MATCHDAY kPremierEven[33] = {
    h(sun(27, JUL)),  h(sun(3, AUG)),   h(sun(10, AUG)),  h(sun(17, AUG)),  h(sun(24, AUG)),  h(sun(31, AUG)),
    h(sun(7, SEP)),   h(sun(14, SEP)),  h(sun(21, SEP)),  h(sun(28, SEP)),  h(sun(5, OCT)),   h(sun(12, OCT)),
    h(sun(19, OCT)),  h(sun(26, OCT)),  h(sun(2, NOV)),   h(sun(9, NOV)),   h(sun(16, NOV)),  h(sun(23, NOV)),
    h(sun1(15, MAR)), h(sun1(22, MAR)), h(sun1(29, MAR)), h(sun1(5, APR)),  h(sun1(12, APR)), h(sun1(19, APR)),
    h(sun1(26, APR)), h(sun1(3, MAY)),  h(sun1(10, MAY)), h(sun1(17, MAY)), h(sun1(24, MAY)), wed1(28, MAY),
    h(sun1(31, MAY)), h(sun1(7, JUN)),  sun1(14, JUN),
};
// The odd year's spring; its midweek matchday in April stands among the
// March dates.
const MATCHDAY kPremierOddSpring[15] = {
    h(sun1(1, MAR)),  wed1(4, MAR),     h(sun1(8, MAR)),  wed1(11, APR),    h(sun1(15, MAR)),
    h(sun1(22, MAR)), h(sun1(29, MAR)), h(sun1(5, APR)),  h(sun1(12, APR)), h(sun1(19, APR)),
    h(sun1(26, APR)), h(sun1(3, MAY)),  h(sun1(10, MAY)), h(sun1(17, MAY)), sun1(24, MAY),
};
const MATCHDAY kFirstAutumn[15] = {
    sun(3, AUG),  sun(10, AUG), sun(17, AUG), sun(24, AUG), sun(31, AUG), sun(7, SEP), sun(14, SEP), sun(21, SEP),
    sun(28, SEP), sun(5, OCT),  sun(12, OCT), sun(19, OCT), sun(26, OCT), sun(2, NOV), sun(9, NOV),
};
const MATCHDAY kFirstSpringEven[15] = {
    sun1(15, MAR), sun1(22, MAR), wed1(25, MAR), sun1(29, MAR), sun1(5, APR),  wed1(8, APR),  sun1(12, APR), sun1(19, APR),
    sun1(26, APR), sun1(3, MAY),  sun1(10, MAY), sun1(17, MAY), sun1(24, MAY), sun1(31, MAY), sun1(7, JUN),
};
const MATCHDAY kFirstSpringOdd[15] = {
    wed1(4, MAR),  sun1(8, MAR),  sun1(15, MAR), sun1(22, MAR), wed1(25, MAR), sun1(29, MAR), sun1(5, APR),  wed1(8, APR),
    sun1(12, APR), sun1(19, APR), sun1(26, APR), sun1(3, MAY),  sun1(10, MAY), sun1(17, MAY), sun1(24, MAY),
};
const MATCHDAY kSecondAutumn[15] = {
    sun(2, AUG),  sun(9, AUG),  sun(16, AUG), sun(23, AUG), sun(30, AUG), sun(6, SEP), sun(13, SEP), sun(20, SEP),
    sun(27, SEP), sun(4, OCT),  sun(11, OCT), sun(18, OCT), sun(25, OCT), sun(1, NOV), sun(8, NOV),
};
const MATCHDAY kSecondSpringEven[15] = {
    sun1(29, MAR), wed1(1, APR),  sun1(5, APR),  sun1(12, APR), wed1(15, APR), sun1(19, APR), sun1(26, APR), sun1(3, MAY),
    sun1(10, MAY), wed1(13, MAY), sun1(17, MAY), sun1(24, MAY), sun1(31, MAY), sun1(7, JUN),  sun1(14, JUN),
};
const MATCHDAY kSecondSpringOdd[15] = {
    sun1(15, MAR), sun1(22, MAR), sun1(29, MAR), wed1(1, APR),  sun1(5, APR),  sun1(12, APR), wed1(15, APR), sun1(19, APR),
    sun1(26, APR), sun1(3, MAY),  sun1(10, MAY), wed1(13, MAY), sun1(17, MAY), sun1(24, MAY), sun1(31, MAY),
};

std::vector<LEAGUE_SCHEDULE_ENTRY> build(const MATCHDAY* a, size_t na, const MATCHDAY* b, size_t nb,
                                         int16_t season_year) {
    std::vector<LEAGUE_SCHEDULE_ENTRY> s(na + nb);
    for (size_t i = 0; i < na + nb; ++i)
        nation_frame::set_matchday(s, static_cast<int16_t>(i), i < na ? a[i] : b[i - na], season_year);
    nation_frame::separate_clashing_matchdays(s, season_year);
    return s;
}
}  // namespace

std::vector<LEAGUE_SCHEDULE_ENTRY> premier_calendar(int16_t season_year) {
    if (season_year % 2 == 0) return build(kPremierEven, 33, nullptr, 0, season_year);
    return build(kPremierEven, 18, kPremierOddSpring, 15, season_year);
}

std::vector<LEAGUE_SCHEDULE_ENTRY> first_calendar(int16_t season_year) {
    return build(kFirstAutumn, 15, season_year % 2 == 0 ? kFirstSpringEven : kFirstSpringOdd, 15, season_year);
}

std::vector<LEAGUE_SCHEDULE_ENTRY> second_calendar(int16_t season_year) {
    return build(kSecondAutumn, 15, season_year % 2 == 0 ? kSecondSpringEven : kSecondSpringOdd, 15, season_year);
}

std::vector<CUP_ROUND> cup_rounds(int16_t season_year) {
    // Extra time, then penalties.
    constexpr uint16_t ET = 3;
    static const nation_frame::CUP_ROUND_ROW kRounds[8] = {
        {1, AUG, 0, FRI, 12, AUG, 0, WED, 2, 0, 10, 1, {ET, 0, 0}, 4, 64, 32, 64, 0, 0, 1, 0, 0, -1, 0},
        {14, AUG, 0, FRI, 19, AUG, 0, WED, 2, 0, 20, 1, {ET, 0, 0}, 4, 40, 20, 8, 64, 0, 1, 0, 0, -1, 0},
        {21, AUG, 0, FRI, 26, AUG, 0, WED, 2, 0, 30, 1, {ET, 0, 0}, 4, 28, 14, 8, 72, 0, 1, 0, 0, -1, 0},
        {28, AUG, 0, FRI, 5, SEP, 0, WED, 2, 0, 40, 1, {ET, 0, 0}, 4, 20, 10, 6, 80, 0, 1, 0, 0, -1, 0},
        {7, SEP, 0, FRI, 12, SEP, 0, WED, 2, 0, 50, 1, {ET, 0, 0}, 4, 16, 8, 6, 86, 0, 1, 0, 0, -1, 0},
        {14, SEP, 0, FRI, 19, SEP, 0, WED, 2, 0, 120, 1, {ET, 0, 0}, 6, 8, 4, 0, 0, 0, 1, 0, 0, -1, 0},
        // Drawn in September, the two legs a week apart in March.
        {21, SEP, 0, FRI, 20, MAR, 1, WED, 2, 0, 130, 0, {0, ET, 0}, 6, 4, 2, 0, 0, 0, 2, 7, 0, -1, 0},
        // The final at the national stadium.
        {29, MAR, 1, FRI, 1, JUN, 1, THU, 2, 4, 150, 0, {ET, 0, 0}, 6, 2, 1, 0, 0, 0, 1, 0, 0, -1, 0},
    };
    return nation_frame::cup_rounds(kRounds, 8, season_year);
}

}  // namespace denmark
