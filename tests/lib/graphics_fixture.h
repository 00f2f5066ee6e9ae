#pragma once
// Opens the game's display once per test program on SDL's dummy driver, with
// the fonts the build made, and gives each test a private temporary folder.
#include "graphics.h"
#include "TempFolder.h"
#include "fonts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

inline std::string built_data_folder() { return std::string(QX_BUILD_DIR) + "/install/data"; }

inline void open_test_display() {
    if (!graphics_busy) return;
    setenv("VL_DATA", built_data_folder().c_str(), 1);
    ASSERT_EQ(init_graphics(800, 600, 2, 0, "test"), 1);
}

class GraphicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        open_test_display();
        set_surface_pixel_format(pixel_format_565());
        use_scalable_fonts = 1;
        draw_rect(0, 0, 799, 599, DRAW_FILLED, colour_black);
        ASSERT_FALSE(temp_folder.path().empty());
        temp = temp_folder.path();
    }
    std::string path(const char* name) const { return (temp / name).string(); }

    TempFolder temp_folder;
    std::filesystem::path temp;
};

inline void put_le32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

inline void write_bytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// Counts pixels of one colour in an inclusive rectangle.
inline int count_pixels(int x0, int y0, int x1, int y1, uint16_t colour) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) n += read_screen_pixel(x, y) == colour;
    return n;
}
