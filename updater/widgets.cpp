// The page widgets: lines of text, panels, push buttons and a display-only
// edit box, drawn with a two-ring bevel; clicks are read from the polled
// mouse state.
#include "update_app.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace {
constexpr int WIDGET_FONT = 1;
constexpr int WRAP_PITCH = 17;
}  // namespace

WIDGET* UPDATE_APP::new_widget(int x, int y, int width, int height, const char* text, int32_t kind, int32_t data,
                               uint16_t colour) {
    WIDGET* w = new (std::nothrow) WIDGET();
    if (!w) return nullptr;
    // At most 199 characters; a longer text is cut.
    std::snprintf(w->text, sizeof w->text, "%s", text ? text : "");
    w->x = static_cast<int16_t>(x);
    w->y = static_cast<int16_t>(y);
    w->width = static_cast<int16_t>(width);
    w->height = static_cast<int16_t>(height);
    w->kind = kind;
    w->data = data;
    w->colour = colour;
    return w;
}

void UPDATE_APP::draw_widget(const WIDGET* w) {
    if (!w) return;
    if (w->kind == WIDGET_LABEL) {
        draw_text(w->x, w->y, WIDGET_FONT, w->colour, w->text);
        return;
    }
    const int x = w->x, y = w->y, x2 = w->x + w->width, y2 = w->y + w->height;
    draw_rect(x, y, x2, y2, 4, WIDGET_FACE, 0);
    int cx = x + (w->width - text_width(WIDGET_FONT, w->text)) / 2;
    int cy = y + (w->height - font_height(WIDGET_FONT)) / 2 + 1;
    if (w->pressed) {
        cx += 2;
        cy += 2;
    }
    if (w->kind == WIDGET_PANEL) {
        draw_text(cx + 1, cy + 1, WIDGET_FONT, scale_colour(WIDGET_FACE, 166, 0), w->text);
        draw_text(cx, cy, WIDGET_FONT, scale_colour(WIDGET_FACE, 66, 0), w->text);
    } else {
        draw_text(cx, cy, WIDGET_FONT, w->colour, w->text);
    }
    const uint16_t raised = w->pressed ? BEVEL_DARK : BEVEL_LIGHT;
    const uint16_t lowered = w->pressed ? BEVEL_LIGHT : BEVEL_DARK;
    draw_line(x, y, x2, y, 1, raised);
    draw_line(x, y, x, y2, 1, raised);
    draw_line(x, y2, x2, y2, 1, lowered);
    draw_line(x2, y, x2, y2, 1, lowered);
    draw_line(x + 1, y + 1, x2 - 1, y + 1, 1, raised);
    draw_line(x + 1, y + 1, x + 1, y2 - 1, 1, raised);
    draw_line(x + 1, y2 - 1, x2 - 1, y2 - 1, 1, lowered);
    draw_line(x2 - 1, y + 1, x2 - 1, y2 - 1, 1, lowered);
}

bool UPDATE_APP::widget_clicked(WIDGET* w) {
    if (!w || !w->text[0] || w->kind < WIDGET_LANGUAGE) return false;
    if (w->activate) {
        w->activate = 0;
        return true;
    }
    if (!mouse) return false;
    int16_t mx = 0, my = 0;
    mouse->position(&mx, &my);
    const uint8_t button = mouse->buttons();
    if (button == w->last_button) return false;
    w->last_button = button;
    // The border pixels are not inside.
    const bool inside = w->x < mx && mx < w->x + w->width && w->y < my && my < w->y + w->height;
    if (inside && button) {
        w->pressed = 1;
        draw_widget(w);
        return false;
    }
    if (inside) {
        const bool click = w->pressed != 0;
        w->pressed = 0;
        draw_widget(w);
        return click;
    }
    w->pressed = 0;
    draw_widget(w);
    return false;
}

void UPDATE_APP::add_wrapped_text(int& slot, int x, int& y, int width, const char* text) {
    if (!text || !text[0]) return;
    char line[200];
    size_t length = 0;
    auto add_line = [&] {
        line[length] = 0;
        if (slot >= 0 && slot < UPDATE_WIDGET_SLOTS) set_widget(slot, new_widget(x, y, width, 0, line, WIDGET_LABEL, 0, 0));
        ++slot;
        y += WRAP_PITCH;
        length = 0;
    };
    size_t pos = 0;
    while (text[pos]) {
        if (length < sizeof line - 1) line[length++] = text[pos];
        line[length] = 0;
        ++pos;
        if (text_width(WIDGET_FONT, line) < width) continue;
        // Back to the last space: it and what follows leave the line, and
        // the next line starts with the word that did not fit.
        size_t cut = length;
        while (cut > 0 && line[cut - 1] != ' ') --cut;
        if (cut > 1) {
            const size_t back = length - (cut - 1);
            pos -= back;
            length = cut - 1;
            while (text[pos] == ' ') ++pos;
        }
        // A word wider than the line (no space to cut at) stays whole on its
        // own line.
        add_line();
    }
    if (length > 0) add_line();
}
