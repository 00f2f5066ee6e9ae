// Drawing primitives and colour arithmetic on the back surface.
#include "graphics.h"
#include "graphics_internal.h"

#include "Clock.h"

#include <algorithm>
#include <cstdlib>
#include <thread>
#include <vector>

uint16_t colour_black, colour_white, colour_text, colour_red, colour_dark_red, colour_orange, colour_brown,
    colour_yellow, colour_pale_yellow, colour_green, colour_dark_green, colour_cyan, colour_light_cyan, colour_blue,
    colour_sky_blue, colour_navy, colour_dark_navy, colour_purple, colour_dark_purple, colour_dusky_red, colour_grey,
    colour_light_grey, colour_silver, colour_dark_grey, colour_teal;

namespace {

const PIXEL_FORMAT& format_or_surface(const PIXEL_FORMAT* format) {
    return format ? *format : get_surface_pixel_format();
}

int channel(uint16_t pixel, uint32_t mask) { return static_cast<int>((pixel & mask) * 256 / (mask + 1)); }

uint16_t pack_with(int r, int g, int b, uint32_t green_mask) {
    if (green_mask == 0x07E0)
        return static_cast<uint16_t>(((r & 0xF8) << 8) | ((g & 0xFC) << 3) | ((b & 0xFF) >> 3));
    return static_cast<uint16_t>(((r & 0xF8) << 7) | ((g & 0xF8) << 2) | ((b & 0xFF) >> 3));
}

uint16_t scale_with(uint16_t colour, int percentage, const PIXEL_FORMAT& f) {
    auto scaled = [percentage](int c) { return std::min(c * percentage / 100, 255); };
    return pack_with(scaled(channel(colour, f.red_mask)), scaled(channel(colour, f.green_mask)),
                     scaled(channel(colour, f.blue_mask)), f.green_mask);
}

// The darkening table: every pixel value scaled to 60 percent.
std::vector<uint16_t> darken_table;
uint32_t darken_table_green = 0;

void draw_line_unchecked(int x0, int y0, int x1, int y1, bool solid, uint16_t colour) {
    int index = 0;
    auto plot = [&](int x, int y) {
        if (solid || index % 6 < 4) put_screen_pixel(x, y, colour);
        ++index;
    };
    if (y0 == y1) {
        if (x0 > x1) std::swap(x0, x1);
        if (solid) {
            std::fill(back_surface.row(y0) + x0, back_surface.row(y0) + x1 + 1, colour);
            return;
        }
        for (int x = x0; x <= x1; ++x) plot(x, y0);
        return;
    }
    if (x0 == x1) {
        if (y0 > y1) std::swap(y0, y1);
        for (int y = y0; y <= y1; ++y) plot(x0, y);
        return;
    }
    int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    if (dy > dx) {
        // Steep: one row a step from the end with the smaller y.
        if (y0 > y1) { std::swap(x0, x1); std::swap(y0, y1); }
        int step = x1 > x0 ? 1 : -1;
        int error = 2 * dx - dy;
        for (int x = x0, y = y0; y <= y1; ++y) {
            plot(x, y);
            if (error > 0) { x += step; error -= 2 * dy; }
            error += 2 * dx;
        }
    } else {
        if (x0 > x1) { std::swap(x0, x1); std::swap(y0, y1); }
        int step = y1 > y0 ? 1 : -1;
        int error = 2 * dy - dx;
        for (int x = x0, y = y0; x <= x1; ++x) {
            plot(x, y);
            if (error > 0) { y += step; error -= 2 * dx; }
            error += 2 * dy;
        }
    }
}

void draw_bevel(int x0, int y0, int x1, int y1, int style, uint16_t base) {
    const int width = x1 - x0 + 1, height = y1 - y0 + 1;
    const int rings = (width >= 51 && height >= 51 && y1 < 100 && (style & BOX_FILL)) ? 4 : 2;
    const uint16_t light_base = base ? base : colour_navy;
    for (int k = 1; k <= rings; ++k) {
        const int inset = rings - k;
        const int c = (66 * k) / rings;
        uint16_t light = scale_colour(light_base, 100 + c);
        uint16_t dark = scale_colour(base, 100 - c);
        if (style & BOX_PRESSED) std::swap(light, dark);
        const int a = x0 + inset, b = x1 - inset, t = y0 + inset, u = y1 - inset;
        draw_line(a, t, b, t, DRAW_SOLID, light);
        draw_line(a, t, a, u, DRAW_SOLID, light);
        draw_line(a + 1, u, b, u, DRAW_SOLID, dark);
        draw_line(b, t + 1, b, u, DRAW_SOLID, dark);
    }
}

bool headless() {
    const char* h = std::getenv("QX3_HEADLESS");
    return h && h[0] == '1';
}

}  // namespace

