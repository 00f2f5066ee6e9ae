#include "display_paint.h"

#include "os.h"

#include <cstring>

// Until the graphics layer is linked in, drawing does nothing and text is
// measured at a fixed pitch.
namespace dpaint {

void box(int32_t, int32_t, int32_t, int32_t, int32_t, uint16_t, uint16_t) {}
void text_box(int32_t, int32_t, int32_t, int32_t, int32_t, int16_t, uint16_t, const char*, int32_t) {}
int32_t text_width(int16_t font, const char* text) {
    if (font < 0 || !text) return 0;
    return static_cast<int32_t>(std::strlen(text)) * 6;
}
int32_t font_height(int16_t font) {
    static const int32_t heights[8] = {15, 15, 18, 21, 24, 27, 39, 45};
    return font >= 0 && font < 8 ? heights[font] : 0;
}
int scalable_fonts() { return 1; }
void line(int32_t, int32_t, int32_t, int32_t, uint16_t) {}
void rect_outline(int32_t, int32_t, int32_t, int32_t, uint16_t) {}
void ellipse_outline(int32_t, int32_t, int32_t, int32_t, uint16_t) {}
void mask(int32_t, int32_t, uint16_t, const uint8_t*) {}
void darken(int32_t, int32_t, int32_t, int32_t) {}
PICTURE* grab(int32_t, int32_t, int32_t, int32_t) { return nullptr; }
void put(int32_t, int32_t, const PICTURE*) {}
PICTURE* load(const char*) { return nullptr; }
void release(PICTURE*) {}
void present(int32_t, int32_t, int32_t, int32_t) {}
void set_cursor(int32_t) {}

uint16_t pack(int32_t red, int32_t green, int32_t blue) {
    return static_cast<uint16_t>(((red & 0xF8) << 8) | ((green & 0xFC) << 3) | ((blue & 0xFF) >> 3));
}

void unpack(uint16_t colour, int32_t& red, int32_t& green, int32_t& blue) {
    red = (colour & 0xF800) * 256 / 0xF801;
    green = (colour & 0x07E0) * 256 / 0x07E1;
    blue = (colour & 0x001F) * 256 / 0x0020;
}

uint16_t convert_from_host(uint16_t colour, int host_is_565) {
    const uint32_t red_mask = host_is_565 ? 0xF800 : 0x7C00;
    const uint32_t green_mask = host_is_565 ? 0x07E0 : 0x03E0;
    const uint32_t blue_mask = 0x001F;
    int32_t r = static_cast<int32_t>((colour & red_mask) * 256 / (red_mask + 1));
    int32_t g = static_cast<int32_t>((colour & green_mask) * 256 / (green_mask + 1));
    int32_t b = static_cast<int32_t>((colour & blue_mask) * 256 / (blue_mask + 1));
    return pack(r, g, b);
}

const char* default_picture_path() { return make_data_path("VL_DATA", "DEFAULT_PIC.RGN"); }

}  // namespace dpaint
