#pragma once
// His team picked on his club screen's Squad view, the way a user picks it:
// a short click on the first empty "Pkd" cell (a slot of his formation, then
// the bench), and, once the screen has taken the click and is drawn again,
// the next, up to twenty. Called from a screen loop's per-event callback:
// step() is true while it is picking, and the caller then does nothing else
// in that pass.
#include "club_screens.h"
#include "display.h"
#include "input_state.h"
#include "scrman.h"

// A short click on the item, as a user gives it: the display's next poll
// takes it. A screen answered by a real item gets no command left over for
// the screen that takes the answer.
inline void short_click(const GUIO& g) {
    mouse_x = (g.x0 + g.x1) / 2;
    mouse_y = (g.y0 + g.y1) / 2;
    left_button_down = 0;
    left_button_clicked = 1;
}

// The shown, clickable item of the command, or null.
inline const GUIO* clickable_item(const DISPLAY* d, int32_t command) {
    for (int16_t i = 0; d && i < d->item_count; ++i) {
        const GUIO& g = d->items[i];
        if (g.command_id == command && g.x1 > g.x0 && g.y1 > g.y0 && (g.flags & GUIO_CLICKABLE)) return &g;
    }
    return nullptr;
}

struct SQUAD_PICK {
    static constexpr int MOST = 20;
    // The Squad view's "Pkd" cells carry this command.
    static constexpr int32_t PICK_COMMAND = 11;
    int picked = 0;
    bool done = false;

    bool step(SCREEN_MANAGER& sm) {
        if (done) return false;
        SCREEN* s = sm.current_screen();
        if (!s || s->build != draw_club_screen) return false;
        // The last click is still to be taken, or its screen to be drawn.
        if (left_button_clicked || sm.current_view().redraw) return true;
        const GUIO* cell = clickable_item(sm.current_display(), PICK_COMMAND);
        if (!cell || picked >= MOST) {
            done = true;
            return false;
        }
        short_click(*cell);
        ++picked;
        return true;
    }
};
