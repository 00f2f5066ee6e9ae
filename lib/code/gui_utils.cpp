#include "gui_utils.h"

#include "comp_text.h"
#include "display.h"
#include "errors.h"
#include "fonts.h"
#include "graphics.h"
#include "lang_sprintf.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* source = "gui_utils.cpp";

DISPLAY* current() { return display_screen_link().current_display(); }

int16_t add_area(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t columns, const uint8_t* widths,
                 uint8_t rows, int32_t style, uint16_t colour) {
    DISPLAY* d = current();
    return d ? d->add_area(x0, y0, x1, y1, columns, widths, rows, nullptr, style, colour, -1) : -1;
}

int16_t add_item(int32_t flags, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t column, int32_t value,
                 int32_t style, uint16_t back_1, uint16_t back_2, int32_t text_flags, int16_t font, uint16_t colour,
                 const char* text, int32_t command, ITEM_DATA data, int16_t area) {
    DISPLAY* d = current();
    return d ? d->add_item(flags, x0, y0, x1, y1, column, value, style, back_1, back_2, text_flags, font, colour,
                           text, 0, command, data, area)
             : -1;
}

void lay_out_panel(int32_t x0, int32_t x1, uint8_t rows, int16_t font, uint16_t text_colour, int16_t area,
                   COMP_TEXT& text) {
    if (!text.text) return;
    if (get_text_width(font, text.text) <= x1 - x0 - 9 && !std::strchr(text.text, '\n')) {
        int32_t row = (rows - 1) / 2;
        text.draw(area, x0 + 5, x1 - 5, &row, font, text_colour, COMP_TEXT_CENTRED, 0);
    } else {
        int32_t row = 0;
        text.draw(area, x0 + 5, x1 - 5, &row, font, text_colour, 0, rows);
    }
}

}  // namespace

int add_text_panel(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t style, uint16_t colour, uint8_t rows,
                   int16_t font, uint16_t text_colour, const char* text, std::initializer_list<PANEL_LINK> links) {
    int16_t area = add_area(x0, y0, x1, y1, 1, nullptr, rows, style, colour);
    if (!text) return 1;
    COMP_TEXT panel;
    panel.set_text(text);
    for (const PANEL_LINK& link : links) {
        if (!link.name) break;
        panel.add_link(link.name, link.link_kind, link.object);
    }
    lay_out_panel(x0, x1, rows, font, text_colour, area, panel);
    return 1;
}

int add_comp_text_panel(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t style, uint16_t colour, uint8_t rows,
                        int16_t font, uint16_t text_colour, COMP_TEXT& text) {
    int16_t area = add_area(x0, y0, x1, y1, 1, nullptr, rows, style, colour);
    lay_out_panel(x0, x1, rows, font, text_colour, area, text);
    return 1;
}

int add_button_grid(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t columns, uint8_t rows,
                    int16_t default_font, int32_t count, const VIEW_BUTTON* entries, uint32_t highlight_mask,
                    int sort) {
    if (count <= 0 || !entries || columns == 0) {
        report_failure(source, __LINE__);
        return 0;
    }
    std::vector<VIEW_BUTTON> buttons(entries, entries + count);
    std::vector<int> lit(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) lit[static_cast<size_t>(i)] = i < 32 && ((highlight_mask >> i) & 1);
    if (sort)
        for (size_t i = 0; i < buttons.size(); ++i)
            for (size_t j = i + 1; j < buttons.size(); ++j)
                if (std::strcmp(buttons[j].text, buttons[i].text) < 0) {
                    std::swap(buttons[i], buttons[j]);
                    std::swap(lit[i], lit[j]);
                }
    int16_t area = add_area(x0, y0, x1, y1, columns, nullptr, rows, 1, 0);
    int32_t w = (x1 - 2 * columns - x0 + 3) / columns;
    int32_t left = 0;
    bool centred_row = false;
    for (int i = 0; i < count; ++i) {
        int column = i % columns, row = i / columns;
        if (column == 0) {
            int left_over = count - i;
            centred_row = left_over < columns;
            if (centred_row) left = x0 + (x1 - left_over * (w + 2) - x0 + 3) / 2;
        }
        int32_t bx0 = 0, bx1 = 0;
        if (centred_row) {
            bx0 = left + column * (w + 2);
            bx1 = bx0 + w - 1;
        }
        const VIEW_BUTTON& b = buttons[static_cast<size_t>(i)];
        bool on = lit[static_cast<size_t>(i)] != 0;
        uint16_t colour = b.text_colour ? b.text_colour : (on ? colour_yellow : colour_text);
        add_item(GUIO_CLICKABLE, bx0, 0, bx1, 0, column, row, on ? 0x822 : 0x22, colour_navy, colour_navy, 12,
                 b.font == -1 ? default_font : b.font, colour, b.text, b.command_id, b.key, area);
    }
    return 1;
}

