// The French leagues' calendars.
#include "fra_common.h"

#include "nation_frame.h"

namespace france {

namespace {
using nation_frame::MATCHDAY;
using nation_frame::PICK;

using namespace nation_frame::calendar_names;

// The television picks (weekday, time slot, broadcast kind), one or two a
// matchday.
struct PICKS {
    PICK first{};
    PICK second{};
};
constexpr PICKS NONE{};
constexpr PICKS A{{SUN, 1, 1}, {SUN, 2, 1}};
constexpr PICKS B{{FRI, 1, 1}, {FRI, 2, 1}};
constexpr PICKS C{{TUE, 2, 1}, {TUE, 2, 1}};
constexpr PICKS D{{FRI, 2, 1}, {FRI, 2, 1}};
constexpr PICKS E{{SUN, 2, 1}, {SUN, 2, 1}};
constexpr PICKS F{{FRI, 2, 1}, {FRI, 1, 1}};
constexpr PICKS G{{SAT, 1, 1}, {}};

// Every French matchday is an evening on the weekday nearest its date.
constexpr MATCHDAY day(int8_t weekday, int8_t d, int8_t month, PICKS p = NONE) {
    return {d, month, 0, weekday, 2, p.first, p.second};
}
constexpr MATCHDAY day1(int8_t weekday, int8_t d, int8_t month, PICKS p = NONE) {
    return {d, month, 1, weekday, 2, p.first, p.second};
}

const MATCHDAY kFirst[] = {
    day(SAT, 31, JUL, A),   day(FRI, 6, AUG),       day(SAT, 14, AUG, B),   day(FRI, 20, AUG),
    day(SAT, 28, AUG, A),   day(FRI, 10, SEP),      day(SAT, 18, SEP, A),   day(FRI, 25, SEP),
    day(SAT, 2, OCT, B),    day(TUE, 12, OCT),      day(FRI, 15, OCT),      day(SAT, 23, OCT, B),
    day(SAT, 30, OCT, A),   day(SAT, 6, NOV, A),    day(WED, 10, NOV, C),   day(FRI, 19, NOV),
    day(SAT, 27, NOV, B),   day(FRI, 3, DEC),       day(SAT, 11, DEC, A),   day(WED, 15, DEC, C),
    day(SAT, 18, DEC, A),   day1(SAT, 15, JAN, D),  day1(WED, 26, JAN, C),  day1(WED, 2, FEB, C),
    day1(SAT, 5, FEB, A),   day1(WED, 16, FEB, C),  day1(FRI, 27, FEB),     day1(SAT, 11, MAR, A),
    day1(SAT, 25, MAR, B),  day1(SAT, 8, APR, B),   day1(SAT, 15, APR, A),  day1(SAT, 29, APR, E),
    day1(SAT, 13, MAY, A),  day1(SAT, 20, MAY, F),
};

const MATCHDAY kSecond[] = {
    day(SAT, 31, JUL, G),   day(SAT, 7, AUG),       day(FRI, 13, AUG),      day(TUE, 18, AUG),
    day(SAT, 21, AUG, G),   day(FRI, 27, AUG),      day(FRI, 3, SEP),       day(TUE, 7, SEP),
    day(SAT, 11, SEP, G),   day(SAT, 18, SEP, G),   day(SAT, 25, SEP, G),   day(FRI, 1, OCT),
    day(FRI, 8, OCT),       day(SAT, 16, OCT, G),   day(SAT, 23, OCT, G),   day(SAT, 30, OCT, G),
    day(SAT, 6, NOV, G),    day(TUE, 9, NOV),       day(FRI, 12, NOV),      day(SAT, 20, NOV, G),
    day(SAT, 4, DEC, G),    day(SAT, 11, DEC, G),   day1(SAT, 15, JAN, G),  day1(WED, 26, JAN),
    day1(WED, 2, FEB),      day1(SAT, 5, FEB, G),   day1(WED, 16, FEB),     day1(SAT, 26, FEB, G),
    day1(SAT, 11, MAR, G),  day1(FRI, 24, MAR),     day1(TUE, 28, MAR),     day1(SAT, 8, APR, G),
    day1(SAT, 15, APR, G),  day1(FRI, 21, APR),     day1(FRI, 28, APR),     day1(FRI, 5, MAY),
    day1(SAT, 13, MAY, G),  day1(SAT, 20, MAY, G),
};

const MATCHDAY kNational[] = {
    day(SAT, 7, AUG),   day(FRI, 13, AUG),  day(TUE, 17, AUG),  day(SAT, 21, AUG),  day(SAT, 28, AUG),
    day(FRI, 3, SEP),   day(TUE, 7, SEP),   day(SAT, 11, SEP),  day(SAT, 18, SEP),  day(SAT, 25, SEP),
    day(SAT, 2, OCT),   day(FRI, 8, OCT),   day(TUE, 12, OCT),  day(SAT, 16, OCT),  day(SAT, 30, OCT),
    day(FRI, 12, NOV),  day(SAT, 20, NOV),  day(WED, 1, DEC),   day(SAT, 4, DEC),   day(SAT, 11, DEC),
    day1(FRI, 7, JAN),  day1(SAT, 15, JAN), day1(FRI, 28, JAN), day1(SAT, 5, FEB),  day1(FRI, 18, FEB),
    day1(SAT, 26, FEB), day1(FRI, 3, MAR),  day1(SAT, 11, MAR), day1(SAT, 18, MAR), day1(SAT, 25, MAR),
    day1(FRI, 31, MAR), day1(SAT, 8, APR),  day1(SAT, 15, APR), day1(FRI, 21, APR), day1(SAT, 29, APR),
    day1(FRI, 5, MAY),  day1(SAT, 13, MAY), day1(SAT, 20, MAY),
};

template <size_t N>
std::vector<LEAGUE_SCHEDULE_ENTRY> build(const MATCHDAY (&table)[N], int16_t year) {
    std::vector<LEAGUE_SCHEDULE_ENTRY> s;
    s.reserve(N);
    for (size_t i = 0; i < N; ++i) nation_frame::set_matchday(s, static_cast<int16_t>(i), table[i], year);
    nation_frame::separate_clashing_matchdays(s, year);
    return s;
}
}  // namespace

std::vector<LEAGUE_SCHEDULE_ENTRY> first_calendar(int16_t season_year) { return build(kFirst, season_year); }
std::vector<LEAGUE_SCHEDULE_ENTRY> second_calendar(int16_t season_year) { return build(kSecond, season_year); }
std::vector<LEAGUE_SCHEDULE_ENTRY> national_calendar(int16_t season_year) { return build(kNational, season_year); }

}  // namespace france
