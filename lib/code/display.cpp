#include "display.h"

#include "Clock.h"
#include "display_paint.h"
#include "errors.h"
#include "fonts.h"
#include "input_state.h"
#include "startup.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

int16_t display_sender_slot = 0;
int32_t display_cursor_request = 0;

namespace {

LOCAL_SCREEN_LINK stand_in_link;
DISPLAY_SCREEN_LINK* installed_link = nullptr;

SENT_SCREEN* sent_screens = nullptr;
int sent_screen_slots = 0;

constexpr uint8_t AREAS_MESSAGE = 2;

// The status line darkens this PC's screen once per display.
void dim_local_screen() {
    if (DISPLAY* local = display_screen_link().local_display()) local->dim_screen_once();
}
[[maybe_unused]] const bool status_line_hooked = (status_line_dim_screen = dim_local_screen, true);

int16_t to_int16(int32_t v) { return static_cast<int16_t>(std::clamp<int32_t>(v, -32768, 32767)); }

}  // namespace

NET_BUFFER& display_area_buffer() {
    static NET_BUFFER buffer(AREA_BUFFER_SIZE);
    static bool started = (buffer.begin_message(AREAS_MESSAGE), true);
    (void)started;
    return buffer;
}

NET_BUFFER& display_message_buffer() {
    static NET_BUFFER buffer(DISPLAY_MESSAGE_SIZE);
    return buffer;
}

DISPLAY_SCREEN_LINK& display_screen_link() { return installed_link ? *installed_link : stand_in_link; }

DISPLAY_SCREEN_LINK* set_display_screen_link(DISPLAY_SCREEN_LINK* link) {
    DISPLAY_SCREEN_LINK* previous = installed_link ? installed_link : &stand_in_link;
    installed_link = link == &stand_in_link ? nullptr : link;
    return previous;
}

LOCAL_SCREEN_LINK& local_screen_link() { return stand_in_link; }

void allocate_sent_screens(int slot_count) {
    if (sent_screens) return;
    if (slot_count < 1) slot_count = 1;
    sent_screens = static_cast<SENT_SCREEN*>(std::calloc(static_cast<size_t>(slot_count), sizeof(SENT_SCREEN)));
    if (!sent_screens) report_fatal("display.cpp", __LINE__);
    sent_screen_slots = slot_count;
}

void free_sent_screens() {
    std::free(sent_screens);
    sent_screens = nullptr;
    sent_screen_slots = 0;
}

void forget_sent_screen(int slot) {
    if (SENT_SCREEN* copy = get_sent_screen(slot)) copy->item_count = 0;
}

SENT_SCREEN* get_sent_screen(int slot) {
    if (!sent_screens || slot < 0 || slot >= sent_screen_slots) return nullptr;
    return &sent_screens[slot];
}

int sent_screen_slot_count() { return sent_screen_slots; }

DISPLAY::DISPLAY(int32_t keep) : keep_sent_screens(keep) {
    for (AREA& a : areas) a.display = this;
    for (GUIO& g : items) g.display = this;
    // A path no screen uses, so that the first draw loads its picture.
    std::strcpy(background_path, "\x01unmatched");
}

DISPLAY::~DISPLAY() {
    delete print_list;
    print_list = nullptr;
    // Only the display that keeps sent screens owns the copies.
    if (keep_sent_screens) free_sent_screens();
    release_all_pictures();
    area_count = item_count = 0;
    dpaint::release(outline_background);
    outline_background = nullptr;
    dpaint::release(background);
    background = nullptr;
    free_unused_cached_picture();
    if (&display_screen_link() == &stand_in_link && stand_in_link.display == this) stand_in_link.display = nullptr;
}

void DISPLAY::release_all_pictures() {
    for (int i = 0; i < area_count; ++i) areas[i].release_pictures();
    for (int i = 0; i < item_count; ++i) items[i].release_pictures();
}

