// The FA Cup's fifth-round dialog on the headless display: its display list,
// both answers, the events it leaves to the menu bar and the links, and the
// walk from the 1 October 1999 news to the club entering at the fifth round.
#include "../../../../support/screen_presser.h"
#include "../../../../lib/graphics_fixture.h"
#include "../../../../support/scripted_news.h"
#include "../../comp_world.h"

#include "Area.h"
#include "comp_records.h"
#include "comp_screen_parts.h"
#include "eng_fa_cup.h"
#include "human_manager.h"
#include "menubar.h"
#include "news.h"
#include "news_services.h"
#include "scrman.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

// The Club World Championship stand-in of the walk.
struct WORLD_CLUB_FAKE : CUP {
    std::vector<qx3_club*> clubs;
    int16_t get_all_clubs(std::vector<qx3_club*>& out, int32_t) override {
        out = clubs;
        return static_cast<int16_t>(out.size());
    }
};

class FaCupDialog : public CompWorldTest, public ScreenPresser {
protected:
    SCREEN_MANAGER& pressed_manager() override { return *manager; }
    std::unique_ptr<SCREEN_MANAGER> manager;
    std::unique_ptr<ENG_FA_CUP> cup;
    std::unique_ptr<WORLD_CLUB_FAKE> world;
    qx3_staff* human = nullptr;
    qx3_club* united = nullptr;
    uint8_t england_selection = 0;

    void SetUp() override {
        CompWorldTest::SetUp();
        if (IsSkipped()) return;
        open_test_display();
        make_manager(1999);
        comp_table.assign(static_cast<size_t>(database.club_comp_count), nullptr);
        manager = std::make_unique<SCREEN_MANAGER>();
        manager->add_view(0);
        menubar_services = menubar_services_defaults;
        england_selection = comp_world::nation(well_known::ENGLAND)->league_selection;
        comp_world::nation(well_known::ENGLAND)->league_selection = 2;
        testing::internal::CaptureStderr();
        cup = std::make_unique<ENG_FA_CUP>(1999, comp_world::comp(well_known::ENGLISH_FA_CUP));
        testing::internal::GetCapturedStderr();
        comp_table[static_cast<size_t>(cup->record->id)] = cup.get();
        united = comp_records::club_at(well_known::MANCHESTER_UNITED);
        human = &database.staff[database.staff_count - 16];
        human->classification = 1;
        human->club_contracted = united;
        united->manager = human;
        manager->current_view().manager = human;
    }
    void TearDown() override {
        if (united) united->manager = nullptr;
        if (human) {
            human->club_contracted = nullptr;
            human->classification = 0;
        }
        if (cup) comp_table[static_cast<size_t>(cup->record->id)] = nullptr;
        if (world) comp_table[static_cast<size_t>(world->record->id)] = nullptr;
        manager.reset();
        cup.reset();
        world.reset();
        if (qx3_nation* n = comp_world::nation(well_known::ENGLAND)) n->league_selection = england_selection;
        CompWorldTest::TearDown();
    }
    int16_t with_text(const std::string& t) {
        for (int16_t i = 0; i < shown().item_count; ++i)
            if (t == shown().items[i].text) return i;
        return -1;
    }
    // A screen manager without the dialog in its history.
    void fresh_manager() {
        manager = std::make_unique<SCREEN_MANAGER>();
        manager->add_view(0);
        manager->current_view().manager = human;
    }
    int32_t open_with(int32_t id) {
        return open_fa_cup_entry_dialog(human, id);
    }
};

}  // namespace

TEST_F(FaCupDialog, ItsDisplayList) {
    ScriptedNews news;
    const int32_t id = news.add(human, {40, {{0, 1}}});
    ASSERT_NE(id, 0);
    EXPECT_EQ(open_with(id), ANSWER_REDRAW);
    ASSERT_EQ(manager->current_screen()->build, draw_fa_cup_entry_dialog);
    EXPECT_EQ(manager->current_screen()->answer, answer_fa_cup_entry_dialog);
    // The manager and the item's id, kept whole as 64-bit parameters.
    EXPECT_EQ(manager->get_parameter(0), static_cast<int64_t>(reinterpret_cast<intptr_t>(human)));
    EXPECT_EQ(manager->get_parameter(1), id);
    build();
    const qx3_club_comp* record = cup->record;
    const int16_t title = with_text(record->name);
    ASSERT_GE(title, 0);
    const GUIO& t = shown().items[title];
    EXPECT_EQ(t.x0, 100);
    EXPECT_EQ(t.y0, 10);
    EXPECT_EQ(t.x1, 790);
    EXPECT_EQ(t.y1, 70);
    const int16_t heading = with_text("Please Confirm");
    ASSERT_GE(heading, 0);
    EXPECT_EQ(shown().items[heading].y0, 80);
    EXPECT_EQ(shown().items[heading].y1, 125);
    // The panel's text, with the competition as a link.
    std::string panel;
    for (int16_t i = 0; i < shown().item_count; ++i)
        if (shown().items[i].area >= 0) {
            const AREA& a = shown().areas[shown().items[i].area];
            if (a.x0 == 110 && a.y0 == 145 && a.x1 == 780 && a.y1 == 535) panel += shown().items[i].text;
        }
    EXPECT_NE(panel.find("at fifth round ?"), std::string::npos) << panel;
    EXPECT_NE(panel.find(record->name), std::string::npos) << panel;
    EXPECT_GE(with_command(LINK_KIND_COMPETITION, static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(record))), 0);
    // "No" (command 2) then "Yes" (command 1) in the row of two buttons.
    const int16_t no = with_text("No"), yes = with_text("Yes");
    ASSERT_GE(no, 0);
    ASSERT_GE(yes, 0);
    EXPECT_LT(no, yes);
    EXPECT_EQ(shown().items[no].command_id, 2);
    EXPECT_EQ(shown().items[yes].command_id, 1);
    const AREA& row = shown().areas[shown().items[yes].area];
    EXPECT_EQ(row.x0, 100);
    EXPECT_EQ(row.y0, 555);
    EXPECT_EQ(row.x1, 790);
    EXPECT_EQ(row.y1, 590);
    EXPECT_EQ(shown().items[no].area, shown().items[yes].area);
}

