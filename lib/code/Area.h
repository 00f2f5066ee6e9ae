#pragma once
#include <cstdint>

struct PICTURE;
class DISPLAY;
class GUIO;

// Style bits the area reads itself; the rest go to the box primitive.
enum : int32_t {
    AREA_NO_MARGINS = 0x1,
    AREA_SMALL_MARGINS = 0x10,
    AREA_POPUP_BELOW = 0x100,
    AREA_GRID = 0x80000,
    AREA_POPUP_LEFT = 0x100000,
    AREA_POPUP_RIGHT = 0x200000,
    AREA_POPUP_ALIGN_BOTTOM = 0x400000,
    AREA_POPUP_ALIGN_TOP = 0x800000,
};

constexpr int AREA_CELLS = 30;
constexpr int AREA_ITEM_LIST_SIZE = 1200;
constexpr int SCROLL_BAR_WIDTH = 20;
// The room that a scroll bar takes from an area's item columns.
constexpr int SCROLL_BAR_ROOM = 22;

struct SCROLL_BAR {
    int32_t bar_x0 = 0, bar_y0 = 0, bar_x1 = 0, bar_y1 = 0;
    int32_t track_top = 0, track_bottom = 0;
    int32_t last_position = 0, position = 0;
    int32_t thumb_length = 0, thumb_top = 0, thumb_bottom = 0;
    PICTURE* background = nullptr;
    uint8_t pressed_arrow = 0;  // 0 none, 1 up, 2 down
};

// A rectangular region of a display that lays its items out in a grid of
// columns and rows, scrolls them, or serves as a pop-up menu.
class AREA {
public:
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int32_t lowest_value = 2147483647, highest_value = 0;
    int32_t style = 0;
    int32_t column_left[AREA_CELLS] = {}, row_top[AREA_CELLS] = {};
    int32_t column_right[AREA_CELLS] = {}, row_bottom[AREA_CELLS] = {};
    int32_t scroll_row = -1;
    PICTURE* saved_background = nullptr;
    DISPLAY* display = nullptr;  // gives the display's area and item arrays
    uint16_t colour = 0;
    int16_t owning_item = -1;
    int16_t highlighted_item = -1;
    int16_t item_list[AREA_ITEM_LIST_SIZE] = {};
    int16_t own_index = 0;
    int16_t item_count = 0;
    int16_t first_visible = -1;
    int16_t poll_position = 0;
    SCROLL_BAR bar;
    uint8_t column_count = 0, row_count = 0;
    uint8_t column_widths[AREA_CELLS] = {}, row_heights[AREA_CELLS] = {};
    int32_t shown = 1;
    int32_t has_scroll_bar = 0;

    AREA() = default;
    AREA(const AREA&) = delete;
    AREA& operator=(const AREA&) = delete;
    ~AREA();

    void init(DISPLAY* owner, int16_t own_index, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t column_count,
              const uint8_t* column_widths, uint8_t row_count, const uint8_t* row_heights, int32_t style,
              uint16_t colour, int16_t owning_item);
    void clear();

    void layout();
    void draw(int refresh_background);
    void show();
    void hide();
    void place_popup(int32_t& x, int32_t& y) const;
    void move_to(int32_t x, int32_t y);
    void add_item(int16_t item);
    void set_scroll_row(int32_t row);
    int32_t get_first_visible_value() const;
    void setup_scroll_bar(int32_t margin_x, int32_t margin_y);
    void draw_scroll_bar();
    void scroll(int32_t rows);
    void convert_colour(int host_is_565);

    void release_pictures();
    int is_popup() const { return owning_item != -1; }
    int is_grid() const { return (style & AREA_GRID) != 0; }
    // The visible items: list positions from the first visible one while the
    // value stays within row count - 1 of the first visible value.
    int visible_end() const;
    // Places a visible item in its cell (its current rectangle); 0 when its
    // cell lies outside the layout.
    int place_item(GUIO& item) const;
    void redraw_scroll_bar();

private:
    void hide_below(int depth);
};
