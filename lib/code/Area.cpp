#include "Area.h"

#include "Guio.h"
#include "display.h"
#include "display_paint.h"
#include "errors.h"

#include <algorithm>
#include <cstring>
#include <new>

#define AREA_REPORT() report_failure("Area.cpp", __LINE__)

AREA::~AREA() { release_pictures(); }

void AREA::clear() {
    release_pictures();
    DISPLAY* owner = display;
    this->~AREA();
    new (this) AREA();
    display = owner;
}

void AREA::release_pictures() {
    dpaint::release(saved_background);
    saved_background = nullptr;
    dpaint::release(bar.background);
    bar.background = nullptr;
}

void AREA::init(DISPLAY* owner, int16_t index, int32_t ax0, int32_t ay0, int32_t ax1, int32_t ay1, uint8_t columns,
                const uint8_t* widths, uint8_t rows, const uint8_t* heights, int32_t area_style, uint16_t area_colour,
                int16_t owner_item) {
    display = owner;
    clear();
    own_index = index;
    style = area_style;
    colour = area_colour;
    owning_item = owner_item;
    column_count = columns;
    row_count = rows;
    if (owning_item != -1) {
        ax0 = ay0 = ax1 = ay1 = 0;
        column_count = 1;
        row_count = 0;
        widths = heights = nullptr;
    } else {
        if (ax0 > ax1) std::swap(ax0, ax1);
        if (ay0 > ay1) std::swap(ay0, ay1);
    }
    x0 = std::max(ax0, 0);
    y0 = std::max(ay0, 0);
    x1 = std::min(ax1, 799);
    y1 = std::min(ay1, 599);
    lowest_value = 2147483647;
    highest_value = 0;
    bar = SCROLL_BAR();
    highlighted_item = -1;
    first_visible = -1;
    scroll_row = -1;
    shown = 1;
    has_scroll_bar = 0;
    if (is_grid()) return;
    for (int i = 0; i < AREA_CELLS; ++i) column_widths[i] = row_heights[i] = 1;
    if (widths && column_count >= 1 && column_count <= 29) std::memcpy(column_widths, widths, column_count);
    if (heights && row_count >= 1 && row_count <= 29) std::memcpy(row_heights, heights, row_count);
}

void AREA::add_item(int16_t item) {
    if (item == -1 || item_count >= AREA_ITEM_LIST_SIZE || is_grid() || !display || !display->valid_item(item)) return;
    int32_t v = display->items[item].value;
    lowest_value = std::min(lowest_value, v);
    highest_value = std::max(highest_value, v);
    // After every item of the same value.
    int position = item_count;
    while (position > 0 && display->items[item_list[position - 1]].value > v) --position;
    std::memmove(item_list + position + 1, item_list + position, sizeof(int16_t) * (item_count - position));
    item_list[position] = item;
    item_count++;
}

void AREA::set_scroll_row(int32_t row) {
    row = std::min(row, highest_value - row_count + 1);
    scroll_row = std::max(row, 0);
}

namespace {

// The edges of the cells of one direction: the counts of the layout are
// checked by the caller.
void lay_out_cells(int count, const uint8_t* sizes, int32_t length, int32_t margin, int32_t* low, int32_t* high) {
    int32_t total = 0;
    for (int i = 0; i < count; ++i) total += sizes[i];
    if (total <= 0) total = 1;
    int32_t running = 0;
    for (int i = 0; i < count; ++i) {
        running += sizes[i];
        low[i] = i == 0 ? margin : high[i - 1] + 2;
        high[i] = i == count - 1 ? length + margin - 1 : running * length / total + margin - 1;
    }
}

}  // namespace

