// The German leagues' calendars.
#include "ger_common.h"

#include "Database.h"
#include "nation_frame.h"

#include <iterator>

namespace germany {

namespace {
using namespace nation_frame::calendar_names;

// The television picks of a matchday, (weekday, time slot, broadcast kind).
struct PICK {
    int8_t weekday, slot, kind;
};
enum PICKS : uint8_t { NO_PICKS, A, B, C, D, E };
const std::vector<PICK>& picks_of(uint8_t set) {
    static const std::vector<PICK> sets[] = {
        {},
        {{SUN, 1, 1}, {SUN, 1, 1}, {SAT, 2, 1}, {FRI, 2, 1}},  // A
        {{SUN, 1, 1}, {SUN, 1, 1}, {SAT, 2, 1}},               // B: A without the Friday
        {{MON, 2, 1}, {FRI, 2, 1}, {FRI, 2, 1}},               // C
        {{FRI, 2, 1}, {FRI, 2, 1}},                            // D
        {{MON, 2, 1}},                                         // E
    };
    return sets[set];
}

struct DAY {
    int8_t weekday, day, month, year_offset;
    uint8_t slot;
    uint8_t picks;
};
constexpr DAY sat(int8_t d, int8_t m, uint8_t p = NO_PICKS) { return {SAT, d, m, 0, 1, p}; }
constexpr DAY sat1(int8_t d, int8_t m, uint8_t p = NO_PICKS) { return {SAT, d, m, 1, 1, p}; }
constexpr DAY sun(int8_t d, int8_t m, uint8_t p = NO_PICKS) { return {SUN, d, m, 0, 1, p}; }
constexpr DAY sun1(int8_t d, int8_t m, uint8_t p = NO_PICKS) { return {SUN, d, m, 1, 1, p}; }
constexpr DAY wed2(int8_t d, int8_t m) { return {WED, d, m, 0, 2, NO_PICKS}; }

const DAY kFirst[] = {
    sat(12, AUG, A),  sat(19, AUG, A),  wed2(6, SEP),     sat(9, SEP, B),   sat(16, SEP, A),  sat(23, SEP, A),
    sat(30, SEP, A),  sat(14, OCT, A),  sat(21, OCT, A),  sat(28, OCT, A),  sat(4, NOV, A),   sat(11, NOV, A),
    sat(18, NOV, A),  sat(25, NOV, A),  sat(2, DEC, A),   sat(9, DEC, A),   wed2(13, DEC),    sat(16, DEC, B),
    sat1(27, JAN, A), sat1(3, FEB, A),  sat1(10, FEB, A), sat1(17, FEB, A), sat1(24, FEB, A), sat1(3, MAR, A),
    sat1(10, MAR, A), sat1(17, MAR, A), sat1(31, MAR, A), sat1(7, APR, A),  sat1(14, APR, A), sat1(21, APR, A),
    sat1(28, APR, A), sat1(5, MAY, A),  sat1(12, MAY),    sat1(19, MAY),
};
const DAY kSecond[] = {
    sun(13, AUG, C),  sun(20, AUG, D),  wed2(6, SEP),     sun(10, SEP, E),  sun(17, SEP, C),  sun(24, SEP, C),
    sun(1, OCT, C),   sun(15, OCT, C),  sun(22, OCT, C),  sun(29, OCT, C),  sun(5, NOV, C),   sun(12, NOV, C),
    sun(19, NOV, C),  sun(26, NOV, C),  sun(3, DEC, C),   sun(10, DEC, D),  wed2(13, DEC),    sun(17, DEC),
    sun1(28, JAN),    sun1(4, FEB, C),  sun1(11, FEB, C), sun1(18, FEB, C), sun1(25, FEB, C), sun1(4, MAR, C),
    sun1(11, MAR, C), sun1(18, MAR, C), sun1(1, APR, C),  sun1(8, APR, C),  sun1(15, APR, C), sun1(22, APR, C),
    sun1(29, APR, C), sun1(6, MAY, C),  sun1(13, MAY),    sun1(20, MAY),
};
// The North of the pooling season; matchday 24 stands after matchday 38.
const DAY kNorthPooling[] = {
    sun(30, JUL),  sun(6, AUG),   sun(13, AUG),  sun(20, AUG),  wed2(23, AUG), sun(3, SEP),   sun(10, SEP),
    sun(17, SEP),  sun(24, SEP),  sun(1, OCT),   sun(8, OCT),   sun(15, OCT),  wed2(18, OCT), sun(22, OCT),
    sun(29, OCT),  sun(5, NOV),   sun(12, NOV),  sun(19, NOV),  sun(26, NOV),  sun(3, DEC),   sun(10, DEC),
    sun1(28, JAN), sun1(4, FEB),  sun1(10, JUN), sun1(11, FEB), sun1(18, FEB), sun1(25, FEB), sun1(11, MAR),
    sun1(18, MAR), sun1(1, APR),  sun1(8, APR),  {MON, 16, APR, 1, 2, NO_PICKS}, sun1(22, APR), sun1(6, MAY),
    sun1(13, MAY), sun1(20, MAY), sun1(27, MAY), sun1(3, JUN),
};
const DAY kNorth[] = {
    sun(30, JUL),  sun(6, AUG),   sun(13, AUG),  sun(20, AUG),  sun(3, SEP),   sun(10, SEP),  sun(17, SEP),
    sun(24, SEP),  sun(1, OCT),   sun(8, OCT),   sun(15, OCT),  wed2(18, OCT), sun(22, OCT),  sun(29, OCT),
    sun(5, NOV),   sun(12, NOV),  sun(19, NOV),  sun(26, NOV),  sun(3, DEC),   sun(10, DEC),  sun1(28, JAN),
    sun1(4, FEB),  sun1(11, FEB), sun1(18, FEB), sun1(25, FEB), sun1(11, MAR), sun1(18, MAR), sun1(1, APR),
    sun1(8, APR),  sun1(22, APR), sun1(6, MAY),  sun1(13, MAY), sun1(20, MAY), sun1(27, MAY),
};
const DAY kSouth[] = {
    sun(30, JUL),  sun(6, AUG),   sun(13, AUG),  sun(20, AUG),  sun(27, AUG),  sun(3, SEP),   sun(10, SEP),
    sun(17, SEP),  sun(24, SEP),  sun(1, OCT),   sun(8, OCT),   sun(15, OCT),  sun(22, OCT),  sun(29, OCT),
    sun(5, NOV),   sun(12, NOV),  sun(19, NOV),  sun(26, NOV),  sun(3, DEC),   sun(10, DEC),  sun1(25, FEB),
    sun1(4, MAR),  sun1(11, MAR), sun1(18, MAR), sun1(1, APR),  sun1(8, APR),  sun1(15, APR), sun1(22, APR),
    sun1(29, APR), sun1(6, MAY),  sun1(13, MAY), sun1(20, MAY), {THU, 24, MAY, 1, 2, NO_PICKS}, sun1(27, MAY),
};

template <size_t N> std::vector<LEAGUE_SCHEDULE_ENTRY> build(const DAY (&days)[N], int16_t season_year) {
    std::vector<LEAGUE_SCHEDULE_ENTRY> s(N);
    for (size_t i = 0; i < N; ++i) {
        const DAY& d = days[i];
        const int16_t k = static_cast<int16_t>(i);
        set_league_round_date(s, k, d.day, d.month, static_cast<uint16_t>(d.year_offset), d.weekday, d.slot,
                              season_year, 0);
        int16_t item = 0;
        for (const PICK& p : picks_of(d.picks)) set_league_round_item(s, k, item++, p.weekday, p.slot, p.kind, 0);
        set_league_round_item(s, k, item, -1, -1, -1, 0);
    }
    return s;
}
}  // namespace

std::vector<LEAGUE_SCHEDULE_ENTRY> first_calendar(int16_t season_year) { return build(kFirst, season_year); }
std::vector<LEAGUE_SCHEDULE_ENTRY> second_calendar(int16_t season_year) { return build(kSecond, season_year); }
std::vector<LEAGUE_SCHEDULE_ENTRY> north_calendar(int16_t season_year) {
    return season_year == POOLING_SEASON ? build(kNorthPooling, season_year) : build(kNorth, season_year);
}
std::vector<LEAGUE_SCHEDULE_ENTRY> south_calendar(int16_t season_year) { return build(kSouth, season_year); }

bool plays_lower_divisions(const qx3_club_comp* record) {
    return record && record->nation && (record->nation->league_selection & 4) != 0;
}

}  // namespace germany