uint16_t pack_colour(int red, int green, int blue, const PIXEL_FORMAT* format) {
    if (graphics_busy) return 0;
    return pack_with(red, green, blue, format_or_surface(format).green_mask);
}

void unpack_colour(uint16_t colour, int* red, int* green, int* blue, const PIXEL_FORMAT* format) {
    int r = 0, g = 0, b = 0;
    if (!graphics_busy) {
        const PIXEL_FORMAT& f = format_or_surface(format);
        r = channel(colour, f.red_mask);
        g = channel(colour, f.green_mask);
        b = channel(colour, f.blue_mask);
    }
    if (red) *red = r;
    if (green) *green = g;
    if (blue) *blue = b;
}

uint16_t scale_colour(uint16_t colour, int percentage, const PIXEL_FORMAT* format) {
    if (graphics_busy) return 0;
    return scale_with(colour, percentage, format_or_surface(format));
}

void init_standard_colours() {
    struct Entry {
        uint16_t* colour;
        int r, g, b;
    };
    const Entry table[] = {
        {&colour_black, 0, 0, 0},          {&colour_white, 255, 255, 255},     {&colour_text, 224, 224, 224},
        {&colour_red, 255, 0, 0},          {&colour_dark_red, 128, 0, 0},      {&colour_orange, 255, 128, 0},
        {&colour_brown, 128, 64, 0},       {&colour_yellow, 255, 255, 0},      {&colour_pale_yellow, 255, 255, 128},
        {&colour_green, 0, 128, 0},        {&colour_dark_green, 0, 64, 0},     {&colour_cyan, 0, 255, 255},
        {&colour_light_cyan, 128, 255, 255}, {&colour_blue, 0, 0, 255},        {&colour_sky_blue, 0, 128, 255},
        {&colour_navy, 0, 0, 128},         {&colour_dark_navy, 0, 0, 96},      {&colour_purple, 128, 0, 128},
        {&colour_dark_purple, 64, 0, 64},  {&colour_dusky_red, 128, 64, 64},   {&colour_grey, 128, 128, 128},
        {&colour_light_grey, 224, 224, 224}, {&colour_silver, 192, 192, 192},  {&colour_dark_grey, 64, 64, 64},
        {&colour_teal, 0, 128, 128},
    };
    for (const Entry& e : table) *e.colour = pack_colour(e.r, e.g, e.b);
}