void DISPLAY::reset(int free_contents) {
    hot_key_item = -1;
    hot_key_char = 0;
    if (free_contents && !awaiting_resend) release_all_pictures();
    NET_BUFFER& area_buffer = display_area_buffer();
    area_buffer.begin_message(AREAS_MESSAGE);
    display_message_buffer().length = 0;
    state = DISPLAY_IDLE;
    area_count = item_count = area_order_count = free_count = 0;
    open_menu_area = dragged_area = dragged_item = -1;
    edit_focus_item = -1;
    drag_x = drag_y = 0;
    outline_x0 = outline_y0 = outline_x1 = outline_y1 = 0;
    drawn = item_overflow = area_overflow = ready = awaiting_resend = dimmed = 0;
    paint_frame_ms = paint_pending = 0;
    dpaint::release(outline_background);
    outline_background = nullptr;
}

int16_t DISPLAY::add_item(int32_t flags, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t column,
                          int32_t value, int32_t style, uint16_t back_colour_1, uint16_t back_colour_2,
                          int32_t text_flags, int16_t font, uint16_t text_colour, const char* text, int32_t value2,
                          int32_t command_id, ITEM_DATA data, int16_t area) {
    if (item_count >= DISPLAY_MAX_ITEMS) {
        item_overflow = 1;
        return -1;
    }
    // An area this display does not hold (one that was refused) makes a free item.
    if (!valid_area(area)) area = -1;
    int16_t index = item_count++;
    items[index].init(this, index, flags, x0, y0, x1, y1, column, value, style, back_colour_1, back_colour_2,
                      text_flags, font, text_colour, text, value2, command_id, data, area);
    if (area != -1) areas[area].add_item(index);
    else free_order[free_count++] = index;
    return index;
}

int16_t DISPLAY::add_area(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t column_count,
                          const uint8_t* column_widths, uint8_t row_count, const uint8_t* row_heights, int32_t style,
                          uint16_t colour, int16_t owning_item) {
    // The record goes into the screen areas message; once the display has
    // refused an area, it takes no more records, so that the message never
    // outgrows its buffer.
    if (!area_overflow) {
        NET_BUFFER& b = display_area_buffer();
        b.put_int16(to_int16(x0));
        b.put_int16(to_int16(y0));
        b.put_int16(to_int16(x1));
        b.put_int16(to_int16(y1));
        // Widths and heights count only for 1-29 cells; other counts send none.
        bool widths = column_widths && column_count >= 1 && column_count <= 29;
        b.put_byte(column_count);
        b.put_byte(widths ? 1 : 0);
        if (widths) b.put_bytes(column_widths, column_count);
        bool heights = row_heights && row_count >= 1 && row_count <= 29;
        b.put_byte(row_count);
        b.put_byte(heights ? 1 : 0);
        if (heights) b.put_bytes(row_heights, row_count);
        b.put_int32(style);
        b.put_uint16(colour);
        b.put_int16(owning_item);
    }
    if (area_count >= DISPLAY_MAX_AREAS) {
        area_overflow = 1;
        return -1;
    }
    int16_t index = area_count++;
    areas[index].init(this, index, x0, y0, x1, y1, column_count, column_widths, row_count, row_heights, style, colour,
                      owning_item);
    area_order[area_order_count++] = index;
    return index;
}

int32_t DISPLAY::get_item_command(int16_t item) const { return valid_item(item) ? items[item].command_id : 0; }

ITEM_DATA DISPLAY::get_item_data(int16_t item) const { return valid_item(item) ? items[item].data : 0; }

int16_t DISPLAY::add_empty_area(int16_t owning_item) {
    return add_area(0, 0, 0, 0, 0, nullptr, 0, nullptr, 48, dpaint::pack(0, 128, 0), owning_item);
}

int16_t DISPLAY::add_text_item(int16_t area, int32_t column, int32_t row, int32_t style, uint16_t back_colour,
                               int32_t text_flags, int16_t font, uint16_t text_colour, const char* text) {
    return add_item(GUIO_TEXT, 0, 0, 0, 0, column, row, style, back_colour, 0, text_flags, font, text_colour, text, 0,
                    0, 0, area);
}

