// The Norwegian calendars: both May pairs for each weekday layout, the
// calendars of both divisions over 28 seasons, the matchdays that fall on
// one date, the play-off round and the cup's rounds with the final's Sunday.
#include "cup_checks.h"
#include "nation_world.h"
#include "nor_common.h"

#include <gtest/gtest.h>

#include <set>

using nation_world::day_of;
using nation_world::on;

namespace {

constexpr int APR = 3, MAY = 4, JUN = 5, OCT = 9, NOV = 10;

// A calendar-year season: the count its format gives, no two matchdays on
// one date, every date from March to November of the season year, the last
// entry the last matchday, time slots 0-2.
void check_season(const std::vector<LEAGUE_SCHEDULE_ENTRY>& s, size_t count, int16_t year, const char* what) {
    SCOPED_TRACE(testing::Message() << what << " " << year);
    ASSERT_EQ(s.size(), count);
    std::set<int32_t> dates;
    DATE last = on(1, 2, year);
    for (size_t i = 0; i < s.size(); ++i) {
        const DATE d = day_of(s[i], year);
        EXPECT_TRUE(dates.insert(d.year * 1000 + d.day).second) << "matchday " << i;
        EXPECT_TRUE(d > on(1, 2, year) && on(30, NOV, year) > d) << "matchday " << i;
        if (d > last) last = d;
        EXPECT_LE(s[i].time_slot, 2);
    }
    EXPECT_EQ(day_of(s.back(), year), last) << "the last entry is the last matchday";
}

DATE pair_date(const norway::PAIR_DAY& p, int16_t year) { return DATE::from_day_month_year(p.day, p.month, year, p.weekday); }

}  // namespace

// For each weekday of 3 May: the evening of 30 April and the Sunday after
// it, or the Sunday nearest 26 April and then 30 April in the evening.
TEST(NorwayCalendars, TheFirstOfMayPairForEachWeekday) {
    struct CASE {
        int16_t year;  // 3 May on ...
        int a_day, a_month, a_slot, b_day, b_month, b_slot;
    } cases[] = {
        {2009, 30, APR, 2, 3, MAY, 1},   // Sunday
        {2004, 30, APR, 2, 2, MAY, 1},   // Monday: the Sunday is 2 May
        {2005, 24, APR, 1, 30, APR, 2},  // Tuesday: the Sunday is 1 May
        {2000, 23, APR, 1, 30, APR, 2},  // Wednesday: the Sunday is 30 April
        {2001, 30, APR, 2, 6, MAY, 1},   // Thursday
        {2002, 30, APR, 2, 5, MAY, 1},   // Friday
        {2003, 30, APR, 2, 4, MAY, 1},   // Saturday
    };
    for (const CASE& c : cases) {
        norway::PAIR_DAY p[2];
        norway::may_first_pair(c.year, p);
        EXPECT_EQ(pair_date(p[0], c.year), on(c.a_day, c.a_month, c.year)) << c.year;
        EXPECT_EQ(p[0].slot, c.a_slot) << c.year;
        EXPECT_EQ(pair_date(p[1], c.year), on(c.b_day, c.b_month, c.year)) << c.year;
        EXPECT_EQ(p[1].slot, c.b_slot) << c.year;
        // Both divisions play the pair as matchdays 6 and 7 of an even year's
        // Premier Division and 2 and 3 of an odd year's First Division.
        const auto s = c.year % 2 == 0 ? norway::premier_calendar(c.year) : norway::first_calendar(c.year, true);
        const size_t at = c.year % 2 == 0 ? 5 : 1;
        EXPECT_EQ(day_of(s[at], c.year), on(c.a_day, c.a_month, c.year)) << c.year;
        EXPECT_EQ(s[at].time_slot, c.a_slot);
        EXPECT_EQ(day_of(s[at + 1], c.year), on(c.b_day, c.b_month, c.year)) << c.year;
        EXPECT_EQ(s[at + 1].time_slot, c.b_slot);
    }
}

