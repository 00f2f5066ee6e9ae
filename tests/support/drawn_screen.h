#pragma once
// What a screen test reads of the screen it draws: the current display of
// its screen manager, a draw of the current screen (its reports kept out of
// the output), items found by their text or command, and an answer to an
// item (its reports kept out too).
#include "display.h"
#include "scrman.h"

#include <gtest/gtest.h>

#include <string>

class DrawnScreen {
public:
    virtual ~DrawnScreen() = default;

protected:
    // The screen manager whose current screen is drawn and read.
    virtual SCREEN_MANAGER* drawn_manager() = 0;

    DISPLAY* display() { return drawn_manager()->current_display(); }
    void draw() {
        display()->reset(1);
        testing::internal::CaptureStderr();
        drawn_manager()->current_screen()->build();
        testing::internal::GetCapturedStderr();
    }
    const GUIO* text_item(const std::string& t) {
        for (int16_t i = 0; i < display()->item_count; ++i)
            if (t == display()->items[i].given_text()) return &display()->items[i];
        return nullptr;
    }
    // The first item of the command; with data other than -1, of that data.
    int16_t with_command(int32_t command, int64_t data = -1) {
        for (int16_t i = 0; i < display()->item_count; ++i)
            if (display()->items[i].command_id == command && (data == -1 || display()->items[i].data == data)) return i;
        return -1;
    }
    int32_t answer(int16_t item) {
        testing::internal::CaptureStderr();
        const int32_t a = drawn_manager()->current_screen()->answer(item);
        testing::internal::GetCapturedStderr();
        return a;
    }
};
