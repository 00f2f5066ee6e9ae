// Turning the mouse and keyboard into the item that a screen receives.
#include "display.h"

#include "Clock.h"
#include "display_paint.h"
#include "errors.h"
#include "input_state.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr int32_t KEY_BACKSPACE = 8;
constexpr int32_t KEY_TAB = 9;
constexpr int32_t KEY_RETURN = 13;
constexpr int32_t KEY_LEFT = 37;
constexpr int32_t KEY_RIGHT = 39;
constexpr int32_t KEY_DELETE = 46;

constexpr uint32_t SUB_MENU_DELAY = 300;

uint32_t now_ms() { return static_cast<uint32_t>(qxp::clock_ms()); }

// A timer fires when its period has passed since it last fired, or when the
// clock went back.
bool timer_due(uint32_t& last, uint32_t now, uint32_t period) {
    if (now < last || now - last >= period) {
        last = now;
        return true;
    }
    return false;
}

uint32_t blink_timer = 0;
uint32_t flash_timer = 0;

}  // namespace

void display_timers_expire() {
    blink_timer = UINT32_MAX;
    flash_timer = UINT32_MAX;
}

// Whether a character may be typed into an edit field with these flags.
bool edit_field_accepts(int32_t flags, uint8_t c) {
    if (c < 32) return false;
    switch (c) {
        case 34: case 42: case 47: case 60: case 62: case 91: case 93: case 123: case 124: case 125: case 126:
            return false;
        case ':': case '\\':
            return (flags & GUIO_EDIT_PATH_CHARS) != 0;
        case '?':
            return (flags & GUIO_EDIT_QUESTION) != 0;
        default:
            return true;
    }
}

int16_t DISPLAY::poll_input() {
    display_cursor_request = 0;
    // Items find their places when the list is painted: a list whose paint
    // waits is painted before a click or key is read on it.
    if (paint_pending && (last_char || left_button_down || right_button_down || left_button_clicked ||
                          right_button_clicked))
        paint_pending_build();
    if (hot_key_item != -1 && hot_key_char != 0 && hot_key_char == last_char) {
        last_char = 0;
        dpaint::set_cursor(0);
        return hot_key_item;
    }
    // A click latch chooses the display's click item once; the latch is
    // used up either way. Without a click item, a latch whose button is up
    // again is a press and release that both came before this poll (a short
    // click): the press is seen now, for this one poll, so that the item
    // under the mouse is chosen as if the button had been held.
    auto click_item = [](int32_t& latch, int16_t& item, int32_t down, bool& short_click) -> int16_t {
        if (!latch) return -1;
        latch = 0;
        int16_t chosen = item;
        if (chosen != -1) {
            item = -1;
            dpaint::set_cursor(0);
        } else {
            short_click = !down;
        }
        return chosen;
    };
    bool short_left = false, short_right = false;
    if (int16_t item = click_item(left_button_clicked, left_click_item, left_button_down, short_left); item != -1)
        return item;
    if (int16_t item = click_item(right_button_clicked, right_click_item, right_button_down, short_right); item != -1)
        return item;
    animate_items();
    if (short_left) left_button_down = 1;
    if (short_right) right_button_down = 1;
    // The button is up: the short press ends with this poll.
    auto end_short_press = [&] {
        if (short_left) left_button_down = 0;
        if (short_right) right_button_down = 0;
    };
    int16_t result;
    switch (state) {
        case DISPLAY_IDLE: result = poll_idle(); break;
        case DISPLAY_MENU_OPEN: result = poll_menu(); break;
        case DISPLAY_SCROLL_DRAG: result = poll_scroll_drag(); break;
        case DISPLAY_ITEM_DRAG: result = poll_item_drag(); break;
        default:
            end_short_press();
            report_failure("display.cpp", __LINE__);
            return 0;
    }
    end_short_press();
    dpaint::set_cursor(display_cursor_request);
    return result;
}