void AREA::layout() {
    if (owning_item != -1) {
        if (display && display->valid_item(owning_item)) display->items[owning_item].popup_area = own_index;
        shown = 0;
    }
    first_visible = 0;
    if (is_grid() || column_count == 0) return;
    if (column_count > AREA_CELLS) { AREA_REPORT(); return; }
    if (row_count == 0) return;
    if (row_count > AREA_CELLS) { AREA_REPORT(); return; }
    int32_t mx, my;
    if (style & AREA_NO_MARGINS) mx = my = 0;
    else if (style & AREA_SMALL_MARGINS) mx = my = 2;
    else { mx = 2; my = row_count == 1 ? 2 : 8; }
    int32_t w = x1 - x0 + 1 - 2 * mx;
    int32_t h = y1 - y0 + 1 - 2 * my;
    has_scroll_bar = 0;
    if (highest_value + 1 > row_count) {
        setup_scroll_bar(mx, my);
        w -= SCROLL_BAR_ROOM;
    }
    lay_out_cells(column_count, column_widths, w, mx, column_left, column_right);
    lay_out_cells(row_count, row_heights, h, my, row_top, row_bottom);
}

void AREA::setup_scroll_bar(int32_t mx, int32_t my) {
    bar.bar_x1 = x1 - mx;
    bar.bar_x0 = bar.bar_x1 - (SCROLL_BAR_WIDTH - 1);
    bar.bar_y0 = y0 + my;
    bar.bar_y1 = y1 - my;
    bar.track_top = bar.bar_y0 + 20;
    bar.track_bottom = bar.bar_y1 - 20;
    bar.last_position = highest_value - row_count + 1;
    if (scroll_row != -1) {
        scroll_row = std::clamp(scroll_row, 0, highest_value);
        int16_t position = 0;
        while (position < item_count && display->items[item_list[position]].value < scroll_row) ++position;
        if (position >= item_count) position = item_count > 0 ? item_count - 1 : 0;
        first_visible = position;
        // The thumb stays on the track.
        bar.position = std::min(scroll_row, std::max(bar.last_position, 0));
    } else {
        bar.position = 0;
    }
    int32_t track = bar.track_bottom - bar.track_top + 1;
    int32_t visible_total = bar.last_position + row_count;
    bar.thumb_length = visible_total > 0 ? track * row_count / visible_total : 0;
    if (bar.thumb_length <= 10) bar.thumb_length = 10;
    bar.thumb_top = bar.last_position > 0
                        ? (track - bar.thumb_length) * bar.position / bar.last_position + bar.track_top
                        : bar.track_top;
    bar.thumb_bottom = bar.thumb_top + bar.thumb_length - 1;
    dpaint::release(bar.background);
    bar.background = nullptr;
    bar.pressed_arrow = 0;
    has_scroll_bar = 1;
}

int AREA::visible_end() const {
    if (!display || first_visible < 0 || first_visible >= item_count) return first_visible < 0 ? 0 : first_visible;
    int32_t first = display->items[item_list[first_visible]].value;
    int end = first_visible;
    while (end < item_count && display->items[item_list[end]].value - first <= row_count - 1) ++end;
    return end;
}

int AREA::place_item(GUIO& item) const {
    // An item whose cell lies outside the layout has no place on the screen:
    // it is neither drawn nor found under the mouse.
    auto nowhere = [&] {
        item.x0 = item.y0 = item.x1 = item.y1 = -1;
        return 0;
    };
    int32_t first = display->items[item_list[first_visible]].value;
    int32_t ix0 = item.own_x0, ix1 = item.own_x1, iy0 = item.own_y0, iy1 = item.own_y1;
    if (item.own_x0 == 0) {
        if (item.column < 0 || item.column >= AREA_CELLS || item.column >= std::max<int>(column_count, 1)) return nowhere();
        ix0 = x0 + column_left[item.column];
        ix1 = x0 + column_right[item.column];
    }
    if (item.own_y0 == 0) {
        int64_t slot = static_cast<int64_t>(lowest_value) + (item.value - first);
        if (slot < 0 || slot >= AREA_CELLS || slot >= row_count) return nowhere();
        iy0 = y0 + row_top[slot];
        iy1 = y0 + row_bottom[slot];
    }
    item.x0 = ix0;
    item.x1 = ix1;
    item.y0 = iy0;
    item.y1 = iy1;
    return 1;
}

