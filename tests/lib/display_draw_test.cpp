// Drawing a display list on the headless surface.
#include "display_fixture.h"
#include "TempFolder.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A picture file of one colour in the 5-6-5 format.
void write_picture(const std::string& path, int w, int h, uint16_t colour) {
    std::vector<uint8_t> bytes;
    for (uint32_t v : {uint32_t(w), uint32_t(h), uint32_t(w * h * 2), 0u, 32u, 0x40u, 0u, 16u, 0xF800u, 0x07E0u,
                       0x001Fu, 0u})
        put_le32(bytes, v);
    for (int i = 0; i < w * h; ++i) {
        bytes.push_back(static_cast<uint8_t>(colour));
        bytes.push_back(static_cast<uint8_t>(colour >> 8));
    }
    write_bytes(path, bytes);
}

class DisplayDrawing : public DisplayTest {
protected:
    TempFolder temp_folder;
    std::string folder;
    std::string old_vl_data;
    void SetUp() override {
        DisplayTest::SetUp();
        ASSERT_FALSE(temp_folder.path().empty());
        folder = temp_folder.path();
        const char* vl = getenv("VL_DATA");
        old_vl_data = vl ? vl : "";
        setenv("VL_DATA", folder.c_str(), 1);
    }
    void TearDown() override {
        setenv("VL_DATA", old_vl_data.c_str(), 1);
        local_screen_link().background_changes = 1;
        DisplayTest::TearDown();
    }
    void set_picture(const std::string& path) { std::snprintf(local_screen_link().picture, 260, "%s", path.c_str()); }
};

}  // namespace

TEST_F(DisplayDrawing, BackgroundPictureWithItsDefault) {
    const uint16_t pitch = pack_colour(0, 128, 0), fallback = pack_colour(0, 0, 128);
    write_picture(folder + "/pitch.rgn", 800, 600, pitch);
    write_picture(folder + "/DEFAULT_PIC.RGN", 800, 600, fallback);
    set_picture(folder + "/pitch.rgn");
    d->draw(-1, -1, -1, -1);
    EXPECT_EQ(read_screen_pixel(400, 300), pitch);
    EXPECT_EQ(d->drawn, 1);

    // The same path in other letters is the same picture: nothing is loaded.
    std::filesystem::remove(folder + "/pitch.rgn");
    std::string upper = folder + "/PITCH.RGN";
    set_picture(upper);
    draw_rect(0, 0, 799, 599, DRAW_FILLED, colour_black);
    d->draw(-1, -1, -1, -1);
    EXPECT_EQ(read_screen_pixel(10, 10), pitch);

    // A picture that cannot be had gives the default one.
    set_picture(folder + "/missing.rgn");
    d->draw(-1, -1, -1, -1);
    EXPECT_EQ(read_screen_pixel(10, 10), fallback);

    // With background pictures switched off every screen shows the default.
    write_picture(folder + "/stand.rgn", 800, 600, pack_colour(128, 0, 0));
    local_screen_link().background_changes = 0;
    d->background_path[0] = 1;
    set_picture(folder + "/stand.rgn");
    d->draw(-1, -1, -1, -1);
    EXPECT_EQ(read_screen_pixel(10, 10), fallback);
    EXPECT_STREQ(d->background_path, "\\");

    // An empty path keeps a copy of the screen as it is.
    local_screen_link().background_changes = 1;
    draw_rect(0, 0, 799, 599, DRAW_FILLED, colour_teal);
    set_picture("");
    d->draw(-1, -1, -1, -1);
    draw_rect(0, 0, 799, 599, DRAW_FILLED, colour_black);
    d->draw(-1, -1, -1, -1);
    EXPECT_EQ(read_screen_pixel(10, 10), colour_teal);
    EXPECT_STREQ(d->background_path, "");
}

TEST_F(DisplayDrawing, AreasThenFreeItemsThenPopups) {
    int16_t panel = d->add_area(100, 100, 300, 300, 1, nullptr, 1, nullptr, 0x10 | 0x1, colour_navy, -1);
    d->add_text_item(panel, 0, 0, 0x10, colour_grey, 12, 1, colour_white, "");
    // A free item over the panel is drawn after it.
    d->add_item(GUIO_TEXT, 250, 250, 350, 350, 0, 0, 0x10, colour_dark_red, 0, 12, 1, 0, "", 0, 0, 0, -1);
    d->draw(-1, -1, -1, -1);
    EXPECT_EQ(read_screen_pixel(150, 150), colour_grey);    // the panel's one cell
    EXPECT_EQ(read_screen_pixel(270, 270), colour_dark_red);  // the free item on top
    EXPECT_EQ(read_screen_pixel(320, 320), colour_dark_red);
}

TEST_F(DisplayDrawing, ButtonsShowTheirTextAndTheirPress) {
    int16_t b = d->add_item(GUIO_CLICKABLE, 100, 100, 260, 140, 0, 0, 0x30, colour_grey, colour_yellow, 12, 3,
                            colour_white, "Continue", 0, 5, 0, -1);
    d->draw(-1, -1, -1, -1);
    EXPECT_GT(count_pixels(100, 100, 260, 140, colour_white), 20);
    EXPECT_GT(count_pixels(100, 100, 260, 140, colour_grey), 500);
    EXPECT_EQ(count_pixels(100, 100, 260, 140, colour_yellow), 0);
    // Held down it is highlighted in its second colour, pressed.
    mouse_x = 150;
    mouse_y = 120;
    left_button_down = 1;
    EXPECT_EQ(d->poll_input(), b);
    EXPECT_GT(count_pixels(100, 100, 260, 140, colour_yellow), 500);
    left_button_down = 0;
    d->poll_input();
    EXPECT_EQ(count_pixels(100, 100, 260, 140, colour_yellow), 0);
    EXPECT_GT(count_pixels(100, 100, 260, 140, colour_grey), 500);
}

