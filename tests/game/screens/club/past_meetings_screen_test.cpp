// The past meetings screen: its option bits, periods, the per-manager
// cache (reused the same day, queried again a day later, emptied for a new
// game) and the head-to-head table of two clubs that never met.
#include "squad_world.h"

#include "../../../support/drawn_screen.h"
#include "../../../lib/TempFolder.h"
#include "fix_man.h"
#include "league.h"
#include "leagues/league_stage.h"
#include "past_meetings_screen.h"
#include "scrman.h"

#include <gtest/gtest.h>

#include <string>

using namespace squad_test;

namespace {

TEST(PastMeetingsOptions, EachChoiceReplacesItsOwnBits) {
    struct CASE {
        int32_t options;
        int64_t data;
        int32_t expected;
    } cases[] = {
        {0x221, PAST_LAST_5_YEARS, 0x224},   {0x224, PAST_ALL_TIME, 0x221},        {0x221, PAST_AT_CLUB, 0x241},
        {0x241, PAST_NEUTRAL, 0x301},        {0x221, PAST_NO_FRIENDLIES, 0x421},   {0x421, PAST_WITH_FRIENDLIES, 0x221},
        {0x221, 0x03, 0x221},                {0x221, 0x800, 0x221},                {0x221, 0x60, 0x221},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(apply_past_meetings_option(c.options, c.data), c.expected) << std::hex << c.data;
}

TEST(PastMeetingsOptions, PeriodsStartYearsBackOnTodaysDay) {
    const DATE today = DATE::from_day_month_year(10, 3, 2030);
    struct CASE {
        int32_t options;
        int year;
    } cases[] = {{PAST_LAST_3_YEARS, 2027}, {PAST_LAST_5_YEARS, 2025}, {PAST_LAST_10_YEARS, 2020},
                 {PAST_LAST_25_YEARS, 2005}};
    const DATE saved = game_start_date;
    game_start_date = DATE::from_day_month_year(1, 6, 2000);
    for (const CASE& c : cases) {
        const DATE start = past_meetings_period_start(c.options | PAST_ANYWHERE, today);
        EXPECT_EQ(start.year, c.year);
        EXPECT_EQ(start.day, today.day);
    }
    // All Time and any period reaching before it start on the calendar's
    // first day.
    EXPECT_TRUE(past_meetings_period_start(PAST_ALL_TIME, today) == fixture_calendar_start());
    EXPECT_TRUE(past_meetings_period_start(PAST_LAST_25_YEARS, DATE::from_day_month_year(1, 1, 2010)) ==
                fixture_calendar_start());
    EXPECT_EQ(fixture_calendar_start().year, 2000);
    EXPECT_EQ(fixture_calendar_start().day, 0);
    game_start_date = saved;
}

class PastMeetingsTest : public SquadWorld, public DrawnScreen {
protected:
    SCREEN_MANAGER* drawn_manager() override { return sm.get(); }
    TempFolder temp;
    std::unique_ptr<ScopedEnv> tmp;
    void SetUp() override {
        SquadWorld::SetUp();
        tmp = std::make_unique<ScopedEnv>("QX3_TEMP", temp.path().c_str());
        fix_man = new FIX_MAN(2000, nullptr, 1);
        clear_past_meetings_caches();
    }
    void TearDown() override {
        sm->clear_history();
        clear_past_meetings_caches();
        delete fix_man;
        fix_man = nullptr;
        SquadWorld::TearDown();
    }
    // Items of the text in the 11-column table.
    int count_in_table(const std::string& t) {
        int n = 0;
        for (int16_t i = 0; i < display()->item_count; ++i) {
            const GUIO& g = display()->items[i];
            n += g.area >= 0 && display()->areas[g.area].column_count == 11 && t == g.given_text();
        }
        return n;
    }
};

TEST_F(PastMeetingsTest, ClubsThatNeverMetShowTwoRowsOfZerosAndNoMeetings) {
    open_past_meetings_screen(nullptr, &athletic(), 0);  // refused
    EXPECT_EQ(sm->current_screen(), nullptr);
    open_past_meetings_screen(&rovers(), &athletic(), 0);
    ASSERT_NE(sm->current_screen(), nullptr);
    EXPECT_EQ(sm->get_parameter(PAST_SLOT_OPTIONS), 0x221);
    draw();
    EXPECT_NE(text_item("Past Meetings With Athletic"), nullptr);
    EXPECT_NE(text_item("Rovers"), nullptr);
    EXPECT_NE(text_item("Athletic"), nullptr);
    EXPECT_NE(text_item("1st"), nullptr);
    EXPECT_NE(text_item("2nd"), nullptr);
    // Seven zeros a row.
    EXPECT_EQ(count_in_table("0"), 14);
    PAST_MEETINGS_CACHE* cache = sm->get_pointer_parameter<PAST_MEETINGS_CACHE>(PAST_SLOT_CACHE);
    ASSERT_NE(cache, nullptr);
    EXPECT_TRUE(cache->meetings.empty());
    // "At" entries name the club when it has no stadium, else the stadium.
    EXPECT_NE(text_item(" At Rovers"), nullptr);
    qx3_stadium ground;
    std::snprintf(ground.name, sizeof ground.name, "Vale Park");
    athletic().stadium = &ground;
    cache->options = 0;
    draw();
    EXPECT_NE(text_item(" At Vale Park"), nullptr);
    athletic().stadium = nullptr;
}

TEST_F(PastMeetingsTest, TheCacheIsReusedTheSameDayAndQueriedAgainLater) {
    open_past_meetings_screen(&rovers(), &athletic(), 0);
    PAST_MEETINGS_CACHE* cache = sm->get_pointer_parameter<PAST_MEETINGS_CACHE>(PAST_SLOT_CACHE);
    ASSERT_NE(cache, nullptr);
    // The current manager is the last staff record: the sixteenth cache.
    EXPECT_EQ(cache, &past_meetings_cache(15));
    draw();
    draw();
    EXPECT_EQ(cache->queries, 1);
    current_date = current_date.add_days(1);
    draw();
    EXPECT_EQ(cache->queries, 2);
    // An option click forces a new query; "Ignore Friendlies" toggles.
    const int16_t ignore = with_command(PAST_CMD_OPTION, PAST_NO_FRIENDLIES);
    ASSERT_GE(ignore, 0);
    EXPECT_EQ(sm->current_screen()->answer(ignore), -11);
    EXPECT_EQ(sm->get_parameter(PAST_SLOT_OPTIONS), 0x421);
    draw();
    EXPECT_EQ(cache->queries, 3);
    const int16_t count_again = with_command(PAST_CMD_OPTION, PAST_WITH_FRIENDLIES);
    ASSERT_GE(count_again, 0);
    EXPECT_EQ(sm->current_screen()->answer(count_again), -11);
    EXPECT_EQ(sm->get_parameter(PAST_SLOT_OPTIONS), 0x221);
    // The other side of the club is another query.
    update_past_meetings(*cache, &rovers(), &athletic(), 1, 0x221);
    EXPECT_EQ(cache->queries, 4);
    EXPECT_EQ(cache->second_team, 1);
}

TEST_F(PastMeetingsTest, AGameMadeLoadedOrEndedNeverShowsTheLastGamesMeetings) {
    PAST_MEETINGS_CACHE& cache = past_meetings_cache(3);
    update_past_meetings(cache, &rovers(), &athletic(), 0, 0x221);
    FIXTURE f;
    cache.meetings.push_back(f);
    ASSERT_NE(cache.club, nullptr);
    clear_past_meetings_caches();
    for (int i = 0; i < PAST_MEETINGS_CACHES; ++i) {
        EXPECT_EQ(past_meetings_cache(i).club, nullptr);
        EXPECT_EQ(past_meetings_cache(i).options, 0);
        EXPECT_TRUE(past_meetings_cache(i).meetings.empty());
        EXPECT_EQ(past_meetings_cache(i).table, nullptr);
    }
    // Any index outside the table is the spare cache.
    EXPECT_EQ(&past_meetings_cache(99), &past_meetings_cache(PAST_MEETINGS_CACHES - 1));
}

}  // namespace
