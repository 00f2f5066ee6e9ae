#pragma once
#include <cstdint>

// The game's eight fonts (0-7), each as a scalable font and as a bitmap font;
// use_scalable_fonts decides which set every text operation uses. Font -1 is
// no font: it measures 0 and draws nothing.

extern int32_t use_scalable_fonts;

// Text flags of draw_text_box. 0x4 and 0x8 carry no meaning; callers pass 12
// for centred text.
enum : int {
    TEXT_LEFT = 0x1,
    TEXT_TOP = 0x2,
    TEXT_CENTRED = 0xC,
    TEXT_ENGRAVED = 0x20,
    TEXT_RIGHT = 0x40,
    TEXT_PASSWORD = 0x80,
    TEXT_WRAP = 0x100,
};

// Loads every font from the VL_DATA folder: 1 when all loaded, else 0.
int load_fonts();
// Reads a bitmap font file into a slot (0-7): 1, or 0 with the slot empty.
int load_font(int slot, const char* path);
// Frees the glyphs of bitmap slots 1-7.
void free_bitmap_fonts();

int get_text_width(int font, const char* text);
int get_font_height(int font);
// The gap after the character at position - 1 (bitmap fonts); never negative.
int get_kerning(int font, const char* text, int position);

// One line with its top edge at y; caret -1 draws no caret.
void draw_text(int x, int y, int font, uint16_t colour, const char* text, int caret = -1);
void draw_text_box(int x0, int y0, int x1, int y1, int flags, int font, uint16_t colour, const char* text,
                   int caret = -1);

// The progress bar at the bottom of the local screen; 1 when drawn.
int draw_status_line(const char* text, int current, int total);

// Darkens the whole local screen once per display when a status line starts
// at 0; set by the display code (nothing when unset).
extern void (*status_line_dim_screen)();

// One character of a bitmap font slot, for screens that draw glyph shapes.
struct BITMAP_GLYPH {
    int32_t width;
    int32_t bytes_per_row;
    int32_t left_blank;
    int32_t right_blank;
    uint8_t* bitmap;  // 4-bit coverage, two pixels a byte, high nibble first
};
struct BITMAP_FONT {
    int32_t height;
    BITMAP_GLYPH glyphs[256];
};
const BITMAP_FONT& get_bitmap_font(int slot);