// For each weekday of 13 May: the Wednesday nearest it in the evening and
// 16 May, or 16 May and the Wednesday nearest 20 May in the evening.
TEST(NorwayCalendars, TheSeventeenthOfMayPairForEachWeekday) {
    struct CASE {
        int16_t year;  // 13 May on ...
        int c_day, c_slot, d_day, d_slot;
    } cases[] = {
        {2002, 16, 1, 22, 2},  // Monday: the Wednesday is 15 May
        {2003, 14, 2, 16, 1},  // Tuesday
        {2009, 13, 2, 16, 1},  // Wednesday
        {2004, 12, 2, 16, 1},  // Thursday
        {2005, 11, 2, 16, 1},  // Friday
        {2000, 10, 2, 16, 1},  // Saturday
        {2001, 16, 1, 23, 2},  // Sunday: the Wednesday is 16 May
    };
    for (const CASE& c : cases) {
        norway::PAIR_DAY p[2];
        norway::may_seventeenth_pair(c.year, p);
        EXPECT_EQ(pair_date(p[0], c.year), on(c.c_day, MAY, c.year)) << c.year;
        EXPECT_EQ(p[0].slot, c.c_slot) << c.year;
        EXPECT_EQ(pair_date(p[1], c.year), on(c.d_day, MAY, c.year)) << c.year;
        EXPECT_EQ(p[1].slot, c.d_slot) << c.year;
        const auto s = norway::premier_calendar(c.year);
        const size_t at = c.year % 2 == 0 ? 9 : 6;
        EXPECT_EQ(day_of(s[at], c.year), on(c.c_day, MAY, c.year)) << c.year;
        EXPECT_EQ(day_of(s[at + 1], c.year), on(c.d_day, MAY, c.year)) << c.year;
    }
}

TEST(NorwayCalendars, EveryCalendarGivesItsCountWithoutTwoMatchdaysOnOneDateOver28Seasons) {
    for (int16_t year = 2000; year < 2000 + 28; ++year) {
        check_season(norway::premier_calendar(year), 26, year, "premier");
        check_season(norway::first_calendar(year, true), 30, year, "first, 16 clubs");
        check_season(norway::first_calendar(year, false), 26, year, "first, 14 clubs");
        // The play-off after both leagues' last matchday.
        const auto p = norway::playoff_round(year);
        ASSERT_EQ(p.size(), 1u);
        const DATE last = day_of(norway::premier_calendar(year).back(), year);
        EXPECT_TRUE(cup_checks::draw_of(p[0], year) > last) << year;
        EXPECT_TRUE(cup_checks::match_of(p[0], year) > cup_checks::draw_of(p[0], year)) << year;
        // The cup: each round drawn and played after the round before it
        // (a draw before the last round's matches waits for its clubs).
        const auto r = norway::cup_rounds(year);
        ASSERT_EQ(r.size(), 7u);
        int32_t entered = 0;
        for (size_t k = 0; k < r.size(); ++k) {
            SCOPED_TRACE(testing::Message() << year << " round " << k);
            EXPECT_TRUE(cup_checks::match_of(r[k], year) > cup_checks::draw_of(r[k], year));
            if (k > 0) {
                EXPECT_TRUE(cup_checks::draw_of(r[k], year) > cup_checks::draw_of(r[k - 1], year));
                EXPECT_TRUE(cup_checks::match_of(r[k], year) > cup_checks::match_of(r[k - 1], year));
            }
            EXPECT_EQ(r[k].team_count, 2 * r[k].tie_count);
            entered += r[k].entrant_count;
        }
        EXPECT_EQ(entered, 128);
        EXPECT_EQ(r.back().tie_count, 1);
    }
}

