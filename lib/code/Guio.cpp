#include "Guio.h"

#include "Area.h"
#include "Clock.h"
#include "display.h"
#include "display_paint.h"
#include "errors.h"

#include <algorithm>
#include <cstring>
#include <new>

PICTURE_CACHE item_picture_cache;

// Glyphs, one byte a pixel.
const uint8_t glyph_left_arrow[] = {4, 7,
    0, 0, 0, 1,
    0, 0, 1, 1,
    0, 1, 1, 1,
    1, 1, 1, 1,
    0, 1, 1, 1,
    0, 0, 1, 1,
    0, 0, 0, 1};
const uint8_t glyph_right_arrow[] = {4, 7,
    1, 0, 0, 0,
    1, 1, 0, 0,
    1, 1, 1, 0,
    1, 1, 1, 1,
    1, 1, 1, 0,
    1, 1, 0, 0,
    1, 0, 0, 0};
const uint8_t glyph_up_arrow[] = {7, 4,
    0, 0, 0, 1, 0, 0, 0,
    0, 0, 1, 1, 1, 0, 0,
    0, 1, 1, 1, 1, 1, 0,
    1, 1, 1, 1, 1, 1, 1};
const uint8_t glyph_down_arrow[] = {7, 4,
    1, 1, 1, 1, 1, 1, 1,
    0, 1, 1, 1, 1, 1, 0,
    0, 0, 1, 1, 1, 0, 0,
    0, 0, 0, 1, 0, 0, 0};
const uint8_t glyph_tick[] = {7, 7,
    0, 0, 0, 0, 0, 0, 1,
    0, 0, 0, 0, 0, 1, 1,
    1, 0, 0, 0, 1, 1, 0,
    1, 1, 0, 1, 1, 0, 0,
    0, 1, 1, 1, 0, 0, 0,
    0, 0, 1, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0};
const uint8_t glyph_marker[] = {6, 11,
    1, 0, 0, 0, 0, 0,
    1, 1, 0, 0, 0, 0,
    1, 0, 1, 0, 0, 0,
    1, 0, 0, 1, 0, 0,
    1, 0, 0, 0, 1, 0,
    1, 0, 0, 0, 0, 1,
    1, 0, 0, 0, 1, 0,
    1, 0, 0, 1, 0, 0,
    1, 0, 1, 0, 0, 0,
    1, 1, 0, 0, 0, 0,
    1, 0, 0, 0, 0, 0};
const uint8_t glyph_up_shaft[] = {7, 10,
    0, 0, 0, 1, 0, 0, 0,
    0, 0, 1, 1, 1, 0, 0,
    0, 1, 1, 1, 1, 1, 0,
    1, 1, 1, 1, 1, 1, 1,
    0, 0, 1, 1, 1, 0, 0,
    0, 0, 1, 1, 1, 0, 0,
    0, 0, 1, 1, 1, 0, 0,
    0, 0, 1, 1, 1, 0, 0,
    0, 0, 1, 1, 1, 0, 0,
    0, 0, 1, 1, 1, 0, 0};
const uint8_t glyph_down_shaft[] = {7, 10,
    0, 0, 1, 1, 1, 0, 0,
    0, 0, 1, 1, 1, 0, 0,
    0, 0, 1, 1, 1, 0, 0,
    0, 0, 1, 1, 1, 0, 0,
    0, 0, 1, 1, 1, 0, 0,
    0, 0, 1, 1, 1, 0, 0,
    1, 1, 1, 1, 1, 1, 1,
    0, 1, 1, 1, 1, 1, 0,
    0, 0, 1, 1, 1, 0, 0,
    0, 0, 0, 1, 0, 0, 0};

namespace {

constexpr const char* POPUP_PREFIX = "     ";
constexpr int POPUP_PREFIX_LENGTH = 5;

void copy_text(char* destination, size_t size, const char* text) {
    size_t n = std::min(std::strlen(text), size - 1);
    std::memcpy(destination, text, n);
    destination[n] = 0;
}

}  // namespace

