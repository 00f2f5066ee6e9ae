// Brazil's shared calendars, standing values and play-off table order.
#include "bra_shared.h"

#include "comp_records.h"
#include "fixture.h"
#include "nation_frame.h"
#include "well_known.h"

#include <algorithm>

namespace brazil {
namespace {

using namespace nation_frame::calendar_names;
using nation_frame::CUP_ROUND_ROW;
using nation_frame::MATCHDAY;
using nation_frame::PICK;

constexpr uint8_t AFTERNOON = 1;
constexpr uint8_t EVENING = 2;
constexpr PICK kSaturday{SAT, AFTERNOON, 1};
constexpr PICK kThursday{THU, EVENING, 1};

constexpr MATCHDAY sunday(int8_t day, int8_t month, uint8_t slot = AFTERNOON) {
    return MATCHDAY{day, month, 0, SUN, slot, kSaturday, kSaturday};
}
constexpr MATCHDAY wednesday(int8_t day, int8_t month) {
    return MATCHDAY{day, month, 0, WED, EVENING, kThursday, kThursday};
}

const MATCHDAY kNational[21] = {
    sunday(20, JUL), sunday(27, JUL), wednesday(30, JUL), sunday(3, AUG, EVENING), sunday(10, AUG),
    wednesday(13, AUG), sunday(17, AUG), wednesday(20, AUG), sunday(24, AUG), wednesday(27, AUG),
    sunday(31, AUG), sunday(7, SEP), wednesday(10, SEP), sunday(14, SEP), sunday(21, SEP),
    sunday(28, SEP), sunday(5, OCT), sunday(12, OCT), sunday(19, OCT), sunday(26, OCT),
    // The last round's picks go to the Thursday evening.
    MATCHDAY{2, NOV, 0, SUN, AFTERNOON, kThursday, kThursday},
};

const MATCHDAY kState[22] = {
    sunday(18, JAN), sunday(25, JAN), sunday(1, FEB), sunday(8, FEB, EVENING), wednesday(11, FEB),
    sunday(15, FEB), sunday(22, FEB), sunday(1, MAR), sunday(8, MAR), sunday(15, MAR),
    sunday(22, MAR), sunday(29, MAR), sunday(5, APR), sunday(12, APR), wednesday(15, APR),
    sunday(19, APR), sunday(26, APR), sunday(3, MAY), sunday(10, MAY), sunday(17, MAY),
    sunday(24, MAY), MATCHDAY{31, MAY, 0, SUN, AFTERNOON, PICK{}, PICK{}},
};

// A series of up to three matches: the better seed decides a level series;
// the second leg's home club goes through on a level match, without away
// goals.
constexpr uint16_t kSeriesFirst = 0x2200;
constexpr uint16_t kSeriesSecond = 0x2804;
constexpr uint16_t kSeriesThird = 0x2000;
constexpr uint8_t kPlayOffMatch = 5;

std::vector<LEAGUE_SCHEDULE_ENTRY> calendar(const MATCHDAY* days, int16_t count, int16_t season_year,
                                            bool televised) {
    std::vector<LEAGUE_SCHEDULE_ENTRY> s(static_cast<size_t>(count));
    for (int16_t i = 0; i < count; ++i) {
        MATCHDAY m = days[i];
        if (!televised) m.first = m.second = PICK{};
        nation_frame::set_matchday(s, i, m, season_year);
    }
    nation_frame::separate_clashing_matchdays(s, season_year);
    return s;
}

const qx3_club_comp* record_of(int32_t index) { return index >= 0 ? comp_records::comp_at(index) : nullptr; }

}  // namespace

std::vector<LEAGUE_SCHEDULE_ENTRY> national_calendar(int16_t season_year, bool televised) {
    return calendar(kNational, 21, season_year, televised);
}

std::vector<LEAGUE_SCHEDULE_ENTRY> state_calendar(int16_t season_year) {
    return calendar(kState, 22, season_year, true);
}

std::vector<CUP_ROUND> national_play_off_rounds(int16_t season_year, int32_t prize) {
    const CUP_ROUND_ROW rows[3] = {
        {3, NOV, 0, MON, 9, NOV, 0, SUN, AFTERNOON, 0, 120, 8, {kSeriesFirst, kSeriesSecond, kSeriesThird},
         kPlayOffMatch, 8, 4, 8, 0, 0, 2, 3, 0, prize, 0},
        {17, NOV, 0, MON, 23, NOV, 0, SUN, AFTERNOON, 0, 130, 8, {kSeriesFirst, kSeriesSecond, kSeriesThird},
         kPlayOffMatch, 4, 2, 0, 0, 0, 2, 3, 0, prize, 0},
        {1, DEC, 0, MON, 7, DEC, 0, SUN, AFTERNOON, 0, 150, 8, {kSeriesFirst, kSeriesSecond, kSeriesThird},
         kPlayOffMatch, 2, 1, 0, 0, 0, 2, 3, 0, prize, 0},
    };
    return nation_frame::cup_rounds(rows, 3, season_year);
}

std::vector<CUP_ROUND> libertadores_play_off_rounds(int16_t season_year) {
    constexpr int32_t kPrize = 1000000;
    // In entry order; the second leg's home club goes through on a level
    // tie; the later rounds settle a level match by penalties, and the final
    // is one match at the national stadium.
    const CUP_ROUND_ROW rows[5] = {
        {3, NOV, 0, MON, 9, NOV, 0, SUN, AFTERNOON, 0, 10, 8, {0x200, 0x804, 0}, kPlayOffMatch, 8, 4, 8, 0, 0, 2, 3,
         0, kPrize, 0},
        {17, NOV, 0, MON, 23, NOV, 0, SUN, AFTERNOON, 0, 20, 8, {0x200, 0x804, 0}, kPlayOffMatch, 8, 4, 4, 8, 0, 2, 3,
         0, kPrize, 0},
        {27, NOV, 0, THU, 30, NOV, 0, SUN, AFTERNOON, 0, 30, 8, {0x200, 0x804, 0}, kPlayOffMatch, 4, 2, 0, 0, 0, 2, 3,
         0, kPrize, 0},
        {4, DEC, 0, THU, 7, DEC, 0, SUN, AFTERNOON, 0, 40, 8, {0x200, 0x5, 0}, kPlayOffMatch, 4, 2, 2, 12, 0, 2, 3, 0,
         kPrize, 0},
        {11, DEC, 0, THU, 14, DEC, 0, SUN, AFTERNOON, 4, 150, 8, {0x201, 0x5, 0}, kPlayOffMatch, 2, 1, 0, 0, 0, 1, 0,
         0, kPrize, 0},
    };
    return nation_frame::cup_rounds(rows, 5, season_year);
}

std::vector<CUP_ROUND> state_play_off_rounds(int16_t season_year) {
    const CUP_ROUND_ROW rows[2] = {
        {1, JUN, 0, MON, 7, JUN, 0, SUN, AFTERNOON, 0, 130, 0, {0x200, 0x804, 0}, kPlayOffMatch, 4, 2, 4, 0, 0, 2, 7,
         0, 0, 0},
        {15, JUN, 0, MON, 21, JUN, 0, SUN, AFTERNOON, 0, 150, 0, {0, 0x804, 0}, kPlayOffMatch, 2, 1, 0, 0, 0, 2, 7, 0,
         500000, 0},
    };
    return nation_frame::cup_rounds(rows, 2, season_year);
}

std::vector<CUP_ROUND> cup_rounds(int16_t season_year) {
    // Evening matches; the winner's money is the cup's share (-1).
    const CUP_ROUND_ROW rows[5] = {
        {18, JAN, 0, SUN, 21, JAN, 0, WED, EVENING, 0, 10, 0, {0x200, 0x1, 0}, 4, 16, 8, 16, 0, 0, 2, 7, 0, -1, 0},
        {29, JAN, 0, THU, 18, FEB, 0, WED, EVENING, 0, 20, 0, {0x200, 0x1, 0}, 4, 16, 8, 8, 16, 0, 2, 7, 0, -1, 0},
        {26, FEB, 0, THU, 11, MAR, 0, WED, EVENING, 0, 120, 0, {0x200, 0x1, 0}, 6, 8, 4, 0, 0, 0, 2, 7, 0, -1, 0},
        {26, MAR, 0, THU, 8, APR, 0, WED, EVENING, 0, 130, 0, {0x200, 0x1, 0}, 6, 4, 2, 0, 0, 0, 2, 7, 0, -1, 0},
        {23, APR, 0, THU, 13, MAY, 0, WED, EVENING, 0, 150, 0, {0x200, 0x1, 0}, 6, 2, 1, 0, 0, 0, 2, 7, 0, -1, 0},
    };
    return nation_frame::cup_rounds(rows, 5, season_year);
}

void national_zones(int32_t stage_index, uint8_t&, uint8_t& best, uint8_t& worst) {
    if (stage_index != -1) return;
    if (best < 9) best = 1;
    if (worst < 9) worst = 7;
}

void state_zones(int32_t stage_index, uint8_t&, uint8_t& best, uint8_t& worst) {
    if (stage_index != -1) return;
    if (best < 5) best = 1;
    if (worst < 5) worst = 3;
}

void reorder_play_off_rows(LEAGUE& league, const qx3_club* winner, const qx3_club* loser, int32_t round_index) {
    if (round_index < 0 || round_index > 2) return;
    const size_t n = size_t{1} << (3 - round_index);
    std::vector<LEAGUE_ROW>& rows = league.rows;
    if (rows.size() < n) return;
    LEAGUE_ROW* w = league.find_club_row(winner);
    LEAGUE_ROW* l = loser ? league.find_club_row(loser) : nullptr;
    if (w && l && l->position < w->position) {
        std::swap(*w, *l);
    }
    // The round's losers in the order of their league positions.
    std::stable_sort(rows.begin() + static_cast<std::ptrdiff_t>(n / 2), rows.begin() + static_cast<std::ptrdiff_t>(n),
                     [](const LEAGUE_ROW& a, const LEAGUE_ROW& b) { return a.best_position < b.best_position; });
    for (size_t i = 0; i < n; ++i) rows[i].position = static_cast<uint8_t>(i);
}

qx3_club* tie_opponent(const FIXTURE* fixture, const qx3_club* club) {
    if (!fixture || !club) return nullptr;
    if (fixture->home == club) return fixture->away;
    if (fixture->away == club) return fixture->home;
    return nullptr;
}

int32_t state_league_index(int32_t state) {
    switch (state) {
    case NORTH: return well_known::BRAZILIAN_NORTH_REGIONAL_CHAMPIONSHIP;
    case NORTHEAST: return well_known::BRAZILIAN_NORTHEAST_REGIONAL_CHAMPIONSHIP;
    case CENTRAL: return well_known::BRAZILIAN_CENTRAL_REGIONAL_CHAMPIONSHIP;
    case SOUTH: return well_known::BRAZILIAN_SOUTH_REGIONAL_CHAMPIONSHIP;
    case SAO_PAULO: return well_known::BRAZILIAN_SAO_PAULO_STATE_CHAMPIONSHIP;
    case RIO: return well_known::BRAZILIAN_RIO_STATE_CHAMPIONSHIP;
    default: return -1;
    }
}

int32_t lower_division_index(int32_t state) {
    switch (state) {
    case NORTH: return well_known::BRAZILIAN_NORTH_LOWER_DIVISION;
    case NORTHEAST: return well_known::BRAZILIAN_NORTHEAST_LOWER_DIVISION;
    case CENTRAL: return well_known::BRAZILIAN_CENTRAL_LOWER_DIVISION;
    case SOUTH: return well_known::BRAZILIAN_SOUTH_LOWER_DIVISION;
    case SAO_PAULO: return well_known::BRAZILIAN_SAO_PAULO_LOWER_DIVISION;
    case RIO: return well_known::BRAZILIAN_RIO_LOWER_DIVISION;
    default: return -1;
    }
}

int32_t state_of_league(const qx3_club_comp* record) {
    if (!record) return -1;
    for (int32_t s = 0; s < STATES; ++s)
        if (record_of(state_league_index(s)) == record) return s;
    return -1;
}

int32_t state_of_lower_division(const qx3_club_comp* record) {
    if (!record) return -1;
    for (int32_t s = 0; s < STATES; ++s)
        if (record_of(lower_division_index(s)) == record) return s;
    return -1;
}

int16_t season_year_for_start(const DATE& start) {
    const DATE on = start.add_weeks(4);
    return static_cast<int16_t>(on.year + (on.get_month() >= JUN ? 1 : 0));
}

}  // namespace brazil