int16_t DISPLAY::visit_idle_item(int16_t index, int pass, int16_t& chosen) {
    GUIO& item = items[index];
    if (pass == 1 && (item.flags & GUIO_CLICKABLE)) {
        int32_t down = (item.flags & GUIO_RIGHT_BUTTON) ? right_button_down : left_button_down;
        bool inside = item.contains(mouse_x, mouse_y);
        if (inside && down) {
            if (!item.highlighted) item.highlight_on();
            chosen = index;
        } else if (item.highlighted) {
            item.highlight_off();
        }
        if (inside && (item.command_id != 0 || item.popup_area != -1)) display_cursor_request = 2;
    }
    if (item.flags & GUIO_EDIT) return static_cast<int16_t>(edit_text_item(index));
    return 0;
}

void DISPLAY::pass_edit_focus_from_free(int start, int pass) {
    for (int k = start + 1; k < free_count; ++k)
        if (items[free_order[k]].flags & GUIO_EDIT) edit_text_item(free_order[k]);
    if (pass == 1)
        for (int k = 0; k < free_count; ++k)
            if (items[free_order[k]].flags & GUIO_EDIT) edit_text_item(free_order[k]);
}

void DISPLAY::pass_edit_focus_from_area(int area_position, int16_t after_item) {
    for (int k = area_position; k < area_order_count; ++k) {
        AREA& a = areas[area_order[k]];
        if (!a.shown || a.is_popup() || a.first_visible < 0) continue;
        int end = a.visible_end();
        for (int p = a.first_visible; p < end; ++p) {
            int16_t index = a.item_list[p];
            if (index != after_item && (items[index].flags & GUIO_EDIT)) edit_text_item(index);
        }
    }
}

int16_t DISPLAY::poll_idle() {
    int16_t chosen = -1;
    for (int pass = 1; pass <= 2; ++pass) {
        for (int k = 0; k < free_count; ++k) {
            int16_t index = free_order[k];
            if (visit_idle_item(index, pass, chosen) == 1) {
                pass_edit_focus_from_free(k, pass);
                return index;
            }
        }
        for (int k = 0; k < area_order_count; ++k) {
            AREA& a = areas[area_order[k]];
            if (!a.shown || a.is_popup() || a.first_visible < 0) continue;
            int end = a.visible_end();
            for (int p = a.first_visible; p < end; ++p) {
                int16_t index = a.item_list[p];
                if (visit_idle_item(index, pass, chosen) == 1) {
                    pass_edit_focus_from_area(k, index);
                    return index;
                }
            }
            if (pass == 1 && a.has_scroll_bar) click_scroll_bar(a.own_index);
        }
    }
    if (chosen == -1) return -1;
    GUIO& item = items[chosen];
    if (valid_area(item.popup_area)) {
        areas[item.popup_area].show();
        state = DISPLAY_MENU_OPEN;
        open_menu_area = item.popup_area;
        left_button_down = 0;
        return item.command_id == 0 ? -1 : chosen;
    }
    if (item.flags & GUIO_DRAGGABLE) {
        state = DISPLAY_ITEM_DRAG;
        dragged_item = chosen;
        drag_x = mouse_x;
        drag_y = mouse_y;
        outline_x0 = item.x0;
        outline_y0 = item.y0;
        outline_x1 = item.x1;
        outline_y1 = item.y1;
        dpaint::release(outline_background);
        outline_background = nullptr;
        return -1;
    }
    return chosen;
}

int16_t DISPLAY::poll_menu() {
    int16_t chosen = -1;
    uint32_t now = now_ms();
    for (int pass = 1; pass <= 2; ++pass) {
        for (int k = 0; k < area_order_count; ++k) {
            AREA& a = areas[area_order[k]];
            if (!a.is_popup() || !a.shown || a.first_visible < 0) continue;
            int end = a.visible_end();
            for (int p = a.first_visible; p < end; ++p) {
                int16_t index = a.item_list[p];
                GUIO& entry = items[index];
                if (!(entry.flags & GUIO_CLICKABLE)) continue;
                bool inside = entry.contains(mouse_x, mouse_y);
                if (inside && !entry.highlighted) {
                    if (valid_item(a.highlighted_item) && a.highlighted_item != index)
                        items[a.highlighted_item].highlight_off();
                    entry.highlight_on();
                    if (valid_item(a.owning_item)) {
                        GUIO& owner = items[a.owning_item];
                        if (!owner.highlighted) {
                            if (valid_area(owner.area) && valid_item(areas[owner.area].highlighted_item))
                                items[areas[owner.area].highlighted_item].highlight_off();
                            owner.highlight_on();
                        }
                    }
                }
                if (inside && left_button_down) chosen = index;
                if (inside && (entry.command_id != 0 || entry.popup_area != -1)) display_cursor_request = 2;
                if (!inside && entry.highlighted && entry.popup_area == -1) entry.highlight_off();
                if (!valid_area(entry.popup_area)) continue;
                AREA& sub = areas[entry.popup_area];
                bool old_enough = now < entry.last_change || now - entry.last_change >= SUB_MENU_DELAY;
                if (pass == 1 && !entry.highlighted && old_enough && sub.shown) sub.hide();
                if (pass == 2 && entry.highlighted && old_enough && !sub.shown) sub.show();
            }
        }
    }
    if (chosen != -1 || left_button_down) {
        if (valid_area(open_menu_area)) areas[open_menu_area].hide();
        state = DISPLAY_IDLE;
        left_button_down = 0;
    }
    return chosen;
}

