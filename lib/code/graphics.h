#pragma once
#include <cstdint>

// The game's window, its 800 x 600 16-bit back surface, the drawing
// primitives, the colours and the pictures. Every drawing operation writes
// into the back surface; nothing reaches the window until present_rect.

// The 32-byte pixel-format record kept by the display and by every picture.
struct PIXEL_FORMAT {
    uint32_t size;
    uint32_t flags;
    uint32_t fourcc;
    uint32_t bit_count;
    uint32_t red_mask;
    uint32_t green_mask;  // 2016 (0x07E0) means 5-6-5, any other value 5-5-5
    uint32_t blue_mask;
    uint32_t alpha_mask;
};
static_assert(sizeof(PIXEL_FORMAT) == 32);

// The two formats the screen can have.
PIXEL_FORMAT pixel_format_565();
PIXEL_FORMAT pixel_format_555();

// An owned picture: its header as in a picture file, then its own pixels.
struct PICTURE {
    int32_t width;
    int32_t height;
    int32_t byte_count;  // width x height x 2
    uint16_t* pixels;    // rows top to bottom, width pixels a row
    PIXEL_FORMAT format;
};

// An inclusive rectangle.
struct SCREEN_RECT {
    int32_t x0, y0, x1, y1;
};

// ---- Display state and window ------------------------------------------

extern int graphics_busy;      // 1 while the display is unavailable
extern int screen_presented;   // set by every present_rect

// Returns 1 on success, 0 on failure (the error box has been shown).
int init_graphics(int width, int height, int flags, int full_screen, const char* title);
void close_graphics();
void restore_surfaces();
int is_full_screen();
void present_rect(int x0, int y0, int x1, int y1);
void set_hide_cursor_on_present(int on);
int get_cursor_shape();
void set_cursor_shape(int shape);
void refresh_cursor();

// The surface's current pixel format (zeroed while no display exists).
const PIXEL_FORMAT& get_surface_pixel_format();

// Switches the back surface to the other 16-bit layout (the 5-5-5 screens of
// other machines); the standard colours are recomputed.
void set_surface_pixel_format(const PIXEL_FORMAT& format);

// Direct access to the back surface's pixels for the text renderer and tests:
// null while busy. Pitch is in pixels.
uint16_t* lock_back_surface(int* pitch);
void unlock_back_surface();
// A pixel of the back surface; 0 off the screen or while busy.
uint16_t read_screen_pixel(int x, int y);

// Window placement from the frame metrics: where a windowed window's frame
// goes at creation (first = 1) and after a later switch (first = 0).
void get_windowed_position(int first, int desktop_width, int desktop_height, int frame_width, int frame_height,
                           int title_height, int* x, int* y);

// Whether presenting (x0, y0)-(x1, y1) must hide a pointer at (mx, my): the
// rectangle overlaps the 20 x 20 box around the pointer.
int present_hides_pointer(int x0, int y0, int x1, int y1, int mx, int my);

// ---- Colours -------------------------------------------------------------

extern uint16_t colour_black;
extern uint16_t colour_white;
extern uint16_t colour_text;
extern uint16_t colour_red;
extern uint16_t colour_dark_red;
extern uint16_t colour_orange;
extern uint16_t colour_brown;
extern uint16_t colour_yellow;
extern uint16_t colour_pale_yellow;
extern uint16_t colour_green;
extern uint16_t colour_dark_green;
extern uint16_t colour_cyan;
extern uint16_t colour_light_cyan;
extern uint16_t colour_blue;
extern uint16_t colour_sky_blue;
extern uint16_t colour_navy;
extern uint16_t colour_dark_navy;
extern uint16_t colour_purple;
extern uint16_t colour_dark_purple;
extern uint16_t colour_dusky_red;
extern uint16_t colour_grey;
extern uint16_t colour_light_grey;
extern uint16_t colour_silver;
extern uint16_t colour_dark_grey;
extern uint16_t colour_teal;

// A null format means the surface's. Packing returns 0 while busy.
uint16_t pack_colour(int red, int green, int blue, const PIXEL_FORMAT* format = nullptr);
void unpack_colour(uint16_t colour, int* red, int* green, int* blue, const PIXEL_FORMAT* format = nullptr);
uint16_t scale_colour(uint16_t colour, int percentage, const PIXEL_FORMAT* format = nullptr);
void init_standard_colours();

// ---- Drawing ---------------------------------------------------------------

// 1 when the rectangle lies wholly on the screen; the ordered, clamped
// rectangle goes to `out` either way.
int clip_rect(int x0, int y0, int x1, int y1, SCREEN_RECT* out);
int rect_overlap_area(int ax0, int ay0, int ax1, int ay1, int bx0, int by0, int bx1, int by1);

// Modes of draw_line, draw_rect and draw_circle.
enum : int { DRAW_DOTTED = 1, DRAW_SOLID = 2, DRAW_FILLED = 4 };

void draw_line(int x0, int y0, int x1, int y1, int mode, uint16_t colour);
void draw_rect(int x0, int y0, int x1, int y1, int mode, uint16_t colour);
void draw_circle(int x0, int y0, int x1, int y1, int mode, uint16_t colour);
// mask: byte width, byte height, then width x height bytes row by row.
void draw_mask(int x, int y, uint16_t colour, const uint8_t* mask);

// Style bits of draw_box.
enum : int {
    BOX_DARKEN = 0x2,
    BOX_GRADIENT_ACROSS = 0x4,
    BOX_GRADIENT_DOWN = 0x8,
    BOX_FILL = 0x10,
    BOX_BORDER = 0x20,
    BOX_PRESSED = 0x40,
    BOX_UNDERLINE = 0x80,
    BOX_OUTLINE = 0x200,
    BOX_LINE = 0x400,
    BOX_HIGHLIGHT = 0x800,
    BOX_SCREEN_COLOUR = 0x1000,
    BOX_DOTTED = 0x2000,
    BOX_LINE_ACROSS = 0x4000,
    BOX_LINE_TOP = 0x8000,
    BOX_ROUND = 0x10000,
    BOX_INSET_RIGHT_BOTTOM = 0x20000,
    BOX_INSET_LEFT_TOP = 0x40000,
    BOX_SEPARATOR = 0x1000000,
};

void draw_box(int x0, int y0, int x1, int y1, int style, uint16_t colour, uint16_t second_colour = 0);
void darken_rect(int x0, int y0, int x1, int y1);
// steps > 0 fades in from black, < 0 out to black; presents every step.
void fade_rect(int x0, int y0, int x1, int y1, int steps);

// ---- Pictures --------------------------------------------------------------

PICTURE* grab_picture(int x0, int y0, int x1, int y1, PICTURE* reusable = nullptr);
void put_picture(int x, int y, const PICTURE* picture);
// Reads a ".rgn" picture file; null when it is missing, short or damaged.
PICTURE* load_picture(const char* path, PICTURE* reusable = nullptr);
// A freed picture may be kept for the next picture of its size.
void free_picture(PICTURE* picture);
// Frees the pictures kept that way (the display closing).
void free_spare_pictures();
