// The walk driver on a screen of its own: a click, typed text with Enter,
// and an item dragged onto another reach the screen as the display list
// gives them, in the screen loop, and the walk ends when the screen
// continues.
#include "../../lib/graphics_fixture.h"
#include "../../support/walk_driver.h"
#include "Guio.h"
#include "graphics.h"
#include "scrman.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct SEEN {
    std::vector<std::string> events;
    char text[40] = {};
};
SEEN seen;

enum : int32_t { CMD_PICK = 1, CMD_TARGET = 2, CMD_FIELD = 3, CMD_DONE = 4 };

void build_test_screen() {
    DISPLAY* d = screen_manager().current_display();
    d->add_item(GUIO_TEXT, 100, 80, 790, 125, 0, 0, 2, 0, 0, 12, 6, colour_yellow, "Driver Test", 0, 0, 0, -1);
    d->add_item(GUIO_CLICKABLE | GUIO_DRAGGABLE, 150, 200, 250, 230, 0, 0, 48, colour_grey, colour_grey, 12, 1,
                colour_light_grey, "Pick", 0, CMD_PICK, 0, -1);
    d->add_item(GUIO_CLICKABLE, 500, 200, 600, 230, 0, 0, 48, colour_grey, colour_grey, 12, 1, colour_light_grey,
                "Target", 0, CMD_TARGET, 0, -1);
    d->add_item(GUIO_EDIT | GUIO_EDIT_AT_START, 150, 300, 600, 330, 0, 0, 34, colour_navy, colour_navy, 12, 1,
                colour_light_grey, seen.text, 30, CMD_FIELD, 0, -1);
    d->add_item(GUIO_CLICKABLE, 150, 400, 250, 430, 0, 0, 48, colour_grey, colour_grey, 12, 1, colour_light_grey,
                "Done", 0, CMD_DONE, 0, -1);
}

int32_t answer_test_screen(int32_t item) {
    SCREEN_MANAGER& sm = screen_manager();
    DISPLAY* d = sm.current_display();
    switch (sm.get_item_command(static_cast<int16_t>(item))) {
    case CMD_PICK: {
        const int16_t target = d->items[item].drop_target;
        seen.events.push_back(std::string("dropped on ") + (target >= 0 ? d->items[target].text : "nothing"));
        return 0;
    }
    case CMD_TARGET: seen.events.push_back("target"); return 0;
    case CMD_FIELD: seen.events.push_back(std::string("entered ") + seen.text); return ANSWER_REBUILD;
    case CMD_DONE: seen.events.push_back("done"); return ANSWER_CONTINUE;
    default: return 0;
    }
}

class WalkDriverTest : public testing::Test, public WalkDriver {
protected:
    void SetUp() override {
        open_test_display();
        seen = SEEN{};
        start_driver();
        event_limit = 500;
    }
    void TearDown() override { stop_driver(); }
};

TEST_F(WalkDriverTest, ClicksTypingAndADragReachTheScreenInTheLoop) {
    ASSERT_EQ(manager->go_to_screen(build_test_screen, answer_test_screen, 0), 1);
    steps.push_back({"Driver Test", nullptr, [this] { click("Target"); }});
    // Typing goes to the field once it is clicked.
    steps.push_back({"Driver Test", nullptr,
                     [this] {
                         click(command_item(CMD_FIELD));
                         type("Hello");
                         key(13);
                     },
                     [] { return seen.events.size() == 1; }});
    steps.push_back({"Driver Test", nullptr, [this] { drag("Pick", "Target"); },
                     [] { return seen.events.size() == 2; }});
    steps.push_back({"Driver Test", nullptr, [this] { click_when_shown("Done"); },
                     [] { return seen.events.size() == 3; }});
    manager->monitor();
    EXPECT_TRUE(steps.empty());
    EXPECT_LT(events, event_limit);
    EXPECT_EQ(seen.events,
              (std::vector<std::string>{"target", "entered Hello", "dropped on Target", "done"}));
}

TEST_F(WalkDriverTest, AWalkThatCannotGoOnEndsAtItsEventLimit) {
    ASSERT_EQ(manager->go_to_screen(build_test_screen, answer_test_screen, 0), 1);
    steps.push_back({"Another Screen", nullptr, nullptr});
    testing::TestPartResultArray failures;
    {
        testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &failures);
        manager->monitor();
    }
    ASSERT_EQ(failures.size(), 1);
    EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find("too many events"), std::string::npos);
    EXPECT_GT(events, event_limit);
    EXPECT_LT(events, event_limit + 10);
    EXPECT_FALSE(steps.empty());
}

}  // namespace