int16_t DISPLAY::poll_scroll_drag() {
    if (!valid_area(dragged_area)) {
        state = DISPLAY_IDLE;
        return -1;
    }
    AREA& a = areas[dragged_area];
    SCROLL_BAR& bar = a.bar;
    if (left_button_down) {
        if (mouse_y != drag_y) {
            int32_t top = bar.thumb_top + (mouse_y - drag_y);
            top = std::min(top, bar.track_bottom - bar.thumb_length + 1);
            top = std::max(top, bar.track_top);
            if (top != bar.thumb_top) {
                bar.thumb_top = top;
                bar.thumb_bottom = top + bar.thumb_length - 1;
                a.redraw_scroll_bar();
                int32_t room = bar.track_bottom - bar.thumb_length - bar.track_top + 1;
                int32_t position = room > 0 ? (bar.thumb_top - bar.track_top) * bar.last_position / room : 0;
                position = std::clamp(position, 0, std::max(bar.last_position, 0));
                if (position != bar.position) {
                    int32_t change = position - bar.position;
                    bar.position = position;
                    a.scroll(change);
                }
            }
        }
        drag_y = mouse_y;
    } else {
        state = DISPLAY_IDLE;
        dragged_area = -1;
    }
    return -1;
}

void DISPLAY::restore_outline() {
    if (outline_background) {
        dpaint::put(std::min(outline_x0, outline_x1), std::min(outline_y0, outline_y1), outline_background);
        dpaint::present(outline_x0, outline_y0, outline_x1, outline_y1);
        dpaint::release(outline_background);
        outline_background = nullptr;
    }
}

int16_t DISPLAY::find_drop_target() const {
    auto target = [&](int16_t index) {
        const GUIO& g = items[index];
        return (g.flags & GUIO_CLICKABLE) && !(g.flags & GUIO_NOT_DROP_TARGET) && g.contains(mouse_x, mouse_y);
    };
    for (int k = 0; k < free_count; ++k)
        if (target(free_order[k])) return free_order[k];
    for (int k = 0; k < area_order_count; ++k) {
        const AREA& a = areas[area_order[k]];
        if (!a.shown || a.is_popup() || a.first_visible < 0) continue;
        int end = a.visible_end();
        for (int p = a.first_visible; p < end; ++p)
            if (target(a.item_list[p])) return a.item_list[p];
    }
    return -1;
}

