#include "plot.h"

#include "display_fixture.h"
#include "graphics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class PlotTest : public DisplayTest {
protected:
    std::vector<const GUIO*> items_where(bool (*keep)(const GUIO&)) const {
        std::vector<const GUIO*> found;
        for (int i = 0; i < d->item_count; ++i)
            if (keep(d->items[i])) found.push_back(&d->items[i]);
        return found;
    }
    static bool is_line(const GUIO& g) { return g.flags == 0 && g.style == 0x400; }
    static bool is_text(const GUIO& g) { return (g.flags & GUIO_TEXT) != 0; }
};

} // namespace

// The league progress graph: 20 clubs over 38 games.
TEST_F(PlotTest, LeagueOfTwentyOverThirtyEightGames) {
    PLOT plot(1, 20, 38, 1, 2);
    ASSERT_EQ(plot.add_series(38, colour_red, "Leeds"), 1);
    plot.add_point(0, 1, 1);
    plot.add_point(0, 38, 20);
    plot.draw(115, 150, 605, 530, "Played", "Position");

    // The plotting area (135, 170)-(605, 500) carries the grid.
    ASSERT_EQ(d->area_count, 1);
    const AREA& grid = d->areas[0];
    EXPECT_EQ(grid.x0, 135);
    EXPECT_EQ(grid.y0, 170);
    EXPECT_EQ(grid.x1, 605);
    EXPECT_EQ(grid.y1, 500);
    EXPECT_EQ(grid.column_count, 37);
    EXPECT_EQ(grid.row_count, 19);
    EXPECT_EQ(grid.style & 0x80000, 0x80000);

    // Position 1 at the top, 20 at the bottom; game 1 at the left, 38 at the right.
    EXPECT_EQ(plot.map_y(1, 170, 500), 170);
    EXPECT_EQ(plot.map_y(20, 170, 500), 500);
    EXPECT_EQ(plot.map_x(1, 135, 605), 135);
    EXPECT_EQ(plot.map_x(38, 135, 605), 605);

    auto texts = items_where(is_text);
    std::vector<std::string> x_ticks, y_ticks;
    for (const GUIO* t : texts) {
        if (t->y0 == 500) x_ticks.push_back(t->text);
        if (t->x0 == 115) y_ticks.push_back(t->text);
    }
    // x ticks every 2 games from 1; y ticks at every position.
    ASSERT_EQ(x_ticks.size(), 19u);
    EXPECT_EQ(x_ticks.front(), "1");
    EXPECT_EQ(x_ticks[1], "3");
    EXPECT_EQ(x_ticks.back(), "37");
    ASSERT_EQ(y_ticks.size(), 20u);
    EXPECT_EQ(y_ticks.front(), "1");
    EXPECT_EQ(y_ticks.back(), "20");

    // The labels: under the graph centred, over it left-aligned, in font 1.
    const GUIO* played = nullptr;
    const GUIO* position = nullptr;
    for (const GUIO* t : texts) {
        if (std::string(t->text) == "Played") played = t;
        if (std::string(t->text) == "Position") position = t;
    }
    ASSERT_TRUE(played && position);
    EXPECT_EQ(played->y0, 520);
    EXPECT_EQ(played->y1, 530);
    EXPECT_EQ(played->text_flags, 12);
    EXPECT_EQ(position->y0, 150);
    EXPECT_EQ(position->y1, 170);
    EXPECT_EQ(position->text_flags, 1);
    EXPECT_EQ(position->font, 1);

    // Eight frame lines, then two per point: the second one pixel higher.
    auto lines = items_where(is_line);
    ASSERT_EQ(lines.size(), 8u + 4u);
    EXPECT_EQ(lines[0]->back_colour_1, colour_blue);
    EXPECT_EQ(lines[1]->x0, 134);
    EXPECT_EQ(lines[1]->y0, 169);
    EXPECT_EQ(lines[1]->y1, 501);
    EXPECT_EQ(lines[2]->back_colour_1, colour_black);
    const GUIO& segment = *lines[10];
    EXPECT_EQ(segment.x0, 135);
    EXPECT_EQ(segment.y0, 170);
    EXPECT_EQ(segment.x1, 605);
    EXPECT_EQ(segment.y1, 500);
    EXPECT_EQ(segment.back_colour_1, colour_red);
    EXPECT_EQ(lines[11]->y0, 169);
    EXPECT_EQ(lines[11]->y1, 499);
}

TEST_F(PlotTest, OnePointGivesTwoZeroLengthLines) {
    PLOT plot(1, 10, 10, 1, 1);
    plot.add_series(5, colour_red, "one");
    plot.add_point(0, 4, 3);
    plot.draw(0, 0, 400, 300, "", "");
    auto lines = items_where(is_line);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[8]->x0, lines[8]->x1);
    EXPECT_EQ(lines[8]->y0, lines[8]->y1);
    EXPECT_EQ(lines[9]->y0, lines[8]->y0 - 1);
}

TEST_F(PlotTest, RefusedSeriesAndPointsAreReportedAndLeftOut) {
    PLOT none(1, 5, 5, 1, 0);
    std::string report = reported([&] { EXPECT_EQ(none.add_series(4, colour_red, "x"), 0); });
    EXPECT_NE(report.find("Error"), std::string::npos);
    none.draw(0, 0, 300, 300, "x", "y");
    EXPECT_EQ(items_where(is_line).size(), 8u); // axes, grid and labels only

    PLOT full(1, 5, 5, 1, 1);
    full.add_series(1, colour_red, "x");
    full.add_point(0, 1, 1);
    report = reported([&] {
        full.add_point(0, 2, 2); // the series is full
        full.add_point(3, 2, 2); // no such series
    });
    EXPECT_EQ(full.series_at(0)->count, 1);
    EXPECT_NE(report.find("plot.cpp"), std::string::npos);
}

// Equal ends, no points and values outside the range draw without dividing
// by zero and leave every item on its own place.
TEST_F(PlotTest, FlatAxesAndOutlyingValuesStayDrawable) {
    PLOT flat(3, 7, 3, 7, 1);
    flat.add_series(3, colour_red, "flat");
    flat.add_point(0, 3, 7);
    flat.add_point(0, -50, 900);
    flat.draw(100, 100, 300, 300, "a", "b");
    const int32_t x = flat.map_x(3, 120, 300);
    EXPECT_TRUE(x == 120 || x == 300) << x;
    EXPECT_EQ(d->area_count, 1);
    EXPECT_EQ(d->areas[0].column_count, 0);
}
