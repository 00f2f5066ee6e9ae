// The Finnish calendars: every table over 28 seasons, the sections' and
// relegation sections' matchdays that fall on one date, the play-off
// rounds and the cup's rounds.
#include "cup_checks.h"
#include "fin_common.h"
#include "nation_world.h"

#include <gtest/gtest.h>

#include <set>

using nation_world::day_of;
using nation_world::on;

namespace {
constexpr int APR = 3, MAY = 4, JUN = 5, AUG = 7, SEP = 8, OCT = 9, NOV = 10;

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
        EXPECT_EQ(s[i].moved_matches[0].notice, -1) << "no picks";
    }
    EXPECT_EQ(day_of(s.back(), year), last) << "the last entry is the last matchday";
}
}  // namespace

TEST(FinlandCalendars, EveryCalendarGivesItsCountWithoutTwoMatchdaysOnOneDateOver28Seasons) {
    for (int16_t year = 2000; year < 2000 + 28; ++year) {
        check_season(finland::premier_calendar(year), 33, year, "premier");
        check_season(finland::section_calendar(year), 18, year, "sections");
        check_season(finland::championship_calendar(year), 9, year, "championship group");
        check_season(finland::relegation_calendar(year), 10, year, "relegation sections");
        // The second phase after the sections, the play-offs after both
        // divisions.
        EXPECT_TRUE(day_of(finland::championship_calendar(year)[0], year) >
                    day_of(finland::section_calendar(year).back(), year)) << year;
        EXPECT_TRUE(day_of(finland::relegation_calendar(year)[0], year) >
                    day_of(finland::section_calendar(year).back(), year)) << year;
        for (int32_t stage : {4, 5}) {
            const auto r = finland::playoff_round(year, stage);
            ASSERT_EQ(r.size(), 1u);
            EXPECT_TRUE(cup_checks::draw_of(r[0], year) > day_of(finland::premier_calendar(year).back(), year)) << year;
            EXPECT_TRUE(cup_checks::draw_of(r[0], year) > day_of(finland::championship_calendar(year).back(), year));
        }
    }
}

TEST(FinlandCalendars, TheDatesOfTheTables) {
    const auto p = finland::premier_calendar(2000);
    EXPECT_EQ(day_of(p[0], 2000), on(29, APR, 2000)) << "the Saturday nearest 29 April";
    EXPECT_EQ(p[0].time_slot, 1);
    EXPECT_EQ(day_of(p[3], 2000), on(15, MAY, 2000)) << "the Monday nearest 15 May";
    EXPECT_EQ(p[3].time_slot, 2);
    EXPECT_EQ(day_of(p[32], 2000), on(28, OCT, 2000));
    const auto s = finland::section_calendar(2000);
    EXPECT_EQ(day_of(s[3], 2000), on(18, MAY, 2000)) << "the Thursday nearest 18 May";
    EXPECT_EQ(s[3].time_slot, 2);
    EXPECT_EQ(day_of(s[17], 2000), on(20, AUG, 2000)) << "the Sunday nearest 19 August";
    const auto c = finland::championship_calendar(2000);
    EXPECT_EQ(day_of(c[0], 2000), on(27, AUG, 2000));
    EXPECT_EQ(day_of(c[1], 2000), on(6, SEP, 2000));
    EXPECT_EQ(c[1].time_slot, 2);
    EXPECT_EQ(day_of(c[8], 2000), on(29, OCT, 2000));
}

// The sections' Sundays nearest 13 and 19 August are one day when 16
// August is a Sunday; the relegation sections' Sundays nearest 27 and 30
// August when that Sunday is 27 to 30 August. The later moves a week on.
TEST(FinlandCalendars, MatchdaysOnOneDateAreSeparated) {
    const auto s = finland::section_calendar(2009);
    EXPECT_EQ(day_of(s[16], 2009), on(16, AUG, 2009));
    EXPECT_EQ(day_of(s[17], 2009), on(23, AUG, 2009));
    struct CASE {
        int16_t year;
        int sunday;  // the Sunday nearest both dates, in August
    } cases[] = {{2000, 27}, {2006, 27}, {2001, 0}, {2004, 29}, {2003, 0}, {2008, 0}, {2010, 29}};
    for (const CASE& c : cases) {
        const auto r = finland::relegation_calendar(c.year);
        if (c.sunday == 0) {
            EXPECT_EQ(day_of(r[1], c.year), day_of(r[0], c.year).add_days(7)) << c.year;
            continue;
        }
        EXPECT_EQ(day_of(r[0], c.year), on(c.sunday, AUG, c.year)) << c.year;
        EXPECT_EQ(day_of(r[1], c.year), on(c.sunday, AUG, c.year).add_days(7)) << c.year;
    }
}

