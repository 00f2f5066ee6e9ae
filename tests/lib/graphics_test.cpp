#include "graphics_fixture.h"
#include "test_card.h"

namespace {

uint16_t rgb(int r, int g, int b) { return pack_colour(r, g, b); }

}  // namespace

TEST_F(GraphicsTest, ColoursPackAndUnpackInBothFormats) {
    const PIXEL_FORMAT f565 = pixel_format_565(), f555 = pixel_format_555();
    struct Case {
        int r, g, b;
        uint16_t in565, in555;
    } cases[] = {
        {224, 224, 224, 0xE71C, 0x739C},
        {255, 255, 255, 0xFFFF, 0x7FFF},
        {0, 0, 128, 0x0010, 0x0010},
        {255, 128, 0, 0xFC00, 0x7E00},
        {7, 3, 7, 0x0000, 0x0000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pack_colour(c.r, c.g, c.b, &f565), c.in565) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(pack_colour(c.r, c.g, c.b, &f555), c.in555) << c.r << "," << c.g << "," << c.b;
    }
    // A channel is (pixel AND mask) x 256 / (mask + 1): the top of each
    // channel's range reaches 255, and packing it again gives the same pixel.
    int r, g, b;
    unpack_colour(0xE71C, &r, &g, &b, &f565);
    EXPECT_EQ(r, 231); EXPECT_EQ(g, 227); EXPECT_EQ(b, 224);
    EXPECT_EQ(pack_colour(r, g, b, &f565), 0xE71C);
    unpack_colour(0x739C, &r, &g, &b, &f555);
    EXPECT_EQ(r, 231); EXPECT_EQ(g, 230); EXPECT_EQ(b, 224);
    EXPECT_EQ(pack_colour(r, g, b, &f555), 0x739C);
    unpack_colour(0xFFFF, &r, &g, &b, &f565);
    EXPECT_EQ(r, 255); EXPECT_EQ(g, 255); EXPECT_EQ(b, 248);
    // Scaling caps every channel at 255.
    EXPECT_EQ(scale_colour(pack_colour(200, 100, 0, &f565), 200, &f565), pack_colour(255, 200, 0, &f565));
    EXPECT_EQ(scale_colour(pack_colour(200, 100, 40, &f565), 50, &f565), pack_colour(100, 50, 20, &f565));

    // The standard colours follow the surface's format.
    EXPECT_EQ(colour_text, 0xE71C);
    set_surface_pixel_format(f555);
    EXPECT_EQ(colour_text, 0x739C);
    EXPECT_EQ(pack_colour(224, 224, 224), 0x739C);
    set_surface_pixel_format(f565);
    EXPECT_EQ(colour_navy, pack_colour(0, 0, 128));
    EXPECT_EQ(colour_yellow, pack_colour(255, 255, 0));
}

TEST_F(GraphicsTest, RectangleCheckIsAllOrNothing) {
    struct Case {
        int x0, y0, x1, y1, whole;
        SCREEN_RECT out;
    } cases[] = {
        {0, 0, 799, 599, 1, {0, 0, 799, 599}},
        {799, 599, 0, 0, 1, {0, 0, 799, 599}},
        {0, 0, 800, 599, 0, {0, 0, 799, 599}},
        {-1, 10, 20, 30, 0, {0, 10, 20, 30}},
        {10, 600, 20, -5, 0, {10, 0, 20, 599}},
    };
    for (const Case& c : cases) {
        SCREEN_RECT r{};
        EXPECT_EQ(clip_rect(c.x0, c.y0, c.x1, c.y1, &r), c.whole) << c.x0 << "," << c.y0 << "," << c.x1 << "," << c.y1;
        EXPECT_EQ(r.x0, c.out.x0); EXPECT_EQ(r.y0, c.out.y0);
        EXPECT_EQ(r.x1, c.out.x1); EXPECT_EQ(r.y1, c.out.y1);
    }
    const uint16_t white = colour_white;
    draw_box(791, 10, 800, 19, BOX_FILL, white);
    EXPECT_EQ(count_pixels(780, 0, 799, 30, white), 0);
    draw_box(790, 10, 799, 19, BOX_FILL, white);
    EXPECT_EQ(count_pixels(780, 0, 799, 30, white), 100);
    // A line reaching one pixel off the screen draws nothing at all.
    draw_line(10, 100, 10, 600, DRAW_SOLID, white);
    draw_line(-1, 200, 100, 250, DRAW_SOLID, white);
    draw_circle(700, 500, 810, 590, DRAW_FILLED, white);
    EXPECT_EQ(count_pixels(0, 40, 799, 599, white), 0);
}

