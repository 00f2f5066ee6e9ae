#include "graphics_fixture.h"
#include "errors.h"
#include "input_state.h"
#include "message_box.h"
#include "startup.h"

#include <cstring>
#include <string>

TEST_F(GraphicsTest, ErrorBoxPanelIsSizedToItsText) {
    const MESSAGE_BOX_LAYOUT small = get_message_box_layout("v3.86 main.cpp 128");
    EXPECT_EQ(small.x0, 300);
    EXPECT_EQ(small.x1, 499);
    EXPECT_EQ(small.button_x, 362);
    std::string wide;
    while (get_text_width(1, wide.c_str()) < 700) wide += "Wide text ";
    const MESSAGE_BOX_LAYOUT big = get_message_box_layout(wide.c_str());
    EXPECT_EQ(big.x0, 100);
    EXPECT_EQ(big.x1, 699);
    EXPECT_EQ(big.button_x, 100 + (600 - 75) / 2);
    // In between, the panel is the text's width plus 24, centred.
    std::string middle = "A text of middling length for the box to hold";
    const int w = get_text_width(1, middle.c_str()) + 24;
    ASSERT_GT(w, 200);
    const MESSAGE_BOX_LAYOUT mid = get_message_box_layout(middle.c_str());
    EXPECT_EQ(mid.x0, (800 - w) / 2);
    EXPECT_EQ(mid.x1 - mid.x0 + 1, w);
}

TEST_F(GraphicsTest, ErrorBoxDrawsPanelCaptionBarAndButton) {
    const MESSAGE_BOX_LAYOUT l = get_message_box_layout("Short");
    draw_message_box(l, "Error", "Short", 0);
    // The panel's bevel, its grey face, the navy caption bar (its text at the left).
    EXPECT_EQ(read_screen_pixel(400, 242), scale_colour(colour_grey, 166));
    EXPECT_EQ(read_screen_pixel(400, 357), scale_colour(colour_grey, 34));
    EXPECT_EQ(read_screen_pixel(l.x0 + 2, 243), scale_colour(colour_grey, 133));
    EXPECT_EQ(read_screen_pixel(l.x1 - 4, 254), colour_navy);
    EXPECT_EQ(read_screen_pixel(l.x1 - 4, 265), colour_grey);
    EXPECT_EQ(read_screen_pixel(l.x1 - 4, 300), colour_grey);
    // The button's raised bevel, then pressed.
    EXPECT_EQ(read_screen_pixel(l.button_x + 30, 318), scale_colour(colour_grey, 166));
    EXPECT_EQ(read_screen_pixel(l.button_x + 30, 342), scale_colour(colour_grey, 34));
    EXPECT_EQ(read_screen_pixel(l.button_x - 1, 330), colour_grey);
    draw_message_box(l, "Error", "Short", 1);
    EXPECT_EQ(read_screen_pixel(l.button_x + 30, 318), scale_colour(colour_grey, 34));
    // Text is drawn in the text area.
    EXPECT_GT(count_pixels(l.x0 + 12, 266, l.x1 - 12, 315, colour_text), 0);
    EXPECT_GT(count_pixels(l.x0 + 10, 244, l.x1 - 10, 264, colour_text), 0);
}

TEST_F(GraphicsTest, ErrorBoxButtonFollowsTheMouse) {
    const MESSAGE_BOX_LAYOUT l = get_message_box_layout("Short");
    int pressed = 0, redraw = 0;
    last_key = 0;
    // Press on the button, move off, release: the box stays, unpressed.
    mouse_x = l.button_x + 10; mouse_y = 330; left_button_down = 1;
    EXPECT_EQ(message_box_input(l, &pressed, &redraw), 0);
    EXPECT_EQ(pressed, 1); EXPECT_EQ(redraw, 1);
    EXPECT_EQ(get_cursor_shape(), 2);
    redraw = 0;
    mouse_x = 10; mouse_y = 10;
    EXPECT_EQ(message_box_input(l, &pressed, &redraw), 0);
    EXPECT_EQ(pressed, 1); EXPECT_EQ(redraw, 0);  // held: nothing changes
    EXPECT_EQ(get_cursor_shape(), 0);
    left_button_down = 0;
    EXPECT_EQ(message_box_input(l, &pressed, &redraw), 0);
    EXPECT_EQ(pressed, 0); EXPECT_EQ(redraw, 1);
    // Press and release over it: dismissed.
    mouse_x = l.button_x; mouse_y = 318; left_button_down = 1;
    EXPECT_EQ(message_box_input(l, &pressed, &redraw), 0);
    left_button_down = 0;
    EXPECT_EQ(message_box_input(l, &pressed, &redraw), 1);
    // Pressing outside the button does nothing; Return dismisses.
    pressed = 0;
    mouse_x = l.button_x + 75; left_button_down = 1;
    EXPECT_EQ(message_box_input(l, &pressed, &redraw), 0);
    EXPECT_EQ(pressed, 0);
    left_button_down = 0;
    last_key = 13;
    EXPECT_EQ(message_box_input(l, &pressed, &redraw), 1);
    EXPECT_EQ(last_key, 0);
}

TEST_F(GraphicsTest, ErrorBoxReturnsAtOnceOnAPendingReturnAndRestoresTheScreen) {
    for (int y = 200; y < 400; ++y) draw_line(0, y, 799, y, DRAW_SOLID, pack_colour(y % 256, 40, 255 - y % 256));
    PICTURE* before = grab_picture(0, 0, 799, 599);
    ASSERT_NE(before, nullptr);
    const char* headless = std::getenv("QX3_HEADLESS");
    const std::string saved = headless ? headless : "";
    unsetenv("QX3_HEADLESS");
    game_started = 1;
    last_key = 13;
    mouse_x = mouse_y = 0;
    left_button_down = 0;
    show_message_box("Error", "v3.86 test.cpp 1");
    game_started = 0;
    setenv("QX3_HEADLESS", saved.c_str(), 1);
    EXPECT_EQ(last_key, 0);
    PICTURE* after = grab_picture(0, 0, 799, 599);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(std::memcmp(before->pixels, after->pixels, static_cast<size_t>(before->byte_count)), 0);
    free_picture(before);
    free_picture(after);
}

TEST(ErrorBox, GoesToStderrBeforeStartUp) {
    game_started = 0;
    ::testing::internal::CaptureStderr();
    show_message_box("Already Running", "Quixmoor 2000/01 is already running on this machine.");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Already Running: Quixmoor 2000/01 is already running on this machine.\n");
}

TEST_F(GraphicsTest, ErrorBoxTakesAShortClickOnItsButton) {
    const MESSAGE_BOX_LAYOUT l = get_message_box_layout("Short");
    int pressed = 0, redraw = 0;
    last_key = 0;
    left_button_down = 0;
    // Press and release both came before the pass: off the button nothing,
    // on it the box is dismissed; the click is used up either way.
    mouse_x = 10;
    mouse_y = 10;
    left_button_clicked = 1;
    EXPECT_EQ(message_box_input(l, &pressed, &redraw), 0);
    EXPECT_EQ(left_button_clicked, 0);
    mouse_x = l.button_x + 10;
    mouse_y = 330;
    left_button_clicked = 1;
    EXPECT_EQ(message_box_input(l, &pressed, &redraw), 1);
    EXPECT_EQ(left_button_clicked, 0);
}