TEST_F(DisplayDrawing, APopupMenuPutsTheScreenBackWhenItCloses) {
    draw_rect(0, 0, 799, 599, DRAW_FILLED, colour_teal);
    set_picture("");
    int16_t file = d->add_item(GUIO_CLICKABLE, 10, 10, 80, 30, 0, 0, 0x30, colour_grey, colour_grey, 12, 1,
                               colour_text, "File", 0, 0, 0, -1);
    int16_t menu = d->add_empty_area(file);
    d->add_standard_button_item(menu, "Save", 9, 0);
    d->draw(-1, -1, -1, -1);
    std::vector<uint16_t> before;
    for (int y = 0; y < 200; ++y)
        for (int x = 80; x < 300; ++x) before.push_back(read_screen_pixel(x, y));
    d->areas[menu].show();
    const AREA& a = d->areas[menu];
    EXPECT_EQ(a.x0, 83);
    EXPECT_EQ(read_screen_pixel(a.x0 + 5, (a.y0 + a.y1) / 2), colour_green);
    d->areas[menu].hide();
    std::vector<uint16_t> after;
    for (int y = 0; y < 200; ++y)
        for (int x = 80; x < 300; ++x) after.push_back(read_screen_pixel(x, y));
    EXPECT_EQ(after, before);
}

TEST_F(DisplayDrawing, OverfullDisplayDrawsWhatItHolds) {
    for (int i = 0; i < DISPLAY_MAX_ITEMS + 5; ++i) {
        int x = (i % 40) * 20, y = (i / 40) * 19;
        d->add_item(GUIO_TEXT, x, y, x + 18, y + 17, 0, 0, 0x10, colour_grey, 0, 12, 1, 0, "", 0, 0, 0, -1);
    }
    EXPECT_EQ(d->item_overflow, 1);
    d->draw(-1, -1, -1, -1);
    // Item 1198 is the last one drawn; the refused ones after it are not.
    int last = DISPLAY_MAX_ITEMS - 1;
    EXPECT_EQ(read_screen_pixel((last % 40) * 20 + 5, (last / 40) * 19 + 5), colour_grey);
    int refused = DISPLAY_MAX_ITEMS;
    EXPECT_EQ(read_screen_pixel((refused % 40) * 20 + 5, (refused / 40) * 19 + 5), colour_black);
}

TEST_F(DisplayDrawing, PictureItemsShareTheCachedPicture) {
    const uint16_t red = pack_colour(255, 0, 0);
    write_picture(folder + "/badge.rgn", 20, 20, red);
    std::string path = folder + "/badge.rgn";
    int16_t a = d->add_item(GUIO_PICTURE, 100, 100, 119, 119, 0, 0, 0, 0, 0, 12, 1, 0, path.c_str(), 0, 0, 0, -1);
    int16_t b = d->add_item(GUIO_PICTURE, 200, 100, 219, 119, 0, 0, 0, 0, 0, 12, 1, 0, path.c_str(), 0, 0, 0, -1);
    d->draw(-1, -1, -1, -1);
    EXPECT_EQ(read_screen_pixel(110, 110), red);
    EXPECT_EQ(read_screen_pixel(210, 110), red);
    ASSERT_NE(d->items[a].picture, nullptr);
    EXPECT_EQ(d->items[a].picture, d->items[b].picture);
    EXPECT_EQ(item_picture_cache.picture, d->items[a].picture);
    EXPECT_EQ(item_picture_cache.use_count, 2);
    // Releasing both leaves the picture cached, unused.
    d->reset(1);
    EXPECT_EQ(item_picture_cache.use_count, 0);
    EXPECT_NE(item_picture_cache.picture, nullptr);
    free_unused_cached_picture();
    EXPECT_EQ(item_picture_cache.picture, nullptr);
}

TEST_F(DisplayDrawing, DimmingDarkensOnceAndAgainAfterEachDrawWhileTheLoopRuns) {
    draw_rect(0, 0, 799, 599, DRAW_FILLED, colour_white);
    set_picture("");
    d->draw(-1, -1, -1, -1);
    d->dim_screen_once();
    uint16_t once = read_screen_pixel(5, 5);
    EXPECT_EQ(once, scale_colour(colour_white, 60));
    d->dim_screen_once();
    EXPECT_EQ(read_screen_pixel(5, 5), once);
    // Outside the screen loop a redraw shows the screen undimmed; inside it,
    // dimmed again.
    d->draw(-1, -1, -1, -1);
    EXPECT_EQ(read_screen_pixel(5, 5), colour_white);
    local_screen_link().running = 1;
    d->draw(-1, -1, -1, -1);
    local_screen_link().running = 0;
    EXPECT_EQ(read_screen_pixel(5, 5), once);
    // The status line dims the local display the same way.
    d->reset(1);
    draw_status_line("Loading", 0, 10);
    EXPECT_EQ(d->dimmed, 1);
}

TEST_F(DisplayDrawing, SetTextRedrawsOnADrawnDisplay) {
    int16_t i = d->add_item(GUIO_TEXT, 100, 100, 300, 130, 0, 0, 0x10, colour_grey, 0, 12, 3, colour_white, "",
                            0, 0, 0, -1);
    d->draw(-1, -1, -1, -1);
    EXPECT_EQ(count_pixels(100, 100, 300, 130, colour_white), 0);
    d->items[i].set_text("Champions", 0);
    EXPECT_EQ(count_pixels(100, 100, 300, 130, colour_white), 0);
    d->items[i].set_text("Champions", 1);
    EXPECT_GT(count_pixels(100, 100, 300, 130, colour_white), 20);
}