TEST_F(GraphicsTest, LinesAreSolidOrDottedFourOnTwoOff) {
    const uint16_t c = colour_red;
    draw_line(100, 50, 111, 50, DRAW_DOTTED, c);
    std::string seen;
    for (int x = 100; x <= 111; ++x) seen += read_screen_pixel(x, 50) == c ? '#' : '.';
    EXPECT_EQ(seen, "####..####..");
    // Dotted from the top end of a vertical line, whichever way it is given.
    draw_line(300, 111, 300, 100, DRAW_DOTTED, c);
    seen.clear();
    for (int y = 100; y <= 111; ++y) seen += read_screen_pixel(300, y) == c ? '#' : '.';
    EXPECT_EQ(seen, "####..####..");
    // A diagonal runs through both ends, one pixel a column.
    draw_line(400, 300, 410, 305, DRAW_SOLID, c);
    EXPECT_EQ(read_screen_pixel(400, 300), c);
    EXPECT_EQ(read_screen_pixel(410, 305), c);
    EXPECT_EQ(count_pixels(400, 295, 410, 310, c), 11);
    // A steep one, one pixel a row.
    draw_line(500, 320, 495, 300, DRAW_SOLID, c);
    EXPECT_EQ(count_pixels(490, 300, 505, 320, c), 21);
    EXPECT_EQ(read_screen_pixel(495, 300), c);
    EXPECT_EQ(read_screen_pixel(500, 320), c);
}

TEST_F(GraphicsTest, RectanglesCirclesAndMasks) {
    const uint16_t c = colour_green;
    draw_rect(10, 10, 19, 14, DRAW_SOLID, c);
    EXPECT_EQ(count_pixels(10, 10, 19, 14, c), 2 * 10 + 2 * 3);
    draw_rect(30, 10, 39, 14, DRAW_FILLED, c);
    EXPECT_EQ(count_pixels(30, 10, 39, 14, c), 50);

    // A filled circle: radius (y1 - y0 - 1) / 2 about the box's centre.
    draw_circle(100, 100, 120, 120, DRAW_FILLED, c);
    EXPECT_EQ(read_screen_pixel(110, 110), c);
    EXPECT_EQ(read_screen_pixel(110, 101), c);   // top of radius 9 about row 110
    EXPECT_EQ(read_screen_pixel(110, 100), 0);
    EXPECT_EQ(read_screen_pixel(101, 110), c);
    EXPECT_EQ(read_screen_pixel(100, 100), 0);   // corners stay
    EXPECT_EQ(read_screen_pixel(120, 120), 0);
    // Its outline alone leaves the centre.
    draw_circle(200, 100, 220, 120, DRAW_SOLID, c);
    EXPECT_EQ(read_screen_pixel(210, 110), 0);
    EXPECT_EQ(read_screen_pixel(210, 101), c);
    EXPECT_EQ(read_screen_pixel(210, 119), c);

    const uint8_t mask[] = {3, 2, 1, 0, 1, 0, 7, 0};
    draw_mask(300, 300, c, mask);
    EXPECT_EQ(read_screen_pixel(300, 300), c);
    EXPECT_EQ(read_screen_pixel(301, 300), 0);
    EXPECT_EQ(read_screen_pixel(302, 300), c);
    EXPECT_EQ(read_screen_pixel(301, 301), c);
    EXPECT_EQ(count_pixels(299, 299, 303, 302, c), 3);
}

