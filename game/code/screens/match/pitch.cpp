#include "pitch.h"

#include "errors.h"
#include "graphics.h"
#include "scrman.h"

namespace {

// Item styles: filled rectangle, two-pixel outline, line, two-pixel ellipse
// outline, and the shaded background without and with an owning area.
constexpr int32_t STYLE_FILLED = 0x10;
constexpr int32_t STYLE_OUTLINE = 0x220;
constexpr int32_t STYLE_LINE = 0x400;
constexpr int32_t STYLE_ELLIPSE = 0x10020;
constexpr int32_t STYLE_BACKGROUND = 0x30;
constexpr int32_t STYLE_BACKGROUND_IN_AREA = 0x70;

uint16_t grass_colour() {
    static const uint16_t colour = pack_colour(0, 64, 0);
    return colour;
}
uint16_t stripe_colour() {
    static const uint16_t colour = pack_colour(0, 56, 0);
    return colour;
}

// Pixel coordinates from yards: the sum is worked in floating point and
// truncated toward zero as a whole.
int32_t px(double value) { return static_cast<int32_t>(value); }

struct PITCH_PAINTER {
    DISPLAY* display;
    int16_t area;
    uint16_t line;

    void item(int32_t style, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t colour) const {
        display->add_item(GUIO_TEXT, x0, y0, x1, y1, 0, 0, style, colour, colour, 0, 0, colour, "", 0, 0, 0, area);
    }
    void filled(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t colour) const {
        item(STYLE_FILLED, x0, y0, x1, y1, colour);
    }
    void outline(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const { item(STYLE_OUTLINE, x0, y0, x1, y1, line); }
    void segment(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const { item(STYLE_LINE, x0, y0, x1, y1, line); }
    void ellipse(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const { item(STYLE_ELLIPSE, x0, y0, x1, y1, line); }
};

}  // namespace

int32_t draw_pitch(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t* left_out, int32_t* top_out,
                   int32_t* right_out, int32_t* bottom_out, int32_t horizontal, int16_t area, float scale) {
    DISPLAY* display = screen_manager().current_display();
    const double s = scale;
    const int32_t w = x1 - x0, h = y1 - y0;
    const PITCH_PAINTER p{display, area, area == -1 ? pack_colour(0, 128, 0) : pack_colour(0, 80, 0)};
    const uint16_t grass = grass_colour(), stripe = stripe_colour();

    // 1. Background.
    p.item(area == -1 ? STYLE_BACKGROUND : STYLE_BACKGROUND_IN_AREA, x0, y0, x1, y1, grass);
    // 2. Three stripes; the middle one (3/7 to 4/7) is repaired after the arcs' masks.
    for (int band = 1; band <= 5; band += 2) {
        if (horizontal)
            p.filled(x0 + 1, y0 + band * h / 7, x1 - 1, y0 + (band + 1) * h / 7, stripe);
        else
            p.filled(x0 + band * w / 7, y0 + 1, x0 + (band + 1) * w / 7, y1 - 1, stripe);
    }
    // 3. The playing area.
    const int32_t left = px(x0 + 2 * s), top = px(y0 + 2 * s), right = px(x1 - 2 * s), bottom = px(y1 - 2 * s);
    if (left_out) *left_out = left;
    if (top_out) *top_out = top;
    if (right_out) *right_out = right;
    if (bottom_out) *bottom_out = bottom;
    p.outline(left, top, right, bottom);
    // 4. Halfway line and centre circle.
    const int32_t cx = left + (right - left + 1) / 2, cy = top + (bottom - top + 1) / 2;
    if (horizontal)
        p.segment(cx, top, cx, bottom);
    else
        p.segment(left, cy, right, cy);
    p.ellipse(px(cx - 10 * s), px(cy - 10 * s), px(cx + 10 * s), px(cy + 10 * s));
    // 5. Each end: penalty arc, the mask over its part inside the penalty
    // area, the middle stripe repaired under the mask, the spot, the goal
    // area and the penalty area. Along the pitch `g` is the goal line and
    // `d` the direction into the field; across it the marks centre on `c`.
    const int32_t stripe_low = horizontal ? y0 + 3 * h / 7 : x0 + 3 * w / 7;
    const int32_t stripe_high = horizontal ? y0 + 4 * h / 7 : x0 + 4 * w / 7;
    const int32_t c = horizontal ? cy : cx;
    for (int end = 0; end < 2; ++end) {
        const int32_t g = horizontal ? (end == 0 ? left : right) : (end == 0 ? top : bottom);
        const double d = end == 0 ? 1.0 : -1.0;
        // A box given along the pitch (a0..a1 from the goal line) and across it (b0..b1).
        auto place = [&](double a0, double a1, int32_t b0, int32_t b1, int32_t out[4]) {
            int32_t along0 = px(g + d * a0), along1 = px(g + d * a1);
            if (end == 1) std::swap(along0, along1);
            if (horizontal) {
                out[0] = along0, out[1] = b0, out[2] = along1, out[3] = b1;
            } else {
                out[0] = b0, out[1] = along0, out[2] = b1, out[3] = along1;
            }
        };
        const int32_t across10_low = px(c - 10 * s), across10_high = px(c + 10 * s);
        const int32_t across22_low = px(c - 22 * s), across22_high = px(c + 22 * s);
        int32_t r[4];
        place(2 * s, 22 * s, across10_low, across10_high, r);
        p.ellipse(r[0], r[1], r[2], r[3]);
        place(2 * s, 18 * s - 1, across10_low, across10_high, r);
        p.filled(r[0], r[1], r[2], r[3], grass);
        place(2 * s, 18 * s - 1, stripe_low, stripe_high, r);
        p.filled(r[0], r[1], r[2], r[3], stripe);
        const int32_t spot = px(g + d * 12 * s);
        if (horizontal)
            p.segment(spot, c, spot, c);
        else
            p.segment(c, spot, c, spot);
        place(0, 6 * s, across10_low, across10_high, r);
        p.outline(r[0], r[1], r[2], r[3]);
        place(0, 18 * s, across22_low, across22_high, r);
        p.outline(r[0], r[1], r[2], r[3]);
    }
    return 1;
}

int32_t get_position_marker_point(int32_t bits, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t* x, int32_t* y,
                                  int32_t even_lanes) {
    const int32_t w = x1 - x0, h = y1 - y0;
    if (bits & PITCH_POS_GK) {
        *x = x0 + w / 2;
        *y = y1 - 10;
        return 1;
    }
    int32_t py;
    if (bits & PITCH_POS_SW)
        py = y1 - (h / 12 + 15);
    else if (bits & PITCH_POS_D)
        py = y1 - (h / 6 + 20);
    else if (bits & PITCH_POS_DM)
        py = y1 - 2 * h / 6 - 10;
    else if (bits & PITCH_POS_M)
        py = y1 - 3 * h / 6;
    else if (bits & PITCH_POS_AM)
        py = y1 - 4 * h / 6;
    else if (bits & PITCH_POS_F)
        py = y1 - 5 * h / 6;
    else {
        report_failure(__FILE__, __LINE__);
        return 0;
    }
    static const int32_t lanes[5] = {PITCH_LANE_L, PITCH_LANE_CL, PITCH_LANE_C, PITCH_LANE_CR, PITCH_LANE_R};
    // Fractions of the width: tenths with even lanes, else eighths (the
    // centre at five tenths either way).
    static const int32_t even[5][2] = {{1, 10}, {3, 10}, {5, 10}, {7, 10}, {9, 10}};
    static const int32_t uneven[5][2] = {{1, 8}, {3, 8}, {5, 10}, {5, 8}, {7, 8}};
    for (int lane = 0; lane < 5; ++lane) {
        if (!(bits & lanes[lane])) continue;
        const int32_t* f = even_lanes ? even[lane] : uneven[lane];
        *x = x0 + f[0] * w / f[1];
        *y = py;
        return 1;
    }
    report_failure(__FILE__, __LINE__);
    return 0;
}
