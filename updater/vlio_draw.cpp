// Drawing primitives and bitmap fonts of the framework: everything is drawn
// into the 5-5-5 back buffer, clipped to the surface, and widens the dirty
// rectangle that the next present copies to the window.
#include "file_lib.h"
#include "vlio.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {

struct Channels {
    int r, g, b;  // 8 bits each
};

Channels widen(uint16_t c) {
    return {((c >> 10) & 31) << 3, ((c >> 5) & 31) << 3, (c & 31) << 3};
}

uint16_t narrow(int r, int g, int b) {
    return static_cast<uint16_t>(((r >> 3) & 31) << 10 | ((g >> 3) & 31) << 5 | ((b >> 3) & 31));
}

int clamp_byte(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

const VLIO_FONT* font_in(int slot) {
    const VLIO_STATE& s = vlio_state();
    if (slot < 0 || slot >= VLIO_FONT_SLOTS || !s.fonts) return nullptr;
    return s.fonts[slot].get();
}

// The extra space after character `c` when `n` follows it.
int spacing(const VLIO_FONT& font, uint8_t c, uint8_t n) {
    if (n == 0) return 0;
    const int gap = (3 * font.glyphs[32].advance) / 4 - font.glyphs[c].right_gap - font.glyphs[n].left_gap;
    return std::max(0, gap);
}

}  // namespace

void VLIO::put_pixel(int x, int y, uint16_t colour) { vlio_state().back.row(y)[x] = colour; }

int VLIO::clip_to_screen(int16_t& x1, int16_t& y1, int16_t& x2, int16_t& y2) {
    VLIO_STATE& s = vlio_state();
    if (!is_ready()) return VLIO_NOT_READY;
    auto clamp = [](int16_t& v, int size) {
        if (v < 0) v = 0;
        if (v >= size) v = static_cast<int16_t>(size - 1);
    };
    clamp(x1, s.width);
    clamp(x2, s.width);
    clamp(y1, s.height);
    clamp(y2, s.height);
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (s.dirty_min_x < 0) {
        s.dirty_min_x = x1;
        s.dirty_max_x = x2;
        s.dirty_min_y = y1;
        s.dirty_max_y = y2;
    } else {
        s.dirty_min_x = std::min(s.dirty_min_x, x1);
        s.dirty_max_x = std::max(s.dirty_max_x, x2);
        s.dirty_min_y = std::min(s.dirty_min_y, y1);
        s.dirty_max_y = std::max(s.dirty_max_y, y2);
    }
    return VLIO_OK;
}

int VLIO::draw_line(int x1, int y1, int x2, int y2, int flags, uint16_t colour) {
    if (!is_ready()) return VLIO_NOT_READY;
    int16_t cx1 = static_cast<int16_t>(x1), cy1 = static_cast<int16_t>(y1);
    int16_t cx2 = static_cast<int16_t>(x2), cy2 = static_cast<int16_t>(y2);
    clip_to_screen(cx1, cy1, cx2, cy2);
    const bool solid = flags & 1;
    // Dashes: 4 pixels on, 2 off.
    auto on = [solid](int distance) { return solid || distance % 6 < 4; };
    if (cy1 == cy2) {
        for (int x = cx1; x <= cx2; ++x)
            if (on(x - cx1)) put_pixel(x, cy1, colour);
        return VLIO_OK;
    }
    if (cx1 == cx2) {
        for (int y = cy1; y <= cy2; ++y)
            if (on(y - cy1)) put_pixel(cx1, y, colour);
        return VLIO_OK;
    }
    // Bresenham between the given end points, the longer axis increasing;
    // only pixels inside the clipped box are written and counted.
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    const bool steep = dy > dx;
    int ax1 = x1, ay1 = y1, ax2 = x2, ay2 = y2;
    if ((steep && ay1 > ay2) || (!steep && ax1 > ax2)) {
        std::swap(ax1, ax2);
        std::swap(ay1, ay2);
    }
    const int major = steep ? dy : dx, minor = steep ? dx : dy;
    const int minor_step = steep ? (ax2 >= ax1 ? 1 : -1) : (ay2 >= ay1 ? 1 : -1);
    int error = major / 2;
    int x = ax1, y = ay1;
    int counted = 0;
    for (int i = 0; i <= major; ++i) {
        if (x >= cx1 && x <= cx2 && y >= cy1 && y <= cy2) {
            if (on(counted)) put_pixel(x, y, colour);
            ++counted;
        }
        error -= minor;
        if (error < 0) {
            error += major;
            if (steep) x += minor_step;
            else y += minor_step;
        }
        if (steep) ++y;
        else ++x;
    }
    return VLIO_OK;
}