TEST_F(GraphicsTest, BevelHasTwoRingsOrFourNearTheTop) {
    const uint16_t grey = colour_grey;
    struct Case {
        int y0, y1, rings, style;
    } cases[] = {
        {258, 357, 2, BOX_FILL | BOX_BORDER},
        {30, 90, 4, BOX_FILL | BOX_BORDER},
        {30, 90, 2, BOX_BORDER},      // no fill: always two
        {60, 99, 2, BOX_FILL | BOX_BORDER},  // 40 high
    };
    for (const Case& c : cases) {
        draw_rect(0, 0, 799, 599, DRAW_FILLED, colour_black);
        draw_box(300, c.y0, 499, c.y1, c.style, grey);
        for (int k = 1; k <= c.rings; ++k) {
            const int inset = c.rings - k;
            const int change = 66 * k / c.rings;
            // Light along the top and left, dark along the bottom and right.
            EXPECT_EQ(read_screen_pixel(400, c.y0 + inset), scale_colour(grey, 100 + change)) << c.y1 << " ring " << k;
            EXPECT_EQ(read_screen_pixel(300 + inset, (c.y0 + c.y1) / 2), scale_colour(grey, 100 + change));
            EXPECT_EQ(read_screen_pixel(400, c.y1 - inset), scale_colour(grey, 100 - change)) << c.y1 << " ring " << k;
            EXPECT_EQ(read_screen_pixel(499 - inset, (c.y0 + c.y1) / 2), scale_colour(grey, 100 - change));
        }
        // The first pixel inside the rings is the fill (or untouched).
        EXPECT_EQ(read_screen_pixel(400, c.y0 + c.rings), (c.style & BOX_FILL) ? grey : colour_black) << c.y1;
    }
    // Pressed swaps light and dark.
    draw_box(300, 258, 499, 357, BOX_FILL | BOX_BORDER | BOX_PRESSED, grey);
    EXPECT_EQ(read_screen_pixel(400, 258), scale_colour(grey, 34));
    EXPECT_EQ(read_screen_pixel(400, 357), scale_colour(grey, 166));
    // A black base lights with navy.
    draw_box(300, 400, 499, 499, BOX_FILL | BOX_BORDER, colour_black);
    EXPECT_EQ(read_screen_pixel(400, 400), scale_colour(colour_navy, 166));
}

