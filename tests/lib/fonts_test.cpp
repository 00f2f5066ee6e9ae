#include "graphics_fixture.h"
#include "TempFolder.h"
#include "scalable_font.h"
#include "startup.h"

#include <cstring>
#include <map>

namespace {

struct Glyph {
    int width, left_blank, right_blank;
    std::vector<int> coverage;  // width x height values 0-15, row by row
};

// A bitmap-font file: the height, then characters 32-255.
std::vector<uint8_t> font_file(int height, const std::map<int, Glyph>& glyphs) {
    std::vector<uint8_t> out;
    put_le32(out, static_cast<uint32_t>(height));
    for (int c = 32; c < 256; ++c) {
        auto it = glyphs.find(c);
        if (it == glyphs.end()) {
            for (int i = 0; i < 4; ++i) put_le32(out, 0);
            continue;
        }
        const Glyph& g = it->second;
        const int bpr = (g.width + 1) / 2;
        put_le32(out, static_cast<uint32_t>(g.width));
        put_le32(out, static_cast<uint32_t>(bpr));
        put_le32(out, static_cast<uint32_t>(g.left_blank));
        put_le32(out, static_cast<uint32_t>(g.right_blank));
        for (int r = 0; r < height; ++r)
            for (int b = 0; b < bpr; ++b) {
                auto at = [&](int col) {
                    size_t i = static_cast<size_t>(r * g.width + col);
                    return col < g.width && i < g.coverage.size() ? g.coverage[i] : 0;
                };
                out.push_back(static_cast<uint8_t>(at(2 * b) << 4 | at(2 * b + 1)));
            }
    }
    return out;
}

Glyph block(int width, int height, int coverage = 15, int left_blank = 0, int right_blank = 0) {
    return Glyph{width, left_blank, right_blank, std::vector<int>(static_cast<size_t>(width * height), coverage)};
}

// Height 3: a 4-wide space (kerning gap 3), 'A' a solid 3 x 3 block, 'B' with
// blanks, '*' one column, 'C' with three coverage levels.
std::map<int, Glyph> test_glyphs() {
    return {
        {' ', block(4, 3, 0)},
        {'A', block(3, 3)},
        {'B', Glyph{4, 1, 2, std::vector<int>(12, 15)}},
        {'*', block(1, 3)},
        {'C', Glyph{3, 0, 0, {15, 8, 0, 15, 8, 0, 15, 8, 0}}},
    };
}

class FontTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        write_bytes(path("test.fnt"), font_file(3, test_glyphs()));
        ASSERT_EQ(load_font(5, path("test.fnt").c_str()), 1);
        use_scalable_fonts = 0;
    }
    void TearDown() override {
        // Later tests of this program see the shipped fonts again.
        EXPECT_EQ(load_fonts(), 1);
        GraphicsTest::TearDown();
    }
};

}  // namespace

TEST_F(FontTest, BitmapWidthsUseKerningAndTreatTheBarAsASpace) {
    struct Case {
        const char* text;
        int width;
    } cases[] = {
        {"", 0},
        {"A", 3},
        {"AA", 3 + 3 + 3},
        {"AB", 3 + (3 - 1 - 0) + 4},
        {"BA", 4 + (3 - 0 - 2) + 3},
        {"A B", 3 + 3 + 4 + (3 - 1 - 0) + 4},
        {"A|B", 3 + 3 + 4 + (3 - 1 - 0) + 4},
        {"A\tA", 3 + 3 + 3},  // control characters add nothing of their own
    };
    for (const Case& c : cases) EXPECT_EQ(get_text_width(5, c.text), c.width) << '"' << c.text << '"';
    EXPECT_EQ(get_text_width(5, "A|B"), get_text_width(5, "A B"));
    EXPECT_EQ(get_text_width(-1, "AAA"), 0);
    EXPECT_EQ(get_font_height(5), 3);
    EXPECT_EQ(get_font_height(-1), 0);
    // Kerning is never negative: blanks wider than three quarters of a space touch.
    write_bytes(path("wide.fnt"), font_file(3, {{' ', block(4, 3, 0)}, {'B', Glyph{4, 2, 2, std::vector<int>(12, 15)}}}));
    ASSERT_EQ(load_font(4, path("wide.fnt").c_str()), 1);
    EXPECT_EQ(get_kerning(4, "BB", 1), 0);
    EXPECT_EQ(get_kerning(4, "BB", 2), 0);
    EXPECT_EQ(get_text_width(4, "BB"), 8);
}

