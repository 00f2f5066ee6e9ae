// The Norwegian calendars, the play-off and cup rounds, and the groups'
// latitude order.
#include "nor_common.h"

#include "Database.h"
#include "comp_records.h"
#include "nation_frame.h"
#include "well_known.h"

#include <iterator>

namespace norway {

namespace {
using namespace nation_frame::calendar_names;

// A calendar row: one matchday, or one of the two May pairs (two
// matchdays); `sixteen` rows are played only with sixteen clubs.
enum KIND : uint8_t { ONE, MAY_1, MAY_17 };
struct ROW {
    KIND kind;
    int8_t day, month, weekday;
    uint8_t slot;
    bool saturday_pick;
    bool sixteen;
};
constexpr ROW sun(int8_t d, int8_t m, bool pick = false) { return {ONE, d, m, SUN, 1, pick, false}; }
constexpr ROW sun_p(int8_t d, int8_t m) { return sun(d, m, true); }
constexpr ROW wed(int8_t d, int8_t m) { return {ONE, d, m, WED, 2, false, false}; }
constexpr ROW only16(ROW r) {
    r.sixteen = true;
    return r;
}
constexpr ROW PAIR_1 = {MAY_1, 0, 0, 0, 0, false, false};
constexpr ROW PAIR_17 = {MAY_17, 0, 0, 0, 0, false, false};

const ROW kPremierEven[] = {
    sun_p(5, APR),  wed(8, APR),    sun_p(12, APR), wed(15, APR),   sun_p(19, APR), PAIR_1,         wed(6, MAY),
    sun(10, MAY),   PAIR_17,        sun_p(24, MAY), sun(31, MAY),   sun_p(26, JUL), wed(29, JUL),   sun_p(2, AUG),
    wed(5, AUG),    sun_p(9, AUG),  sun_p(23, AUG), sun_p(30, AUG), sun_p(13, SEP), sun_p(20, SEP), sun_p(27, SEP),
    wed(30, SEP),   sun_p(4, OCT),  sun_p(18, OCT),
};
const ROW kPremierOdd[] = {
    sun(12, APR),   sun_p(19, APR), PAIR_1,         wed(6, MAY),    sun(10, MAY),   PAIR_17,        sun_p(24, MAY),
    sun(31, MAY),   sun(14, JUN),   wed(17, JUN),   sun(21, JUN),   sun_p(28, JUN), sun_p(5, JUL),  sun(12, JUL),
    sun_p(26, JUL), sun_p(2, AUG),  sun_p(9, AUG),  sun_p(23, AUG), sun_p(30, AUG), sun_p(13, SEP), sun_p(20, SEP),
    sun_p(27, SEP), sun_p(4, OCT),  sun(18, OCT),
};
const ROW kFirstEven[] = {
    wed(8, APR),  sun(12, APR), wed(15, APR), sun(19, APR), PAIR_1,       wed(6, MAY),  sun(7, MAY),
    PAIR_17,      sun(24, MAY), wed(27, MAY), sun(31, MAY), only16(wed(22, JUL)),       sun(26, JUL),
    wed(29, JUL), sun(2, AUG),  wed(5, AUG),  sun(9, AUG),  only16(wed(12, AUG)),       sun(16, AUG),
    wed(19, AUG), sun(23, AUG), sun(30, AUG), only16(wed(9, SEP)),        sun(13, SEP), sun(20, SEP),
    only16(wed(23, SEP)),       sun(27, SEP), sun(4, OCT),
};
// With sixteen clubs a second midweek matchday follows the Wednesday
// nearest 17 June on that same date; the rule for matchdays on one date
// moves it to the next free Wednesday.
const ROW kFirstOdd[] = {
    sun(19, APR), PAIR_1,       wed(6, MAY),  sun(10, MAY), PAIR_17,      sun(24, MAY),         wed(27, MAY),
    sun(31, MAY), only16(sun(7, JUN)),        sun(14, JUN), wed(17, JUN), only16(wed(17, JUN)), sun(21, JUN),
    sun(28, JUN), sun(5, JUL),  sun(12, JUL), sun(26, JUL), only16(wed(29, JUL)),              sun(2, AUG),
    wed(5, AUG),  sun(9, AUG),  only16(sun(16, AUG)),       sun(23, AUG), sun(30, AUG),         sun(13, SEP),
    sun(20, SEP), sun(27, SEP), sun(4, OCT),
};

template <size_t N>
std::vector<LEAGUE_SCHEDULE_ENTRY> build(const ROW (&rows)[N], int16_t season_year, bool sixteen_clubs,
                                         bool picks) {
    std::vector<nation_frame::MATCHDAY> days;
    auto add_pair = [&](const PAIR_DAY (&p)[2]) {
        for (const PAIR_DAY& d : p) days.push_back({d.day, d.month, 0, d.weekday, d.slot, {}, {}});
    };
    for (const ROW& r : rows) {
        if (r.sixteen && !sixteen_clubs) continue;
        PAIR_DAY pair[2];
        switch (r.kind) {
        case MAY_1:
            may_first_pair(season_year, pair);
            add_pair(pair);
            break;
        case MAY_17:
            may_seventeenth_pair(season_year, pair);
            add_pair(pair);
            break;
        case ONE: {
            nation_frame::MATCHDAY m{r.day, r.month, 0, r.weekday, r.slot, {}, {}};
            // One match moved to the Saturday nearest the matchday.
            if (picks && r.saturday_pick) m.first = {SAT, 1, 1};
            days.push_back(m);
            break;
        }
        }
    }
    std::vector<LEAGUE_SCHEDULE_ENTRY> s(days.size());
    for (size_t i = 0; i < days.size(); ++i) nation_frame::set_matchday(s, static_cast<int16_t>(i), days[i], season_year);
    nation_frame::separate_clashing_matchdays(s, season_year);
    return s;
}
}  // namespace

void may_first_pair(int16_t year, PAIR_DAY out[2]) {
    const DATE s = DATE::from_day_month_year(3, MAY, year, SUN);
    if (s.get_month() == MAY && s.get_day_of_month() >= 2) {
        out[0] = {30, APR, -1, 2};
        out[1] = {3, MAY, SUN, 1};
    } else {
        out[0] = {26, APR, SUN, 1};
        out[1] = {30, APR, -1, 2};
    }
}

void may_seventeenth_pair(int16_t year, PAIR_DAY out[2]) {
    const DATE w = DATE::from_day_month_year(13, MAY, year, WED);
    if (w.get_day_of_month() <= 14) {
        out[0] = {13, MAY, WED, 2};
        out[1] = {16, MAY, -1, 1};
    } else {
        out[0] = {16, MAY, -1, 1};
        out[1] = {20, MAY, WED, 2};
    }
}

std::vector<LEAGUE_SCHEDULE_ENTRY> premier_calendar(int16_t season_year) {
    return season_year % 2 == 0 ? build(kPremierEven, season_year, true, true)
                                : build(kPremierOdd, season_year, true, true);
}

std::vector<LEAGUE_SCHEDULE_ENTRY> first_calendar(int16_t season_year, bool sixteen_clubs) {
    return season_year % 2 == 0 ? build(kFirstEven, season_year, sixteen_clubs, false)
                                : build(kFirstOdd, season_year, sixteen_clubs, false);
}

std::vector<CUP_ROUND> playoff_round(int16_t season_year) {
    // Two legs a week apart; level after the second, extra time and
    // penalties.
    static const nation_frame::CUP_ROUND_ROW kPlayoff[1] = {
        {19, OCT, 0, MON, 25, OCT, 0, SUN, 1, 0, PLAYOFF_ROUND_CODE, 0, {0, 3, 0}, 5, 2, 1, 2, 0, 0, 2, 7, 0, 0, 0},
    };
    return nation_frame::cup_rounds(kPlayoff, 1, season_year);
}

DATE cup_final_day(int16_t season_year) {
    const DATE s = DATE::from_day_month_year(31, OCT, season_year, SUN);
    if (s.get_month() == NOV && s.get_day_of_month() >= 2) return DATE::from_day_month_year(24, OCT, season_year, SUN);
    return s;
}

std::vector<CUP_ROUND> cup_rounds(int16_t season_year) {
    // The first two rounds: extra time, penalties and the seeded pairing.
    constexpr uint16_t kSeeded = 1027;
    static const nation_frame::CUP_ROUND_ROW kRounds[7] = {
        {7, APR, 0, WED, 5, MAY, 0, WED, 2, 0, 10, 0, {kSeeded, 0, 0}, 4, 128, 64, 128, 0, 0, 1, 0, 0, -1, 0},
        {6, MAY, 0, THU, 26, MAY, 0, WED, 2, 0, 20, 0, {kSeeded, 0, 0}, 4, 64, 32, 0, 0, 0, 1, 0, 0, -1, 0},
        {27, MAY, 0, THU, 2, JUN, 0, WED, 2, 0, 30, 0, {3, 0, 0}, 4, 32, 16, 0, 0, 0, 1, 0, 0, -1, 0},
        {3, JUN, 0, THU, 30, JUN, 0, WED, 2, 0, 40, 0, {2, 3, 0}, 4, 16, 8, 0, 0, 1, 0, 0, 0, -1, 0},
        {1, JUL, 0, THU, 4, AUG, 0, WED, 2, 0, 120, 0, {2, 3, 0}, 6, 8, 4, 0, 0, 1, 1, 0, 0, -1, 0},
        {5, AUG, 0, THU, 25, SEP, 0, SAT, 1, 0, 130, 0, {2, 3, 0}, 6, 4, 2, 0, 0, 1, 1, 3, 0, -1, 0},
        // The final's date is set below; it is played at the national stadium.
        {29, SEP, 0, WED, 31, OCT, 0, -1, 1, 4, 150, 0, {2, 3, 0}, 6, 2, 1, 0, 0, 1, 0, 3, 0, -1, 0},
    };
    std::vector<CUP_ROUND> r = nation_frame::cup_rounds(kRounds, 7, season_year);
    const DATE final_day = cup_final_day(season_year);
    set_cup_round_date(r, 6, final_day.get_day_of_month(), final_day.get_month(), 0, -1, 1, season_year, 4);
    return r;
}

int32_t group_index(int32_t k) {
    static const int32_t* const kGroups[GROUPS] = {
        &well_known::NORWEGIAN_SECOND_DIVISION_GROUP_1, &well_known::NORWEGIAN_SECOND_DIVISION_GROUP_2,
        &well_known::NORWEGIAN_SECOND_DIVISION_GROUP_3, &well_known::NORWEGIAN_SECOND_DIVISION_GROUP_4,
        &well_known::NORWEGIAN_SECOND_DIVISION_GROUP_5, &well_known::NORWEGIAN_SECOND_DIVISION_GROUP_6,
        &well_known::NORWEGIAN_SECOND_DIVISION_GROUP_7, &well_known::NORWEGIAN_SECOND_DIVISION_GROUP_8,
    };
    return k >= 0 && k < GROUPS ? *kGroups[k] : -1;
}

bool in_a_group(const qx3_club* club) {
    if (!club || !club->division) return false;
    for (int32_t k = 0; k < GROUPS; ++k)
        if (comp_records::comp_is(club->division, group_index(k))) return true;
    return false;
}

}  // namespace norway