TEST_F(GraphicsTest, BoxStyleBits) {
    const uint16_t base = rgb(0, 128, 255);
    // Outline one pixel outside the box in yellow.
    draw_box(100, 100, 150, 130, BOX_FILL | BOX_HIGHLIGHT, base);
    EXPECT_EQ(read_screen_pixel(99, 99), colour_yellow);
    EXPECT_EQ(read_screen_pixel(151, 131), colour_yellow);
    EXPECT_EQ(read_screen_pixel(100, 100), base);

    // Separator on the middle row and the one below it.
    draw_box(200, 100, 260, 120, BOX_SEPARATOR, base);
    EXPECT_EQ(read_screen_pixel(230, 110), scale_colour(base, 66));
    EXPECT_EQ(read_screen_pixel(230, 111), scale_colour(base, 133));
    EXPECT_EQ(read_screen_pixel(201, 110), 0);  // from x0 + 2
    EXPECT_EQ(read_screen_pixel(202, 110), scale_colour(base, 66));

    // Underline: dotted bottom row at 90 percent, from x0 + 2 to x1 - 2.
    draw_box(300, 100, 340, 120, BOX_UNDERLINE, base);
    EXPECT_EQ(read_screen_pixel(302, 120), scale_colour(base, 90));
    EXPECT_EQ(read_screen_pixel(306, 120), 0);
    EXPECT_EQ(read_screen_pixel(301, 120), 0);

    // Gradient across: full colour at the left, black at the right.
    draw_box(400, 100, 500, 110, BOX_GRADIENT_ACROSS, base);
    EXPECT_EQ(read_screen_pixel(400, 105), base);
    EXPECT_EQ(read_screen_pixel(450, 105), scale_colour(base, 50));
    EXPECT_EQ(read_screen_pixel(500, 105), 0);
    // and down; a box one pixel high keeps the full colour.
    draw_box(400, 200, 410, 300, BOX_GRADIENT_DOWN, base);
    EXPECT_EQ(read_screen_pixel(405, 200), base);
    EXPECT_EQ(read_screen_pixel(405, 250), scale_colour(base, 50));
    draw_box(420, 200, 430, 200, BOX_GRADIENT_DOWN, base);
    EXPECT_EQ(read_screen_pixel(425, 200), base);

    // Insets move the edges two pixels.
    draw_box(500, 300, 520, 320, BOX_FILL | BOX_INSET_LEFT_TOP | BOX_INSET_RIGHT_BOTTOM, base);
    EXPECT_EQ(count_pixels(500, 300, 520, 320, base), 17 * 17);
    EXPECT_EQ(read_screen_pixel(501, 301), 0);
    EXPECT_EQ(read_screen_pixel(502, 302), base);

    // Diagonal line, and a line across the top row.
    draw_box(600, 100, 610, 110, BOX_LINE, base);
    EXPECT_EQ(read_screen_pixel(605, 105), base);
    draw_box(600, 200, 610, 210, BOX_LINE | BOX_LINE_ACROSS | BOX_LINE_TOP, base);
    EXPECT_EQ(count_pixels(600, 200, 610, 210, base), 11);
    EXPECT_EQ(read_screen_pixel(603, 200), base);

    // The screen's own colour at the corner as the base colour.
    draw_rect(700, 400, 700, 400, DRAW_FILLED, colour_red);
    draw_box(700, 400, 720, 420, BOX_FILL | BOX_SCREEN_COLOUR, colour_blue);
    EXPECT_EQ(read_screen_pixel(710, 410), colour_red);

    // Rectangle outline and round border in the second colour.
    draw_box(100, 400, 150, 450, BOX_BORDER | BOX_OUTLINE, base);
    EXPECT_EQ(read_screen_pixel(125, 400), base);
    EXPECT_EQ(read_screen_pixel(125, 425), 0);
    draw_box(200, 400, 250, 450, BOX_FILL | BOX_BORDER | BOX_ROUND, base, colour_white);
    EXPECT_EQ(read_screen_pixel(225, 425), base);
    EXPECT_EQ(read_screen_pixel(225, 401), colour_white);
    EXPECT_EQ(read_screen_pixel(200, 400), 0);
}

TEST_F(GraphicsTest, DarkenAndFade) {
    const uint16_t c = rgb(200, 100, 50);
    draw_rect(10, 10, 59, 59, DRAW_FILLED, c);
    darken_rect(10, 10, 29, 59);
    EXPECT_EQ(read_screen_pixel(10, 10), scale_colour(c, 60));
    EXPECT_EQ(read_screen_pixel(30, 10), c);
    // The box's darken fill.
    draw_box(30, 10, 59, 59, BOX_DARKEN, 0);
    EXPECT_EQ(read_screen_pixel(30, 10), scale_colour(c, 60));

    draw_rect(100, 100, 199, 199, DRAW_FILLED, c);
    draw_rect(150, 100, 199, 199, DRAW_FILLED, colour_white);
    fade_rect(100, 100, 199, 199, 0);
    EXPECT_EQ(read_screen_pixel(120, 120), c);
    fade_rect(100, 100, 199, 199, -5);
    EXPECT_EQ(count_pixels(100, 100, 199, 199, 0), 100 * 100);
    // Fading in restores exactly what was grabbed (here: black).
    draw_rect(100, 100, 199, 199, DRAW_FILLED, c);
    fade_rect(100, 100, 199, 199, 1);
    EXPECT_EQ(count_pixels(100, 100, 199, 199, c), 100 * 100);
}

