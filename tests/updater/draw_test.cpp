#include "file_lib.h"
#include "font_fixture.h"
#include "vlio.h"

#include <gtest/gtest.h>

namespace {

class DrawTest : public testing::Test {
protected:
    TempFolder fonts;
    std::unique_ptr<TestVlio> vlio;
    void SetUp() override {
        write_fonts(fonts, test_font());
        vlio = std::make_unique<TestVlio>();
        ASSERT_EQ(vlio->open_graphics(64, 48, "test", false, fonts.path().c_str(), -1, -1, -1, -1), 0);
        clear();
    }
    void TearDown() override { vlio.reset(); }
    uint16_t at(int x, int y) const { return vlio_state().back.at(x, y); }
    void clear() {
        VLIO_STATE& s = vlio_state();
        s.back.fill(0, 0, s.back.width() - 1, s.back.height() - 1, 0);
        s.dirty_min_x = s.dirty_max_x = s.dirty_min_y = s.dirty_max_y = -1;
    }
    int count(uint16_t colour) const {
        int n = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) n += at(x, y) == colour;
        return n;
    }
    std::string row_pattern(int y, int from, int to, uint16_t colour) const {
        std::string s;
        for (int x = from; x <= to; ++x) s += at(x, y) == colour ? '#' : '.';
        return s;
    }
};

}  // namespace

TEST_F(DrawTest, ClippingClampsOrdersAndWidensTheDirtyRectangle) {
    struct Case {
        int16_t x1, y1, x2, y2;
        int16_t ex1, ey1, ex2, ey2;
    };
    const Case cases[] = {
        {5, 6, 10, 12, 5, 6, 10, 12},
        {10, 12, 5, 6, 5, 6, 10, 12},
        {-4, -1, 70, 48, 0, 0, 63, 47},
        {100, 100, 200, 200, 63, 47, 63, 47},
    };
    for (const Case& c : cases) {
        clear();
        int16_t x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
        EXPECT_EQ(vlio->clip_to_screen(x1, y1, x2, y2), 0);
        EXPECT_EQ(x1, c.ex1);
        EXPECT_EQ(y1, c.ey1);
        EXPECT_EQ(x2, c.ex2);
        EXPECT_EQ(y2, c.ey2);
        const VLIO_STATE& s = vlio_state();
        EXPECT_EQ(s.dirty_min_x, c.ex1);
        EXPECT_EQ(s.dirty_max_y, c.ey2);
    }
    clear();
    int16_t a = 1, b = 2, c = 3, d = 4;
    vlio->clip_to_screen(a, b, c, d);
    a = 20, b = 30, c = 21, d = 31;
    vlio->clip_to_screen(a, b, c, d);
    const VLIO_STATE& s = vlio_state();
    EXPECT_EQ(s.dirty_min_x, 1);
    EXPECT_EQ(s.dirty_min_y, 2);
    EXPECT_EQ(s.dirty_max_x, 21);
    EXPECT_EQ(s.dirty_max_y, 31);
}

TEST_F(DrawTest, LinesAreSolidOrDashedFourOnTwoOff) {
    vlio->draw_line(0, 0, 11, 0, 0, 0x7C00);
    EXPECT_EQ(row_pattern(0, 0, 12, 0x7C00), "####..####...");
    vlio->draw_line(3, 2, 8, 2, 1, 0x001F);
    EXPECT_EQ(row_pattern(2, 0, 9, 0x001F), "...######.");
    // A column, dashed from its upper end whichever end is given first.
    vlio->draw_line(20, 9, 20, 0, 0, 0x03E0);
    std::string column;
    for (int y = 0; y <= 10; ++y) column += at(20, y) == 0x03E0 ? '#' : '.';
    EXPECT_EQ(column, "####..####.");
    // End points that clamp onto one row draw along that row.
    vlio->draw_line(-5, 47, 70, 60, 1, 0x7FFF);
    EXPECT_EQ(row_pattern(47, 0, 63, 0x7FFF), std::string(64, '#'));
}