int VLIO::draw_rect(int x1, int y1, int x2, int y2, int flags, uint16_t colour, uint16_t second_colour) {
    if (!is_ready()) return VLIO_NOT_READY;
    int16_t a = static_cast<int16_t>(x1), b = static_cast<int16_t>(y1);
    int16_t c = static_cast<int16_t>(x2), d = static_cast<int16_t>(y2);
    clip_to_screen(a, b, c, d);
    VLIO_STATE& s = vlio_state();
    if (flags & 0x01 || flags & 0x02) {
        const int line = (flags & 0x01) ? 0 : 1;
        draw_line(a, b, c, b, line, colour);
        draw_line(c, b, c, d, line, colour);
        draw_line(c, d, a, d, line, colour);
        draw_line(a, d, a, b, line, colour);
        return VLIO_OK;
    }
    if (flags & 0x04) {
        for (int y = b; y <= d; ++y) {
            uint16_t* row = s.back.row(y);
            std::fill(row + a, row + c + 1, colour);
        }
        return VLIO_OK;
    }
    const int gradient = flags & 0x78;
    if (gradient) {
        // The first set flag of 0x08, 0x10, 0x20, 0x40 decides the direction
        // and which colour starts.
        bool horizontal = false, second_first = false;
        if (flags & 0x08) {
            horizontal = second_first = true;
        } else if (flags & 0x10) {
            horizontal = true;
        } else if (flags & 0x20) {
            second_first = true;
        }
        const bool from_picture = second_colour & 0x8000;
        const Channels given = widen(colour), second = widen(second_colour);
        const int n = horizontal ? c - a : d - b;
        for (int y = b; y <= d; ++y) {
            uint16_t* row = s.back.row(y);
            int carry_r = 0, carry_g = 0, carry_b = 0;
            for (int x = a; x <= c; ++x) {
                const int k = horizontal ? x - a : y - b;
                const Channels other = from_picture ? widen(row[x]) : second;
                const Channels start = second_first ? other : given;
                const Channels end = second_first ? given : other;
                auto mix = [n, k](int s0, int e0) { return n > 0 ? (k * e0 + (n - k) * s0) / n : s0; };
                const int r = clamp_byte(mix(start.r, end.r) + carry_r);
                const int g = clamp_byte(mix(start.g, end.g) + carry_g);
                const int bl = clamp_byte(mix(start.b, end.b) + carry_b);
                carry_r = r & 7;
                carry_g = g & 7;
                carry_b = bl & 7;
                row[x] = narrow(r, g, bl);
            }
        }
        return VLIO_OK;
    }
    if (flags & 0x80) {
        const int tr = (colour >> 10) & 31, tg = (colour >> 5) & 31, tb = colour & 31;
        for (int y = b; y <= d; ++y) {
            uint16_t* row = s.back.row(y);
            for (int x = a; x <= c; ++x) {
                const uint16_t p = row[x];
                const int r = (((p >> 10) & 31) + 2 * tr) / 3;
                const int g = (((p >> 5) & 31) + 2 * tg) / 3;
                const int bl = ((p & 31) + 2 * tb) / 3;
                row[x] = static_cast<uint16_t>(r << 10 | g << 5 | bl);
            }
        }
    }
    return VLIO_OK;
}

int VLIO::font_height(int slot) const {
    const VLIO_FONT* f = font_in(slot);
    return f ? f->height : 0;
}

int VLIO::text_width(int slot, const char* text) const {
    const VLIO_FONT* f = font_in(slot);
    if (!f || !text) return 0;
    int width = 0;
    for (size_t i = 0; text[i]; ++i) {
        const uint8_t c = static_cast<uint8_t>(text[i]);
        if (c < 32) continue;
        width += f->glyphs[c].advance + spacing(*f, c, static_cast<uint8_t>(text[i + 1]));
    }
    return width;
}

int VLIO::char_spacing(int slot, const char* text, int position) const {
    const VLIO_FONT* f = font_in(slot);
    if (!f || !text || position < 1) return 0;
    return spacing(*f, static_cast<uint8_t>(text[position - 1]), static_cast<uint8_t>(text[position]));
}

void VLIO::draw_glyph(int pen_x, int pen_y, const VLIO_FONT& font, const VLIO_GLYPH& glyph, uint16_t colour) {
    VLIO_STATE& s = vlio_state();
    int16_t x1 = static_cast<int16_t>(std::clamp(pen_x, -32768, 32767));
    int16_t y1 = static_cast<int16_t>(std::clamp(pen_y, -32768, 32767));
    int16_t x2 = static_cast<int16_t>(std::clamp(pen_x + glyph.advance - 1, -32768, 32767));
    int16_t y2 = static_cast<int16_t>(std::clamp(pen_y + font.height - 1, -32768, 32767));
    clip_to_screen(x1, y1, x2, y2);
    if (pen_x >= s.width - 1 || pen_y >= s.height - 1) return;
    const Channels fore = widen(colour);
    uint16_t last_background = 0;
    Channels back = widen(0);
    for (int r = 0; r < font.height; ++r) {
        const int y = pen_y + r;
        // Text never touches the last row or column; nor does it go above or
        // left of the surface.
        if (y < 0) continue;
        if (y >= s.height - 1) break;
        const uint8_t* bits = glyph.bitmap.data() + static_cast<size_t>(r) * glyph.row_bytes;
        uint16_t* row = s.back.row(y);
        for (int k = 0; k < glyph.advance; ++k) {
            const int x = pen_x + k;
            if (x < 0) continue;
            if (x >= s.width - 1) break;
            const uint8_t byte = bits[k / 2];
            const int v = (k & 1) ? (byte & 15) : (byte >> 4);
            if (v == 0) continue;
            if (v == 15) {
                row[x] = colour;
                continue;
            }
            if (row[x] != last_background) {
                last_background = row[x];
                back = widen(last_background);
            }
            row[x] = narrow((back.r * (15 - v) + fore.r * v) / 15, (back.g * (15 - v) + fore.g * v) / 15,
                            (back.b * (15 - v) + fore.b * v) / 15);
        }
    }
}

