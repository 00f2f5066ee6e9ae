#include "display_fixture.h"

#include <vector>

using AreaLayout = DisplayTest;

namespace {

// An area of ten rows at (100, 100)-(499, 399), small margins, with one text
// item per value.
int16_t list_area(DISPLAY& d, const std::vector<int32_t>& values, uint8_t rows = 10, uint8_t columns = 1) {
    int16_t a = d.add_area(100, 100, 499, 399, columns, nullptr, rows, nullptr, 0x10, 0, -1);
    for (int32_t v : values) d.add_text_item(a, 0, v, 0, 0, 12, 1, 0, "row");
    return a;
}

std::vector<int32_t> range(int32_t n) {
    std::vector<int32_t> v;
    for (int32_t i = 0; i < n; ++i) v.push_back(i);
    return v;
}

}  // namespace

TEST_F(AreaLayout, ItemsBeyondTheRowsBringAScrollBar) {
    int16_t fits = list_area(*d, range(10));
    int16_t scrolls = list_area(*d, range(11));
    d->draw(-1, -1, -1, -1);
    const AREA& a = d->areas[fits];
    const AREA& b = d->areas[scrolls];
    EXPECT_EQ(a.has_scroll_bar, 0);
    ASSERT_EQ(b.has_scroll_bar, 1);
    // Width 400 less the margins, and 22 less again beside the bar.
    EXPECT_EQ(a.column_right[0], 2 + 396 - 1);
    EXPECT_EQ(b.column_right[0], 2 + 396 - 22 - 1);
    EXPECT_EQ(b.bar.last_position, 1);
    EXPECT_EQ(b.bar.bar_x1, 499 - 2);
    EXPECT_EQ(b.bar.bar_x0, 499 - 2 - 19);
    EXPECT_EQ(b.bar.track_top, 102 + 20);
    EXPECT_EQ(b.bar.track_bottom, 397 - 20);
    int32_t track = b.bar.track_bottom - b.bar.track_top + 1;
    EXPECT_EQ(b.bar.thumb_length, track * 10 / 11);
    EXPECT_EQ(b.bar.thumb_top, b.bar.track_top);
    // Rows: height 296 in ten equal rows.
    EXPECT_EQ(a.row_top[0], 2);
    EXPECT_EQ(a.row_bottom[0], 296 / 10 + 2 - 1);
    EXPECT_EQ(a.row_top[1], a.row_bottom[0] + 2);
    EXPECT_EQ(a.row_bottom[9], 296 + 2 - 1);
    // Only the first ten rows are placed and drawn.
    EXPECT_EQ(b.visible_end() - b.first_visible, 10);
}

TEST_F(AreaLayout, MarginsAndColumnWidths) {
    const uint8_t widths[3] = {1, 2, 1};
    struct Case {
        int32_t style;
        uint8_t rows;
        int32_t mx, my;
    };
    const Case cases[] = {{0x1, 4, 0, 0}, {0x10, 4, 2, 2}, {0, 4, 2, 8}, {0, 1, 2, 2}};
    for (const Case& c : cases) {
        int16_t a = d->add_area(0, 0, 399, 99, 3, widths, c.rows, nullptr, c.style, 0, -1);
        d->areas[a].layout();
        const AREA& r = d->areas[a];
        int32_t w = 400 - 2 * c.mx;
        EXPECT_EQ(r.column_left[0], c.mx) << c.style;
        EXPECT_EQ(r.column_right[0], 1 * w / 4 + c.mx - 1) << c.style;
        EXPECT_EQ(r.column_left[1], r.column_right[0] + 2) << c.style;
        EXPECT_EQ(r.column_right[1], 3 * w / 4 + c.mx - 1) << c.style;
        EXPECT_EQ(r.column_right[2], w + c.mx - 1) << c.style;
        EXPECT_EQ(r.row_top[0], c.my) << c.style;
    }
}

TEST_F(AreaLayout, ThirtyColumnsAreEqualAndThirtyOneAreRefused) {
    uint8_t widths[31];
    for (int i = 0; i < 31; ++i) widths[i] = static_cast<uint8_t>(i + 1);
    int16_t thirty = d->add_area(0, 0, 599, 99, 30, widths, 1, nullptr, 0x1, 0, -1);
    int16_t more = d->add_area(0, 0, 599, 99, 31, widths, 1, nullptr, 0x1, 0, -1);
    d->areas[thirty].layout();
    EXPECT_EQ(d->areas[thirty].column_right[0], 600 / 30 - 1);
    EXPECT_EQ(d->areas[thirty].column_right[14], 15 * 600 / 30 - 1);
    std::string err = reported([&] { d->areas[more].layout(); });
    EXPECT_NE(err.find("Area.cpp"), std::string::npos);

    // A pop-up menu of 31 entries cannot be laid out either.
    int16_t opener = button_at(0, 0, 20, 20, 0);
    int16_t menu = d->add_empty_area(opener);
    for (int i = 0; i < 31; ++i) d->add_standard_button_item(menu, "entry", i + 1, 0);
    err = reported([&] { d->areas[menu].layout(); });
    EXPECT_NE(err.find("Area.cpp"), std::string::npos);
    EXPECT_EQ(d->items[opener].popup_area, menu);
    EXPECT_EQ(d->areas[menu].shown, 0);
}

