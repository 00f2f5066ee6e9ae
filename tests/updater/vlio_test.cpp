#include "Present.h"
#include "font_fixture.h"
#include "vlio.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct PresentedRect {
    int x0, y0, x1, y1;
};
std::vector<PresentedRect> presented;
void record_present(const qxp::Surface&, int x0, int y0, int x1, int y1) { presented.push_back({x0, y0, x1, y1}); }

class FrameworkTest : public testing::Test {
protected:
    TempFolder fonts;
    std::unique_ptr<TestVlio> vlio;
    void SetUp() override {
        write_fonts(fonts, test_font());
        vlio = std::make_unique<TestVlio>();
        presented.clear();
        set_present_sink(record_present);
    }
    void TearDown() override {
        vlio.reset();
        set_present_sink(nullptr);
        vlio_state().running = false;
        vlio_state().quit = false;
    }
    void send(uint32_t message, uint32_t wparam = 0, uint32_t lparam = 0) {
        vlio->window_procedure(message, wparam, lparam);
    }
};

}  // namespace

TEST(Keyboard, VirtualKeysMapToTheFrameworksKeyCodes) {
    const struct {
        int32_t virtual_key;
        int code;
    } cases[] = {
        {37, 1}, {39, 2}, {8, 3},    {46, 4},   {27, 5},   {13, 6},  {9, 7},   {45, 8},   {107, 9},
        {109, 10}, {112, 11}, {113, 12}, {116, 15}, {120, 19}, {121, 0}, {38, 0}, {65, 0}, {0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(KEYBOARD::translate(c.virtual_key), c.code) << c.virtual_key;
}

TEST(WindowFit, TheWindowFitsTheWorkAreaAndIsCentred) {
    struct Case {
        const char* what;
        WINDOW_REQUEST request;
        WINDOW_METRICS metrics;
        int width, height, x, y;
        bool fixed, maximise;
    };
    WINDOW_METRICS desktop{4, 4, 24, 0, 0, 1024, 768};
    WINDOW_METRICS small{4, 4, 24, 0, 0, 600, 400};
    WINDOW_REQUEST plain;
    WINDOW_REQUEST maximised;
    maximised.maximise = true;
    WINDOW_REQUEST half_pair;
    half_pair.max_width = 800;  // no minimum width: no limits at all
    half_pair.maximise = true;
    WINDOW_REQUEST sizable;
    sizable.min_width = 700;  // lowered to the requested 640
    sizable.max_width = 500;  // raised to 640
    sizable.min_height = 100;
    sizable.max_height = 900;
    sizable.maximise = true;
    const Case cases[] = {
        {"640 x 480 on a large desktop", plain, desktop, 640, 480, (1024 - 648) / 2, (768 - 508) / 2, true, false},
        {"a work area too small", plain, small, 600 - 8, 400 - 28, 0, 0, true, false},
        {"no maximum drops maximise", maximised, desktop, 640, 480, 188, 130, true, false},
        {"a pair with one side missing is none", half_pair, desktop, 640, 480, 188, 130, true, false},
        {"limits make it sizable", sizable, desktop, 640, 480, 188, 130, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WINDOW_GEOMETRY g = fit_window(c.request, c.metrics);
        EXPECT_EQ(g.client_width, c.width);
        EXPECT_EQ(g.client_height, c.height);
        EXPECT_EQ(g.x, c.x);
        EXPECT_EQ(g.y, c.y);
        EXPECT_EQ(g.fixed, c.fixed);
        EXPECT_EQ(g.maximise, c.maximise);
    }
    const WINDOW_GEOMETRY g = fit_window(sizable, desktop);
    EXPECT_EQ(g.min_width, 640);
    EXPECT_EQ(g.max_width, 640);
    EXPECT_EQ(g.min_height, 100);
    EXPECT_EQ(g.max_height, 900);
}

TEST_F(FrameworkTest, TheWindowOpensAt640By480AndPresentsOnlyItsDirtyRectangle) {
    ASSERT_EQ(vlio->open_graphics(640, 480, "Quixmoor 00/01 Update", false, fonts.path().c_str(), -1, -1, -1, -1), 0);
    ASSERT_TRUE(vlio->is_ready());
    EXPECT_EQ(vlio->screen_width(), 640);
    EXPECT_EQ(vlio->screen_height(), 480);
    int w = 0, h = 0;
    ASSERT_TRUE(qxp::window_client_size(&w, &h));
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    // Rows are 2 x W bytes rounded up to 4.
    EXPECT_EQ(vlio_state().back.width(), 640);
    // A new surface is dirty all over.
    vlio->present();
    ASSERT_EQ(presented.size(), 1u);
    EXPECT_EQ(presented[0].x0, 0);
    EXPECT_EQ(presented[0].y0, 0);
    EXPECT_EQ(presented[0].x1, 639);
    EXPECT_EQ(presented[0].y1, 479);
    // Nothing changed, nothing presented.
    vlio->present();
    EXPECT_EQ(presented.size(), 1u);
    vlio->draw_line(100, 50, 120, 50, 1, 0x7FFF);
    vlio->draw_rect(110, 40, 130, 60, 4, 0x001F, 0);
    vlio->pump_messages();
    ASSERT_EQ(presented.size(), 2u);
    EXPECT_EQ(presented[1].x0, 100);
    EXPECT_EQ(presented[1].y0, 40);
    EXPECT_EQ(presented[1].x1, 130);
    EXPECT_EQ(presented[1].y1, 60);
    // An odd width gets a padded row.
    ASSERT_EQ(vlio->make_surface(63, 10), 0);
    EXPECT_EQ(vlio_state().back.width(), 64);
    EXPECT_EQ(vlio->screen_width(), 63);
    vlio->close_graphics();
    EXPECT_FALSE(vlio->is_ready());
    vlio->close_graphics();
}

TEST_F(FrameworkTest, InputIsPolledNotQueued) {
    ASSERT_EQ(vlio->open_graphics(64, 48, "t", false, fonts.path().c_str(), -1, -1, -1, -1), 0);
    KEYBOARD keyboard;
    MOUSE mouse;
    uint8_t c = 0;
    int32_t key = 0;
    // A key pressed and released before the next step is seen once.
    send(qxp::WM_KEYDOWN, 'A');
    send(qxp::WM_CHAR, 'a');
    ASSERT_TRUE(keyboard.read(&c, &key));
    EXPECT_EQ(c, 'a');
    EXPECT_EQ(key, 'A');
    EXPECT_FALSE(keyboard.read(&c, &key));
    // Two keys before the next step leave only the later one.
    send(qxp::WM_KEYDOWN, 37);
    send(qxp::WM_KEYDOWN, 39);
    ASSERT_TRUE(keyboard.read(&c, &key));
    EXPECT_EQ(key, 39);
    EXPECT_EQ(c, 0);
    // Mouse position and buttons.
    send(qxp::WM_MOUSEMOVE, 0, (20u << 16) | 10u);
    send(qxp::WM_LBUTTONDOWN);
    int16_t x = 0, y = 0;
    mouse.position(&x, &y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
    EXPECT_EQ(mouse.buttons(), 1);
    send(qxp::WM_LBUTTONUP);
    EXPECT_EQ(mouse.buttons(), 0);
    send(qxp::WM_MOUSEWHEEL, static_cast<uint32_t>(static_cast<uint16_t>(-120)) << 16);
    EXPECT_EQ(vlio_state().wheel, -120);
    vlio_state().wheel = 0;
    // A repaint draws the screen and forgets a pending key and a held button,
    // so a press that spans it does not become a click.
    send(qxp::WM_PAINT);
    EXPECT_EQ(vlio->draws, 0);  // not running yet: nothing is drawn
    vlio_state().running = true;
    send(qxp::WM_KEYDOWN, 13);
    send(qxp::WM_LBUTTONDOWN);
    send(qxp::WM_PAINT);
    EXPECT_EQ(vlio->draws, 1);
    EXPECT_FALSE(keyboard.read(&c, &key));
    EXPECT_EQ(mouse.buttons(), 0);
    // A size change remakes the surface and repaints; minimising does not.
    send(qxp::WM_SIZE, qxp::SIZE_RESTORED, (40u << 16) | 50u);
    EXPECT_EQ(vlio->screen_width(), 50);
    EXPECT_EQ(vlio->screen_height(), 40);
    EXPECT_EQ(vlio->draws, 2);
    send(qxp::WM_SIZE, qxp::SIZE_MINIMIZED, 0);
    EXPECT_EQ(vlio->screen_width(), 50);
    EXPECT_EQ(vlio->draws, 2);
    // A newly shown window gets its first repaint at the first pump.
    vlio->close_graphics();
    ASSERT_EQ(vlio->open_graphics(64, 48, "t", false, fonts.path().c_str(), -1, -1, -1, -1), 0);
    const int before = vlio->draws;
    vlio->pump_messages();
    EXPECT_EQ(vlio->draws, before + 1);
    vlio->pump_messages();
    EXPECT_EQ(vlio->draws, before + 1);
    // The close box asks the loop to end.
    EXPECT_FALSE(vlio_state().quit);
    send(qxp::WM_CLOSE);
    EXPECT_TRUE(vlio_state().quit);
}

TEST_F(FrameworkTest, TheCursorFollowsItsMode) {
    ASSERT_EQ(vlio->open_graphics(64, 48, "t", false, fonts.path().c_str(), -1, -1, -1, -1), 0);
    MOUSE mouse;
    EXPECT_EQ(mouse.cursor_mode(), 1);  // busy while the program starts
    mouse.set_cursor(0);
    EXPECT_EQ(mouse.cursor_mode(), 0);
    EXPECT_EQ(qxp::current_cursor(), 0);
    mouse.set_cursor(1);
    EXPECT_EQ(qxp::current_cursor(), 1);
}

TEST(FrameworkDeath, ASecondInstanceEndsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            TestVlio a;
            TestVlio b;
        },
        testing::ExitedWithCode(255), "Second VLIO class declared.");
    EXPECT_EXIT(
        {
            MOUSE a;
            MOUSE b;
        },
        testing::ExitedWithCode(255), "Second MOUSE class declared.");
    EXPECT_EXIT(
        {
            KEYBOARD a;
            KEYBOARD b;
        },
        testing::ExitedWithCode(255), "Second KEYBOARD class declared.");
}