TEST_F(DrawTest, SlopedLinesWalkTheIntegerLineInsideTheClippedBox) {
    vlio->draw_line(2, 2, 11, 11, 1, 0x7C00);
    for (int k = 2; k <= 11; ++k) EXPECT_EQ(at(k, k), 0x7C00) << k;
    EXPECT_EQ(count(0x7C00), 10);
    clear();
    // Dashed: counted along the pixels written, from the first one.
    vlio->draw_line(0, 0, 9, 9, 0, 0x7C00);
    std::string diagonal;
    for (int k = 0; k <= 9; ++k) diagonal += at(k, k) == 0x7C00 ? '#' : '.';
    EXPECT_EQ(diagonal, "####..####");
    clear();
    // A shallow line: x steps every pixel, y every other one.
    vlio->draw_line(0, 0, 4, 2, 1, 0x7C00);
    EXPECT_EQ(count(0x7C00), 5);
    EXPECT_EQ(at(0, 0), 0x7C00);
    EXPECT_EQ(at(4, 2), 0x7C00);
    clear();
    // Only the part inside the surface is written.
    vlio->draw_line(-10, -10, 5, 5, 1, 0x7C00);
    EXPECT_EQ(count(0x7C00), 6);
    EXPECT_EQ(at(0, 0), 0x7C00);
    EXPECT_EQ(at(5, 5), 0x7C00);
}

TEST_F(DrawTest, RectangleStyles) {
    // The solid fill of (x, y)-(x + w, y + h) covers (w + 1) x (h + 1) pixels,
    // whichever corners are given.
    vlio->draw_rect(10, 5, 13, 7, 4, 0x1234, 0);
    EXPECT_EQ(count(0x1234), 4 * 3);
    clear();
    vlio->draw_rect(13, 7, 10, 5, 4, 0x1234, 0);
    EXPECT_EQ(count(0x1234), 4 * 3);
    EXPECT_EQ(at(10, 5), 0x1234);
    EXPECT_EQ(at(13, 7), 0x1234);
    clear();
    // Outline, solid and dashed; the first set flag decides.
    vlio->draw_rect(0, 0, 11, 5, 2 | 4, 0x7FFF, 0);
    EXPECT_EQ(row_pattern(0, 0, 11, 0x7FFF), "############");
    EXPECT_EQ(row_pattern(3, 0, 11, 0x7FFF), "#..........#");
    clear();
    // Each side is dashed from its own start: the right side begins at the
    // top right corner.
    vlio->draw_rect(0, 0, 11, 5, 1 | 2 | 4, 0x7FFF, 0);
    EXPECT_EQ(row_pattern(0, 0, 11, 0x7FFF), "####..####.#");
    clear();
    // Tint: each channel becomes (old + 2 x the colour's) / 3.
    vlio_state().back.fill(0, 0, 3, 3, static_cast<uint16_t>(3 << 10 | 10 << 5 | 30));
    vlio->draw_rect(0, 0, 1, 1, 0x80, static_cast<uint16_t>(30 << 10 | 1 << 5 | 0), 0);
    EXPECT_EQ(at(0, 0), static_cast<uint16_t>(21 << 10 | 4 << 5 | 10));
    EXPECT_EQ(at(2, 2), static_cast<uint16_t>(3 << 10 | 10 << 5 | 30));
}