TEST(FinlandCalendars, ThePlayOffRounds) {
    for (int32_t stage : {4, 5}) {
        SCOPED_TRACE(stage);
        const auto r = finland::playoff_round(2000, stage);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(cup_checks::draw_of(r[0], 2000), on(30, OCT, 2000)) << "the Monday nearest 30 October";
        EXPECT_EQ(cup_checks::match_of(r[0], 2000), on(5, NOV, 2000)) << "the Sunday nearest 5 November";
        EXPECT_EQ(r[0].time_slot, 1);
        EXPECT_EQ(r[0].round_code, 0);
        EXPECT_EQ(r[0].draw_rules, 0);
        EXPECT_EQ(r[0].match_rules, stage == 5 ? 512 : 0);
        EXPECT_EQ(r[0].replay_rules, 3);
        EXPECT_EQ(r[0].fixture_type, 5);
        EXPECT_EQ(r[0].legs, 2);
        EXPECT_EQ(r[0].replay_days, 7);
        EXPECT_EQ(r[0].max_replays, 0);
        EXPECT_EQ(r[0].team_count, stage == 5 ? 4 : 2);
        EXPECT_EQ(r[0].tie_count, stage == 5 ? 2 : 1);
        EXPECT_EQ(r[0].entrant_count, stage == 5 ? 4 : 2);
        EXPECT_EQ(r[0].winner_money, 0);
    }
    EXPECT_EQ(finland::stage_code(-1), 1053);
    EXPECT_EQ(finland::stage_code(0), 1054);
    EXPECT_EQ(finland::stage_code(1), 1099);
    EXPECT_EQ(finland::stage_code(2), 1148);
    EXPECT_EQ(finland::stage_code(3), 1149);
    EXPECT_EQ(finland::stage_code(4), 1112);
    EXPECT_EQ(finland::stage_code(5), 1106);
}

TEST(FinlandCalendars, TheCupsRounds) {
    const auto r = finland::cup_rounds(2000);
    ASSERT_EQ(r.size(), 7u);
    struct ROUND {
        int code, slot, clash, teams, ties, entrants, first_entrant;
        int32_t venue;
        int draw_day, draw_month, match_day, match_month;
    } expected[7] = {
        {40, 1, 4, 56, 28, 56, 0, 0, 12, MAY, 20, MAY},    {50, 2, 4, 28, 14, 0, 0, 0, 22, MAY, 31, MAY},
        {60, 1, 4, 20, 10, 6, 56, 0, 4, JUN, 10, JUN},     {70, 2, 4, 16, 8, 6, 62, 0, 12, JUN, 22, JUN},
        {120, 1, 6, 8, 4, 0, 0, 0, 26, JUN, 22, 6},        {130, 1, 6, 4, 2, 0, 0, 0, 24, 6, 23, SEP},
        {150, 2, 6, 2, 1, 0, 0, 4, 24, SEP, 10, NOV},
    };
    for (size_t k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        const ROUND& e = expected[k];
        EXPECT_EQ(r[k].round_code, e.code);
        EXPECT_EQ(r[k].fixture_round, static_cast<int16_t>(k));
        EXPECT_EQ(r[k].time_slot, e.slot);
        EXPECT_EQ(r[k].fixture_type, e.clash);
        EXPECT_EQ(r[k].team_count, e.teams);
        EXPECT_EQ(r[k].tie_count, e.ties);
        EXPECT_EQ(r[k].entrant_count, e.entrants);
        EXPECT_EQ(r[k].first_entrant, e.first_entrant);
        EXPECT_EQ(r[k].venue_flags, e.venue);
        EXPECT_EQ(r[k].match_rules, 3);
        EXPECT_EQ(r[k].replay_rules, 0);
        EXPECT_EQ(r[k].draw_rules, 0);
        EXPECT_EQ(r[k].max_replays, 0);
        EXPECT_EQ(r[k].winner_money, -1);
        // 2000: each date moved to its weekday, at most three days.
        const DATE draw = cup_checks::draw_of(r[k], 2000), match = cup_checks::match_of(r[k], 2000);
        const DATE draw_given = on(e.draw_day, e.draw_month, 2000), match_given = on(e.match_day, e.match_month, 2000);
        EXPECT_TRUE(draw > draw_given.add_days(-4) && draw_given.add_days(4) > draw);
        EXPECT_TRUE(match > match_given.add_days(-4) && match_given.add_days(4) > match);
        EXPECT_TRUE(match > draw);
    }
    EXPECT_EQ(cup_checks::match_of(r[6], 2000), on(10, NOV, 2000)) << "10 November 2000 is a Friday";
    EXPECT_EQ(cup_checks::draw_of(r[0], 2000), on(12, MAY, 2000)) << "12 May 2000 is a Friday";
}
