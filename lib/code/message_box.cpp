// The error box: a modal panel over the game's screen that saves and restores
// what lies beneath it.
#include "message_box.h"

#include "Window.h"
#include "fonts.h"
#include "graphics.h"
#include "input_state.h"
#include "lang_sprintf.h"
#include "main.h"

#include <algorithm>

namespace {

constexpr int panel_top = 242, panel_bottom = 357;
constexpr int caption_top = 244, caption_bottom = 264;
constexpr int text_top = 266, text_bottom = 315;
constexpr int button_top = 318, button_bottom = 342, button_width = 75;

int box_shown = 0;

const char* translated_ok() {
    static char label[64];
    return lang_sprintf(label, "Ok");
}

bool over_button(const MESSAGE_BOX_LAYOUT& layout, int x, int y) {
    return x >= layout.button_x && x <= layout.button_x + button_width - 1 && y >= button_top && y <= button_bottom;
}

}  // namespace


MESSAGE_BOX_LAYOUT get_message_box_layout(const char* text) {
    const int w = std::clamp(get_text_width(1, text ? text : "") + 24, 200, 600);
    MESSAGE_BOX_LAYOUT layout;
    layout.x0 = (800 - w) / 2;
    layout.x1 = layout.x0 + w - 1;
    layout.button_x = layout.x0 + (w - button_width) / 2;
    return layout;
}

void draw_message_box(const MESSAGE_BOX_LAYOUT& l, const char* caption, const char* text, int pressed) {
    draw_box(l.x0, panel_top, l.x1, panel_bottom, BOX_FILL | BOX_BORDER, colour_grey);
    draw_box(l.x0 + 2, caption_top, l.x1 - 2, caption_bottom, BOX_OUTLINE | BOX_FILL, colour_navy);
    draw_text_box(l.x0 + 10, caption_top, l.x1 - 10, caption_bottom, TEXT_LEFT | 0x8, 1, colour_text,
                  caption ? caption : "");
    draw_text_box(l.x0 + 12, text_top, l.x1 - 12, text_bottom, TEXT_WRAP | TEXT_CENTRED, 1, colour_text,
                  text ? text : "");
    const char* label = translated_ok();
    const int bx = l.button_x;
    if (pressed) {
        draw_box(bx, button_top, bx + button_width - 1, button_bottom, BOX_FILL | BOX_BORDER | BOX_PRESSED, colour_grey);
        draw_text_box(bx + 2, button_top + 2, bx + button_width + 1, button_bottom + 2, TEXT_CENTRED, 1, colour_text,
                      label);
    } else {
        draw_box(bx, button_top, bx + button_width - 1, button_bottom, BOX_FILL | BOX_BORDER, colour_grey);
        draw_text_box(bx, button_top, bx + button_width - 1, button_bottom, TEXT_CENTRED, 1, colour_text, label);
    }
}

int message_box_input(const MESSAGE_BOX_LAYOUT& layout, int* pressed, int* redraw) {
    const bool over = over_button(layout, mouse_x, mouse_y);
    set_cursor_shape(over ? 2 : 0);
    if (!*pressed && left_button_clicked && !left_button_down) {
        // A press and release that both came before this pass: a click,
        // however short; over the button it dismisses the box.
        left_button_clicked = 0;
        if (over) return 1;
    }
    if (!*pressed) {
        if (left_button_down && over) {
            *pressed = 1;
            *redraw = 1;
        }
    } else if (!left_button_down) {
        if (over) return 1;
        *pressed = 0;
        *redraw = 1;
    }
    if (last_key == 13) {
        last_key = 0;
        return 1;
    }
    return 0;
}

void run_message_box(const char* caption, const char* text) {
    if (box_shown) return;
    box_shown = 1;
    // A click from before the box is not an answer to it.
    left_button_clicked = 0;
    const MESSAGE_BOX_LAYOUT layout = get_message_box_layout(text);
    PICTURE* beneath = grab_picture(layout.x0, panel_top, layout.x1, panel_bottom);
    const int old_shape = get_cursor_shape();
    int pressed = 0, redraw = 1;
    for (;;) {
        if (redraw) {
            draw_message_box(layout, caption, text, pressed);
            present_rect(layout.x0, panel_top, layout.x1, panel_bottom);
            screen_presented = 0;
            redraw = 0;
        }
        process_messages();
        if (message_box_input(layout, &pressed, &redraw)) break;
        if (screen_presented) redraw = 1;
        qxp::sleep_ms(5);
    }
    // The click that dismissed the box is used up: the screen below does
    // not see it.
    left_button_clicked = 0;
    if (get_cursor_shape() != old_shape) set_cursor_shape(old_shape);
    if (beneath) {
        put_picture(layout.x0, panel_top, beneath);
        present_rect(layout.x0, panel_top, layout.x1, panel_bottom);
        free_picture(beneath);
    }
    box_shown = 0;
}
