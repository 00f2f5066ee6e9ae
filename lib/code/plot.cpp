#include "plot.h"

#include "display.h"
#include "errors.h"
#include "graphics.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr const char* source = "plot.cpp";
constexpr int32_t LINE_STYLE = 0x400;

DISPLAY* current() { return display_screen_link().current_display(); }

// An axis with equal ends would divide by zero; it maps every value onto its
// start instead.
int32_t span(int32_t from, int32_t to) {
    int64_t s = std::llabs(static_cast<int64_t>(to) - from);
    return s == 0 ? 1 : static_cast<int32_t>(s > INT32_MAX ? INT32_MAX : s);
}

int32_t map_value(int32_t v, int32_t from, int32_t to, int32_t low, int32_t high) {
    int64_t p = std::llabs((static_cast<int64_t>(v) - from) * (high - low) / span(from, to));
    return static_cast<int32_t>(from < to ? low + p : high - p);
}

void add_line(DISPLAY* d, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t colour) {
    d->add_item(0, x0, y0, x1, y1, 0, 0, LINE_STYLE, colour, colour, 0, 0, 0, "", 0, 0, 0, -1);
}

void add_label(DISPLAY* d, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t text_flags, const char* text) {
    d->add_item(GUIO_TEXT, x0, y0, x1, y1, 0, 0, 0, 0, 0, text_flags, 1, colour_text, text ? text : "", 0, 0, 0, -1);
}

} // namespace

PLOT::PLOT(int32_t x_from, int32_t y_from, int32_t x_to, int32_t y_to, int32_t max_series)
    : x_from(x_from), y_from(y_from), x_to(x_to), y_to(y_to), max_series(max_series < 0 ? 0 : max_series) {
    if (this->max_series > 0) {
        series = new (std::nothrow) SERIES[this->max_series];
        if (!series) {
            report_failure(source, __LINE__);
            this->max_series = 0;
        }
    }
}

PLOT::~PLOT() {
    for (int32_t i = 0; i < count; ++i) {
        delete[] series[i].points;
        delete[] series[i].name;
    }
    delete[] series;
}

int32_t PLOT::add_series(int32_t capacity, uint16_t colour, const char* name) {
    if (count >= max_series || capacity < 0) {
        report_failure(source, __LINE__);
        return count;
    }
    SERIES& s = series[count];
    s.points = new (std::nothrow) POINT[capacity > 0 ? capacity : 1];
    const std::size_t name_length = name ? std::strlen(name) : 0;
    s.name = new (std::nothrow) char[name_length + 1];
    if (!s.points || !s.name) {
        delete[] s.points;
        delete[] s.name;
        s = SERIES{};
        report_failure(source, __LINE__);
        return count;
    }
    std::memcpy(s.name, name ? name : "", name_length + 1);
    s.capacity = capacity;
    s.count = 0;
    s.colour = colour;
    return ++count;
}

void PLOT::add_point(int32_t index, int32_t x, int32_t y) {
    if (index < 0 || index >= count || series[index].count >= series[index].capacity) {
        report_failure(source, __LINE__);
        return;
    }
    SERIES& s = series[index];
    s.points[s.count++] = POINT{x, y};
}

int32_t PLOT::map_x(int32_t x, int32_t left, int32_t right) const { return map_value(x, x_from, x_to, left, right); }
int32_t PLOT::map_y(int32_t y, int32_t top, int32_t bottom) const { return map_value(y, y_from, y_to, top, bottom); }

void PLOT::draw(int32_t x0, int32_t y0, int32_t x1, int32_t y1, const char* x_label, const char* y_label) {
    DISPLAY* d = current();
    if (!d) return;
    const int32_t left = (x0 < x1 ? x0 : x1) + 20, right = x0 > x1 ? x0 : x1;
    const int32_t top = (y0 < y1 ? y0 : y1) + 20, bottom = (y0 > y1 ? y0 : y1) - 30;
    draw_axes(left, top, right, bottom, 0, x_label, y_label);
    for (int32_t i = 0; i < count; ++i) {
        const SERIES& s = series[i];
        for (int32_t k = 0; k < s.count; ++k) {
            const POINT& from = s.points[k > 0 ? k - 1 : 0];
            const POINT& to = s.points[k];
            int32_t ax = map_x(from.x, left, right), ay = map_y(from.y, top, bottom);
            int32_t bx = map_x(to.x, left, right), by = map_y(to.y, top, bottom);
            add_line(d, ax, ay, bx, by, s.colour);
            add_line(d, ax, ay - 1, bx, by - 1, s.colour);
        }
    }
}

void PLOT::draw_axes(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t /*mode*/, const char* x_label,
                     const char* y_label) {
    DISPLAY* d = current();
    if (!d) return;
    // The grid: one cell per unit of each axis (as many as an area holds).
    auto cells = [](int32_t from, int32_t to) {
        int64_t n = std::llabs(static_cast<int64_t>(to) - from);
        return static_cast<uint8_t>(n > 255 ? 255 : n);
    };
    d->add_area(left, top, right, bottom, cells(x_from, x_to), nullptr, cells(y_from, y_to), nullptr, 0x80000, 0, -1);

    add_line(d, left, top, left, bottom, colour_blue);
    add_line(d, left - 1, top - 1, left - 1, bottom + 1, colour_blue);
    add_line(d, left, bottom, right, bottom, colour_black);
    add_line(d, left - 1, bottom + 1, right + 1, bottom + 1, colour_black);
    add_line(d, right, top, right, bottom, colour_black);
    add_line(d, right + 1, top - 1, right + 1, bottom + 1, colour_black);
    add_line(d, left, top, right, top, colour_blue);
    add_line(d, left - 1, top - 1, right + 1, top - 1, colour_blue);

    add_label(d, left, bottom + 20, right, bottom + 30, 12, x_label);
    add_label(d, left, top - 20, right, top, 1, y_label);

    char number[16];
    const int32_t x_range = span(x_from, x_to);
    int32_t x_step = 1;
    while (x_step < x_range && static_cast<int64_t>(right - left) * x_step / x_range <= 15) ++x_step;
    if (x_from <= x_to)
        for (int64_t v = x_from; v <= x_to; v += x_step) {
            const int32_t x = map_x(static_cast<int32_t>(v), left, right);
            std::snprintf(number, sizeof number, "%d", static_cast<int>(v));
            add_label(d, x - 10, bottom, x + 10, bottom + 20, 12, number);
        }

    const int32_t y_range = span(y_from, y_to);
    int32_t y_step = 1;
    while (y_step < y_range && std::llabs(static_cast<int64_t>(y_step) * (top - bottom) / y_range) <= 10) ++y_step;
    const int32_t y_low = y_from < y_to ? y_from : y_to, y_high = y_from < y_to ? y_to : y_from;
    for (int64_t v = y_low; v <= y_high; v += y_step) {
        const int32_t y = map_y(static_cast<int32_t>(v), top, bottom);
        std::snprintf(number, sizeof number, "%d", static_cast<int>(v));
        add_label(d, left - 20, y - 10, left, y + 10, 12, number);
    }
}