int add_view_buttons(const VIEW_BUTTON* entries, int32_t count, ITEM_DATA current_key, int32_t* top_y,
                     int32_t* bottom_y, int first_bar_larger) {
    if (!entries || count > 12 || !top_y || !bottom_y) {
        report_failure(source, __LINE__);
        return 0;
    }
    static const uint16_t bar_colour = pack_colour(32, 0, 96);
    int current_entry = -1;
    for (int i = 0; i < count; ++i)
        if (entries[i].key == current_key) {
            current_entry = i;
            break;
        }
    auto has_current_command = [&](const VIEW_BUTTON& b) {
        return current_entry >= 0 && b.command_id == entries[current_entry].command_id;
    };
    int first = count < 6 ? count : (first_bar_larger ? (count + 1) / 2 : count / 2);
    int16_t bars[2] = {-1, -1};
    if (count > 0) {
        int32_t y = *top_y;
        add_area(100, y, 790, y + 35, 1, nullptr, 1, 2, 0);
        bars[0] = add_area(100, y, 790, y + 35, static_cast<uint8_t>(first), nullptr, 1, 1, 0);
        *top_y += 45;
    }
    if (count > first) {
        int32_t y = *bottom_y;
        add_area(100, y - 35, 790, y, 1, nullptr, 1, 2, 0);
        bars[1] = add_area(100, y - 35, 790, y, static_cast<uint8_t>(count - first), nullptr, 1, 1, 0);
        *bottom_y -= 45;
    }
    for (int i = 0; i < count; ++i) {
        const VIEW_BUTTON& b = entries[i];
        bool is_current = i == current_entry;
        bool same_command = has_current_command(b);
        int32_t flags = (b.command_id != 0 && !same_command) ? GUIO_MARKER | GUIO_CLICKABLE : GUIO_CLICKABLE;
        uint16_t colour = b.text_colour;
        if (!colour) colour = is_current ? colour_yellow : same_command ? colour_text : colour_light_cyan;
        int second = i >= first;
        add_item(flags, 0, 0, 0, 0, second ? i - first : i, 0, is_current ? 0x830 : 0x30, bar_colour, bar_colour, 12,
                 b.font == -1 ? 1 : b.font, colour, b.text, b.command_id, b.key, bars[second]);
    }
    return 1;
}

int add_back_next_buttons(int back_enabled, int next_enabled) {
    static const uint8_t widths[2] = {3, 1};
    int16_t area = add_area(100, 555, 790, 590, 2, widths, 1, 1, 0);
    const char* templates[2] = {"Back", "Next"};
    int enabled[2] = {back_enabled, next_enabled};
    const int32_t commands[2] = {-2, -3};
    for (int column = 0; column < 2; ++column) {
        char text[128];
        lang_sprintf(text, templates[column]);
        if (enabled[column])
            add_item(GUIO_CLICKABLE, 0, 0, 0, 0, column, 0, 0x30, colour_grey, colour_grey, 12, 3, colour_text, text,
                     commands[column], 0, area);
        else
            add_item(GUIO_TEXT, 0, 0, 0, 0, column, 0, 0x30, colour_grey, 0, 44, 3, colour_text, text, 0, 0, area);
    }
    return 1;
}

int32_t add_page_control(int32_t right_x, int32_t top_y, int32_t page, int32_t last_page, int32_t first_command,
                         int32_t previous_command, int32_t next_command, int32_t last_command) {
    bool scalable = use_scalable_fonts == 1;
    int16_t glyph_font = scalable ? 0 : 1;
    auto glyph = [&](char code, const char* plain) -> std::string {
        return scalable ? std::string(1, code) : std::string(plain);
    };
    auto button = [&](int32_t right, const std::string& text, int32_t command) {
        add_item(GUIO_CLICKABLE, right - 20, top_y, right, top_y + 20, 0, 0, 48, colour_navy, colour_navy, 12,
                 glyph_font, colour_text, text.c_str(), command, 0, -1);
    };
    bool more = page < last_page, back = page >= 2;
    int32_t x = right_x;
    if (last_command != 0) {
        button(x, glyph(47, ">>"), more ? last_command : 0);
        x -= 22;
    }
    button(x, glyph(43, ">"), more ? next_command : 0);
    const char* page_template = "Pg <%d - page>/<%d - maximum page>";
    char text[128];
    lang_sprintf(text, page_template, last_page, last_page);
    int32_t width = get_text_width(2, text);
    lang_sprintf(text, page_template, page, last_page);
    add_item(GUIO_TEXT, x - width - 32, top_y, x - 22, top_y + 20, 0, 0, 2, 0, 0, 12, 2, colour_yellow, text, 0, 0,
             -1);
    int32_t previous_right = x - width - 32 - 2;
    button(previous_right, glyph(42, "<"), back ? previous_command : 0);
    if (first_command != 0) button(previous_right - 22, glyph(46, "<<"), back ? first_command : 0);
    return previous_right - 20 - 22;
}