TEST_F(FontTest, BitmapTextBlendsCoverageAndLosesOnlyGlyphsOffTheScreen) {
    const uint16_t white = colour_white;
    draw_rect(0, 0, 799, 20, DRAW_FILLED, colour_blue);
    draw_text(100, 10, 5, white, "C");
    int r, g, b;
    unpack_colour(white, &r, &g, &b);
    int br, bg, bb;
    unpack_colour(colour_blue, &br, &bg, &bb);
    EXPECT_EQ(read_screen_pixel(100, 10), white);
    EXPECT_EQ(read_screen_pixel(101, 10),
              pack_colour((r * 8 + br * 7) / 15, (g * 8 + bg * 7) / 15, (b * 8 + bb * 7) / 15));
    EXPECT_EQ(read_screen_pixel(102, 10), colour_blue);

    // Glyphs at x = 790 (A, to 792), 796 (A, to 798) and 802 fit, fit, do not.
    draw_rect(0, 0, 799, 599, DRAW_FILLED, colour_black);
    draw_text(790, 100, 5, white, "AAA");
    EXPECT_EQ(count_pixels(780, 100, 799, 102, white), 18);
    draw_text(795, 200, 5, white, "AA");
    EXPECT_EQ(count_pixels(780, 200, 799, 202, white), 9);
    EXPECT_EQ(read_screen_pixel(797, 200), white);
}

TEST_F(FontTest, CaretStandsBeforeItsCharacterOrAfterTheText) {
    const uint16_t white = colour_white;
    struct Case {
        int caret, column;
    } cases[] = {
        {0, 300},               // at the text's start
        {1, 300 + 6 - 1},       // one left of the second glyph
        {2, 300 + 6 + 3},       // after the last character
    };
    for (const Case& c : cases) {
        draw_rect(0, 0, 799, 599, DRAW_FILLED, colour_black);
        draw_text(300, 50, 5, colour_red, "AA", c.caret);
        EXPECT_EQ(read_screen_pixel(c.column, 50), colour_red) << c.caret;
        EXPECT_EQ(read_screen_pixel(c.column, 52), colour_red);
        EXPECT_EQ(read_screen_pixel(c.column, 53), 0);
    }
    // Without a caret the gap between the glyphs stays empty.
    draw_rect(0, 0, 799, 599, DRAW_FILLED, colour_black);
    draw_text(300, 50, 5, white, "AA", -1);
    EXPECT_EQ(read_screen_pixel(305, 51), 0);
}