TEST_F(DrawTest, GradientsRunBetweenTheTwoColours) {
    // 0x10: the colour at the left edge to the second colour at the right.
    vlio->draw_rect(0, 0, 4, 0, 0x10, 0x001F, 0x0000);
    // Blue 248 to 0 over n = 4: 248, 186, 124, 62, 0 (with the 3-bit remainders
    // carried along the row).
    const int expected_blue[5] = {248 >> 3, (186 + 0) >> 3, (124 + 2) >> 3, (62 + 6) >> 3, (0 + 4) >> 3};
    for (int x = 0; x < 5; ++x) EXPECT_EQ(at(x, 0), expected_blue[x]) << x;
    // 0x08: the second colour at the left, the colour at the right.
    vlio->draw_rect(0, 1, 4, 1, 0x08, 0x001F, 0x0000);
    EXPECT_EQ(at(0, 1), 0);
    EXPECT_EQ(at(4, 1), 31);
    // 0x40: the colour at the top to the second colour at the bottom.
    vlio->draw_rect(10, 0, 10, 4, 0x40, 0x7C00, 0x0000);
    EXPECT_EQ(at(10, 0), 0x7C00);
    EXPECT_EQ(at(10, 4), 0);
    // A second colour with bit 15 runs from the picture already there.
    vlio_state().back.fill(20, 0, 24, 0, 0x001F);
    vlio->draw_rect(20, 0, 24, 0, 0x10, 0x0000, 0x8000);
    EXPECT_EQ(at(20, 0), 0);
    EXPECT_EQ(at(24, 0), 31);
}

TEST_F(DrawTest, ColoursScaleByPercentInBothForms) {
    EXPECT_EQ(VLIO::scale_colour(0x6739, 166, 0), 0x7FFF);
    EXPECT_EQ(VLIO::scale_colour(0x6739, 66, 0), 0x4210);
    EXPECT_EQ(VLIO::scale_colour(0x7FFF, 50, 0), static_cast<uint16_t>(15 << 10 | 15 << 5 | 15));
    // 5-6-5: green keeps 6 bits. 0x07E0 is full green: 252 x 50 % = 126 -> 31.
    EXPECT_EQ(VLIO::scale_colour(0x07E0, 50, 1), static_cast<uint16_t>(31 << 5));
    EXPECT_EQ(VLIO::scale_colour(0xF800, 200, 1), 0xF800);
}

TEST_F(DrawTest, TextAdvancesWithTheSpacingRule) {
    // Spacing between c and n: max(0, 3 x A[space] / 4 - D[c] - C[n]); none
    // after the last character.
    EXPECT_EQ(vlio->font_height(1), 3);
    EXPECT_EQ(vlio->text_width(1, "A"), 5);
    EXPECT_EQ(vlio->char_spacing(1, "AA", 1), 6 - 2 - 1);
    EXPECT_EQ(vlio->text_width(1, "AA"), 5 + 3 + 5);
    EXPECT_EQ(vlio->char_spacing(1, "AB", 1), 6 - 2 - 0);
    EXPECT_EQ(vlio->char_spacing(1, "A", 1), 0);
    // Spaces only: their advances and the spacing between them.
    EXPECT_EQ(vlio->text_width(1, "   "), 8 + 6 + 8 + 6 + 8);
    // Codes below 32 neither draw nor move the pen.
    EXPECT_EQ(vlio->text_width(1, "A\x01"), 5 + 6 - 2);
    EXPECT_EQ(vlio->text_width(1, ""), 0);
    EXPECT_EQ(vlio->text_width(1, nullptr), 0);
    // A space draws nothing.
    EXPECT_EQ(vlio->draw_text(0, 0, 1, 0x7FFF, "   "), 0);
    EXPECT_EQ(count(0x7FFF), 0);
    EXPECT_EQ(vlio->draw_text(0, 0, 1, 0x7FFF, ""), VLIO_NO_TEXT);
    EXPECT_EQ(vlio->draw_text(0, 0, 7, 0x7FFF, "A"), VLIO_NO_FONT);
}

