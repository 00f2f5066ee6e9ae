// The Dutch leagues' calendars.
#include "hol_common.h"

#include "nation_frame.h"

namespace holland {

namespace {
using nation_frame::MATCHDAY;
using nation_frame::PICK;

using namespace nation_frame::calendar_names;

// Each matchday of the two divisions: its date and which picks it has
// (W a weekend, M a midweek round, N none).
enum KIND : uint8_t { W, M, N };
struct DAY {
    int8_t weekday, day, month, year_offset;
    KIND kind;
};
const DAY kDays[34] = {
    {SAT, 14, AUG, 0, W}, {SAT, 21, AUG, 0, W}, {SAT, 28, AUG, 0, W}, {SAT, 11, SEP, 0, W}, {WED, 15, SEP, 0, M},
    {SAT, 18, SEP, 0, W}, {SAT, 25, SEP, 0, W}, {WED, 29, SEP, 0, M}, {SAT, 2, OCT, 0, W},  {WED, 13, OCT, 0, M},
    {SAT, 16, OCT, 0, W}, {SAT, 23, OCT, 0, W}, {SAT, 30, OCT, 0, W}, {SAT, 6, NOV, 0, W},  {SAT, 20, NOV, 0, W},
    {SAT, 27, NOV, 0, W}, {SAT, 4, DEC, 0, W},  {SAT, 11, DEC, 0, W}, {SAT, 18, DEC, 0, W}, {SAT, 5, FEB, 1, W},
    {SAT, 12, FEB, 1, W}, {SAT, 19, FEB, 1, W}, {SAT, 26, FEB, 1, W}, {SAT, 4, MAR, 1, W},  {SAT, 11, MAR, 1, W},
    {SAT, 18, MAR, 1, W}, {SAT, 25, MAR, 1, W}, {SAT, 1, APR, 1, W},  {SAT, 8, APR, 1, W},  {SAT, 15, APR, 1, W},
    {SAT, 22, APR, 1, W}, {SAT, 29, APR, 1, W}, {SUN, 7, MAY, 1, N},  {SUN, 14, MAY, 1, N},
};

struct PICKS {
    PICK first{};
    PICK second{};
};
std::vector<LEAGUE_SCHEDULE_ENTRY> build(int16_t season_year, const PICKS& weekend, const PICKS& midweek) {
    std::vector<LEAGUE_SCHEDULE_ENTRY> s(34);
    for (int16_t i = 0; i < 34; ++i) {
        const DAY& d = kDays[i];
        const PICKS p = d.kind == W ? weekend : d.kind == M ? midweek : PICKS{};
        nation_frame::set_matchday(s, i, MATCHDAY{d.day, d.month, d.year_offset, d.weekday, 2, p.first, p.second},
                                   season_year);
    }
    // The Saturdays nearest 26 February and 4 March are one day when 26
    // February is a Wednesday (2003, 2014, 2025): the later is played on
    // the Wednesday after.
    nation_frame::move_clashing_matchdays_midweek(s, season_year);
    return s;
}
}  // namespace

std::vector<LEAGUE_SCHEDULE_ENTRY> premier_calendar(int16_t season_year) {
    return build(season_year, PICKS{{FRI, 2, 1}, {SUN, 2, 1}}, PICKS{{TUE, 2, 1}, {}});
}

std::vector<LEAGUE_SCHEDULE_ENTRY> first_calendar(int16_t season_year) {
    return build(season_year, PICKS{{MON, 2, 1}, {}}, PICKS{});
}

std::vector<LEAGUE_SCHEDULE_ENTRY> playoff_calendar(int16_t season_year) {
    const MATCHDAY days[6] = {{17, MAY, 1, WED, 2}, {20, MAY, 1, SAT, 2}, {24, MAY, 1, WED, 2},
                              {27, MAY, 1, SAT, 2}, {31, MAY, 1, WED, 2}, {3, JUN, 1, SAT, 2}};
    std::vector<LEAGUE_SCHEDULE_ENTRY> s(6);
    for (int16_t i = 0; i < 6; ++i) nation_frame::set_matchday(s, i, days[i], season_year);
    return s;
}

}  // namespace holland
