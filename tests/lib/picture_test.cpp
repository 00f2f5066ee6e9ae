#include "graphics_fixture.h"

namespace {

std::vector<uint8_t> picture_file(int32_t w, int32_t h, uint32_t green_mask, const std::vector<uint16_t>& pixels,
                                  int32_t byte_count = -1) {
    std::vector<uint8_t> out;
    put_le32(out, static_cast<uint32_t>(w));
    put_le32(out, static_cast<uint32_t>(h));
    put_le32(out, static_cast<uint32_t>(byte_count >= 0 ? byte_count : w * h * 2));
    put_le32(out, 0xDEADBEEF);  // unused
    const uint32_t red = green_mask == 0x07E0 ? 0xF800 : 0x7C00;
    for (uint32_t v : {32u, 0x40u, 0u, 16u, red, green_mask, 0x1Fu, 0u}) put_le32(out, v);
    for (uint16_t p : pixels) {
        out.push_back(static_cast<uint8_t>(p));
        out.push_back(static_cast<uint8_t>(p >> 8));
    }
    return out;
}

}  // namespace

TEST_F(GraphicsTest, PictureFilesLoadAndConvertBetweenFormats) {
    // 5-6-5 file on a 5-6-5 screen: unchanged.
    write_bytes(path("a.rgn"), picture_file(2, 1, 0x07E0, {0xF800, 0x07E0}));
    PICTURE* p = load_picture(path("a.rgn").c_str());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->width, 2);
    EXPECT_EQ(p->height, 1);
    EXPECT_EQ(p->byte_count, 4);
    EXPECT_EQ(p->pixels[0], 0xF800);
    EXPECT_EQ(p->pixels[1], 0x07E0);
    put_picture(10, 20, p);
    EXPECT_EQ(read_screen_pixel(10, 20), 0xF800);
    EXPECT_EQ(read_screen_pixel(11, 20), 0x07E0);
    free_picture(p);

    // 5-5-5 on 5-6-5 keeps its colours: red and green move up one bit.
    const PIXEL_FORMAT f555 = pixel_format_555(), f565 = pixel_format_565();
    const uint16_t orange555 = pack_colour(255, 128, 0, &f555);
    write_bytes(path("b.rgn"), picture_file(1, 1, 0x03E0, {orange555}));
    p = load_picture(path("b.rgn").c_str());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->pixels[0], pack_colour(255, 128, 0, &f565));
    free_picture(p);

    // 5-6-5 on 5-5-5 loses the lowest green bit.
    set_surface_pixel_format(f555);
    write_bytes(path("c.rgn"), picture_file(1, 1, 0x07E0, {0x0020 | 0xF800}));
    p = load_picture(path("c.rgn").c_str());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->pixels[0], 0x7C00);
    free_picture(p);
    set_surface_pixel_format(f565);
}

TEST_F(GraphicsTest, DamagedPictureFilesAreRefused) {
    std::vector<uint8_t> good = picture_file(3, 2, 0x07E0, std::vector<uint16_t>(6, 0x1234));
    std::vector<uint8_t> short_pixels(good.begin(), good.end() - 1);
    std::vector<uint8_t> trailing = good;
    trailing.push_back(0);
    std::vector<uint8_t> short_header(good.begin(), good.begin() + 40);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"short_pixels", short_pixels},
        {"trailing", trailing},
        {"short_header", short_header},
        {"count_too_big", picture_file(3, 2, 0x07E0, std::vector<uint16_t>(6, 0), 100)},
        {"count_too_small", picture_file(3, 2, 0x07E0, std::vector<uint16_t>(6, 0), 4)},
        {"negative_width", picture_file(-3, 2, 0x07E0, {}, 12)},
        {"zero_height", picture_file(3, 0, 0x07E0, {})},
        {"huge", picture_file(100000, 100000, 0x07E0, {}, 0)},
    };
    for (const Case& c : cases) {
        write_bytes(path(c.name), c.bytes);
        EXPECT_EQ(load_picture(path(c.name).c_str()), nullptr) << c.name;
    }
    EXPECT_EQ(load_picture(path("missing.rgn").c_str()), nullptr);
    write_bytes(path("good"), good);
    PICTURE* p = load_picture(path("good").c_str());
    ASSERT_NE(p, nullptr);
    free_picture(p);
}

TEST_F(GraphicsTest, ReusablePicturesAreFilledWhenTheirSizeMatches) {
    write_bytes(path("a.rgn"), picture_file(2, 2, 0x07E0, {1, 2, 3, 4}));
    PICTURE* reusable = grab_picture(0, 0, 1, 1);
    ASSERT_NE(reusable, nullptr);
    EXPECT_EQ(load_picture(path("a.rgn").c_str(), reusable), reusable);
    EXPECT_EQ(reusable->pixels[3], 4);
    // A different size gives a new picture and leaves the old one alone.
    PICTURE* other = load_picture(path("a.rgn").c_str(), nullptr);
    PICTURE* small = grab_picture(0, 0, 0, 0);
    PICTURE* fresh = load_picture(path("a.rgn").c_str(), small);
    EXPECT_NE(fresh, small);
    EXPECT_EQ(small->width, 1);
    free_picture(fresh);
    free_picture(small);
    free_picture(other);

    // Grabbing into a reusable picture of the same size.
    draw_rect(5, 5, 6, 6, DRAW_FILLED, colour_cyan);
    EXPECT_EQ(grab_picture(5, 5, 6, 6, reusable), reusable);
    EXPECT_EQ(reusable->pixels[0], colour_cyan);
    EXPECT_EQ(reusable->format.green_mask, 0x07E0u);
    // Off-screen rectangles are neither grabbed nor put.
    EXPECT_EQ(grab_picture(790, 0, 800, 10), nullptr);
    put_picture(799, 599, reusable);
    EXPECT_EQ(read_screen_pixel(799, 599), 0);
    free_picture(reusable);
    free_picture(nullptr);
}

// A freed picture may serve the next grab or load of its size: it then holds
// the new pixels and format only, and the pictures kept go with the display.
TEST_F(GraphicsTest, AFreedPictureServesTheNextOfItsSizeWithItsNewPixels) {
    draw_rect(10, 10, 19, 14, DRAW_FILLED, colour_red);
    draw_rect(30, 10, 39, 14, DRAW_FILLED, colour_cyan);
    PICTURE* first = grab_picture(10, 10, 19, 14);
    ASSERT_NE(first, nullptr);
    free_picture(first);
    PICTURE* second = grab_picture(30, 10, 39, 14);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->width, 10);
    EXPECT_EQ(second->height, 5);
    EXPECT_EQ(second->byte_count, 100);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(second->pixels[i], colour_cyan) << i;
    free_picture(second);
    // A file of that size read into a kept picture takes the file's format.
    write_bytes(path("b.rgn"), picture_file(10, 5, 0x07E0, std::vector<uint16_t>(50, 7)));
    PICTURE* loaded = load_picture(path("b.rgn").c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->format.flags, 0x40u);  // the file's header, not the grab's
    EXPECT_EQ(loaded->format.green_mask, 0x07E0u);
    EXPECT_EQ(loaded->pixels[49], 7);
    free_picture(loaded);
    free_spare_pictures();
}