void free_unused_cached_picture() {
    if (item_picture_cache.use_count <= 0 && item_picture_cache.picture) {
        dpaint::release(item_picture_cache.picture);
        item_picture_cache.picture = nullptr;
        item_picture_cache.path[0] = 0;
        item_picture_cache.use_count = 0;
    }
}

GUIO::~GUIO() { release_pictures(); }

void GUIO::clear() {
    release_pictures();
    DISPLAY* owner = display;
    this->~GUIO();
    new (this) GUIO();
    display = owner;
}

int GUIO::is_popup_entry() const {
    return display && area >= 0 && area < display->area_count && display->areas[area].is_popup();
}

const char* GUIO::given_text() const {
    if (is_popup_entry() && std::strncmp(text, POPUP_PREFIX, POPUP_PREFIX_LENGTH) == 0) return text + POPUP_PREFIX_LENGTH;
    return text;
}

int32_t GUIO::text_limit() const {
    int32_t limit = GUIO_TEXT_SIZE - 1;
    if ((flags & GUIO_EDIT) && edit_buffer) {
        int32_t room = value2 < 0 ? -value2 : value2;
        limit = std::min(limit, room);
    }
    return limit;
}

void GUIO::init(DISPLAY* owner, int16_t index, int32_t item_flags, int32_t ix0, int32_t iy0, int32_t ix1,
                int32_t iy1, int32_t item_column, int32_t item_value, int32_t item_style, uint16_t colour_1,
                uint16_t colour_2, int32_t item_text_flags, int16_t item_font, uint16_t item_text_colour,
                const char* item_text, int32_t item_value2, int32_t item_command, ITEM_DATA item_data,
                int16_t item_area) {
    display = owner;
    clear();
    own_index = index;
    flags = item_flags;
    column = item_column;
    value = item_value;
    style = item_style;
    back_colour_1 = colour_1;
    back_colour_2 = colour_2;
    text_flags = item_text_flags;
    font = item_font;
    text_colour = item_text_colour;
    value2 = item_value2;
    command_id = item_command;
    data = item_data;
    area = item_area;

    // Reversed corners are put in order unless the style keeps them (0x400
    // without 0x4000).
    bool keep = (style & GUIO_STYLE_KEEP_CORNERS) && !(style & GUIO_STYLE_SWAP_CORNERS);
    if (!keep && ix0 > ix1) std::swap(ix0, ix1);
    if (!keep && iy0 > iy1) std::swap(iy0, iy1);
    if (ix0 <= 0) ix0 = 0;
    if (iy0 <= 0) iy0 = 0;
    if (ix1 >= 799) ix1 = 799;
    if (iy1 >= 599) iy1 = 599;
    x0 = own_x0 = ix0;
    y0 = own_y0 = iy0;
    x1 = own_x1 = ix1;
    y1 = own_y1 = iy1;

    const char* given = item_text ? item_text : "";
    if (is_popup_entry()) {
        AREA& menu = display->areas[area];
        std::memcpy(text, POPUP_PREFIX, POPUP_PREFIX_LENGTH);
        copy_text(text + POPUP_PREFIX_LENGTH, sizeof text - POPUP_PREFIX_LENGTH, given);
        int32_t width = std::max(dpaint::text_width(font, text) + 15, 125);
        if (menu.x1 < width) menu.x1 = width;
        column = 0;
        value = menu.row_count;
        menu.y1 += dpaint::font_height(font) + 6;
        if (menu.row_count < 255) menu.row_count++;
        if (value & 1) odd_entry = 1;
    } else {
        copy_text(text, sizeof text, given);
    }
    edit_cursor = -1;
    changed = 0;
    popup_area = -1;
    drop_target = -1;
    highlighted = 0;
    last_change = static_cast<uint32_t>(qxp::clock_ms());
    host_buffer_token = 0;
    if ((flags & GUIO_EDIT) && item_text) edit_buffer = const_cast<char*>(item_text);
    if ((flags & GUIO_EDIT) && (flags & GUIO_EDIT_AT_START)) edit_cursor = static_cast<int32_t>(std::strlen(text));
}

