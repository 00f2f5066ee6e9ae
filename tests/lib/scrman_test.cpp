#include "scrman.h"

#include "graphics_fixture.h"
#include "input_state.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// What the scripted screens did, in order.
std::vector<std::string> trace;
// The codes a screen's answer callback returns, one per call; 0 when used up.
std::vector<int32_t> script;
SCREEN_MANAGER* sm = nullptr;

// A used-up script ends the cycle, so that no test can loop for ever.
int32_t next_code() {
    if (script.empty()) {
        trace.push_back("script used up");
        return ANSWER_END_CYCLE;
    }
    int32_t code = script.front();
    script.erase(script.begin());
    return code;
}

template <char NAME>
void build() {
    trace.push_back(std::string("build ") + NAME);
}
template <char NAME>
int32_t answer(int32_t event) {
    std::string line = std::string("answer ") + NAME + (event == -1 ? "" : " item");
    if (sm->reentered) line += " reentered " + std::to_string(sm->current_view().history_length);
    trace.push_back(line);
    return next_code();
}
template <char NAME>
void end_of_cycle() {
    trace.push_back(std::string("end ") + NAME);
}

auto* const A = build<'A'>;
auto* const B = build<'B'>;
auto* const M = build<'M'>;
auto* const N = build<'N'>;

qx3_staff* manager(int n) { return reinterpret_cast<qx3_staff*>(static_cast<intptr_t>(0x1000 * n)); }

class ScreenManagerTest : public testing::Test {
protected:
    std::unique_ptr<SCREEN_MANAGER> owner;
    void SetUp() override {
        open_test_display();
        set_surface_pixel_format(pixel_format_565());
        init_standard_colours();
        owner = std::make_unique<SCREEN_MANAGER>();
        sm = owner.get();
        trace.clear();
        script.clear();
        left_button_down = left_button_clicked = right_button_down = right_button_clicked = 0;
        last_key = 0;
        last_char = 0;
    }
    void TearDown() override {
        owner.reset();
        sm = nullptr;
    }
    MANAGER_VIEW& view() { return sm->current_view(); }
    // The build callbacks of the current view's history, head first; the
    // current screen is marked with '*'.
    std::string history() {
        std::string out;
        for (SCREEN* s = view().head; s; s = s->next) {
            out += s->build == A ? 'A' : s->build == B ? 'B' : s->build == M ? 'M' : s->build == N ? 'N' : '?';
            if (s == view().current) out += '*';
        }
        return out;
    }
    void open(char name) {
        switch (name) {
        case 'A': sm->go_to_screen(A, answer<'A'>, 0); break;
        case 'B': sm->go_to_screen(B, answer<'B'>, 0); break;
        case 'M': sm->go_to_screen(M, answer<'M'>, 1); break;
        case 'N': sm->go_to_screen(N, answer<'N'>, 1); break;
        }
    }
    void open_all(const char* names) {
        for (const char* p = names; *p; ++p) open(*p);
    }
};

TEST_F(ScreenManagerTest, HistoryCutsForwardPartAndKeepsCounts) {
    open_all("ABA");
    view().current = view().head->next;  // back to B
    open('M');
    EXPECT_EQ(history(), "ABM*");
    EXPECT_EQ(view().history_length, 3);
    EXPECT_EQ(view().main_screen_count, 1);
    EXPECT_EQ(sm->at_history_start(0), 1);  // a main screen blocks going back
    EXPECT_EQ(sm->at_history_start(1), 0);
    EXPECT_EQ(sm->at_history_end(), 1);
    EXPECT_EQ(sm->is_main_screen(), 1);
    EXPECT_STREQ(sm->get_screen_picture(), "\\");
}

TEST_F(ScreenManagerTest, FullHistoryDropsOldestOrRefusesBehindMainScreen) {
    struct Case {
        char head;
        int result;
        int length;
    };
    for (Case c : {Case{'A', 1, 101}, Case{'M', 0, 101}}) {
        SCOPED_TRACE(c.head);
        sm->clear_history();
        open(c.head);
        for (int i = 1; i < SCREEN_HISTORY_LIMIT; ++i) open('B');
        ASSERT_EQ(view().history_length, 101);
        EXPECT_EQ(sm->go_to_screen(A, answer<'A'>, 0), c.result);
        EXPECT_EQ(view().history_length, c.length);
        int n = 0;
        for (SCREEN* s = view().head; s; s = s->next) ++n;
        EXPECT_EQ(n, c.length);
        EXPECT_EQ(view().head->build, c.head == 'A' ? B : M);
    }
}