TEST_F(FontTest, TextBoxesSplitWrapAndAlign) {
    const uint16_t white = colour_white;
    // 21 pixels hold four A's; eight are two box widths.
    draw_text_box(100, 100, 120, 120, TEXT_CENTRED, 5, white, "AAAAAAAA");
    EXPECT_EQ(count_pixels(90, 90, 140, 140, white), 4 * 9);
    draw_rect(0, 0, 799, 599, DRAW_FILLED, colour_black);
    draw_text_box(100, 100, 120, 120, TEXT_CENTRED | TEXT_WRAP, 5, white, "AAAAAAAA");
    EXPECT_EQ(count_pixels(90, 90, 140, 140, white), 8 * 9);
    // Two lines of 3 rows centred in 21 rows: the first starts at 100 + (21 - 6) / 2.
    EXPECT_EQ(read_screen_pixel(100, 107), white);
    EXPECT_EQ(read_screen_pixel(100, 106), 0);
    EXPECT_EQ(read_screen_pixel(100, 110), white);
    EXPECT_EQ(read_screen_pixel(100, 113), 0);

    struct Case {
        int flags;
        int first_x, first_y;
    } cases[] = {
        {TEXT_LEFT | TEXT_TOP, 200, 200},
        {TEXT_RIGHT | TEXT_TOP, 249 - 9 + 1, 200},
        {TEXT_CENTRED, 200 + (50 - 9) / 2, 200 + (50 - 3) / 2},
    };
    for (const Case& c : cases) {
        draw_rect(0, 0, 799, 599, DRAW_FILLED, colour_black);
        draw_text_box(200, 200, 249, 249, c.flags, 5, white, "AA");
        EXPECT_EQ(read_screen_pixel(c.first_x, c.first_y), white) << c.flags;
        EXPECT_EQ(read_screen_pixel(c.first_x - 1, c.first_y), 0) << c.flags;
        EXPECT_EQ(count_pixels(190, 190, 260, 260, white), 18);
    }

    // Newlines end lines; password text shows stars.
    draw_rect(0, 0, 799, 599, DRAW_FILLED, colour_black);
    draw_text_box(300, 300, 349, 349, TEXT_LEFT | TEXT_TOP, 5, white, "A\nA");
    EXPECT_EQ(read_screen_pixel(300, 300), white);
    EXPECT_EQ(read_screen_pixel(300, 303), white);
    draw_rect(0, 0, 799, 599, DRAW_FILLED, colour_black);
    draw_text_box(300, 300, 349, 349, TEXT_LEFT | TEXT_TOP | TEXT_PASSWORD, 5, white, "AAA");
    EXPECT_EQ(count_pixels(300, 300, 349, 349, white), 3 * 3);

    // Engraved: the colour comes from the box's centre pixel.
    draw_rect(0, 0, 799, 599, DRAW_FILLED, colour_grey);
    draw_text_box(400, 400, 449, 449, TEXT_LEFT | TEXT_TOP | TEXT_ENGRAVED, 5, white, "A");
    EXPECT_EQ(read_screen_pixel(400, 400), scale_colour(colour_grey, 66));
    EXPECT_EQ(read_screen_pixel(403, 403), scale_colour(colour_grey, 166));
}

TEST_F(FontTest, DamagedFontFilesAreRefusedAndLeaveTheSlotEmpty) {
    std::vector<uint8_t> good = font_file(3, test_glyphs());
    std::vector<uint8_t> bad_row = good;
    // 'A' (code 65) claims 3 bytes a row for a 3-pixel width.
    const size_t a_record = 4 + 16 * (65 - 32) + 2 * 3 + 2 * 3 * 0;
    (void)a_record;
    std::map<int, Glyph> glyphs = test_glyphs();
    std::vector<uint8_t> rows_wrong = font_file(3, glyphs);
    // Find 'A''s record by walking the file.
    size_t at = 4;
    for (int c = 32; c < 65; ++c) {
        uint32_t bpr = rows_wrong[at + 4];
        at += 16 + bpr * 3;
    }
    rows_wrong[at + 4] = 3;
    std::vector<uint8_t> truncated(good.begin(), good.end() - 1);
    std::vector<uint8_t> trailing = good;
    trailing.push_back(0);
    std::vector<uint8_t> zero_height = good;
    zero_height[0] = 0;
    std::vector<uint8_t> negative_width = good;
    for (int i = 0; i < 4; ++i) negative_width[at + i] = 0xFF;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"rows_wrong", rows_wrong}, {"truncated", truncated}, {"trailing", trailing},
        {"zero_height", zero_height}, {"negative_width", negative_width},
    };
    for (const Case& c : cases) {
        write_bytes(path(c.name), c.bytes);
        EXPECT_EQ(load_font(3, path(c.name).c_str()), 0) << c.name;
        EXPECT_EQ(get_bitmap_font(3).height, 0) << c.name;
        EXPECT_EQ(get_bitmap_font(3).glyphs['A'].bitmap, nullptr) << c.name;
    }
    EXPECT_EQ(load_font(3, path("missing.fnt").c_str()), 0);
}