int clip_rect(int x0, int y0, int x1, int y1, SCREEN_RECT* out) {
    SCREEN_RECT r{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
    int whole = 1;
    if (r.x0 < 0) { r.x0 = 0; whole = 0; }
    if (r.y0 < 0) { r.y0 = 0; whole = 0; }
    if (r.x1 > 799) { r.x1 = 799; whole = 0; }
    if (r.y1 > 599) { r.y1 = 599; whole = 0; }
    if (out) *out = r;
    return whole;
}

int rect_overlap_area(int ax0, int ay0, int ax1, int ay1, int bx0, int by0, int bx1, int by1) {
    int w = std::min(ax1, bx1) - std::max(ax0, bx0);
    int h = std::min(ay1, by1) - std::max(ay0, by0);
    return (w > 0 && h > 0) ? w * h : 0;
}

void draw_line(int x0, int y0, int x1, int y1, int mode, uint16_t colour) {
    if (graphics_busy || back_surface.empty()) return;
    if (!clip_rect(x0, y0, x1, y1, nullptr)) return;
    draw_line_unchecked(x0, y0, x1, y1, (mode & DRAW_SOLID) != 0, colour);
}

void draw_rect(int x0, int y0, int x1, int y1, int mode, uint16_t colour) {
    if (graphics_busy || back_surface.empty()) return;
    if (mode == DRAW_DOTTED || mode == DRAW_SOLID) {
        draw_line(x0, y0, x1, y0, mode, colour);
        draw_line(x1, y0, x1, y1, mode, colour);
        draw_line(x1, y1, x0, y1, mode, colour);
        draw_line(x0, y1, x0, y0, mode, colour);
        return;
    }
    SCREEN_RECT r;
    if (!clip_rect(x0, y0, x1, y1, &r)) return;
    back_surface.fill(r.x0, r.y0, r.x1, r.y1, colour);
}

void draw_circle(int x0, int y0, int x1, int y1, int mode, uint16_t colour) {
    if (graphics_busy || back_surface.empty()) return;
    SCREEN_RECT box;
    if (!clip_rect(x0, y0, x1, y1, &box)) return;
    x0 = box.x0; y0 = box.y0; x1 = box.x1; y1 = box.y1;
    const int r = (y1 - y0 - 1) / 2;
    const int cx = x0 + 1 + (x1 - x0 - 1) / 2;
    const int cy = y0 + 1 + (y1 - y0 - 1) / 2;
    const bool filled = mode == DRAW_FILLED;
    const bool dotted = mode == DRAW_DOTTED;
    const int rows = y1 - y0 + 1;
    std::vector<int> left, right;
    if (filled) {
        left.assign(rows, x1 + 1);
        right.assign(rows, x0 - 1);
    }
    auto point = [&](int px, int py) {
        if (px < x0 || px > x1 || py < y0 || py > y1) return;
        put_screen_pixel(px, py, colour);
        if (filled) {
            left[py - y0] = std::min(left[py - y0], px);
            right[py - y0] = std::max(right[py - y0], px);
        }
    };
    int steps = 0;
    auto eight = [&](int x, int y) {
        if (!dotted || steps % 6 < 4) {
            point(cx + x, cy + y); point(cx - x, cy + y); point(cx + x, cy - y); point(cx - x, cy - y);
            point(cx + y, cy + x); point(cx - y, cy + x); point(cx + y, cy - x); point(cx - y, cy - x);
        }
        ++steps;
    };
    int x = 0, y = r, d = 3 - 2 * r;
    while (x < y) {
        eight(x, y);
        if (d < 0) {
            d += 4 * x + 6;
        } else {
            d += 4 * (x - y) + 10;
            --y;
        }
        ++x;
    }
    if (y != 0) eight(y, y);
    if (filled)
        for (int row = 0; row < rows; ++row)
            if (left[row] <= right[row]) draw_line_unchecked(left[row], y0 + row, right[row], y0 + row, true, colour);
}

void draw_mask(int x, int y, uint16_t colour, const uint8_t* mask) {
    if (graphics_busy || back_surface.empty() || !mask) return;
    const int w = mask[0], h = mask[1];
    if (w == 0 || h == 0) return;
    if (!clip_rect(x, y, x + w - 1, y + h - 1, nullptr)) return;
    const uint8_t* bytes = mask + 2;
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
            if (bytes[row * w + col]) put_screen_pixel(x + col, y + row, colour);
}

void draw_box(int x0, int y0, int x1, int y1, int style, uint16_t colour, uint16_t second_colour) {
    if (graphics_busy || back_surface.empty()) return;
    if (style & BOX_INSET_RIGHT_BOTTOM) { x1 -= 2; y1 -= 2; }
    if (style & BOX_INSET_LEFT_TOP) { x0 += 2; y0 += 2; }
    const uint16_t base = (style & BOX_SCREEN_COLOUR) ? read_screen_pixel(x0, y0) : colour;
    const uint16_t base_or_navy = base ? base : colour_navy;
    const int line_mode = (style & BOX_DOTTED) ? DRAW_DOTTED : DRAW_SOLID;

    if (style & BOX_DARKEN) {
        darken_rect(x0, y0, x1, y1);
    } else if (style & BOX_FILL) {
        if (style & BOX_ROUND) draw_circle(x0, y0, x1, y1, DRAW_FILLED, base);
        else draw_rect(x0, y0, x1, y1, DRAW_FILLED, base);
    } else if (style & BOX_GRADIENT_ACROSS) {
        const int span = x1 - x0;
        for (int k = 0; k <= span; ++k) {
            // A box one pixel wide keeps its full colour.
            const int percentage = span > 0 ? 100 - (100 * k) / span : 100;
            draw_line(x0 + k, y0, x0 + k, y1, DRAW_SOLID, scale_colour(base, percentage));
        }
    } else if (style & BOX_GRADIENT_DOWN) {
        const int span = y1 - y0;
        for (int k = 0; k <= span; ++k) {
            const int percentage = span > 0 ? 100 - (100 * k) / span : 100;
            draw_line(x0, y0 + k, x1, y0 + k, DRAW_SOLID, scale_colour(base, percentage));
        }
    }

    if (style & BOX_BORDER) {
        if (style & BOX_ROUND) draw_circle(x0, y0, x1, y1, line_mode, second_colour);
        else if (style & BOX_OUTLINE) draw_rect(x0, y0, x1, y1, line_mode, base);
        else draw_bevel(x0, y0, x1, y1, style, base);
    } else if (style & BOX_UNDERLINE) {
        draw_line(x0 + 2, y1, x1 - 2, y1, DRAW_DOTTED, scale_colour(base_or_navy, 90));
    } else if (style & BOX_LINE) {
        if (style & BOX_LINE_ACROSS) {
            const int row = (style & BOX_LINE_TOP) ? y0 : y0 + (y1 - y0) / 2;
            draw_line(x0, row, x1, row, line_mode, base);
        } else {
            draw_line(x0, y0, x1, y1, line_mode, base);
        }
    }

    if (style & BOX_SEPARATOR) {
        const int m = y0 + (y1 - y0) / 2;
        draw_line(x0 + 2, m, x1 - 2, m, DRAW_SOLID, scale_colour(base, 66));
        draw_line(x0 + 2, m + 1, x1 - 2, m + 1, DRAW_SOLID, scale_colour(base_or_navy, 133));
    }
    if (style & BOX_HIGHLIGHT) draw_rect(x0 - 1, y0 - 1, x1 + 1, y1 + 1, DRAW_SOLID, colour_yellow);
}

void darken_rect(int x0, int y0, int x1, int y1) {
    if (graphics_busy || back_surface.empty()) return;
    SCREEN_RECT r;
    if (!clip_rect(x0, y0, x1, y1, &r)) return;
    const PIXEL_FORMAT& f = get_surface_pixel_format();
    if (darken_table.size() != 65536 || darken_table[65535] == 0 || darken_table_green != f.green_mask) {
        darken_table.resize(65536);
        for (uint32_t p = 0; p < 65536; ++p) darken_table[p] = scale_with(static_cast<uint16_t>(p), 60, f);
        darken_table_green = f.green_mask;
    }
    for (int y = r.y0; y <= r.y1; ++y) {
        uint16_t* row = back_surface.row(y);
        for (int x = r.x0; x <= r.x1; ++x) row[x] = darken_table[row[x]];
    }
}

void fade_rect(int x0, int y0, int x1, int y1, int steps) {
    if (graphics_busy || back_surface.empty() || steps == 0) return;
    PICTURE* picture = grab_picture(x0, y0, x1, y1, nullptr);
    if (!picture) return;
    const int n = std::abs(steps);
    const size_t count = static_cast<size_t>(picture->width) * picture->height;
    // One ramp of n + 1 colours per distinct pixel value.
    std::vector<int32_t> ramp_of(65536, -1);
    std::vector<uint16_t> ramps;
    const PIXEL_FORMAT& f = get_surface_pixel_format();
    for (size_t i = 0; i < count; ++i) {
        uint16_t p = picture->pixels[i];
        if (ramp_of[p] >= 0) continue;
        ramp_of[p] = static_cast<int32_t>(ramps.size() / (n + 1));
        for (int k = 0; k <= n; ++k) ramps.push_back(scale_with(p, (100 * k) / n, f));
    }
    SCREEN_RECT r;
    clip_rect(x0, y0, x1, y1, &r);
    const bool paced = !headless();
    for (int k = 0; k <= n; ++k) {
        const int32_t start = qxp::clock_ms();
        const int entry = steps > 0 ? k : n - k;
        for (int y = 0; y < picture->height; ++y) {
            uint16_t* row = back_surface.row(r.y0 + y) + r.x0;
            const uint16_t* source = picture->pixels + static_cast<size_t>(y) * picture->width;
            for (int x = 0; x < picture->width; ++x)
                row[x] = ramps[static_cast<size_t>(ramp_of[source[x]]) * (n + 1) + entry];
        }
        present_rect(r.x0, r.y0, r.x1, r.y1);
        // About one frame a step on a real display, so that a fade can be seen.
        if (paced) {
            const int32_t spent = qxp::clock_ms() - start;
            if (spent >= 0 && spent < 14) std::this_thread::sleep_for(std::chrono::milliseconds(14 - spent));
        }
    }
    free_picture(picture);
}
