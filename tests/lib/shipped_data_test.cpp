// The pictures, fonts and sounds the build makes load as the game loads them.
#include "graphics_fixture.h"
#include "sound.h"

TEST_F(GraphicsTest, ShippedPicturesLoadAtTheirSizes) {
    struct Case {
        const char* name;
        int width, height;
    } cases[] = {
        {"DEFAULT_PIC.RGN", 800, 600}, {"logo.rgn", 520, 300}, {"kelvane.rgn", 420, 220}, {"rnq.rgn", 420, 220},
    };
    for (const Case& c : cases) {
        PICTURE* p = load_picture((built_data_folder() + "/" + c.name).c_str());
        ASSERT_NE(p, nullptr) << c.name;
        EXPECT_EQ(p->width, c.width) << c.name;
        EXPECT_EQ(p->height, c.height) << c.name;
        EXPECT_EQ(p->format.green_mask, 0x07E0u) << c.name;
        // Not a blank picture.
        int differ = 0;
        for (int i = 1; i < p->width * p->height; ++i) differ += p->pixels[i] != p->pixels[0];
        EXPECT_GT(differ, p->width) << c.name;
        free_picture(p);
    }
}

TEST_F(GraphicsTest, ShippedBitmapFontsHaveEveryPrintableCharacter) {
    const char* files[] = {"arial_narrow_10.fnt", "arial_narrow_11.fnt", "arial_14.fnt", "arial_16.fnt",
                           "arial_18.fnt", "trade_cond_24_bold.fnt", "trade_cond_28_bold.fnt"};
    for (int i = 0; i < 7; ++i) {
        ASSERT_EQ(load_font(i + 1, (built_data_folder() + "/" + files[i]).c_str()), 1) << files[i];
        const BITMAP_FONT& f = get_bitmap_font(i + 1);
        for (int c = 33; c < 127; ++c) EXPECT_NE(f.glyphs[c].bitmap, nullptr) << files[i] << " " << c;
        EXPECT_GT(f.glyphs[' '].width, 0) << files[i];
        EXPECT_NE(f.glyphs[0xE9].bitmap, nullptr) << files[i];  // e acute
        EXPECT_NE(f.glyphs[0x80].bitmap, nullptr) << files[i];  // the euro sign of the code page
    }
    // Sizes grow with the names.
    EXPECT_LT(get_bitmap_font(1).height, get_bitmap_font(2).height);
    EXPECT_LT(get_bitmap_font(3).height, get_bitmap_font(5).height);
    EXPECT_LT(get_bitmap_font(6).height, get_bitmap_font(7).height);
}

TEST(ShippedSounds, StartUpAndCrowdSoundsLoad) {
    SOUND sound;
    ASSERT_EQ(sound.ok, 1);
    const std::string folder = std::string(QX_BUILD_DIR) + "/install/sounds/";
    int slot = 0;
    for (const char* name : {"intro1.wav", "intro2.wav", "fxloop2.wav"})
        EXPECT_EQ(sound.load_wav(slot++, (folder + name).c_str()), 1) << name;
}
