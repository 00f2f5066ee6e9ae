#include "display_paint.h"

#include "fonts.h"
#include "graphics.h"
#include "os.h"

#include <string>

namespace dpaint {

void box(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t style, uint16_t colour, uint16_t second_colour) {
    draw_box(x0, y0, x1, y1, style, colour, second_colour);
}

void text_box(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t flags, int16_t font, uint16_t colour,
              const char* text, int32_t caret) {
    draw_text_box(x0, y0, x1, y1, flags, font, colour, text, caret);
}

int32_t text_width(int16_t font, const char* text) { return get_text_width(font, text); }
int32_t font_height(int16_t font) { return get_font_height(font); }
int scalable_fonts() { return use_scalable_fonts != 0; }

void line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t colour) {
    draw_line(x0, y0, x1, y1, DRAW_SOLID, colour);
}
void rect_outline(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t colour) {
    draw_rect(x0, y0, x1, y1, DRAW_SOLID, colour);
}
void ellipse_outline(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t colour) {
    draw_circle(x0, y0, x1, y1, DRAW_SOLID, colour);
}
void mask(int32_t x, int32_t y, uint16_t colour, const uint8_t* glyph) { draw_mask(x, y, colour, glyph); }
void darken(int32_t x0, int32_t y0, int32_t x1, int32_t y1) { darken_rect(x0, y0, x1, y1); }

PICTURE* grab(int32_t x0, int32_t y0, int32_t x1, int32_t y1) { return grab_picture(x0, y0, x1, y1, nullptr); }
void put(int32_t x, int32_t y, const PICTURE* picture) {
    if (picture) put_picture(x, y, picture);
}
PICTURE* load(const char* path) {
    if (!path || !*path) return nullptr;
    // The game's paths may separate folders with backslashes.
    std::string file(path);
    for (char& c : file)
        if (c == '\\') c = '/';
    return load_picture(file.c_str(), nullptr);
}
void release(PICTURE* picture) { free_picture(picture); }

void present(int32_t x0, int32_t y0, int32_t x1, int32_t y1) { present_rect(x0, y0, x1, y1); }
void set_cursor(int32_t shape) { set_cursor_shape(shape); }

uint16_t pack(int32_t red, int32_t green, int32_t blue) { return pack_colour(red, green, blue); }

void unpack(uint16_t colour, int32_t& red, int32_t& green, int32_t& blue) {
    int r = 0, g = 0, b = 0;
    unpack_colour(colour, &r, &g, &b);
    red = r;
    green = g;
    blue = b;
}

uint16_t convert_from_host(uint16_t colour, int host_is_565) {
    const PIXEL_FORMAT host = host_is_565 ? pixel_format_565() : pixel_format_555();
    int r = 0, g = 0, b = 0;
    unpack_colour(colour, &r, &g, &b, &host);
    return pack_colour(r, g, b);
}

const char* default_picture_path() { return make_data_path("VL_DATA", "DEFAULT_PIC.RGN"); }

}  // namespace dpaint