TEST_F(AreaLayout, GridAreasHoldNoItems) {
    int16_t grid = d->add_area(0, 0, 99, 99, 4, nullptr, 4, nullptr, AREA_GRID, 0, -1);
    d->add_text_item(grid, 0, 0, 0, 0, 12, 1, 0, "no");
    EXPECT_EQ(d->areas[grid].item_count, 0);
    d->draw(-1, -1, -1, -1);
}

TEST_F(AreaLayout, ItemsAreKeptInValueOrderEqualValuesByArrival) {
    int16_t a = list_area(*d, {5, 1, 3, 1, 5, 0});
    const AREA& r = d->areas[a];
    std::vector<int32_t> values;
    std::vector<int16_t> order;
    for (int p = 0; p < r.item_count; ++p) {
        values.push_back(d->items[r.item_list[p]].value);
        order.push_back(r.item_list[p]);
    }
    EXPECT_EQ(values, (std::vector<int32_t>{0, 1, 1, 3, 5, 5}));
    EXPECT_EQ(order, (std::vector<int16_t>{5, 1, 3, 2, 0, 4}));
    EXPECT_EQ(r.lowest_value, 0);
    EXPECT_EQ(r.highest_value, 5);
}

TEST_F(AreaLayout, ScrollRowsAreClampedToTheList) {
    int16_t a = list_area(*d, range(25));
    struct Case {
        int32_t asked, stored;
    };
    const Case cases[] = {{-4, 0}, {7, 7}, {15, 15}, {16, 15}, {400, 15}};
    for (const Case& c : cases) {
        d->set_area_scroll_row(a, c.asked);
        EXPECT_EQ(d->areas[a].scroll_row, c.stored) << c.asked;
    }
    // A scroll row shows that row first and puts the thumb at its place.
    d->set_area_scroll_row(a, 15);
    d->draw(-1, -1, -1, -1);
    const AREA& r = d->areas[a];
    EXPECT_EQ(r.get_first_visible_value(), 15);
    EXPECT_EQ(r.bar.position, 15);
    EXPECT_EQ(r.bar.thumb_bottom, r.bar.track_bottom);
}

TEST_F(AreaLayout, ScrollingMovesByValuesAndNeverCutsARow) {
    // Two items on each of the values 0-14.
    std::vector<int32_t> values;
    for (int32_t v = 0; v < 15; ++v) {
        values.push_back(v);
        values.push_back(v);
    }
    int16_t a = list_area(*d, values, 4);
    d->draw(-1, -1, -1, -1);
    AREA& r = d->areas[a];
    auto first_value = [&] { return d->items[r.item_list[r.first_visible]].value; };
    struct Step {
        int32_t rows;
        int32_t first_value;
        int16_t first_position;
    };
    const Step steps[] = {
        {3, 3, 6}, {3, 6, 12}, {-2, 4, 8}, {0, 4, 8}, {-10, 0, 0}, {100, 14, 29},
    };
    for (const Step& s : steps) {
        r.scroll(s.rows);
        EXPECT_EQ(first_value(), s.first_value) << s.rows;
        EXPECT_EQ(r.first_visible, s.first_position) << s.rows;
    }
    // Back by one from the second item of a row starts at the row's first item.
    r.first_visible = 9;  // the second item of value 4
    r.scroll(-1);
    EXPECT_EQ(r.first_visible, 6);
}

