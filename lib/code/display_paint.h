#pragma once
#include <cstdint>

// The drawing, text, picture and cursor operations that the display list
// uses, gathered in one place so that the display code names each operation
// once. Each forwards to the graphics layer.
struct PICTURE;

namespace dpaint {

void box(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t style, uint16_t colour, uint16_t second_colour);
void text_box(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t flags, int16_t font, uint16_t colour,
              const char* text, int32_t caret);
int32_t text_width(int16_t font, const char* text);
int32_t font_height(int16_t font);
int scalable_fonts();

void line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t colour);
void rect_outline(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t colour);
void ellipse_outline(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t colour);
void mask(int32_t x, int32_t y, uint16_t colour, const uint8_t* mask);
void darken(int32_t x0, int32_t y0, int32_t x1, int32_t y1);

PICTURE* grab(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
void put(int32_t x, int32_t y, const PICTURE* picture);
PICTURE* load(const char* path);
void release(PICTURE* picture);

void present(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
void set_cursor(int32_t shape);

// Colours in this PC's pixel format.
uint16_t pack(int32_t red, int32_t green, int32_t blue);
void unpack(uint16_t colour, int32_t& red, int32_t& green, int32_t& blue);
// A colour of a host whose surface is 5-6-5 (host_is_565) or 5-5-5, packed
// again in this PC's format.
uint16_t convert_from_host(uint16_t colour, int host_is_565);

// The path of the default background picture in the VL_DATA folder.
const char* default_picture_path();

}  // namespace dpaint
