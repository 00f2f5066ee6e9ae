#pragma once
#include "display.h"
#include "graphics_fixture.h"
#include "input_state.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A display that is the current one, with the input state at rest.
class DisplayTest : public testing::Test {
protected:
    std::unique_ptr<DISPLAY> d = std::make_unique<DISPLAY>(0);

    void SetUp() override {
        open_test_display();
        set_surface_pixel_format(pixel_format_565());
        init_standard_colours();
        use_scalable_fonts = 1;
        draw_rect(0, 0, 799, 599, DRAW_FILLED, colour_black);
        local_screen_link().display = d.get();
        local_screen_link().picture[0] = 0;
        rest_input();
    }
    void TearDown() override {
        local_screen_link().display = nullptr;
        rest_input();
    }
    static void rest_input() {
        mouse_x = mouse_y = 0;
        left_button_down = left_button_clicked = right_button_down = right_button_clicked = 0;
        last_key = 0;
        last_char = 0;
    }
    static void move_to(int x, int y) {
        mouse_x = x;
        mouse_y = y;
    }
    // A press and a release of the left button at (x, y), each followed by a poll.
    int16_t press(int x, int y) {
        move_to(x, y);
        left_button_down = 1;
        left_button_clicked = 1;
        return d->poll_input();
    }
    int16_t release() {
        left_button_down = 0;
        return d->poll_input();
    }
    int16_t type(uint8_t c, int32_t key = 0) {
        last_char = c;
        last_key = key;
        return d->poll_input();
    }
    int16_t key(int32_t k) {
        last_key = k;
        return d->poll_input();
    }
    int16_t button_at(int x0, int y0, int x1, int y1, int32_t command, int32_t flags = GUIO_CLICKABLE) {
        return d->add_item(flags, x0, y0, x1, y1, 0, 0, 0x30, 1, 2, 12, 1, 3, "button", 0, command, 0, -1);
    }
    int16_t edit_at(int x0, int y0, int x1, int y1, char* buffer, int32_t max_length, int32_t flags = GUIO_EDIT) {
        return d->add_item(flags, x0, y0, x1, y1, 0, 0, 0x30, 1, 2, 1, 1, 3, buffer, max_length, 0, 0, -1);
    }
    // Runs f and returns what it reported on stderr.
    template <class F>
    static std::string reported(F f) {
        testing::internal::CaptureStderr();
        f();
        return testing::internal::GetCapturedStderr();
    }
};