TEST_F(AreaLayout, PopupsOpenBesideBelowOrAboveTheirItem) {
    struct Case {
        const char* name;
        int32_t ix0, iy0, ix1, iy1;
        int32_t style;
        int32_t x, y;
    };
    // The menu is 125 x 3 x 21 (entries of font 1): w = 125, h = 63.
    const Case cases[] = {
        {"right of a left item", 100, 100, 180, 120, 48, 183, 100},
        {"left of an item past 400", 401, 100, 480, 120, 48, 401 - 125 - 3, 100},
        {"forced right", 401, 100, 480, 120, 48 | AREA_POPUP_RIGHT, 483, 100},
        {"forced left", 100, 100, 180, 120, 48 | AREA_POPUP_LEFT, 100 - 125 - 3, 100},
        {"near the bottom", 100, 560, 180, 580, 48, 183, 580 - 63},
        {"aligned to the bottom", 100, 100, 180, 120, 48 | AREA_POPUP_ALIGN_BOTTOM, 183, 120 - 63},
        {"aligned to the top off the screen", 100, 560, 180, 580, 48 | AREA_POPUP_ALIGN_TOP, 183, 560},
        {"below", 100, 100, 180, 120, 48 | AREA_POPUP_BELOW, 100, 123},
        {"below, right-aligned", 450, 100, 580, 120, 48 | AREA_POPUP_BELOW, 580 - 125, 123},
        {"above when below is full", 100, 540, 180, 560, 48 | AREA_POPUP_BELOW, 100, 540 - 63 - 3},
    };
    for (const Case& c : cases) {
        d->reset(1);
        int16_t opener = d->add_item(GUIO_CLICKABLE, c.ix0, c.iy0, c.ix1, c.iy1, 0, 0, 0, 0, 0, 12, 1, 0, "menu", 0,
                                     0, 0, -1);
        int16_t menu = d->add_area(0, 0, 0, 0, 0, nullptr, 0, nullptr, c.style, 0, opener);
        for (int k = 0; k < 3; ++k) d->add_standard_button_item(menu, "e", k + 1, 0);
        int32_t x = -1, y = -1;
        d->areas[menu].place_popup(x, y);
        EXPECT_EQ(x, c.x) << c.name;
        EXPECT_EQ(y, c.y) << c.name;
    }
}

TEST_F(AreaLayout, SubMenusOpenOnTheSideTheirParentOpened) {
    int16_t bar_item = d->add_item(GUIO_CLICKABLE, 100, 0, 160, 20, 0, 0, 0, 0, 0, 12, 1, 0, "File", 0, 0, 0, -1);
    int16_t menu = d->add_empty_area(bar_item);
    d->add_standard_button_item(menu, "Open", 1, 0);
    int16_t more = d->add_standard_button_item(menu, "More", 0, 0);
    int16_t sub = d->add_empty_area(more);
    d->add_standard_button_item(sub, "Deeper", 2, 0);
    d->draw(-1, -1, -1, -1);
    d->areas[menu].show();
    const AREA& m = d->areas[menu];
    EXPECT_EQ(m.x0, 163);  // right of its item
    const GUIO& entry = d->items[more];
    int32_t x = 0, y = 0;
    d->areas[sub].place_popup(x, y);
    EXPECT_EQ(x, entry.x1 + 3);
    EXPECT_EQ(y, entry.y0);
}

TEST_F(AreaLayout, MovingAPopupKeepsItOnTheScreen) {
    int16_t opener = button_at(700, 100, 780, 120, 0);
    int16_t menu = d->add_area(0, 0, 0, 0, 0, nullptr, 0, nullptr, 48 | AREA_POPUP_RIGHT, 0, opener);
    d->add_standard_button_item(menu, "e", 1, 0);
    AREA& a = d->areas[menu];
    std::string err = reported([&] { a.move_to(783, 100); });
    EXPECT_NE(err.find("Area.cpp"), std::string::npos);
    EXPECT_EQ(a.x1, 799);
    EXPECT_EQ(a.x0, 799 - 125);
    EXPECT_EQ(a.y0, 100);
    reported([&] { a.move_to(-40, -3); });
    EXPECT_EQ(a.x0, 0);
    EXPECT_EQ(a.y0, 0);
}

TEST_F(AreaLayout, ItemsOutsideTheLayoutHaveNoPlace) {
    int16_t a = d->add_area(100, 100, 499, 399, 2, nullptr, 5, nullptr, 0x10, 0, -1);
    int16_t inside = d->add_button_item(a, 1, 0, 0x30, 0, 12, 1, 0, "ok", 5, 0);
    int16_t column = d->add_button_item(a, 7, 1, 0x30, 0, 12, 1, 0, "bad column", 6, 0);
    int16_t far_column = d->add_button_item(a, 40, 2, 0x30, 0, 12, 1, 0, "worse", 7, 0);
    d->draw(-1, -1, -1, -1);
    EXPECT_GT(d->items[inside].x0, 100);
    for (int16_t i : {column, far_column}) {
        EXPECT_EQ(d->items[i].x0, -1);
        EXPECT_EQ(d->items[i].y1, -1);
    }
    move_to(0, 0);
    left_button_down = 1;
    EXPECT_EQ(d->poll_input(), -1);
}