TEST(GraphicsPlacement, WindowPositionAndPointerHiding) {
    int x = 0, y = 0;
    get_windowed_position(1, 1920, 1080, 3, 3, 22, &x, &y);
    EXPECT_EQ(x, (1920 - 6 - 800) / 2);
    EXPECT_EQ(y, (1080 - 22 - 3 - 600) / 2);
    get_windowed_position(0, 1920, 1080, 3, 3, 22, &x, &y);
    EXPECT_EQ(x, (1920 + 6 - 800) / 2);
    EXPECT_EQ(y, (1080 - 19 - 600) / 2);

    struct Case {
        int x0, y0, x1, y1, mx, my, hides;
    } cases[] = {
        {0, 0, 799, 599, 400, 300, 1},
        {0, 0, 100, 100, 300, 300, 0},
        {0, 0, 100, 100, 105, 50, 0},   // box starts at x - 5 = 100: no positive overlap
        {0, 0, 100, 100, 104, 50, 1},
        {200, 200, 300, 300, 185, 185, 0},  // box ends at 200
        {200, 200, 300, 300, 186, 186, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(present_hides_pointer(c.x0, c.y0, c.x1, c.y1, c.mx, c.my), c.hides) << c.mx << "," << c.my;
}

TEST_F(GraphicsTest, PresentingMarksTheScreenOnlyForWholeRectangles) {
    screen_presented = 0;
    present_rect(0, 0, 800, 599);
    EXPECT_EQ(screen_presented, 0);
    present_rect(799, 599, 0, 0);
    EXPECT_EQ(screen_presented, 1);
}

TEST_F(GraphicsTest, NothingHappensWhileTheDisplayIsBusy) {
    graphics_busy = 1;
    EXPECT_EQ(pack_colour(255, 255, 255), 0);
    EXPECT_EQ(scale_colour(0xFFFF, 50), 0);
    draw_rect(0, 0, 10, 10, DRAW_FILLED, 0xFFFF);
    screen_presented = 0;
    present_rect(0, 0, 10, 10);
    EXPECT_EQ(screen_presented, 0);
    EXPECT_EQ(grab_picture(0, 0, 10, 10), nullptr);
    EXPECT_EQ(get_text_width(1, "abc"), 0);
    graphics_busy = 0;
    EXPECT_EQ(count_pixels(0, 0, 10, 10, 0xFFFF), 0);
}

TEST(GraphicsOverlap, TouchingRectanglesDoNotOverlap) {
    EXPECT_EQ(rect_overlap_area(0, 0, 10, 10, 10, 0, 20, 10), 0);
    EXPECT_EQ(rect_overlap_area(0, 0, 10, 10, 5, 5, 20, 20), 25);
    EXPECT_EQ(rect_overlap_area(0, 0, 10, 10, 20, 20, 30, 30), 0);
}

TEST_F(GraphicsTest, TestCardShowsPanelsTextAndTheStatusLine) {
    draw_test_card();
    EXPECT_EQ(read_screen_pixel(400, 14), scale_colour(colour_grey, 166));
    EXPECT_EQ(read_screen_pixel(300, 570), colour_navy);
    EXPECT_GT(count_pixels(20, 80, 779, 370, colour_text), 100);
    EXPECT_EQ(use_scalable_fonts, 1);
}

TEST_F(GraphicsTest, ScreenModeSwitchesKeepTheDisplayWorking) {
    EXPECT_EQ(is_full_screen(), 0);
    ASSERT_EQ(init_graphics(800, 600, 2, 1, "test"), 1);
    EXPECT_EQ(is_full_screen(), 1);
    EXPECT_EQ(graphics_busy, 0);
    // A new display starts black and draws again.
    EXPECT_EQ(read_screen_pixel(400, 300), 0);
    draw_rect(10, 10, 20, 20, DRAW_FILLED, colour_white);
    EXPECT_EQ(read_screen_pixel(15, 15), colour_white);
    ASSERT_EQ(init_graphics(800, 600, 2, 0, "test"), 1);
    EXPECT_EQ(is_full_screen(), 0);
    // The fonts stay loaded across switches.
    EXPECT_GT(get_text_width(1, "Still here"), 0);
}

TEST_F(GraphicsTest, CursorShapeChangesOnlyWhenItDiffers) {
    set_cursor_shape(0);
    EXPECT_EQ(get_cursor_shape(), 0);
    set_cursor_shape(2);
    EXPECT_EQ(get_cursor_shape(), 2);
    refresh_cursor();
    EXPECT_EQ(get_cursor_shape(), 2);
    set_cursor_shape(1);
    EXPECT_EQ(get_cursor_shape(), 1);
}