// The Premier Division's first even-year matchdays and their Saturday
// picks; the odd-year calendar's last matchday without one.
TEST(NorwayCalendars, ThePremierDivisionsDatesAndPicks) {
    const auto s = norway::premier_calendar(2000);
    EXPECT_EQ(day_of(s[0], 2000), on(2, APR, 2000)) << "the Sunday nearest 5 April";
    EXPECT_EQ(s[0].time_slot, 1);
    EXPECT_EQ(s[0].moved_matches[0].weekday, 5);
    EXPECT_EQ(s[0].moved_matches[0].time_slot, 1);
    EXPECT_EQ(s[0].moved_matches[0].notice, 1);
    EXPECT_EQ(s[0].moved_matches[1].notice, -1) << "the only pick";
    EXPECT_EQ(day_of(s[1], 2000), on(5, APR, 2000)) << "the Wednesday nearest 8 April";
    EXPECT_EQ(s[1].time_slot, 2);
    EXPECT_EQ(s[1].moved_matches[0].notice, -1);
    EXPECT_EQ(day_of(s[13], 2000), on(23, 6, 2000)) << "after the summer break: the Sunday nearest 26 July";
    EXPECT_EQ(day_of(s[25], 2000), on(15, OCT, 2000));
    const auto odd = norway::premier_calendar(2001);
    EXPECT_EQ(day_of(odd[11], 2001), on(20, JUN, 2001)) << "the Wednesday nearest 17 June";
    EXPECT_EQ(odd[25].moved_matches[0].notice, -1);
    EXPECT_EQ(odd[24].moved_matches[0].notice, 1);
    for (const auto& e : norway::first_calendar(2000, true)) EXPECT_EQ(e.moved_matches[0].notice, -1) << "no picks";
}

// The First Division's dates that would fall on one day: in an even year
// the Sunday nearest 7 May on the 1 May pair's Sunday, in an odd year with
// sixteen clubs the repeated Wednesday nearest 17 June; the later moves to
// its weekday's next free date.
TEST(NorwayCalendars, TheFirstDivisionsMatchdaysOnOneDateAreSeparated) {
    for (int16_t year : {2002, 2008}) {
        const auto s = norway::first_calendar(year, true);
        EXPECT_EQ(day_of(s[5], year), day_of(s[7], year).add_days(-7)) << year << ": the pair's Sunday";
        EXPECT_EQ(s[7].time_slot, 1);
    }
    const auto s02 = norway::first_calendar(2002, true);
    EXPECT_EQ(day_of(s02[5], 2002), on(5, MAY, 2002));
    EXPECT_EQ(day_of(s02[7], 2002), on(12, MAY, 2002));
    // 2004: 3 May a Monday, no clash; the Sunday nearest 7 May is 9 May.
    EXPECT_EQ(day_of(norway::first_calendar(2004, true)[7], 2004), on(9, MAY, 2004));
    const auto s01 = norway::first_calendar(2001, true);
    EXPECT_EQ(day_of(s01[12], 2001), on(20, JUN, 2001));
    EXPECT_EQ(day_of(s01[13], 2001), on(27, JUN, 2001));
    EXPECT_EQ(s01[13].time_slot, 2);
    // With fourteen clubs the odd year has no second midweek matchday.
    const auto f01 = norway::first_calendar(2001, false);
    EXPECT_EQ(day_of(f01[11], 2001), on(20, JUN, 2001));
    EXPECT_EQ(day_of(f01[12], 2001), on(24, JUN, 2001)) << "the Sunday nearest 21 June";
}

TEST(NorwayCalendars, ThePlayOffRound) {
    const auto r = norway::playoff_round(2000);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(cup_checks::draw_of(r[0], 2000), on(16, OCT, 2000)) << "the Monday nearest 19 October";
    EXPECT_EQ(cup_checks::match_of(r[0], 2000), on(22, OCT, 2000)) << "the Sunday nearest 25 October";
    EXPECT_EQ(r[0].time_slot, 1);
    EXPECT_EQ(r[0].venue_flags, 0);
    EXPECT_EQ(r[0].round_code, 160);
    EXPECT_EQ(r[0].fixture_round, 0);
    EXPECT_EQ(r[0].draw_rules, 0);
    EXPECT_EQ(r[0].match_rules, 0);
    EXPECT_EQ(r[0].replay_rules, 3);
    EXPECT_EQ(r[0].fixture_type, 5);
    EXPECT_EQ(r[0].team_count, 2);
    EXPECT_EQ(r[0].tie_count, 1);
    EXPECT_EQ(r[0].entrant_count, 2);
    EXPECT_EQ(r[0].first_entrant, 0);
    EXPECT_EQ(r[0].max_replays, 0);
    EXPECT_EQ(r[0].legs, 2);
    EXPECT_EQ(r[0].replay_days, 7);
    EXPECT_EQ(r[0].winner_money, 0);
}