TEST_F(ScreenManagerTest, MainScreenAlreadyOpenIsReturnedToNotOpenedAgain) {
    open_all("AMB");
    EXPECT_EQ(sm->go_to_screen(M, answer<'M'>, 1), 0);
    EXPECT_EQ(history(), "AM*B");
    open_all("N");  // history A M N (B cut), current N
    view().current = view().head;
    EXPECT_EQ(sm->go_to_screen(M, answer<'M'>, 1), 0);
    EXPECT_EQ(history(), "A*MN");  // the last main screen from M on is N: stays put
}

TEST_F(ScreenManagerTest, ParametersHoldTextsAndWidePointers) {
    open('A');
    char text[] = "Sheffield";
    sm->set_text_parameter(3, text);
    text[0] = 'X';
    EXPECT_STREQ(sm->get_text_parameter(3), "Sheffield");
    sm->set_parameter(3, 0, 1);  // a null text is a plain 0
    EXPECT_EQ(sm->get_parameter(3), 0);
    EXPECT_EQ(view().current->parameters[3].owned, 0);
    auto* far = reinterpret_cast<qx3_staff*>(static_cast<intptr_t>(0x7123456789AB));
    sm->set_parameter(59, SCREEN_MANAGER::to_param(far));
    EXPECT_EQ(sm->get_pointer_parameter<qx3_staff>(59), far);
    static_assert(sizeof(SCREEN_PARAM) >= sizeof(void*));
    testing::internal::CaptureStderr();
    sm->set_parameter(60, 1);
    EXPECT_EQ(sm->get_parameter(-1), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Error"), std::string::npos);
}

TEST_F(ScreenManagerTest, EmptyViewWithoutManagerGetsDefaultScreen) {
    static const SCREEN_PARAM values[] = {7, 8, 9, 10, 11};
    sm->set_default_screen(N, answer<'N'>, 1, nullptr, nullptr, values, 5);
    EXPECT_EQ(sm->go_to_screen(A, answer<'A'>, 0), 1);
    EXPECT_EQ(history(), "N*");
    EXPECT_EQ(sm->get_parameter(4), 11);
    open('B');  // the default applies to the first screen only
    EXPECT_EQ(history(), "NB*");
    // Removing the last view of this PC's display opens the default again.
    sm->remove_manager_view(nullptr, 0);
    EXPECT_EQ(sm->view_count[0], 1);
    EXPECT_EQ(history(), "N*");
    EXPECT_EQ(sm->get_parameter(0), 7);
}

TEST_F(ScreenManagerTest, ManagerViewWithoutJoinedCallbackWaitsPassive) {
    view().manager = manager(1);
    sm->add_manager_view(nullptr, nullptr, manager(2));
    ASSERT_EQ(sm->view_count[0], 2);
    EXPECT_EQ(sm->slots[0].views[0].manager, manager(1));
    EXPECT_EQ(sm->slots[0].views[1].manager, manager(2));
    EXPECT_EQ(sm->slots[0].views[1].passive, 1);
    EXPECT_EQ(sm->find_manager_display(manager(2)), 0);
    EXPECT_EQ(sm->exchange_view_managers(manager(1), manager(2)), 1);
    EXPECT_EQ(sm->slots[0].views[0].manager, manager(2));
    EXPECT_EQ(sm->count_views(), 2);
    EXPECT_EQ(sm->find_manager_display(nullptr), -1);
}

// Two managers on this PC, a screen each.
class ScreenLoopTest : public ScreenManagerTest {
protected:
    void two_managers() {
        view().manager = manager(1);
        sm->add_manager_view(nullptr, nullptr, manager(2));
        sm->go_to_screen_for_manager(manager(1), A, answer<'A'>, 0, nullptr, end_of_cycle<'A'>);
        sm->go_to_screen_for_manager(manager(2), B, answer<'B'>, 0, nullptr, end_of_cycle<'B'>);
    }
};

TEST_F(ScreenLoopTest, TwoManagersTakeTurnsAndTheLoopEndsWhenBothContinued) {
    two_managers();
    script = {ANSWER_CONTINUE, ANSWER_CONTINUE};
    sm->monitor();
    std::vector<std::string> expected = {"build A", "answer A", "build B", "answer B", "end B", "end A"};
    EXPECT_EQ(trace, expected);
    EXPECT_STREQ(sm->shown_progress, "Processing, Please Wait ...");
    EXPECT_EQ(sm->monitor_is_running, 0);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(sm->slots[0].views[i].head, nullptr);
    EXPECT_EQ(sm->count_main_screens(), 0);
}

TEST_F(ScreenLoopTest, SecondContinueTakesTheFirstBackAndDisplayContinueEndsAll) {
    two_managers();
    // A continues, B answers, B continues-for-display: both done.
    script = {ANSWER_CONTINUE, 0, ANSWER_CONTINUE_DISPLAY};
    sm->monitor();
    std::vector<std::string> expected = {"build A", "answer A", "build B", "answer B", "answer B", "end B", "end A"};
    EXPECT_EQ(trace, expected);
}

TEST_F(ScreenLoopTest, ContinueReturnsToMainScreenWithoutEndOfCycle) {
    open_all("AMB");
    script = {ANSWER_CONTINUE, ANSWER_CLOSE_MAIN, 0, ANSWER_CONTINUE};
    sm->monitor();
    // The continue on B goes to M; M closes with B above it and A is
    // re-entered, then continues.
    std::vector<std::string> expected = {"build B", "answer B", "build M", "answer M", "answer A reentered 1",
                                         "build A", "answer A"};
    EXPECT_EQ(trace, expected);
}

TEST_F(ScreenLoopTest, NavigationCodesFollowTheHistoryRules) {
    struct Case {
        const char* history;
        std::vector<int32_t> codes;
        std::vector<std::string> trace;
    };
    const Case cases[] = {
        // -10 removes the group M N and B above it, re-entering A.
        {"AMNB", {ANSWER_CLOSE_MAIN_GROUP, 0, ANSWER_CONTINUE},
         {"build B", "answer B", "answer A reentered 1", "build A", "answer A"}},
        // -9 removes B and N only; M then closes too.
        {"AMNB", {ANSWER_CLOSE_MAIN, ANSWER_CLOSE_MAIN, 0, ANSWER_CONTINUE},
         {"build B", "answer B", "answer M reentered 2", "answer A reentered 1", "build A", "answer A"}},
        // -9 on the only screen, a main one, continues the manager.
        {"M", {ANSWER_CLOSE_MAIN}, {"build M", "answer M"}},
        // Back and forward, then the first screen; a main screen blocks Back.
        {"ABM", {ANSWER_BACK, ANSWER_FIRST, ANSWER_FORWARD, ANSWER_FORWARD, ANSWER_BACK, ANSWER_END_CYCLE},
         {"build M", "answer M", "answer M", "build A", "answer A", "build B", "answer B", "build M", "answer M",
          "answer M"}},
        // -9 from the head: the screen before the removed main screen
        // becomes current and is re-entered, not the screen that answered.
        {"ABMB", {ANSWER_FIRST, ANSWER_CLOSE_MAIN, 0, ANSWER_CONTINUE},
         {"build B", "answer B", "build A", "answer A", "answer B reentered 2", "build B", "answer B"}},
        // -10 likewise: M and N go, B is re-entered.
        {"ABMN", {ANSWER_FIRST, ANSWER_CLOSE_MAIN_GROUP, 0, ANSWER_CONTINUE},
         {"build N", "answer N", "build A", "answer A", "answer B reentered 2", "build B", "answer B"}},
        // -13 returns to the main screen, which closes and so continues.
        {"MA", {ANSWER_RETURN_TO_MAIN, ANSWER_CLOSE_MAIN},
         {"build A", "answer A", "build M", "answer M"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.history);
        trace.clear();
        open_all(c.history);
        script = c.codes;
        sm->monitor();
        EXPECT_EQ(trace, c.trace);
        EXPECT_TRUE(script.empty());
        EXPECT_EQ(view().head, nullptr);
    }
}

// The screen loop sleeps in passes that find nothing to do, and only there.
int idle_waits = 0;
void count_idle_wait(int32_t milliseconds) {
    EXPECT_GT(milliseconds, 0);
    ++idle_waits;
}

// The idle steps and waits in the order they came: 's' a step, 'w' a wait.
std::string idle_order;
void record_idle_wait(int32_t milliseconds) {
    count_idle_wait(milliseconds);
    idle_order += 'w';
}

// Three idle answers, then a redraw (its pass does not wait, the next
// draws), two more idle answers, then the continue: six passes take no
// input and run the idle step, the five of them with nothing else to do
// then wait, whatever per-event callback is set; the continue ends the loop
// first.
TEST_F(ScreenLoopTest, APassWithNothingToDoRunsTheIdleStepAndWaitsForInput) {
    sm->idle_wait = record_idle_wait;
    open('A');
    struct Case {
        void (*per_event)();
        void (*idle)();
        const char* order;
    };
    const Case cases[] = {
        {nullptr, nullptr, "wwwww"},
        {[] {}, nullptr, "wwwww"},
        {nullptr, [] { idle_order += 's'; }, "swswswsswsw"},
        {[] {}, [] { idle_order += 's'; }, "swswswsswsw"},
    };
    for (const Case& c : cases) {
        idle_waits = 0;
        idle_order.clear();
        sm->per_event_callback = c.per_event;
        sm->idle_step = c.idle;
        script = {0, 0, 0, ANSWER_REBUILD, 0, 0, ANSWER_CONTINUE};
        sm->monitor();
        EXPECT_EQ(idle_waits, 5);
        EXPECT_EQ(idle_order, c.order);
        open('A');
    }
    sm->per_event_callback = nullptr;
    sm->idle_step = nullptr;
}

TEST_F(ScreenLoopTest, PerEventCallbackRunsAfterEveryEvent) {
    open('A');
    static int steps = 0;
    steps = 0;
    sm->per_event_callback = [] { ++steps; };
    script = {0, 0, ANSWER_CONTINUE};
    sm->monitor();
    EXPECT_EQ(steps, 3);
}


auto* const C = build<'C'>;

TEST_F(ScreenLoopTest, ContinueBackToAMainScreenStillActivatesTheManager) {
    view().manager = manager(1);
    sm->add_manager_view(nullptr, nullptr, manager(2));
    sm->go_to_screen_for_manager(manager(1), M, answer<'M'>, 1);
    sm->go_to_screen_for_manager(manager(1), A, answer<'A'>, 0);
    sm->go_to_screen_for_manager(manager(2), B, answer<'B'>, 0);
    sm->manager_to_activate = manager(2);
    // A's continue returns to M, and the second manager is made active at
    // once; when he has continued, M closes and the first continues.
    script = {ANSWER_CONTINUE, ANSWER_CONTINUE, ANSWER_CLOSE_MAIN};
    sm->monitor();
    std::vector<std::string> expected = {"build A", "answer A", "build B", "answer B", "build M", "answer M"};
    EXPECT_EQ(trace, expected);
    EXPECT_EQ(sm->manager_to_activate, nullptr);
}

TEST_F(ScreenLoopTest, ContinueCodesWithThreeManagersOnOneDisplay) {
    struct Case {
        const char* name;
        bool first_on_main_screen;  // with an end-of-cycle callback: no return to it
        int32_t first_code;
        size_t answers;
        int passive[3];
    };
    const Case cases[] = {
        {"-8 continues all three", false, ANSWER_CONTINUE_DISPLAY, 1, {0, 0, 0}},
        {"-6 leaves for good", false, ANSWER_CONTINUE_FOR_GOOD, 3, {1, 0, 0}},
        // A main screen that does not take the continue makes the code 0.
        {"-8 beside a main screen", true, ANSWER_CONTINUE_DISPLAY, 3, {0, 0, 0}},
        {"-6 beside a main screen", true, ANSWER_CONTINUE_FOR_GOOD, 3, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owner = std::make_unique<SCREEN_MANAGER>();
        sm = owner.get();
        trace.clear();
        view().manager = manager(1);
        sm->add_manager_view(nullptr, nullptr, manager(2));
        sm->add_manager_view(nullptr, nullptr, manager(3));
        if (c.first_on_main_screen)
            sm->go_to_screen_for_manager(manager(1), M, answer<'M'>, 1, nullptr, end_of_cycle<'M'>);
        else sm->go_to_screen_for_manager(manager(1), A, answer<'A'>, 0);
        sm->go_to_screen_for_manager(manager(2), B, answer<'B'>, 0);
        sm->go_to_screen_for_manager(manager(3), C, answer<'C'>, 0);
        ASSERT_EQ(sm->slots[0].views[0].manager, manager(1));
        script = {c.first_code, ANSWER_CONTINUE, ANSWER_CONTINUE};
        sm->monitor();
        std::vector<std::string> answers;
        for (const std::string& line : trace)
            if (line.rfind("answer", 0) == 0) answers.push_back(line);
        EXPECT_EQ(answers.size(), c.answers);
        for (int m = 0; m < 3; ++m) {
            EXPECT_EQ(sm->is_manager_passive(manager(m + 1)), c.passive[m]) << m + 1;
            EXPECT_EQ(sm->has_manager_continued(manager(m + 1)), 1) << m + 1;
        }
    }
}

TEST_F(ScreenLoopTest, PixelFormatOfThisPcGoesIntoBothDisplayLists) {
    struct Case {
        PIXEL_FORMAT format;
        int32_t is_565;
    };
    for (const Case& c : {Case{pixel_format_555(), 0}, Case{pixel_format_565(), 1}}) {
        SCOPED_TRACE(c.is_565);
        set_surface_pixel_format(c.format);
        sm->local_display_list.host_is_565 = sm->remote_display_list.host_is_565 = 1 - c.is_565;
        open('A');
        script = {ANSWER_CONTINUE};
        sm->monitor();
        EXPECT_EQ(sm->local_display_list.host_is_565, c.is_565);
        EXPECT_EQ(sm->remote_display_list.host_is_565, c.is_565);
    }
    set_surface_pixel_format(pixel_format_565());
}

// A screen with one button, clicked once after it is first built.
int32_t item_command = 0;
int clicks_left = 0;
void build_item_screen() {
    trace.push_back("build I");
    int16_t item = sm->add_button_item_at(100, 100, 200, 130, 0x30, 1, 12, 1, 3, "Go", item_command, 0);
    if (clicks_left > 0) {
        --clicks_left;
        sm->local_display_list.left_click_item = item;
        left_button_clicked = 1;
    }
}

void hook(int32_t on_client) {
    trace.push_back("hook " + std::to_string(on_client));
    sm->pending_command = 0;
    sm->go_to_screen(B, answer<'B'>, 0);
}

TEST_F(ScreenLoopTest, CommandHookTakesTheItemsOrThePendingCommand) {
    struct Case {
        int32_t command;
        int16_t pending;
        std::vector<std::string> trace;
    };
    const Case cases[] = {
        {1059, 0, {"build I", "hook 0", "build B", "answer B"}},
        {0, 1059, {"build I", "hook 0", "build B", "answer B"}},
        {5, 1059, {"build I", "answer I item"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        trace.clear();
        sm->command_hook = hook;
        sm->hook_command = 1059;
        sm->hook_replacement = 1060;
        sm->pending_command = c.pending;
        item_command = c.command;
        clicks_left = 1;
        sm->go_to_screen(build_item_screen, answer<'I'>, 0);
        script = {ANSWER_CONTINUE};
        sm->monitor();
        EXPECT_EQ(trace, c.trace);
    }
}

bool redraw_sent = false;
int events_seen = 0;

TEST_F(ScreenLoopTest, AnsweredItemIsRedrawnOnItsDisplayUnlessTheScreenIsBuiltAgain) {
    struct Case {
        int clicks;
        int32_t code;
        bool redraw_request;
    };
    const Case cases[] = {{1, 0, true}, {1, ANSWER_REDRAW, false}, {0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.clicks) + " " + std::to_string(c.code));
        item_command = 5;
        clicks_left = c.clicks;
        sm->go_to_screen(build_item_screen, [](int32_t) {
            sm->message.length = 0;
            return next_code();
        }, 0);
        redraw_sent = false;
        events_seen = 0;
        sm->per_event_callback = [] {
            if (events_seen++ == 0)
                redraw_sent = sm->message.length == 1 && sm->message.data[0] == DMSG_REDRAW;
        };
        script = {c.code, ANSWER_END_CYCLE};
        sm->monitor();
        EXPECT_EQ(redraw_sent, c.redraw_request);
        EXPECT_TRUE(script.empty());
    }
}

}  // namespace

namespace {

TEST_F(ScreenLoopTest, LoopWithNoScreenToShowReportsOnceAndEnds) {
    // A manager's view that was given no screen, on its own and beside a
    // manager who has one: one report, and the cycle ends when the others
    // have continued.
    struct Case {
        bool second_with_screen;
        std::vector<std::string> trace;
    };
    const Case cases[] = {{false, {}}, {true, {"build B", "answer B"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second_with_screen);
        owner = std::make_unique<SCREEN_MANAGER>();
        sm = owner.get();
        trace.clear();
        view().manager = manager(1);
        view().redraw = 1;  // asked to take part, but nothing was pushed
        if (c.second_with_screen) {
            sm->add_manager_view(nullptr, nullptr, manager(2));
            sm->go_to_screen_for_manager(manager(2), B, answer<'B'>, 0);
        }
        script = {ANSWER_CONTINUE};
        testing::internal::CaptureStderr();
        sm->monitor();
        const std::string reports = testing::internal::GetCapturedStderr();
        EXPECT_EQ(trace, c.trace);
        size_t count = 0;
        for (size_t at = reports.find("scrman.cpp"); at != std::string::npos; at = reports.find("scrman.cpp", at + 1))
            ++count;
        EXPECT_EQ(count, 1u) << reports;
        EXPECT_EQ(sm->monitor_is_running, 0);
    }
}

}  // namespace

namespace {

// The back surface's pixels of a rectangle.
std::vector<uint16_t> pixels(int x0, int y0, int x1, int y1) {
    std::vector<uint16_t> out;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) out.push_back(read_screen_pixel(x, y));
    return out;
}

// Items changed in place are painted again on this PC alone, as a full
// redraw would paint them; a display not drawn yet, or a client's, is left
// to a redraw.
TEST_F(ScreenManagerTest, ItemsChangedInPlaceArePaintedAgainOnThisPcOnly) {
    sm->go_to_screen(A, answer<'A'>, 0);
    DISPLAY& d = *sm->current_display();
    d.reset(1);
    d.add_item(GUIO_TEXT, 90, 90, 310, 150, 0, 0, 1, 0, 0, 12, 1, colour_white, "under", 0, 0, 0, -1);
    const int16_t frame = d.add_item(GUIO_TEXT, 100, 100, 300, 140, 0, 0, 48, colour_grey, colour_grey, 12, 1,
                                     colour_white, "", 0, 0, 0, -1);
    const int16_t bar = d.add_item(GUIO_TEXT, 102, 102, 200, 138, 0, 0, 48, colour_red, colour_red, 12, 1,
                                   colour_white, "50%", 0, 0, 0, -1);
    EXPECT_EQ(sm->redraw_items(frame, bar), 0);  // not drawn yet
    d.draw(0, 0, 799, 599);
    for (int16_t right : {280, 150}) {
        const std::vector<uint16_t> before = pixels(90, 90, 310, 150);
        sm->set_item_rect(bar, 102, 102, right, 138);
        sm->set_item_text(bar, right == 280 ? "90%" : "20%");
        EXPECT_EQ(pixels(90, 90, 310, 150), before);  // nothing painted yet
        EXPECT_EQ(sm->redraw_items(frame, bar), 1);
        const std::vector<uint16_t> in_place = pixels(90, 90, 310, 150);
        EXPECT_NE(in_place, before);
        d.draw(0, 0, 799, 599);
        EXPECT_EQ(pixels(90, 90, 310, 150), in_place) << right;
    }
    EXPECT_EQ(sm->redraw_items(bar, frame), 0);  // not a run
    EXPECT_EQ(sm->redraw_items(frame, 500), 0);
    view().network_id = 7;  // a client's display
    EXPECT_EQ(sm->redraw_items(frame, bar), 0);
    view().network_id = 0;
}

}  // namespace

namespace {

// A screen that asks for one full paint a frame: rebuilds within the frame
// wait, the loop paints the newest once the frame has passed, and a click
// on a list whose paint waits is read on the painted list.
constexpr int32_t kFrameMs = 300;
int paced_builds = 0;
uint16_t paced_colour(int build) {
    static const uint16_t colours[] = {pack_colour(255, 0, 0), pack_colour(0, 255, 0), pack_colour(0, 0, 255),
                                       pack_colour(255, 255, 0), pack_colour(0, 255, 255), pack_colour(255, 0, 255)};
    return colours[build % 6];
}
void paced_build() {
    DISPLAY& d = *sm->current_display();
    d.paint_frame_ms = kFrameMs;
    ++paced_builds;
    const uint16_t c = paced_colour(paced_builds);
    d.add_item(GUIO_TEXT | GUIO_CLICKABLE, 200, 200, 300, 240, 0, 0, 48, c, c, 12, 1, c, "", 0, 5, 0, -1);
}
struct PACED_SEEN {
    int step = 0;
    bool waited = true;  // every rebuild within the frame left the screen as it was
    bool painted_after_frame = false;
    bool clicked_on_painted = false;
    int32_t clicked_event = -2;
};
PACED_SEEN paced;
bool shows(int build) {
    return sm->current_display()->drawn && read_screen_pixel(250, 220) == paced_colour(build);
}
int32_t paced_answer(int32_t event) {
    DISPLAY& d = *sm->current_display();
    switch (paced.step++) {
    case 0:
        paced.waited = paced.waited && shows(1);  // the first build is painted at once
        return ANSWER_REBUILD;
    case 1:
        paced.waited = paced.waited && d.paint_pending && !d.drawn && read_screen_pixel(250, 220) == paced_colour(1);
        return ANSWER_REBUILD;
    case 2:
        paced.waited = paced.waited && d.paint_pending && !d.drawn && read_screen_pixel(250, 220) == paced_colour(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(kFrameMs + 50));
        return 0;
    case 3:
        paced.painted_after_frame = shows(3) && !d.paint_pending;
        return ANSWER_REBUILD;  // waits again: painted a moment ago
    case 4:
        paced.waited = paced.waited && d.paint_pending && read_screen_pixel(250, 220) == paced_colour(3);
        mouse_x = 250;
        mouse_y = 220;
        left_button_down = 1;
        return 0;
    case 5:
        paced.clicked_event = event;
        paced.clicked_on_painted = shows(4);
        left_button_down = 0;
        return ANSWER_CONTINUE;
    default: return ANSWER_END_CYCLE;
    }
}

TEST_F(ScreenManagerTest, AScreenAskingForFramesIsPaintedOnceAFrameAndBeforeAClickIsRead) {
    paced_builds = 0;
    paced = PACED_SEEN{};
    sm->idle_wait = nullptr;
    sm->go_to_screen(paced_build, paced_answer, 0);
    sm->monitor();
    EXPECT_EQ(paced_builds, 4);
    EXPECT_TRUE(paced.waited);
    EXPECT_TRUE(paced.painted_after_frame);
    EXPECT_TRUE(paced.clicked_on_painted);
    EXPECT_EQ(paced.clicked_event, 0);  // the list's only item, found where it was painted
    EXPECT_EQ(paced.step, 6);
}

}  // namespace

namespace {

// An object a screen's parameter owns is released once, whichever way the
// screen goes: its slot set again, the history cleared, the screen cut from
// the history, or the screen manager gone.
std::vector<intptr_t> released;
void note_release(void* object) { released.push_back(reinterpret_cast<intptr_t>(object)); }
void* object(int n) { return reinterpret_cast<void*>(static_cast<intptr_t>(0x100 * n)); }

TEST_F(ScreenManagerTest, AnObjectAParameterOwnsIsReleasedOnceWhicheverWayTheScreenGoes) {
    released.clear();
    sm->go_to_screen(A, answer<'A'>, 0);
    sm->set_object_parameter(3, object(1), note_release);
    sm->set_object_parameter(3, object(2), note_release);  // set again: the first goes
    EXPECT_EQ(released, std::vector<intptr_t>{0x100});
    sm->set_parameter(3, 0);
    EXPECT_EQ(released, (std::vector<intptr_t>{0x100, 0x200}));
    EXPECT_EQ(view().current->parameters[3].release, nullptr);

    released.clear();
    sm->set_object_parameter(4, object(3), note_release);
    sm->clear_history();
    EXPECT_EQ(released, std::vector<intptr_t>{0x300});

    // Cut from the history: back to A, then another screen.
    released.clear();
    open_all("AB");
    sm->set_object_parameter(5, object(4), note_release);
    view().current = view().head;
    open('A');
    EXPECT_EQ(history(), "AA*");
    EXPECT_EQ(released, std::vector<intptr_t>{0x400});

    released.clear();
    sm->set_object_parameter(6, object(5), note_release);
    owner.reset();
    sm = nullptr;
    EXPECT_EQ(released, std::vector<intptr_t>{0x500});
}

}  // namespace