void AREA::draw(int refresh_background) {
    if (first_visible == -1) {
        AREA_REPORT();
        layout();
    }
    if (refresh_background) {
        dpaint::release(saved_background);
        saved_background = nullptr;
    }
    if (owning_item != -1 && !saved_background) saved_background = dpaint::grab(x0, y0, x1, y1);
    dpaint::box(x0, y0, x1, y1, style, colour, colour);
    if (is_grid()) {
        uint16_t grey = dpaint::pack(128, 128, 128);
        int rows = row_count, columns = column_count;
        for (int i = 1; i < rows; ++i) {
            int32_t y = y0 + (y1 - y0 + 1) * i / rows;
            dpaint::line(x0, y, x1, y, grey);
            dpaint::line(x0, y + 1, x1, y + 1, grey);
        }
        for (int i = 1; i < columns; ++i) {
            int32_t x = x0 + (x1 - x0 + 1) * i / columns;
            dpaint::line(x, y0, x, y1, grey);
            dpaint::line(x + 1, y0, x + 1, y1, grey);
        }
        return;
    }
    if (has_scroll_bar && !saved_background) saved_background = dpaint::grab(x0, y0, x1 - SCROLL_BAR_ROOM, y1);
    int end = visible_end();
    for (int p = first_visible; p < end; ++p) {
        GUIO& item = display->items[item_list[p]];
        if (place_item(item)) item.draw(refresh_background);
    }
    if (has_scroll_bar) draw_scroll_bar();
}

void AREA::draw_scroll_bar() {
    if (!has_scroll_bar) {
        AREA_REPORT();
        return;
    }
    if (!bar.background) bar.background = dpaint::grab(bar.bar_x0, bar.bar_y0, bar.bar_x1, bar.bar_y1);
    uint16_t grey = dpaint::pack(128, 128, 128), black = dpaint::pack(0, 0, 0);
    auto arrow = [&](int32_t top, int32_t bottom, const uint8_t* glyph, bool pressed) {
        dpaint::box(bar.bar_x0, top, bar.bar_x1, bottom, pressed ? 0x70 : 0x30, grey, grey);
        int32_t shift = pressed ? 2 : 0;
        dpaint::mask(bar.bar_x0 + (20 - glyph[0]) / 2 + shift, top + (20 - glyph[1]) / 2 + shift, black, glyph);
    };
    arrow(bar.bar_y0, bar.track_top - 1, glyph_up_arrow, bar.pressed_arrow == 1);
    dpaint::box(bar.bar_x0, bar.track_top, bar.bar_x1, bar.track_bottom, 2, black, black);
    dpaint::box(bar.bar_x0, bar.thumb_top, bar.bar_x1, bar.thumb_bottom, 0x30, grey, grey);
    arrow(bar.track_bottom + 1, bar.bar_y1, glyph_down_arrow, bar.pressed_arrow == 2);
}

void AREA::redraw_scroll_bar() {
    if (bar.background) {
        dpaint::put(bar.bar_x0, bar.bar_y0, bar.background);
        dpaint::release(bar.background);
        bar.background = nullptr;
    }
    draw_scroll_bar();
    dpaint::present(bar.bar_x0, bar.bar_y0, bar.bar_x1, bar.bar_y1);
}

void AREA::scroll(int32_t rows) {
    if (row_count == 0 || item_count == 0 || !display) return;
    if (saved_background) dpaint::put(x0, y0, saved_background);
    int position = std::clamp<int>(first_visible, 0, item_count - 1);
    const int32_t first = display->items[item_list[position]].value;
    auto value_at = [&](int p) { return display->items[item_list[p]].value; };
    if (rows > 0) {
        while (position < item_count && value_at(position) - first < rows) ++position;
        if (position >= item_count) position = item_count - 1;
    } else {
        while (position > 0 && value_at(position) - first > rows) --position;
        while (position > 0 && value_at(position - 1) == value_at(position)) --position;
    }
    first_visible = static_cast<int16_t>(position);
    int end = visible_end();
    for (int p = first_visible; p < end; ++p) {
        GUIO& item = display->items[item_list[p]];
        if (place_item(item)) item.draw(0);
    }
    dpaint::present(x0, y0, x1 - SCROLL_BAR_ROOM, y1);
    display_screen_link().area_scrolled(*display, own_index, value_at(first_visible));
}

