// Arranging friendlies, tours and tournaments: the date choices, the pages,
// the tournament panel, the nations a club may tour and the hand-over to the
// friendly competition.
#include "squad_world.h"

#include "../../../support/drawn_screen.h"
#include "../../../lib/TempFolder.h"
#include "fix_man.h"

#include "file_screens.h"
#include "friendly.h"
#include "friendly_arrange_screens.h"
#include "scrman.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace squad_test;

namespace {

DATE day(int n) { return DATE::from_day_month_year(1, 8, 2000).add_days(static_cast<int16_t>(n)); }

std::vector<int> offsets(const DATE* dates, int32_t count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(dates[i].days_since(day(0)));
    return out;
}

TEST(ArrangeDates, ChoosingAndUnchoosingByKind) {
    TOURNAMENT_SETTINGS league, cup;
    cup.type = 1;
    struct CASE {
        int32_t kind;
        const TOURNAMENT_SETTINGS* settings;
        std::vector<int> choose;  // days chosen in order
        std::vector<int> expected;
    } cases[] = {
        {ARRANGE_HOME_FRIENDLY, nullptr, {5, 9}, {9}},
        {ARRANGE_AWAY_FRIENDLY, nullptr, {3}, {3}},
        {ARRANGE_TOUR, nullptr, {9, 3, 6}, {3, 6, 9}},
        {ARRANGE_TOUR, nullptr, {1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21}, {1, 3, 5, 7, 9, 11, 13, 15, 17, 19}},
        {ARRANGE_TOURNAMENT, &league, {4}, {4, 5, 6}},
        {ARRANGE_TOURNAMENT, &cup, {4}, {4, 5}},
    };
    for (const CASE& c : cases) {
        DATE dates[ARRANGE_MAX_DATES];
        int32_t count = 0;
        for (int d : c.choose) arrange_choose_date(c.kind, c.settings, dates, &count, day(d));
        EXPECT_EQ(offsets(dates, count), c.expected) << c.kind;
    }
    // Unchoosing a tour date keeps the others in date order; for a friendly
    // it clears the choice.
    DATE dates[ARRANGE_MAX_DATES];
    int32_t count = 0;
    for (int d : {2, 8, 4, 6}) arrange_choose_date(ARRANGE_TOUR, nullptr, dates, &count, day(d));
    arrange_unchoose_date(ARRANGE_TOUR, dates, &count, day(2));
    EXPECT_EQ(offsets(dates, count), (std::vector<int>{4, 6, 8}));
    arrange_choose_date(ARRANGE_HOME_FRIENDLY, nullptr, dates, &count, day(1));
    arrange_unchoose_date(ARRANGE_HOME_FRIENDLY, dates, &count, day(1));
    EXPECT_EQ(count, 0);
}

TEST(ArrangeDates, PagesStayBetweenOneAndTwenty) {
    struct CASE {
        int32_t page, command, expected;
    } cases[] = {{15, ARRANGE_CMD_LAST_PAGE, 20}, {11, ARRANGE_CMD_FIRST_PAGE, 1}, {12, ARRANGE_CMD_FIRST_PAGE, 2},
                 {2, ARRANGE_CMD_PREVIOUS_PAGE, 1}, {5, ARRANGE_CMD_PREVIOUS_PAGE, 4}, {20, ARRANGE_CMD_NEXT_PAGE, 20},
                 {7, ARRANGE_CMD_NEXT_PAGE, 8}};
    for (const CASE& c : cases) EXPECT_EQ(arrange_page_after(c.page, c.command, 20), c.expected) << c.page;
    EXPECT_EQ(arrange_row_date(day(0), 18, 3, 4).days_since(day(0)), 40);
}

class ArrangeScreenTest : public SquadWorld, public DrawnScreen {
protected:
    SCREEN_MANAGER* drawn_manager() override { return sm.get(); }
    FRIENDLY* saved_friendly = nullptr;
    std::unique_ptr<FRIENDLY> friendly;
    TempFolder temp;
    std::unique_ptr<ScopedEnv> tmp;
    void SetUp() override {
        SquadWorld::SetUp();
        tmp = std::make_unique<ScopedEnv>("QX3_TEMP", temp.path().c_str());
        fix_man = new FIX_MAN(2000, nullptr, 1);
        saved_friendly = friendly_manager;
        friendly = std::make_unique<FRIENDLY>();
        friendly_manager = friendly.get();
        sm->current_display()->reset(1);
    }
    void TearDown() override {
        sm->clear_history();
        friendly_manager = saved_friendly;
        friendly.reset();
        delete fix_man;
        fix_man = nullptr;
        message_screen_state = 0;
        message_screen_answer = 0;
        SquadWorld::TearDown();
    }
};

TEST_F(ArrangeScreenTest, TheTournamentPanelComesFirstAndFollowsTheCupRules) {
    open_arrange_friendly_screen(&rovers(), ARRANGE_TOURNAMENT, nullptr);
    SCREEN* dates = sm->current_screen();
    draw();
    EXPECT_NE(text_item("Arrange Friendly League"), nullptr);
    // The first pass opens the panel on its own.
    EXPECT_EQ(answer(-1), -4);
    ASSERT_EQ(sm->current_screen()->build, draw_configure_tournament_screen);
    draw();
    EXPECT_NE(text_item("Configure Tournament"), nullptr);
    // Switching to Cup with decider None and three teams selected.
    TOURNAMENT_SETTINGS* copy = sm->get_pointer_parameter<TOURNAMENT_SETTINGS>(2);
    ASSERT_NE(copy, nullptr);
    copy->teams = 3;
    EXPECT_EQ(answer(with_command(CONFIGURE_CMD_TYPE, 1)), -11);
    draw();
    EXPECT_EQ(copy->decider, 1);
    EXPECT_EQ(copy->teams, 4);
    // The league-only options have no command; Pens and Four are chosen.
    EXPECT_EQ(with_command(CONFIGURE_CMD_POINTS), -1);
    EXPECT_EQ(with_command(CONFIGURE_CMD_SEPARATOR), -1);
    EXPECT_EQ(with_command(CONFIGURE_CMD_DECIDER, 0), -1);
    EXPECT_EQ(with_command(CONFIGURE_CMD_TEAMS, 3), -1);
    EXPECT_EQ(with_command(CONFIGURE_CMD_DECIDER, 1), -1);  // chosen: no command
    // Ok with an empty name stores "QX Cup".
    copy->name[0] = 0;
    EXPECT_EQ(answer(with_command(CONFIGURE_CMD_OK)), -9);
    TOURNAMENT_SETTINGS* settings =
        reinterpret_cast<TOURNAMENT_SETTINGS*>(static_cast<intptr_t>(dates->parameters[ARRANGE_SLOT_SETTINGS].value));
    ASSERT_NE(settings, nullptr);
    EXPECT_STREQ(settings->name, "QX Cup");
    EXPECT_EQ(settings->type, 1);
}

TEST_F(ArrangeScreenTest, CancellingTheFirstPanelAbandonsTheArrangement) {
    open_arrange_friendly_screen(&rovers(), ARRANGE_TOURNAMENT, nullptr);
    draw();
    EXPECT_EQ(answer(-1), -4);
    draw();
    EXPECT_EQ(answer(with_command(CONFIGURE_CMD_CANCEL)), -10);
    // Opened by the button, Cancel only closes the panel.
    sm->clear_history();
    testing::internal::CaptureStderr();
    open_configure_tournament_screen(nullptr, 0);  // null settings: the error box only
    testing::internal::GetCapturedStderr();
    TOURNAMENT_SETTINGS s;
    open_configure_tournament_screen(&s, 0);
    draw();
    EXPECT_EQ(answer(with_command(CONFIGURE_CMD_CANCEL)), -9);
}

TEST_F(ArrangeScreenTest, AFriendlyKeepsOneDateAndNextNeedsIt) {
    open_arrange_friendly_screen(&rovers(), ARRANGE_HOME_FRIENDLY, nullptr);
    draw();
    EXPECT_NE(text_item("Arrange Friendly At Home"), nullptr);
    EXPECT_NE(text_item("Select Date"), nullptr);
    // Without a fixture calendar every free day is a candidate or unavailable;
    // Next is greyed until a date is chosen.
    EXPECT_EQ(with_command(ARRANGE_CMD_NEXT), -1);
    const int16_t first = with_command(ARRANGE_CMD_CHOOSE);
    ASSERT_GE(first, 0);
    EXPECT_EQ(answer(first), -11);
    draw();
    EXPECT_GE(with_command(ARRANGE_CMD_NEXT), 0);
    EXPECT_NE(text_item("  Date Selected"), nullptr);
    EXPECT_EQ(answer(with_command(ARRANGE_CMD_UNCHOOSE)), -11);
    draw();
    EXPECT_EQ(with_command(ARRANGE_CMD_NEXT), -1);
    // The leave callback frees the date array and the fixture list.
    leave_arrange_dates_screen();
    EXPECT_EQ(sm->get_parameter(ARRANGE_SLOT_DATES), 0);
    EXPECT_EQ(sm->get_parameter(ARRANGE_SLOT_FIXTURES), 0);
}

TEST_F(ArrangeScreenTest, ATourIsHandedToTheFriendlyCompetition) {
    open_arrange_friendly_screen(&rovers(), ARRANGE_TOUR, nullptr);  // no nation: refused
    EXPECT_EQ(sm->current_screen(), nullptr);
    open_arrange_friendly_screen(&rovers(), ARRANGE_TOUR, &nations[1]);
    draw();
    EXPECT_NE(text_item("Arrange Tour Of France"), nullptr);
    EXPECT_NE(text_item("Select Dates"), nullptr);
    EXPECT_NE(text_item("Back"), nullptr);
    int chosen = 0;
    for (int k = 0; k < 3; ++k) {
        const int16_t free_day = with_command(ARRANGE_CMD_CHOOSE);
        if (free_day < 0) break;
        EXPECT_EQ(answer(free_day), -11);
        ++chosen;
        draw();
    }
    ASSERT_GT(chosen, 0);
    EXPECT_EQ(answer(with_command(ARRANGE_CMD_NEXT)), -10);
    ASSERT_EQ(friendly->tours.size(), 1u);
    EXPECT_EQ(friendly->tours.front().club, &rovers());
    EXPECT_EQ(friendly->tours.front().nation, &nations[1]);
    EXPECT_EQ(friendly->tours.front().count, chosen);
    // The tour travels in the friendly competition's file of a saved game.
    ASSERT_EQ(friendly->save_file(), 1);
    FRIENDLY back;
    ASSERT_EQ(back.tours.size(), 1u);
    EXPECT_EQ(back.tours.front().club, &rovers());
    EXPECT_EQ(back.tours.front().nation, &nations[1]);
    EXPECT_EQ(back.tours.front().count, chosen);
}

TEST_F(ArrangeScreenTest, TourRangeDecidesTheNationsOnOffer) {
    // England (ours), France in the same region and continent, Brazil in
    // another region of the same continent record.
    for (qx3_nation& n : nations) n.number_clubs = 10;
    nations[0].actual_region = nations[1].actual_region = 3;
    nations[2].actual_region = 5;
    struct CASE {
        int reputation;
        std::vector<bool> available;  // France, Brazil (alphabetical: Brazil, France)
    } cases[] = {{3000, {false, true}}, {6500, {true, true}}, {9000, {true, true}}};
    for (const CASE& c : cases) {
        rovers().reputation = static_cast<int16_t>(c.reputation);
        TOUR_NATION out[3];
        const int n = list_tour_nations(&rovers(), out, 3);
        ASSERT_EQ(n, 2);
        EXPECT_EQ(out[0].nation, &nations[2]);
        EXPECT_EQ(out[1].nation, &nations[1]);
        EXPECT_EQ(out[0].available, c.available[0]) << c.reputation;
        EXPECT_EQ(out[1].available, c.available[1]) << c.reputation;
    }
    // Under "Available Only" the nations out of range are left out.
    rovers().reputation = 3000;
    open_tour_nation_screen(&rovers());
    draw();
    EXPECT_NE(text_item("  France"), nullptr);
    EXPECT_EQ(text_item("  Brazil"), nullptr);
    EXPECT_EQ(with_command(TOUR_NATION_CMD_NEXT), -1);
    EXPECT_EQ(answer(with_command(TOUR_NATION_CMD_FILTER)), -11);
    draw();
    EXPECT_NE(text_item("  Brazil"), nullptr);
    EXPECT_EQ(with_command(TOUR_NATION_CMD_NATION, SCREEN_MANAGER::to_param(&nations[2])), -1);
    EXPECT_EQ(answer(with_command(TOUR_NATION_CMD_NATION, SCREEN_MANAGER::to_param(&nations[1]))), -11);
    draw();
    EXPECT_EQ(answer(with_command(TOUR_NATION_CMD_NEXT)), -4);
    EXPECT_EQ(sm->current_screen()->build, draw_arrange_dates_screen);
}

// The tour's nation and club screens open as main screens above his club
// screen, so that the dates screen's Next (which closes the last group of
// main screens) takes him back to the screen he arranged the tour from.
TEST_F(ArrangeScreenTest, TheTourScreensAreMainSoThatNextClosesThemAsAGroup) {
    for (qx3_nation& n : nations) n.number_clubs = 10;
    rovers().reputation = 9000;
    ASSERT_TRUE(sm->go_to_screen(+[] {}, +[](int32_t) { return 0; }, 0));
    SCREEN* beneath = sm->current_screen();
    open_tour_nation_screen(&rovers());
    ASSERT_NE(sm->current_screen(), beneath);
    SCREEN* nation_screen = sm->current_screen();
    EXPECT_EQ(nation_screen->main_screen, 1);
    EXPECT_EQ(nation_screen->previous, beneath);
    draw();
    EXPECT_EQ(answer(with_command(TOUR_NATION_CMD_NATION, SCREEN_MANAGER::to_param(&nations[1]))), -11);
    draw();
    EXPECT_EQ(answer(with_command(TOUR_NATION_CMD_NEXT)), -4);
    SCREEN* dates_screen = sm->current_screen();
    ASSERT_EQ(dates_screen->build, draw_arrange_dates_screen);
    EXPECT_EQ(dates_screen->main_screen, 0);
    EXPECT_EQ(dates_screen->previous, nation_screen);
    draw();
    EXPECT_EQ(answer(with_command(ARRANGE_CMD_CHOOSE)), -11);
    draw();
    EXPECT_EQ(answer(with_command(ARRANGE_CMD_NEXT)), -10);
    ASSERT_EQ(friendly->tours.size(), 1u);
    // Picking the tour later opens its club screen, a main screen too.
    open_tour_club_screen(&friendly->tours.front());
    ASSERT_EQ(sm->current_screen()->build, draw_tour_club_screen);
    EXPECT_EQ(sm->current_screen()->main_screen, 1);
}

}  // namespace
