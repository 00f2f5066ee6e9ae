#pragma once
// Drives a screen by its answers, with no screen loop: build the current
// screen into its display, press an item (a rebuild or redraw it answers
// builds the screen again), and find items by command or text.
#include "display.h"
#include "scrman.h"

#include <string>

class ScreenPresser {
public:
    virtual ~ScreenPresser() = default;

protected:
    // The screen manager whose current screen is pressed.
    virtual SCREEN_MANAGER& pressed_manager() = 0;

    DISPLAY& shown() { return *pressed_manager().current_display(); }
    void build() {
        shown().reset(1);
        pressed_manager().current_screen()->build();
    }
    int32_t press(int16_t item) {
        const int32_t code = pressed_manager().current_screen()->answer(item);
        if ((code == ANSWER_REBUILD || code == ANSWER_REDRAW) && pressed_manager().current_screen()) build();
        return code;
    }
    // The first item of the command and data, or of the command alone.
    int16_t with_command(int32_t command, ITEM_DATA data, bool any = false) {
        for (int16_t i = 0; i < shown().item_count; ++i)
            if (shown().items[i].command_id == command && (any || shown().items[i].data == data)) return i;
        return -1;
    }
    bool has_text_part(const std::string& t) {
        for (int16_t i = 0; i < shown().item_count; ++i)
            if (std::string(shown().items[i].text).find(t) != std::string::npos) return true;
        return false;
    }
};
