#pragma once
#include <cstdint>

// A line graph drawn into the current display as items: a framed grid with
// numbered ticks on both axes, a label under the graph and one over it, and
// series of points joined by lines two pixels thick. Values map linearly
// onto the plotting rectangle; a "from" above its "to" runs the axis the
// other way (league positions put 1 at the top).
class PLOT {
public:
    PLOT(int32_t x_from, int32_t y_from, int32_t x_to, int32_t y_to, int32_t max_series);
    ~PLOT();
    PLOT(const PLOT&) = delete;
    PLOT& operator=(const PLOT&) = delete;

    // Returns the series count after the addition (the new index + 1), or
    // the unchanged count when the series cannot be added.
    int32_t add_series(int32_t capacity, uint16_t colour, const char* name);
    void add_point(int32_t series, int32_t x, int32_t y);
    void draw(int32_t x0, int32_t y0, int32_t x1, int32_t y1, const char* x_label, const char* y_label);
    void draw_axes(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t mode, const char* x_label,
                   const char* y_label);

    struct POINT {
        int32_t x, y;
    };
    struct SERIES {
        POINT* points = nullptr;
        int32_t capacity = 0;
        int32_t count = 0;
        uint16_t colour = 0;
        char* name = nullptr;
    };

    int32_t series_count() const { return count; }
    const SERIES* series_at(int32_t index) const { return index >= 0 && index < count ? &series[index] : nullptr; }
    // The screen position of a value on each axis within a rectangle.
    int32_t map_x(int32_t x, int32_t left, int32_t right) const;
    int32_t map_y(int32_t y, int32_t top, int32_t bottom) const;

private:
    int32_t x_from, y_from, x_to, y_to;
    int32_t max_series;
    SERIES* series = nullptr;
    int32_t count = 0;
};