TEST_F(DrawTest, GlyphsBlendTheirCoverage) {
    const uint16_t background = static_cast<uint16_t>(30 << 10 | 0 << 5 | 15);
    vlio_state().back.fill(0, 0, 63, 47, background);
    ASSERT_EQ(vlio->draw_text(2, 1, 1, 0x001F, "B\xE9"), 0);
    // Row 0 full colour, row 1 coverage 5 of 15, row 2 untouched.
    EXPECT_EQ(at(2, 1), 0x001F);
    EXPECT_EQ(at(4, 1), 0x001F);
    const int r = (240 * 10 + 0 * 5) / 15, g = 0, b = (120 * 10 + 248 * 5) / 15;
    EXPECT_EQ(at(3, 2), static_cast<uint16_t>((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3)));
    EXPECT_EQ(at(3, 3), background);
    // The accented letter follows at A + spacing (6 - 0 - 0).
    EXPECT_EQ(at(2 + 3 + 6, 1), 0x001F);
    EXPECT_EQ(at(2 + 3 + 6 + 1, 3), 0x001F);
    const VLIO_STATE& s = vlio_state();
    EXPECT_EQ(s.dirty_min_x, 2);
    EXPECT_EQ(s.dirty_min_y, 1);
    EXPECT_EQ(s.dirty_max_y, 3);
}

TEST_F(DrawTest, TextNeverTouchesTheLastColumnOrRowNorGoesOffTheSurface) {
    vlio->draw_text(61, 45, 1, 0x7FFF, "A");
    for (int y = 0; y < 48; ++y) EXPECT_NE(at(63, y), 0x7FFF);
    for (int x = 0; x < 64; ++x) EXPECT_NE(at(x, 47), 0x7FFF);
    EXPECT_EQ(at(61, 45), 0x7FFF);
    clear();
    // A glyph starting above and left of the surface writes only what is on it.
    vlio->draw_text(-2, -1, 1, 0x7FFF, "A");
    EXPECT_EQ(at(0, 0), 0x0000);  // row 1 of the glyph, column 2: coverage 0
    EXPECT_EQ(at(2, 0), 0x7FFF);
    EXPECT_EQ(at(0, 1), 0x7FFF);
    clear();
    // Pen at or past the last column: skipped.
    vlio->draw_text(63, 0, 1, 0x7FFF, "A");
    EXPECT_EQ(count(0x7FFF), 0);
}

TEST(DrawNotReady, EveryPrimitiveReturnsThreeWithoutASurface) {
    TestVlio vlio;
    int16_t a = 0, b = 0, c = 1, d = 1;
    EXPECT_FALSE(vlio.is_ready());
    EXPECT_EQ(vlio.clip_to_screen(a, b, c, d), VLIO_NOT_READY);
    EXPECT_EQ(vlio.draw_line(0, 0, 5, 5, 1, 1), VLIO_NOT_READY);
    EXPECT_EQ(vlio.draw_rect(0, 0, 5, 5, 4, 1, 0), VLIO_NOT_READY);
    EXPECT_EQ(vlio.draw_text(0, 0, 1, 1, "A"), VLIO_NOT_READY);
}