TEST(NorwayCalendars, TheCupsRounds) {
    const auto r = norway::cup_rounds(2000);
    ASSERT_EQ(r.size(), 7u);
    struct ROUND {
        int code, clash, teams, ties, entrants, replays, legs, days, slot;
        int32_t venue;
        uint16_t first, second;
    } expected[7] = {
        {10, 4, 128, 64, 128, 0, 1, 0, 2, 0, 1027, 0}, {20, 4, 64, 32, 0, 0, 1, 0, 2, 0, 1027, 0},
        {30, 4, 32, 16, 0, 0, 1, 0, 2, 0, 3, 0},       {40, 4, 16, 8, 0, 1, 0, 0, 2, 0, 2, 3},
        {120, 6, 8, 4, 0, 1, 1, 0, 2, 0, 2, 3},        {130, 6, 4, 2, 0, 1, 1, 3, 1, 0, 2, 3},
        {150, 6, 2, 1, 0, 1, 0, 3, 1, 4, 2, 3},
    };
    for (size_t k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        const ROUND& e = expected[k];
        EXPECT_EQ(r[k].round_code, e.code);
        EXPECT_EQ(r[k].fixture_round, static_cast<int16_t>(k));
        EXPECT_EQ(r[k].fixture_type, e.clash);
        EXPECT_EQ(r[k].team_count, e.teams);
        EXPECT_EQ(r[k].tie_count, e.ties);
        EXPECT_EQ(r[k].entrant_count, e.entrants);
        EXPECT_EQ(r[k].first_entrant, 0);
        EXPECT_EQ(r[k].max_replays, e.replays);
        EXPECT_EQ(r[k].legs, e.legs);
        EXPECT_EQ(r[k].replay_days, e.days);
        EXPECT_EQ(r[k].time_slot, e.slot);
        EXPECT_EQ(r[k].venue_flags, e.venue);
        EXPECT_EQ(r[k].match_rules, e.first);
        EXPECT_EQ(r[k].replay_rules, e.second);
        EXPECT_EQ(r[k].draw_rules, 0);
        EXPECT_EQ(r[k].match_money, 0);
        EXPECT_EQ(r[k].winner_money, -1);
        EXPECT_EQ(r[k].loser_money, 0);
    }
    // 2000: the first round drawn on the Wednesday nearest 7 April and
    // played on the Wednesday nearest 5 May; the semi-finals on the Saturday
    // nearest 25 September.
    EXPECT_EQ(cup_checks::draw_of(r[0], 2000), on(5, APR, 2000));
    EXPECT_EQ(cup_checks::match_of(r[0], 2000), on(3, MAY, 2000));
    EXPECT_EQ(cup_checks::draw_of(r[1], 2000), on(4, MAY, 2000));
    EXPECT_EQ(cup_checks::match_of(r[5], 2000), on(23, 8, 2000));
}

// The final: the Sunday nearest 31 October, or the Sunday nearest 24
// October when that Sunday is 2 or 3 November; for each weekday of 31
// October.
TEST(NorwayCalendars, TheCupFinalsSundayForEachWeekday) {
    struct CASE {
        int16_t year;  // 31 October on ...
        int day, month;
    } cases[] = {
        {2005, 30, OCT},  // Monday
        {2000, 29, OCT},  // Tuesday
        {2001, 28, OCT},  // Wednesday
        {2002, 27, OCT},  // Thursday: the nearest Sunday is 3 November
        {2003, 26, OCT},  // Friday: 2 November
        {2009, 1, NOV},   // Saturday: 1 November stays
        {2004, 31, OCT},  // Sunday
    };
    for (const CASE& c : cases) {
        EXPECT_EQ(norway::cup_final_day(c.year), on(c.day, c.month, c.year)) << c.year;
        EXPECT_EQ(cup_checks::match_of(norway::cup_rounds(c.year)[6], c.year), on(c.day, c.month, c.year)) << c.year;
    }
}
