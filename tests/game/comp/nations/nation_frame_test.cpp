// The national leagues' shared frame: the weekday rule of the calendar
// setters, the clash rule, the pool exchange bound and the club shuffle.
#include "nation_frame.h"

#include "Date.h"
#include "comp.h"
#include "utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

DATE entry_date(const LEAGUE_SCHEDULE_ENTRY& e, int16_t season_year) {
    return DATE::from_day_of_year(static_cast<int16_t>(e.day_of_year), static_cast<uint16_t>(season_year + e.year_offset));
}

}  // namespace

// Each row: the day asked for, its weekday, and the date the rule gives.
TEST(NationFrame, TheWeekdayRuleMovesToTheNearestWeekdayAtMostThreeDays) {
    struct CASE {
        int8_t day, month, year_offset, weekday;
        int expect_day, expect_month, expect_year;
        uint16_t expect_offset;
    } cases[] = {
        {19, 7, 0, 5, 19, 7, 2000, 0},  // Saturday 19 August 2000 stays
        {16, 7, 0, 5, 19, 7, 2000, 0},  // Wednesday asked for Saturday: three days on
        {22, 7, 0, 5, 19, 7, 2000, 0},  // Tuesday asked for Saturday: three days back
        {17, 7, 0, 5, 19, 7, 2000, 0},  // Thursday: two days on
        {21, 7, 0, 5, 19, 7, 2000, 0},  // Monday: two days back
        {1, 0, 1, 5, 30, 11, 2000, 0},  // Monday 1 January 2001 asked for Saturday: 30 December 2000
        {19, 4, 1, 6, 20, 4, 2001, 1},  // Saturday 19 May 2001 asked for Sunday
        {16, 11, 0, -1, 16, 11, 2000, 0},  // no weekday: not moved
    };
    for (const CASE& c : cases) {
        std::vector<LEAGUE_SCHEDULE_ENTRY> s;
        nation_frame::set_matchday(s, 0, {c.day, c.month, c.year_offset, c.weekday, 1}, 2000);
        ASSERT_EQ(s.size(), 1u);
        EXPECT_EQ(entry_date(s[0], 2000), DATE::from_day_month_year(c.expect_day, c.expect_month, c.expect_year))
            << int(c.day) << "/" << int(c.month + 1) << " weekday " << int(c.weekday);
        EXPECT_EQ(s[0].year_offset, c.expect_offset);
        EXPECT_EQ(s[0].venue_flags, 0);
    }
}

TEST(NationFrame, TheMatchdaysPicksEndWithTheTerminatingItem) {
    std::vector<LEAGUE_SCHEDULE_ENTRY> s;
    nation_frame::set_matchday(s, 0, {26, 7, 0, 5, 1, {6, 1, 2}, {0, 2, 2}}, 2000);
    nation_frame::set_matchday(s, 1, {30, 7, 0, 2, 2}, 2000);
    EXPECT_EQ(s[0].moved_matches[0].weekday, 6);
    EXPECT_EQ(s[0].moved_matches[0].time_slot, 1);
    EXPECT_EQ(s[0].moved_matches[0].notice, 2);
    EXPECT_EQ(s[0].moved_matches[1].weekday, 0);
    EXPECT_EQ(s[0].moved_matches[1].time_slot, 2);
    EXPECT_EQ(s[0].moved_matches[2].notice, -1);
    EXPECT_EQ(s[0].moved_matches[2].weekday, -1);
    EXPECT_EQ(s[1].moved_matches[0].notice, -1) << "no picks: only the terminating item";
    EXPECT_EQ(s[1].time_slot, 2);
}

// The later of two matchdays on one date moves by weeks to its weekday's
// first date without a matchday; the earlier keeps its date.
TEST(NationFrame, TwoMatchdaysOnOneDateAreSetApart) {
    auto sat = [](int day, int month) { return nation_frame::MATCHDAY{static_cast<int8_t>(day), static_cast<int8_t>(month), 0, 5, 1}; };
    std::vector<LEAGUE_SCHEDULE_ENTRY> s;
    // 2 September 2000 twice, 9 September taken: the second goes to the 16th.
    nation_frame::set_matchday(s, 0, sat(2, 8), 2000);
    nation_frame::set_matchday(s, 1, sat(3, 8), 2000);
    nation_frame::set_matchday(s, 2, sat(9, 8), 2000);
    EXPECT_EQ(nation_frame::separate_clashing_matchdays(s, 2000), 1);
    EXPECT_EQ(entry_date(s[0], 2000), DATE::from_day_month_year(2, 8, 2000));
    EXPECT_EQ(entry_date(s[1], 2000), DATE::from_day_month_year(16, 8, 2000));
    EXPECT_EQ(entry_date(s[2], 2000), DATE::from_day_month_year(9, 8, 2000));
    // A calendar without clashes is left alone.
    EXPECT_EQ(nation_frame::separate_clashing_matchdays(s, 2000), 0);
    // Across New Year the year offset follows the move.
    std::vector<LEAGUE_SCHEDULE_ENTRY> t;
    nation_frame::set_matchday(t, 0, sat(30, 11), 2000);
    nation_frame::set_matchday(t, 1, sat(30, 11), 2000);
    nation_frame::separate_clashing_matchdays(t, 2000);
    EXPECT_EQ(entry_date(t[1], 2000), DATE::from_day_month_year(6, 0, 2001));
    EXPECT_EQ(t[1].year_offset, 1);
}

TEST(NationFrame, APoolExchangeNeverMovesMoreThanThePoolOrTheFallersAllow) {
    struct CASE {
        int wanted, pool, down, moves;
    } cases[] = {{3, 10, 3, 3}, {3, 2, 3, 2}, {3, 0, 3, 0}, {3, 10, 1, 1}, {1, 5, 1, 1}};
    for (const CASE& c : cases)
        EXPECT_EQ(nation_frame::pool_exchange_count(c.wanted, c.pool, c.down), c.moves)
            << c.wanted << " " << c.pool << " " << c.down;
}

// The shuffle is a permutation drawn with shuffle_int_array's draws: the
// same seed gives the same order, and no club is lost or doubled.
TEST(NationFrame, TheClubShuffleIsAPermutationFromTheGamesDraws) {
    std::vector<qx3_club*> clubs;
    static int dummies[12];
    for (int& d : dummies) clubs.push_back(reinterpret_cast<qx3_club*>(&d));
    std::vector<qx3_club*> a = clubs, b = clubs;
    seed_random(77);
    nation_frame::shuffle_clubs(a);
    seed_random(77);
    nation_frame::shuffle_clubs(b);
    EXPECT_EQ(a, b);
    std::vector<qx3_club*> sorted_a = a, sorted_c = clubs;
    std::sort(sorted_a.begin(), sorted_a.end());
    std::sort(sorted_c.begin(), sorted_c.end());
    EXPECT_EQ(sorted_a, sorted_c);
    EXPECT_NE(a, clubs);
    std::vector<qx3_club*> none;
    nation_frame::shuffle_clubs(none);
    EXPECT_TRUE(none.empty());
}