void GUIO::free_saved_background() {
    dpaint::release(saved_background);
    saved_background = nullptr;
}

void GUIO::restore_saved_background() {
    if (saved_background) dpaint::put(x0, y0, saved_background);
}

void GUIO::release_picture() {
    if (!picture) return;
    if (picture == item_picture_cache.picture && std::strcmp(text, item_picture_cache.path) == 0) {
        item_picture_cache.use_count--;
    } else if (picture != item_picture_cache.picture) {
        dpaint::release(picture);
    } else {
        // The cached picture under another name: only counted down.
        item_picture_cache.use_count--;
    }
    picture = nullptr;
}

void GUIO::release_pictures() {
    free_saved_background();
    release_picture();
}

void GUIO::draw(int refresh_background) {
    if (odd_entry) {
        odd_entry = 0;
        int32_t r, g, b;
        dpaint::unpack(back_colour_1, r, g, b);
        back_colour_1 = dpaint::pack(std::min(r * 110 / 100, 255), std::min(g * 110 / 100, 255),
                                     std::min(b * 110 / 100, 255));
    }
    if (refresh_background) free_saved_background();
    if (!(style & GUIO_STYLE_NO_SAVE) && !saved_background) saved_background = dpaint::grab(x0, y0, x1, y1);

    if ((flags & GUIO_PICTURE) && !picture) {
        if (item_picture_cache.picture && std::strcmp(text, item_picture_cache.path) == 0) {
            picture = item_picture_cache.picture;
            item_picture_cache.use_count++;
        } else {
            picture = dpaint::load(text);
            if (picture && item_picture_cache.use_count <= 0) {
                free_unused_cached_picture();
                item_picture_cache.picture = picture;
                copy_text(item_picture_cache.path, sizeof item_picture_cache.path, text);
                item_picture_cache.use_count = 1;
            }
        }
    }
    if (picture) dpaint::put(x0, y0, picture);

    uint16_t colour = highlighted ? back_colour_2 : back_colour_1;
    int32_t box_style = style;
    if (highlighted && (style & GUIO_STYLE_PRESS_HIGHLIGHT) && !(flags & GUIO_NO_PRESSED_LOOK)) box_style |= GUIO_STYLE_PRESSED;
    int32_t o = (box_style & GUIO_STYLE_PRESSED) ? 2 : 0;
    dpaint::box(x0, y0, x1, y1, box_style, colour, text_colour);

    uint16_t glyph_colour = back_colour_1 == dpaint::pack(0, 0, 0) ? dpaint::pack(224, 224, 224) : dpaint::pack(0, 0, 0);
    auto centred_y = [&](const uint8_t* glyph) { return y0 + (y1 - glyph[1] - y0 + 1) / 2 + o; };
    auto right_x = [&](const uint8_t* glyph) { return x1 - glyph[0] + o - 4; };

    if (display && popup_area >= 0 && popup_area < display->area_count && !(flags & GUIO_NO_POPUP_ARROW)) {
        const AREA& menu = display->areas[popup_area];
        int32_t px = 0, py = 0;
        menu.place_popup(px, py);
        int32_t w = menu.x1 - menu.x0, h = menu.y1 - menu.y0;
        const uint8_t* arrow = nullptr;
        if (py + h < y0) arrow = glyph_up_arrow;
        else if (py > y1) arrow = glyph_down_arrow;
        else if (px + w < x0) arrow = glyph_left_arrow;
        else if (px > x1) arrow = glyph_right_arrow;
        if (arrow) {
            int32_t ax;
            if (text[0] == 0) ax = x0 + (x1 - arrow[0] - x0 + 1) / 2 + o;
            else if (arrow == glyph_left_arrow) ax = x0 + o + 4;
            else ax = right_x(arrow);
            dpaint::mask(ax, centred_y(arrow), glyph_colour, arrow);
        }
    }
    if (flags & GUIO_TICK) dpaint::mask(x0 + o + 4, centred_y(glyph_tick), glyph_colour, glyph_tick);
    struct Sign {
        int32_t flag;
        const char* character;
        const uint8_t* glyph;
        uint16_t colour;
    };
    const Sign signs[] = {
        {GUIO_MARKER, "+", glyph_marker, dpaint::pack(255, 128, 0)},
        {GUIO_UP_ARROW, ",", glyph_up_shaft, dpaint::pack(255, 128, 0)},
        {GUIO_DOWN_ARROW, "-", glyph_down_shaft, dpaint::pack(255, 0, 0)},
    };
    for (const Sign& s : signs) {
        if (!(flags & s.flag)) continue;
        if (dpaint::scalable_fonts())
            dpaint::text_box(x0 + o, y0 + o, x1 + o - 4, y1 + o, 0x48, 0, text_colour, s.character, -1);
        else
            dpaint::mask(right_x(s.glyph), centred_y(s.glyph), s.colour, s.glyph);
    }
    if (flags & GUIO_PICTURE) return;

    char shown[GUIO_TEXT_SIZE];
    copy_text(shown, sizeof shown, text);
    if (flags & GUIO_ALTERNATING) {
        if (char* cut = std::strchr(shown, 1)) *cut = 0;
    }
    dpaint::text_box(x0 + o, y0 + o, x1 + o, y1 + o, text_flags, font, text_colour, shown, edit_cursor);
}

