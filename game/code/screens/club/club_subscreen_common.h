#pragma once
// What the screens pushed from the club screen share: titles in the club's
// kit colours, cells and links of list areas, pop-up buttons with their
// entries, and empty rows that fill a list to its height.
#include "Database.h"
#include "Database_staff.h"
#include "Guio.h"
#include "background.h"
#include "fonts.h"
#include "graphics.h"
#include "scrman.h"

#include <cstdint>

namespace club_sub {

constexpr int32_t STYLE_ENTRY = 16, STYLE_POPUP = 304, STYLE_FRAMED = 48, STYLE_DIVIDER = 0x1000010;
constexpr int32_t STYLE_HIGHLIGHTED = 112;
constexpr int16_t LEFT = 1, CENTRED = 12, RIGHT = 0x40, DIMMED = 44;

inline SCREEN_MANAGER& sm() { return screen_manager(); }
inline DISPLAY* display() { return screen_manager().current_display(); }

template <class T> ITEM_DATA to_data(const T* pointer) {
    return static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(pointer));
}
template <class T> T* from_data(ITEM_DATA data) { return reinterpret_cast<T*>(static_cast<intptr_t>(data)); }

// The club's first-kit colours (grey on black without a club).
inline void kit_colours(const qx3_club* club, uint16_t* fg, uint16_t* bg) {
    *fg = colour_text;
    *bg = colour_black;
    if (club) get_club_colours(club, 1, fg, bg);
}

// The title bar (100,10)-(790,70) and, when given, the subtitle under it.
inline void add_title(const qx3_club* club, const char* title, const char* subtitle) {
    DISPLAY* d = display();
    uint16_t fg, bg;
    kit_colours(club, &fg, &bg);
    d->add_item(GUIO_TEXT, 100, 10, 790, 70, 0, 0, STYLE_FRAMED, bg, bg, CENTRED, 7, fg, title, 0, 0, 0, -1);
    if (subtitle)
        d->add_item(GUIO_TEXT, 100, 80, 790, 125, 0, 0, 2, 0, 0, CENTRED, 6, colour_yellow, subtitle, 0, 0, 0, -1);
}

inline int16_t cell(int16_t area, int32_t column, int32_t row, const char* text, uint16_t colour = 0,
                    int16_t font = 2, int16_t align = LEFT) {
    return display()->add_item(GUIO_TEXT, 0, 0, 0, 0, column, row, 0, 0, 0, align, font,
                               colour ? colour : colour_text, text, 0, 0, 0, area);
}
inline int16_t link(int16_t area, int32_t column, int32_t row, const char* text, int32_t command, ITEM_DATA data,
                    uint16_t colour = 0, int16_t font = 2, int16_t align = LEFT) {
    return display()->add_item(GUIO_TEXT | GUIO_CLICKABLE, 0, 0, 0, 0, column, row, 0, 0, 0, align, font,
                               colour ? colour : colour_text, text, 0, command, data, area);
}
inline int16_t button(int16_t area, int32_t column, int32_t row, const char* text, int32_t command, ITEM_DATA data,
                      uint16_t colour = 0, int16_t font = 2, int32_t style = 0) {
    return display()->add_item(GUIO_CLICKABLE, 0, 0, 0, 0, column, row, style, colour_grey, colour_grey, LEFT, font,
                               colour ? colour : colour_text, text, 0, command, data, area);
}
// Fills the rows from..rows-1 of every column with empty cells.
inline void fill_rows(int16_t area, int32_t columns, int32_t from, int32_t rows) {
    for (int32_t r = from; r < rows; ++r)
        for (int32_t c = 0; c < columns; ++c) cell(area, c, r, "");
}
// The rows of a list area of the height in the font.
inline int32_t rows_for(int32_t height, int16_t font) {
    const int h = get_font_height(font);
    const int32_t n = h > 0 ? height / h : 1;
    return n < 1 ? 1 : n > 255 ? 255 : n;
}

// A pop-up button at the rectangle; returns its list's area.
inline int16_t popup_button(int32_t x0, int32_t y0, int32_t x1, int32_t y1, const char* text) {
    DISPLAY* d = display();
    const int16_t item = d->add_item(GUIO_CLICKABLE, x0, y0, x1, y1, 0, 0, STYLE_FRAMED, colour_grey, colour_grey,
                                     CENTRED, 1, colour_text, text, 0, 0, 0, -1);
    return d->add_area(0, 0, 0, 0, 1, nullptr, 1, nullptr, STYLE_POPUP, colour_green, item);
}
// An entry of a pop-up list: the current choice is marked and has no
// command; a disabled entry is dimmed without one.
inline int16_t popup_entry(int16_t popup, const char* text, int32_t command, ITEM_DATA data, bool current,
                           bool enabled = true) {
    const int32_t flags = GUIO_CLICKABLE | (current ? GUIO_TICK : 0);
    return display()->add_item(flags, 0, 0, 0, 0, 0, 0, STYLE_ENTRY, colour_green, colour_yellow,
                               enabled ? LEFT : DIMMED, 1, colour_black, text, 0,
                               current || !enabled ? 0 : command, data, popup);
}
inline void popup_divider(int16_t popup) {
    display()->add_item(GUIO_TEXT, 0, 0, 0, 0, 0, 0, STYLE_DIVIDER, colour_green, colour_green, CENTRED, 1,
                        colour_black, "", 0, 0, 0, popup);
}
// A bar (100,555)-(790,590) of buttons in the given relative widths; an
// entry with enabled false is greyed without its command.
struct BAR_BUTTON {
    const char* text;
    int32_t command;
    bool enabled;
};
inline void bottom_bar(const BAR_BUTTON* buttons, int count, const uint8_t* widths, uint16_t back = 0) {
    DISPLAY* d = display();
    const int16_t area = d->add_area(100, 555, 790, 590, static_cast<uint8_t>(count), widths, 1, nullptr, 0,
                                     back ? back : colour_black, -1);
    for (int i = 0; i < count; ++i)
        d->add_item(GUIO_CLICKABLE, 0, 0, 0, 0, i, 0, STYLE_FRAMED, colour_grey, colour_grey,
                    buttons[i].enabled ? CENTRED : DIMMED, 3, colour_text, buttons[i].text, 0,
                    buttons[i].enabled ? buttons[i].command : 0, 0, area);
}

}  // namespace club_sub