int16_t DISPLAY::add_button_item(int16_t area, int32_t column, int32_t row, int32_t style, uint16_t colour,
                                 int32_t text_flags, int16_t font, uint16_t text_colour, const char* text,
                                 int32_t command_id, ITEM_DATA data) {
    return add_item(GUIO_CLICKABLE, 0, 0, 0, 0, column, row, style, colour, colour, text_flags, font, text_colour,
                    text, 0, command_id, data, area);
}

int16_t DISPLAY::add_button_item_at(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t style, uint16_t colour,
                                    int32_t text_flags, int16_t font, uint16_t text_colour, const char* text,
                                    int32_t command_id, ITEM_DATA data) {
    return add_item(GUIO_CLICKABLE, x0, y0, x1, y1, 0, 0, style, colour, colour, text_flags, font, text_colour, text,
                    0, command_id, data, -1);
}

int16_t DISPLAY::add_standard_button_item(int16_t area, const char* text, int32_t command_id, ITEM_DATA data) {
    return add_item(GUIO_CLICKABLE, 0, 0, 0, 0, 0, 0, 16, dpaint::pack(0, 128, 0), dpaint::pack(255, 255, 0), 1, 1,
                    dpaint::pack(0, 0, 0), text, 0, command_id, data, area);
}

void DISPLAY::set_area_scroll_row(int16_t area, int32_t row) {
    if (valid_area(area)) areas[area].set_scroll_row(row);
}

int DISPLAY::draw(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    DISPLAY_SCREEN_LINK& link = display_screen_link();
    const char* screen_picture = link.get_screen_picture();
    char path[260];
    std::snprintf(path, sizeof path, "%s", screen_picture ? screen_picture : "");
    if (building) return 1;
    last_char = 0;
    if (!link.background_changes_on() && path[0]) std::strcpy(path, "\\");
    if (strcasecmp(path, background_path) != 0) {
        if (!path[0]) {
            dpaint::release(background);
            background = dpaint::grab(0, 0, 799, 599);
            background_path[0] = 0;
        } else {
            std::strcpy(background_path, path);
            PICTURE* picture = dpaint::load(path);
            if (!picture) picture = dpaint::load(dpaint::default_picture_path());
            if (picture) {
                dpaint::release(background);
                background = picture;
            }
        }
    }
    if (background) dpaint::put(0, 0, background);
    if (!drawn)
        for (int k = 0; k < area_order_count; ++k) areas[area_order[k]].layout();
    for (int k = 0; k < area_order_count; ++k) {
        AREA& a = areas[area_order[k]];
        if (a.shown && !a.is_popup()) a.draw(1);
    }
    for (int k = 0; k < free_count; ++k) items[free_order[k]].draw(1);
    for (int k = 0; k < area_order_count; ++k) {
        AREA& a = areas[area_order[k]];
        if (a.shown && a.is_popup()) a.draw(1);
    }
    if (dimmed && link.monitor_running()) dpaint::darken(0, 0, 799, 599);
    if (x0 == -1 && y0 == -1 && x1 == -1 && y1 == -1) dpaint::present(0, 0, 799, 599);
    else dpaint::present(x0, y0, x1, y1);
    drawn = 1;
    paint_pending = 0;
    painted_at = std::max<uint32_t>(static_cast<uint32_t>(qxp::clock_ms()), 1);
    return 1;
}

void DISPLAY::paint_pending_build() {
    if (!paint_pending) return;
    const uint8_t typed = last_char;
    draw(0, 0, 799, 599);
    last_char = typed;
}

bool DISPLAY::paint_is_early() const {
    if (paint_frame_ms <= 0 || painted_at == 0) return false;
    return static_cast<uint32_t>(qxp::clock_ms()) - painted_at < static_cast<uint32_t>(paint_frame_ms);
}

void DISPLAY::dim_screen_once() {
    if (dimmed) return;
    dimmed = 1;
    dpaint::darken(0, 0, 799, 599);
    dpaint::present(0, 0, 799, 599);
}