void GUIO::set_highlight(int on) {
    highlighted = on;
    last_change = static_cast<uint32_t>(qxp::clock_ms());
    // Only a look that changes with the highlight is drawn again.
    if ((style & (GUIO_STYLE_NO_SAVE | GUIO_STYLE_PRESS_HIGHLIGHT)) &&
        (!(flags & GUIO_NO_PRESSED_LOOK) || back_colour_1 != back_colour_2)) {
        restore_saved_background();
        draw(0);
        dpaint::present(x0, y0, x1, y1);
    }
    if (!display || area < 0 || area >= display->area_count) return;
    AREA& owner = display->areas[area];
    if (on) owner.highlighted_item = own_index;
    else if (owner.highlighted_item == own_index) owner.highlighted_item = -1;
}

void GUIO::highlight_on() { set_highlight(1); }

void GUIO::highlight_off() { set_highlight(0); }

void GUIO::set_text(const char* new_text, int redraw) {
    if (!new_text) {
        report_failure("Guio.cpp", __LINE__);
        return;
    }
    if (flags & GUIO_PICTURE) release_picture();
    char copy[GUIO_TEXT_SIZE];
    copy_text(copy, sizeof copy, new_text);
    copy_text(text, sizeof text, copy);
    if ((flags & GUIO_EDIT) && edit_buffer) {
        // The caller's buffer holds at least value2 + 1 characters.
        size_t n = std::min(std::strlen(text), static_cast<size_t>(text_limit()));
        std::memcpy(edit_buffer, text, n);
        edit_buffer[n] = 0;
    }
    DISPLAY* current = display_screen_link().current_display();
    if (redraw && current && current->drawn) {
        restore_saved_background();
        free_saved_background();
        draw(0);
        dpaint::present(x0, y0, x1, y1);
    }
}

void GUIO::get_fields(GUIO_FIELDS& out) const {
    out.flags = flags;
    out.x0 = x0;
    out.y0 = y0;
    out.x1 = x1;
    out.y1 = y1;
    out.column = column;
    out.value = value;
    out.style = style;
    out.back_colour_1 = back_colour_1;
    out.back_colour_2 = back_colour_2;
    out.text_flags = text_flags;
    out.font = font;
    out.text_colour = text_colour;
    copy_text(out.text, sizeof out.text, given_text());
    out.value2 = value2;
    out.command_id = command_id;
    out.data = data;
    out.area = area;
    out.edit_buffer = edit_buffer;
    out.host_buffer_token = host_buffer_token;
}

void GUIO::convert_colours(int host_is_565, int which) {
    if (which & 1) back_colour_1 = dpaint::convert_from_host(back_colour_1, host_is_565);
    if (which & 2) back_colour_2 = dpaint::convert_from_host(back_colour_2, host_is_565);
    if (which & 4) text_colour = dpaint::convert_from_host(text_colour, host_is_565);
}