TEST_F(FaCupDialog, BothAnswersAndTheEventsItLeavesToOthers) {
    ScriptedNews news;
    cup->world_club_answer = 1;
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        const int32_t id = news.add(human, {40, {{0, 1}}});
        ASSERT_EQ(open_with(id), ANSWER_REDRAW);
        build();
        EXPECT_EQ(press(with_text(yes ? "Yes" : "No")), ANSWER_CLOSE_MAIN);
        NEWS_ITEM item;
        ASSERT_TRUE(NEWS::find_news_item(human, id, &item));
        EXPECT_EQ(item.arguments[0], yes ? 2 : 3);
        EXPECT_EQ(cup->world_club_answer, yes ? 2 : 1);
        fresh_manager();
    }
    // Another event: the menu bar's handler, then the links'.
    const int32_t id = news.add(human, {40, {{0, 1}}});
    ASSERT_EQ(open_with(id), ANSWER_REDRAW);
    build();
    const int16_t link =
        with_command(LINK_KIND_COMPETITION, static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(cup->record)));
    ASSERT_GE(link, 0);
    EXPECT_EQ(manager->current_screen()->answer(link), handle_link_item_command(link));
    EXPECT_EQ(manager->current_screen()->answer(-1), 0);
}

// A 1999 FA Cup with Manchester United run by a human manager and in the
// Club World Championship: the question comes on 1 October, the news button
// opens the dialog, "Yes", and on 3 October the club enters at the fifth
// round.
TEST_F(FaCupDialog, TheWalkFromTheQuestionToTheFifthRound) {
    ScriptedNews news;
    world = std::make_unique<WORLD_CLUB_FAKE>();
    world->record = comp_world::comp(well_known::FIFA_CLUB_WORLD_CHAMPIONSHIP);
    world->season_year = 1999;
    world->clubs = {united};
    comp_table[static_cast<size_t>(world->record->id)] = world.get();
    testing::internal::CaptureStderr();
    const DATE first = DATE::from_day_month_year(1, 9, 1999);
    current_date = first;
    cup->process_day(&first, 1);
    EXPECT_EQ(cup->world_club_answer, 1);
    int32_t count = 0;
    NEWS_ITEM* list = NEWS::get_news_list(human, &count, 0);
    ASSERT_NE(list, nullptr);
    ASSERT_GE(count, 1);
    NEWS_ITEM item = list[0];
    delete[] list;
    EXPECT_EQ(item.type, 40);
    EXPECT_EQ(item.arguments[0], 1);
    char caption[100];
    NEWS_ANSWER_SCREEN action = nullptr;
    EXPECT_EQ(item.get_buttons(human, caption, sizeof caption, &action), 2);
    EXPECT_STREQ(caption, "Respond");
    ASSERT_EQ(action, open_fa_cup_entry_dialog);
    action(human, item.id);
    build();
    EXPECT_EQ(press(with_text("Yes")), ANSWER_CLOSE_MAIN);
    EXPECT_EQ(cup->world_club_answer, 2);
    ASSERT_TRUE(NEWS::find_news_item(human, item.id, &item));
    EXPECT_EQ(item.get_buttons(human, caption, sizeof caption, &action), 0) << "answered once";
    const DATE third = DATE::from_day_month_year(3, 9, 1999);
    current_date = third;
    cup->process_day(&third, 1);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(cup->world_club_withdrawal, 0);
    EXPECT_EQ(cup->world_club_byes, 1);
    ASSERT_EQ(cup->entries.size(), 152u);
    EXPECT_EQ(cup->entries.back().club, united);
    EXPECT_EQ(cup->round_table[5].entrant_count, 1);
    EXPECT_EQ(cup->round_table[5].first_entrant, 151);
}