int32_t AREA::get_first_visible_value() const {
    if (!has_scroll_bar || !display || first_visible < 0 || first_visible >= item_count) return 0;
    return display->items[item_list[first_visible]].value;
}

void AREA::place_popup(int32_t& x, int32_t& y) const {
    x = y = 0;
    if (owning_item == -1 || !display || !display->valid_item(owning_item)) {
        AREA_REPORT();
        return;
    }
    const GUIO& owner = display->items[owning_item];
    int32_t ix0 = owner.x0, iy0 = owner.y0, ix1 = owner.x1, iy1 = owner.y1;
    int32_t w = x1 - x0, h = y1 - y0;
    const AREA* parent = display->valid_area(owner.area) ? &display->areas[owner.area] : nullptr;
    if (parent && parent->is_popup() && !(parent->style & AREA_POPUP_BELOW)) {
        // A sub-menu opens on the side its parent opened to.
        y = h + iy0 < 600 ? iy0 : std::max(0, iy1 - h);
        bool parent_opened_right = display->valid_item(parent->owning_item) &&
                                   display->items[parent->owning_item].x1 < parent->x0;
        x = parent_opened_right ? ix1 + 3 : ix0 - w - 3;
    } else if (style & AREA_POPUP_BELOW) {
        y = iy1 + 3 + h < 600 ? iy1 + 3 : iy0 - h - 3;
        x = ix0 <= 400 ? ix0 : ix1 - w;
    } else {
        y = ((h + iy0 < 600 || (style & AREA_POPUP_ALIGN_TOP)) && !(style & AREA_POPUP_ALIGN_BOTTOM))
                ? iy0
                : std::max(0, iy1 - h);
        x = ((ix0 <= 400 || (style & AREA_POPUP_RIGHT)) && !(style & AREA_POPUP_LEFT)) ? ix1 + 3 : ix0 - w - 3;
    }
}

void AREA::move_to(int32_t x, int32_t y) {
    int32_t dx = x - x0, dy = y - y0;
    if (x0 + dx < 0) { AREA_REPORT(); dx = -x0; }
    if (x1 + dx > 799) { AREA_REPORT(); dx = 799 - x1; }
    if (y0 + dy < 0) { AREA_REPORT(); dy = -y0; }
    if (y1 + dy > 599) { AREA_REPORT(); dy = 599 - y1; }
    x0 += dx;
    x1 += dx;
    y0 += dy;
    y1 += dy;
}

void AREA::show() {
    int32_t x = 0, y = 0;
    place_popup(x, y);
    if (x != x0 || y != y0) move_to(x, y);
    shown = 1;
    draw(0);
    dpaint::present(x0, y0, x1, y1);
}

void AREA::hide() { hide_below(0); }

void AREA::hide_below(int depth) {
    if (!shown || !display) return;
    // Menus open one below another; a chain longer than the areas there are
    // can only be a loop.
    if (depth > DISPLAY_AREAS) return;
    for (int p = std::max<int>(first_visible, 0); p < item_count; ++p) {
        GUIO& item = display->items[item_list[p]];
        item.highlighted = 0;
        if (display->valid_area(item.popup_area) && item.popup_area != own_index)
            display->areas[item.popup_area].hide_below(depth + 1);
    }
    shown = 0;
    if (saved_background) {
        dpaint::put(x0, y0, saved_background);
        dpaint::release(saved_background);
        saved_background = nullptr;
        dpaint::present(x0, y0, x1, y1);
    }
}

void AREA::convert_colour(int host_is_565) { colour = dpaint::convert_from_host(colour, host_is_565); }
