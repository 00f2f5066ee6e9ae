// The Finnish calendars and the sections' latitude rules.
#include "fin_common.h"

#include "Database.h"
#include "nation_frame.h"

#include <vector>

namespace finland {

namespace {
using namespace nation_frame::calendar_names;
using nation_frame::MATCHDAY;

constexpr MATCHDAY day(int8_t weekday, int8_t d, int8_t m, uint8_t slot) { return {d, m, 0, weekday, slot, {}, {}}; }
constexpr MATCHDAY sat(int8_t d, int8_t m) { return day(SAT, d, m, 1); }
constexpr MATCHDAY sun(int8_t d, int8_t m) { return day(SUN, d, m, 1); }
constexpr MATCHDAY mon(int8_t d, int8_t m) { return day(MON, d, m, 2); }
constexpr MATCHDAY wed(int8_t d, int8_t m) { return day(WED, d, m, 2); }
constexpr MATCHDAY thu(int8_t d, int8_t m) { return day(THU, d, m, 2); }

const MATCHDAY kPremier[] = {
    sat(29, APR), wed(3, MAY),  wed(10, MAY), mon(15, MAY), sun(21, MAY), wed(24, MAY), sun(28, MAY),
    wed(31, MAY), wed(7, JUN),  wed(14, JUN), mon(19, JUN), mon(26, JUN), mon(3, JUL),  sun(9, JUL),
    wed(12, JUL), sun(16, JUL), wed(19, JUL), wed(26, JUL), sun(30, JUL), wed(2, AUG),  sun(6, AUG),
    sun(13, AUG), sun(20, AUG), sun(27, AUG), wed(6, SEP),  sun(10, SEP), sun(17, SEP), wed(20, SEP),
    sun(1, OCT),  sun(15, OCT), sun(22, OCT), wed(25, OCT), sat(28, OCT),
};
const MATCHDAY kSections[] = {
    sat(29, APR), sun(7, MAY),  sat(13, MAY), thu(18, MAY), sun(21, MAY), sun(28, MAY),
    thu(1, JUN),  thu(8, JUN),  thu(15, JUN), sun(18, JUN), sun(25, JUN), sat(1, JUL),
    sun(23, JUL), sun(30, JUL), wed(2, AUG),  sun(6, AUG),  sun(13, AUG), sun(19, AUG),
};
const MATCHDAY kChampionship[] = {
    sun(27, AUG), wed(6, SEP), sun(10, SEP), sun(17, SEP), sun(24, SEP),
    sun(1, OCT),  sun(15, OCT), sun(22, OCT), sun(29, OCT),
};
const MATCHDAY kRelegation[] = {
    sun(27, AUG), sun(30, AUG), wed(6, SEP), sun(10, SEP), sun(17, SEP),
    sun(24, SEP), sun(1, OCT),  sun(15, OCT), sun(22, OCT), sun(29, OCT),
};

// Matchdays that fall on one date (the Sundays nearest 13 and 19 August,
// and 27 and 30 August, in some years) take the rule of the frame.
template <size_t N> std::vector<LEAGUE_SCHEDULE_ENTRY> build(const MATCHDAY (&days)[N], int16_t season_year) {
    std::vector<LEAGUE_SCHEDULE_ENTRY> s(N);
    for (size_t i = 0; i < N; ++i) nation_frame::set_matchday(s, static_cast<int16_t>(i), days[i], season_year);
    nation_frame::separate_clashing_matchdays(s, season_year);
    return s;
}

bool has_city(const qx3_club* c) { return c && c->stadium && c->stadium->city; }
}  // namespace

int16_t stage_code(int32_t stage) {
    switch (stage) {
    case NORTH: return 1053;
    case SOUTH: return 1054;
    case CHAMPIONSHIP: return 1099;
    case NORTH_RELEGATION: return 1148;
    case SOUTH_RELEGATION: return 1149;
    case PROMOTION_PLAYOFF: return 1112;
    case RELEGATION_PLAYOFF: return 1106;
    default: return 0;
    }
}

int32_t club_side(const qx3_club* club) {
    if (!has_city(club)) return 0;
    return club->stadium->city->latitude > NORTH_LATITUDE ? 1 : -1;
}

std::vector<LEAGUE_SCHEDULE_ENTRY> premier_calendar(int16_t season_year) { return build(kPremier, season_year); }
std::vector<LEAGUE_SCHEDULE_ENTRY> section_calendar(int16_t season_year) { return build(kSections, season_year); }
std::vector<LEAGUE_SCHEDULE_ENTRY> championship_calendar(int16_t season_year) {
    return build(kChampionship, season_year);
}
std::vector<LEAGUE_SCHEDULE_ENTRY> relegation_calendar(int16_t season_year) { return build(kRelegation, season_year); }

std::vector<CUP_ROUND> playoff_round(int16_t season_year, int32_t stage) {
    // Two legs a week apart, the first leg's result standing either way;
    // level on aggregate after the second, extra time and penalties. The
    // relegation play-off's ties are taken in entry order.
    const bool relegation = stage == RELEGATION_PLAYOFF;
    const nation_frame::CUP_ROUND_ROW row = {
        30, OCT, 0, MON, 5, NOV, 0, SUN, 1, 0, 0, 0, {static_cast<uint16_t>(relegation ? 512 : 0), 3, 0}, 5,
        static_cast<int16_t>(relegation ? 4 : 2), static_cast<int16_t>(relegation ? 2 : 1),
        static_cast<int16_t>(relegation ? 4 : 2), 0, 0, 2, 7, 0, 0, 0};
    return nation_frame::cup_rounds(&row, 1, season_year);
}

std::vector<CUP_ROUND> cup_rounds(int16_t season_year) {
    // Every round one match, extra time and penalties on the day.
    static const nation_frame::CUP_ROUND_ROW kRounds[7] = {
        {12, MAY, 0, FRI, 20, MAY, 0, SAT, 1, 0, 40, 0, {3, 0, 0}, 4, 56, 28, 56, 0, 0, 1, 0, 0, -1, 0},
        {22, MAY, 0, MON, 31, MAY, 0, WED, 2, 0, 50, 0, {3, 0, 0}, 4, 28, 14, 0, 0, 0, 1, 0, 0, -1, 0},
        {4, JUN, 0, SUN, 10, JUN, 0, SAT, 1, 0, 60, 0, {3, 0, 0}, 4, 20, 10, 6, 56, 0, 1, 0, 0, -1, 0},
        {12, JUN, 0, MON, 22, JUN, 0, THU, 2, 0, 70, 0, {3, 0, 0}, 4, 16, 8, 6, 62, 0, 1, 0, 0, -1, 0},
        {26, JUN, 0, MON, 22, JUL, 0, SAT, 1, 0, 120, 0, {3, 0, 0}, 6, 8, 4, 0, 0, 0, 1, 0, 0, -1, 0},
        {24, JUL, 0, MON, 23, SEP, 0, SAT, 1, 0, 130, 0, {3, 0, 0}, 6, 4, 2, 0, 0, 0, 1, 0, 0, -1, 0},
        // The final at a neutral venue in Finland.
        {24, SEP, 0, SUN, 10, NOV, 0, FRI, 2, 4, 150, 0, {3, 0, 0}, 6, 2, 1, 0, 0, 0, 1, 0, 0, -1, 0},
    };
    return nation_frame::cup_rounds(kRounds, 7, season_year);
}

}  // namespace finland