TEST(FontFiles, DamagedFontsAreRefusedBeforeUse) {
    std::string short_file = test_font();
    short_file.resize(short_file.size() - 2);
    std::string zero_height = test_font();
    put_int32(zero_height, 0, 0);
    std::string negative_height = test_font();
    put_int32(negative_height, 0, -3);
    std::string huge_height = test_font();
    put_int32(huge_height, 0, 1 << 20);
    // Entry of code 33 starts at 4 + 16 (after the space's entry).
    std::string narrow_rows = font_bytes(3, {{'!', 0, 0, {"fffff", "fffff", "fffff"}}});
    put_int32(narrow_rows, 4 + 16 + 4, 1);  // B below (A + 1) / 2
    std::string negative_width = font_bytes(3, {{'!', 0, 0, {"ff", "ff", "ff"}}});
    put_int32(negative_width, 4 + 16, -2);
    std::string past_the_end = font_bytes(3, {{0xFF, 0, 0, {"ff", "ff", "ff"}}});
    put_int32(past_the_end, 0, 4);  // 4 rows of a glyph whose file holds 3
    struct Case {
        const char* what;
        std::string bytes;
        int code;
    };
    const Case cases[] = {
        {"good", test_font(), VLIO_OK},
        {"ends early", short_file, VLIO_FONT_UNREADABLE},
        {"height 0", zero_height, VLIO_FONT_UNREADABLE},
        {"negative height", negative_height, VLIO_FONT_UNREADABLE},
        {"huge height", huge_height, VLIO_FONT_UNREADABLE},
        {"rows narrower than the glyph", narrow_rows, VLIO_FONT_UNREADABLE},
        {"negative width", negative_width, VLIO_FONT_UNREADABLE},
        {"bitmap past the end of the file", past_the_end, VLIO_FONT_UNREADABLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        write_fonts(folder, test_font());
        folder.write(vlio_font_files[4], c.bytes);
        TestVlio vlio;
        EXPECT_EQ(vlio.open_graphics(64, 48, "t", false, folder.path().c_str(), -1, -1, -1, -1), c.code);
        // A refused font leaves its slot empty.
        EXPECT_EQ(vlio.font_height(4), c.code == VLIO_OK ? 3 : 0);
    }
    TempFolder missing;
    write_fonts(missing, test_font());
    std::remove(missing.file(vlio_font_files[6]).c_str());
    TestVlio vlio;
    EXPECT_EQ(vlio.open_graphics(64, 48, "t", false, missing.path().c_str(), -1, -1, -1, -1), VLIO_FONT_NOT_OPENED);
}

TEST(FontFiles, TheShippedFontsLoad) {
    const std::string kit = build_path("install/update");
    TestVlio vlio;
    ASSERT_EQ(vlio.open_graphics(640, 480, "t", false, kit.c_str(), -1, -1, -1, -1), 0);
    for (int slot = 0; slot < VLIO_FONT_SLOTS; ++slot) {
        SCOPED_TRACE(vlio_font_files[slot]);
        EXPECT_GT(vlio.font_height(slot), 8);
        EXPECT_GT(vlio.text_width(slot, "Quixmoor \xE9\xE5\xF1"), 40);
    }
    // Larger sizes give taller lines.
    EXPECT_LT(vlio.font_height(1), vlio.font_height(2));
    EXPECT_LT(vlio.font_height(2), vlio.font_height(5));
}

TEST(FileLibrary, FilesOpenInTheirModesAndReadLittleEndianValues) {
    TempFolder folder;
    folder.write("values.bin", std::string("\x01\x02\x03\x04\xFF\xFF\xFF\xFF", 8));
    DIRECTORY dir;
    dir.set_path((folder.path() + "/").c_str());
    EXPECT_EQ(std::string(dir.path()), folder.path());
    DATA_FILE file;
    EXPECT_FALSE(file.open(&dir, "values.bin", 0, 5));
    EXPECT_FALSE(file.open(nullptr, "values.bin", 0, 2));
    EXPECT_FALSE(file.open(&dir, "missing.bin", 0, 2));
    EXPECT_FALSE(file.open(&dir, "values.bin", 2, 4));
    ASSERT_TRUE(file.open(&dir, "values.bin", 0, 2));
    int32_t v = 0;
    ASSERT_TRUE(file.read_int32(&v));
    EXPECT_EQ(v, 0x04030201);
    EXPECT_EQ(file.remaining(), 4);
    ASSERT_TRUE(file.read_int32(&v));
    EXPECT_EQ(v, -1);
    EXPECT_FALSE(file.read_int32(&v));
    EXPECT_FALSE(file.write_byte(1));
    file.close();
    ASSERT_TRUE(file.open(&dir, "values.bin", 2, 2));
    ASSERT_TRUE(file.read_int32(&v));
    EXPECT_EQ(v, 0x01020304);
    file.close();
    ASSERT_TRUE(file.open(&dir, "out.bin", 0, 3));
    EXPECT_TRUE(file.write_byte(0xC5));
    EXPECT_FALSE(file.read_int32(&v));
    file.close();
    EXPECT_EQ(read_file(folder.file("out.bin")), "\xC5");
}