TEST_F(FontTest, BoldCondensedFontsCopyCharacters) {
    const std::string file = built_data_folder() + "/trade_cond_24_bold.fnt";
    ASSERT_EQ(load_font(6, file.c_str()), 1);
    const BITMAP_FONT& f = get_bitmap_font(6);
    const int pairs[][2] = {{130, 44}, {132, 32}, {140, 198}, {156, 230}, {160, 159}, {208, 68}, {254, 116}};
    for (const auto& p : pairs) {
        const BITMAP_GLYPH& to = f.glyphs[p[0]];
        const BITMAP_GLYPH& from = f.glyphs[p[1]];
        EXPECT_EQ(to.width, from.width) << p[0];
        EXPECT_EQ(to.left_blank, from.left_blank) << p[0];
        ASSERT_EQ(to.bitmap == nullptr, from.bitmap == nullptr) << p[0];
        if (from.bitmap) {
            EXPECT_NE(to.bitmap, from.bitmap);
            EXPECT_EQ(std::memcmp(to.bitmap, from.bitmap, static_cast<size_t>(from.bytes_per_row) * f.height), 0);
        }
    }
    // The same file in another slot keeps its own characters.
    ASSERT_EQ(load_font(3, file.c_str()), 1);
    EXPECT_NE(get_bitmap_font(3).glyphs[208].width, 0);
    EXPECT_EQ(get_bitmap_font(3).glyphs[208].bitmap == get_bitmap_font(6).glyphs[208].bitmap, false);
}

TEST_F(GraphicsTest, ShippedFontsHaveTheirLineHeights) {
    use_scalable_fonts = 1;
    const int heights[8] = {15, 15, 18, 21, 24, 27, 39, 45};
    for (int font = 0; font < 8; ++font) EXPECT_EQ(get_font_height(font), heights[font]) << font;
    use_scalable_fonts = 0;
    EXPECT_EQ(get_font_height(0), 0);  // the symbol font has no bitmap form
    for (int font = 1; font < 8; ++font) {
        EXPECT_GT(get_font_height(font), 10) << font;
        EXPECT_GT(get_text_width(font, "Quixmoor"), get_text_width(font, "Quix")) << font;
    }
    // Larger fonts are wider.
    EXPECT_LT(get_text_width(1, "Manager"), get_text_width(5, "Manager"));
}

TEST_F(GraphicsTest, ScalableTextMeasuresTheBarButDrawsASpace) {
    use_scalable_fonts = 1;
    EXPECT_EQ(get_text_width(1, ""), 0);
    EXPECT_GT(get_text_width(1, "Hello"), 20);
    EXPECT_LT(get_text_width(1, "Hello"), get_text_width(5, "Hello"));
    EXPECT_GT(get_text_width(1, "|"), get_text_width(1, " "));
    // Drawn, '|' is a space.
    draw_text(100, 100, 1, colour_white, "a|b");
    PICTURE* bar = grab_picture(90, 95, 200, 125);
    draw_rect(0, 0, 799, 599, DRAW_FILLED, colour_black);
    draw_text(100, 100, 1, colour_white, "a b");
    PICTURE* space = grab_picture(90, 95, 200, 125);
    ASSERT_TRUE(bar && space);
    EXPECT_EQ(std::memcmp(bar->pixels, space->pixels, static_cast<size_t>(bar->byte_count)), 0);
    EXPECT_GT(count_pixels(90, 95, 200, 125, colour_white) + count_pixels(90, 95, 200, 125, 0), 0);
    free_picture(bar);
    free_picture(space);

    // The caret: at the start x for index 0, past the last glyph for the length.
    draw_rect(0, 0, 799, 599, DRAW_FILLED, colour_black);
    draw_text(300, 300, 3, colour_red, "Mm", 0);
    EXPECT_EQ(read_screen_pixel(300, 300), colour_red);
    EXPECT_EQ(read_screen_pixel(300, 320), colour_red);
    EXPECT_EQ(read_screen_pixel(300, 321), 0);
    draw_rect(0, 0, 799, 599, DRAW_FILLED, colour_black);
    draw_text(300, 300, 3, colour_red, "Mm", 2);
    int column = -1;
    for (int x = 799; x >= 300 && column < 0; --x)
        if (read_screen_pixel(x, 300) == colour_red && read_screen_pixel(x, 320) == colour_red) column = x;
    EXPECT_GE(column, 300 + get_text_width(3, "Mm") - 2);

    // Fonts 6 and 7 draw a soft shadow: pixels darker than the background
    // below and right of the text.
    draw_rect(0, 0, 799, 599, DRAW_FILLED, colour_grey);
    draw_text(100, 400, 7, colour_white, "I");
    int darker = 0;
    for (int y = 400; y < 445; ++y)
        for (int x = 100; x < 130; ++x) {
            int r, g, b;
            unpack_colour(read_screen_pixel(x, y), &r, &g, &b);
            darker += r < 128;
        }
    EXPECT_GT(darker, 0);
}