int16_t DISPLAY::poll_item_drag() {
    if (!valid_item(dragged_item)) {
        state = DISPLAY_IDLE;
        return -1;
    }
    GUIO& item = items[dragged_item];
    int32_t down = (item.flags & GUIO_RIGHT_BUTTON) ? right_button_down : left_button_down;
    if (down) {
        int32_t dx = mouse_x - drag_x, dy = mouse_y - drag_y;
        dx = std::clamp(dx, -std::min(outline_x0, outline_x1), 799 - std::max(outline_x0, outline_x1));
        dy = std::clamp(dy, -std::min(outline_y0, outline_y1), 599 - std::max(outline_y0, outline_y1));
        if (dx == 0 && dy == 0 && outline_background) return -1;
        restore_outline();
        outline_x0 += dx;
        outline_x1 += dx;
        outline_y0 += dy;
        outline_y1 += dy;
        outline_background = dpaint::grab(outline_x0, outline_y0, outline_x1, outline_y1);
        uint16_t red = dpaint::pack(255, 0, 0);
        if (item.style & GUIO_STYLE_ELLIPSE_DRAG) dpaint::ellipse_outline(outline_x0, outline_y0, outline_x1, outline_y1, red);
        else dpaint::rect_outline(outline_x0, outline_y0, outline_x1, outline_y1, red);
        dpaint::present(outline_x0, outline_y0, outline_x1, outline_y1);
        drag_x = mouse_x;
        drag_y = mouse_y;
        return -1;
    }
    restore_outline();
    item.drop_target = -1;
    item.drop_target = find_drop_target();
    if (item.drop_target != -1) {
        item.drop_x0 = outline_x0;
        item.drop_y0 = outline_y0;
        item.drop_x1 = outline_x1;
        item.drop_y1 = outline_y1;
    }
    state = DISPLAY_IDLE;
    int16_t dropped = dragged_item;
    dragged_item = -1;
    return dropped;
}

int DISPLAY::edit_text_item(int16_t index) {
    if (!valid_item(index)) return 0;
    GUIO& item = items[index];
    char text[GUIO_TEXT_SIZE];
    std::memcpy(text, item.text, sizeof text);
    text[GUIO_TEXT_SIZE - 1] = 0;
    bool inside = item.contains(mouse_x, mouse_y);
    bool editing = item.edit_cursor != -1;
    auto redraw = [&] {
        item.restore_saved_background();
        item.set_text(text, 1);
    };
    auto start_editing = [&] {
        item.edit_cursor = static_cast<int32_t>(std::strlen(text));
        item.changed = 0;
        redraw();
    };
    auto clear_keys = [] {
        last_key = 0;
        last_char = 0;
    };
    if (inside) display_cursor_request = 2;
    if (left_button_down) {
        if (inside && !editing) {
            start_editing();
            clear_keys();
            return 0;
        }
        if (!inside && editing) {
            item.edit_cursor = -1;
            redraw();
            clear_keys();
            return item.changed;
        }
    }
    if ((last_key == KEY_TAB || last_key == KEY_RETURN) && editing) {
        item.edit_cursor = -1;
        redraw();
        dpaint::present(item.x0, item.y0, item.x1, item.y1);
        if (!(item.flags & GUIO_EDIT_KEEP_FOCUS)) edit_focus_item = index;
        clear_keys();
        return item.changed;
    }
    if (edit_focus_item != -1 && edit_focus_item != index && !editing) {
        start_editing();
        edit_focus_item = -1;
        return 0;
    }
    if (!editing) return 0;
    bool key_pending = last_key != 0 || last_char != 0;
    if (key_pending && item.value2 < 0) {
        // The first key clears the old text; the key itself is handled next.
        text[0] = 0;
        item.edit_cursor = 0;
        item.changed = 1;
        item.value2 = -item.value2;
        redraw();
        return 0;
    }
    if (!key_pending) return 0;
    int32_t length = static_cast<int32_t>(std::strlen(text));
    int32_t cursor = std::clamp(item.edit_cursor, 0, length);
    bool changed_now = false;
    if (last_key == KEY_LEFT) {
        cursor = std::max(cursor - 1, 0);
        changed_now = true;
    } else if (last_key == KEY_RIGHT) {
        cursor = std::min(cursor + 1, length);
        changed_now = true;
    } else if (last_key == KEY_BACKSPACE) {
        if (cursor > 0) {
            std::memmove(text + cursor - 1, text + cursor, static_cast<size_t>(length - cursor + 1));
            --cursor;
            item.changed = 1;
            changed_now = true;
        }
    } else if (last_key == KEY_DELETE) {
        if (cursor < length) {
            std::memmove(text + cursor, text + cursor + 1, static_cast<size_t>(length - cursor));
            item.changed = 1;
            changed_now = true;
        }
    } else if (last_char != 0 && length < std::min(item.value2, item.text_limit()) &&
               edit_field_accepts(item.flags, last_char)) {
        char wider[GUIO_TEXT_SIZE];
        std::memcpy(wider, text, static_cast<size_t>(cursor));
        wider[cursor] = static_cast<char>(last_char);
        std::memcpy(wider + cursor + 1, text + cursor, static_cast<size_t>(length - cursor + 1));
        if (dpaint::text_width(item.font, wider) <= item.x1 - item.x0 - 10) {
            std::memcpy(text, wider, sizeof text);
            ++cursor;
            item.changed = 1;
            changed_now = true;
        }
    }
    item.edit_cursor = cursor;
    if (changed_now) redraw();
    clear_keys();
    return 0;
}