int VLIO::draw_text(int x, int y, int slot, uint16_t colour, const char* text) {
    if (!is_ready()) return VLIO_NOT_READY;
    if (!text || !text[0]) return VLIO_NO_TEXT;
    const VLIO_FONT* f = font_in(slot);
    if (!f) return VLIO_NO_FONT;
    int pen = x;
    for (size_t i = 0; text[i]; ++i) {
        const uint8_t c = static_cast<uint8_t>(text[i]);
        if (c < 32) continue;
        const VLIO_GLYPH& g = f->glyphs[c];
        if (c > 32 && g.row_bytes > 0 && !g.bitmap.empty()) draw_glyph(pen, y, *f, g, colour);
        pen += g.advance + spacing(*f, c, static_cast<uint8_t>(text[i + 1]));
    }
    return VLIO_OK;
}

uint16_t VLIO::scale_colour(uint16_t colour, int percent, int form) {
    int r, g, b;
    if (form == 1) {
        r = ((colour >> 11) & 31) << 3;
        g = ((colour >> 5) & 63) << 2;
        b = (colour & 31) << 3;
    } else {
        r = ((colour >> 10) & 31) << 3;
        g = ((colour >> 5) & 31) << 3;
        b = (colour & 31) << 3;
    }
    r = std::min(255, r * percent / 100);
    g = std::min(255, g * percent / 100);
    b = std::min(255, b * percent / 100);
    if (form == 1) return static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
    return narrow(r, g, b);
}

int VLIO::load_font(const DIRECTORY& folder, int slot) {
    VLIO_STATE& s = vlio_state();
    if (slot < 0 || slot >= VLIO_FONT_SLOTS || !s.fonts) return VLIO_FONT_NOT_OPENED;
    DATA_FILE file;
    if (!file.open(&folder, vlio_font_files[slot], 0, 2)) return VLIO_FONT_NOT_OPENED;
    s.fonts[slot].reset(new (std::nothrow) VLIO_FONT());
    if (!s.fonts[slot]) return VLIO_NO_FONT_MEMORY;
    VLIO_FONT& font = *s.fonts[slot];
    int32_t height = 0;
    // The height must be a real line height; the slot keeps the empty font
    // when it cannot be read.
    if (!file.read_int32(&height)) return VLIO_FONT_UNREADABLE;
    auto damaged = [&](int code) {
        free_font(slot);
        return code;
    };
    if (height <= 0 || height > VLIO_MAX_FONT_HEIGHT) return damaged(VLIO_FONT_UNREADABLE);
    font.height = height;
    for (int c = 32; c < 256; ++c) {
        VLIO_GLYPH& g = font.glyphs[c];
        if (!file.read_int32(&g.advance) || !file.read_int32(&g.row_bytes) || !file.read_int32(&g.left_gap) ||
            !file.read_int32(&g.right_gap))
            return damaged(VLIO_FONT_UNREADABLE);
        // Widths and gaps within reason, and each row exactly as wide as the
        // glyph needs, so drawing never reads past the bitmap.
        if (g.advance < 0 || g.advance > VLIO_MAX_GLYPH_WIDTH || g.left_gap < -VLIO_MAX_GLYPH_WIDTH ||
            g.left_gap > VLIO_MAX_GLYPH_WIDTH || g.right_gap < -VLIO_MAX_GLYPH_WIDTH ||
            g.right_gap > VLIO_MAX_GLYPH_WIDTH || (g.row_bytes != 0 && g.row_bytes != (g.advance + 1) / 2))
            return damaged(VLIO_FONT_UNREADABLE);
        if (g.row_bytes == 0) continue;
        const int64_t bytes = static_cast<int64_t>(g.row_bytes) * height;
        const int64_t left = file.remaining();
        if (left < 0 || bytes > left) return damaged(VLIO_FONT_UNREADABLE);
        try {
            g.bitmap.resize(static_cast<size_t>(bytes));
        } catch (const std::bad_alloc&) {
            return damaged(VLIO_NO_GLYPH_MEMORY);
        }
        if (!file.read_bytes(g.bitmap.data(), bytes)) return damaged(VLIO_FONT_UNREADABLE);
    }
    file.close();
    return VLIO_OK;
}

void VLIO::free_font(int slot) {
    VLIO_STATE& s = vlio_state();
    if (slot < 0 || slot >= VLIO_FONT_SLOTS || !s.fonts) return;
    s.fonts[slot].reset();
}