TEST_F(FontTest, StatusLineBarGrowsWithTheCount) {
    static int dimmed = 0;
    dimmed = 0;
    status_line_dim_screen = [] { ++dimmed; };
    EXPECT_EQ(draw_status_line("Loading", 5, 10), 1);
    EXPECT_EQ(dimmed, 0);
    EXPECT_EQ(read_screen_pixel(272, 570), colour_navy);
    EXPECT_EQ(read_screen_pixel(520, 570), colour_navy);
    EXPECT_EQ(read_screen_pixel(521, 570), colour_grey);
    EXPECT_EQ(read_screen_pixel(272, 566), scale_colour(colour_grey, 67));  // the sunken frame's inner ring
    EXPECT_EQ(read_screen_pixel(400, 555), scale_colour(colour_grey, 166));  // the panel's bevel

    EXPECT_EQ(draw_status_line("Loading", 0, 10), 1);
    EXPECT_EQ(dimmed, 1);
    EXPECT_EQ(read_screen_pixel(273, 570), colour_grey);
    // Past the total (or without one) there is no bar, only the text.
    EXPECT_EQ(draw_status_line("Saving", 11, 10), 1);
    EXPECT_EQ(count_pixels(272, 567, 768, 578, colour_navy), 0);
    EXPECT_EQ(draw_status_line(nullptr, 1, 10), 0);
    status_line_dim_screen = nullptr;
}

TEST(FontLoading, MissingFontsStopTheGameCleanly) {
    TempFolder no_fonts;
    ASSERT_FALSE(no_fonts.path().empty());
    const std::string empty = no_fonts.path();
    EXPECT_EXIT(
        {
            close_graphics();
            setenv("VL_DATA", empty.c_str(), 1);
            start_up_game("-windowed");
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "Unable to load the fonts");
    const std::string shipped = built_data_folder();
    setenv("VL_DATA", empty.c_str(), 1);
    EXPECT_EQ(load_fonts(), 0);
    setenv("VL_DATA", shipped.c_str(), 1);
    EXPECT_EQ(load_fonts(), 1);
    std::filesystem::remove_all(empty);
}

TEST_F(GraphicsTest, GlyphCacheKeepsAtMost256AndSeparatesBlurredGlyphs) {
    SCALABLE_FONT font;
    ASSERT_EQ(font.load_path((built_data_folder() + "/medium.ttf").c_str()), 1);
    font.set_style(0, 14);
    const SCALED_GLYPH& plain = font.get_glyph(0, 14, 'O');
    const int plain_width = plain.width, plain_height = plain.height;
    const SCALED_GLYPH& blurred = font.get_glyph(SCALABLE_BLUR, 14, 'O');
    EXPECT_EQ(blurred.width, plain_width + 4);
    EXPECT_EQ(blurred.height, plain_height + 4);
    // The first two rows and columns of the blurred form are empty.
    for (int k = 0; k < blurred.width; ++k) EXPECT_EQ(blurred.bitmap[k], 0);
    for (int r = 0; r < blurred.height; ++r) EXPECT_EQ(blurred.bitmap[static_cast<size_t>(r) * blurred.bytes_per_row + 1], 0);
    EXPECT_EQ(font.cached_glyph_count(), 2);
    for (int size = 10; size < 13; ++size)
        for (int c = 32; c < 256; ++c) font.get_glyph(0, size, static_cast<uint8_t>(c));
    EXPECT_EQ(font.cached_glyph_count(), 256);
    // The most recent glyph is still there; measuring uses it.
    EXPECT_GT(font.get_text_width(0, 12, "Wide"), font.get_text_width(0, 12, "W"));
    EXPECT_EQ(font.cached_glyph_count(), 256);
    font.release();
    EXPECT_EQ(font.is_loaded(), 0);
    EXPECT_EQ(font.get_text_width(0, 12, "W"), 0);
}