int DISPLAY::click_scroll_bar(int16_t index) {
    if (!valid_area(index)) return 0;
    AREA& a = areas[index];
    SCROLL_BAR& bar = a.bar;
    if (!a.has_scroll_bar) return 0;
    if (!left_button_down || mouse_x < bar.bar_x0 || mouse_x > bar.bar_x1) {
        // The button came up: the arrow no longer looks pressed.
        if (!left_button_down && bar.pressed_arrow != 0) {
            bar.pressed_arrow = 0;
            a.redraw_scroll_bar();
        }
        return 0;
    }
    uint8_t old_arrow = bar.pressed_arrow;
    bar.pressed_arrow = 0;
    int32_t position = bar.position;
    int32_t last = std::max(bar.last_position, 0);
    if (mouse_y >= bar.bar_y0 && mouse_y <= bar.track_top - 1) {
        bar.pressed_arrow = 1;
        position = std::max(position - 1, 0);
    } else if (mouse_y >= bar.track_bottom + 1 && mouse_y <= bar.bar_y1) {
        bar.pressed_arrow = 2;
        position = std::min(position + 1, last);
    } else if (mouse_y >= bar.track_top && mouse_y <= bar.thumb_top - 1) {
        position = std::max(position - a.row_count, 0);
    } else if (mouse_y >= bar.thumb_bottom + 1 && mouse_y <= bar.track_bottom) {
        position = std::min(position + a.row_count, last);
    } else if (mouse_y >= bar.thumb_top && mouse_y <= bar.thumb_bottom) {
        state = DISPLAY_SCROLL_DRAG;
        dragged_area = index;
        drag_y = mouse_y;
    }
    if (position == bar.position) {
        if (bar.pressed_arrow != old_arrow) a.redraw_scroll_bar();
        return 0;
    }
    int32_t change = position - bar.position;
    bar.position = position;
    int32_t room = bar.track_bottom - bar.thumb_length - bar.track_top + 1;
    bar.thumb_top = bar.last_position > 0 ? bar.track_top + room * position / bar.last_position : bar.track_top;
    bar.thumb_bottom = bar.thumb_top + bar.thumb_length - 1;
    a.redraw_scroll_bar();
    a.scroll(change);
    return 1;
}

void DISPLAY::animate_items() {
    uint32_t now = now_ms();
    // A redraw drops the last character typed; one typed while texts blink
    // or flash must still reach the screen.
    const uint8_t typed = last_char;
    DISPLAY* current = display_screen_link().current_display();
    if (timer_due(blink_timer, now, 1000)) {
        for (int i = 0; i < item_count; ++i) {
            GUIO& item = items[i];
            if (!(item.flags & GUIO_ALTERNATING)) continue;
            char swapped[GUIO_TEXT_SIZE];
            const char* cut = std::strchr(item.text, 1);
            if (cut) {
                size_t first = static_cast<size_t>(cut - item.text);
                std::snprintf(swapped, sizeof swapped, "%s\x01%.*s", cut + 1, static_cast<int>(first), item.text);
            } else {
                std::snprintf(swapped, sizeof swapped, "\x01%s", item.text);
            }
            if (std::strcmp(swapped, item.text) != 0) {
                item.set_text(swapped, 0);
                draw(item.x0, item.y0, item.x1, item.y1);
            }
        }
    }
    if (timer_due(flash_timer, now, 100)) {
        for (int i = 0; i < item_count; ++i) {
            GUIO& item = items[i];
            if (!(item.flags & GUIO_FLASHING)) continue;
            std::swap(item.back_colour_1, item.text_colour);
            if (current && current->drawn) draw(item.x0, item.y0, item.x1, item.y1);
        }
    }
    last_char = typed;
}
