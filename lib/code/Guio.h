#pragma once
#include <cstdint>

struct PICTURE;
class AREA;
class DISPLAY;

// Item kind and behaviour flags.
enum : int32_t {
    GUIO_TEXT = 0x1,
    GUIO_CLICKABLE = 0x2,
    GUIO_NO_PRESSED_LOOK = 0x4,
    GUIO_EDIT = 0x8,
    GUIO_EDIT_AT_START = 0x10,
    GUIO_EDIT_KEEP_FOCUS = 0x20,
    GUIO_DRAGGABLE = 0x40,
    GUIO_NO_POPUP_ARROW = 0x80,
    GUIO_RIGHT_BUTTON = 0x100,
    GUIO_NOT_DROP_TARGET = 0x200,
    GUIO_PICTURE = 0x400,
    GUIO_ALTERNATING = 0x800,
    GUIO_FLASHING = 0x1000,
    GUIO_TICK = 0x2000,
    GUIO_MARKER = 0x4000,
    GUIO_EDIT_PATH_CHARS = 0x8000,
    GUIO_EDIT_QUESTION = 0x10000,
    GUIO_UP_ARROW = 0x20000,
    GUIO_DOWN_ARROW = 0x40000,
};

// Style bits the item reads itself.
enum : int32_t {
    GUIO_STYLE_NO_SAVE = 0x10,
    GUIO_STYLE_PRESS_HIGHLIGHT = 0x20,
    GUIO_STYLE_PRESSED = 0x40,
    GUIO_STYLE_KEEP_CORNERS = 0x400,
    GUIO_STYLE_SWAP_CORNERS = 0x4000,  // cancels 0x400
    GUIO_STYLE_ELLIPSE_DRAG = 0x10000,
};

constexpr int GUIO_TEXT_SIZE = 256;
// The data word that the game keeps with an item: an id or a record
// reference. In memory it is wide enough for a pointer; on the wire it
// travels as 32 bits and the host never takes it back from a client.
using ITEM_DATA = int64_t;

// Everything of an item that the remote display protocol sends; the text of
// a pop-up entry comes without its five-blank prefix.
struct GUIO_FIELDS {
    int32_t flags;
    int32_t x0, y0, x1, y1;
    int32_t column;
    int32_t value;
    int32_t style;
    uint16_t back_colour_1, back_colour_2;
    int32_t text_flags;
    int16_t font;
    uint16_t text_colour;
    char text[GUIO_TEXT_SIZE];
    int32_t value2;
    int32_t command_id;
    ITEM_DATA data;
    int16_t area;
    char* edit_buffer;
    int32_t host_buffer_token;
};

// One item of a display: text, button, picture, edit field or pop-up entry.
class GUIO {
public:
    DISPLAY* display = nullptr;  // gives the display's area and item arrays
    int32_t command_id = 0;
    int32_t flags = 0;
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // current rectangle
    int32_t column = 0;
    int32_t value = 0;
    int32_t own_x0 = 0, own_x1 = 0, own_y0 = 0, own_y1 = 0;
    int32_t style = 0;
    int32_t text_flags = 0;
    int32_t value2 = 0;
    int32_t edit_cursor = -1;
    ITEM_DATA data = 0;
    PICTURE* saved_background = nullptr;
    uint32_t last_change = 0;
    char* edit_buffer = nullptr;
    int32_t host_buffer_token = 0;
    PICTURE* picture = nullptr;
    int32_t drop_x0 = 0, drop_y0 = 0, drop_x1 = 0, drop_y1 = 0;
    int16_t own_index = 0;
    uint16_t back_colour_1 = 0, back_colour_2 = 0;
    int16_t font = 0;
    uint16_t text_colour = 0;
    int16_t area = -1;
    int16_t popup_area = -1;
    int16_t drop_target = -1;
    char text[GUIO_TEXT_SIZE] = {};
    int32_t changed = 0;
    int32_t odd_entry = 0;
    int32_t highlighted = 0;

    GUIO() = default;
    GUIO(const GUIO&) = delete;
    GUIO& operator=(const GUIO&) = delete;
    ~GUIO();

    void init(DISPLAY* owner, int16_t index, int32_t flags, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
              int32_t column, int32_t value, int32_t style, uint16_t back_colour_1, uint16_t back_colour_2,
              int32_t text_flags, int16_t font, uint16_t text_colour, const char* text, int32_t value2,
              int32_t command_id, ITEM_DATA data, int16_t area);
    // Back to the state of a cleared record; frees what it owns.
    void clear();

    void draw(int refresh_background);
    void highlight_on();
    void highlight_off();
    void set_highlight(int on);
    void set_text(const char* text, int redraw);
    void get_fields(GUIO_FIELDS& out) const;
    // which: 1 back colour 1, 2 back colour 2, 4 text colour.
    void convert_colours(int host_is_565, int which);

    void free_saved_background();
    void restore_saved_background();
    // Lets go of the item's picture (the shared cached one is only counted down).
    void release_picture();
    void release_pictures();

    int contains(int32_t x, int32_t y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
    int is_popup_entry() const;
    // The text as the screen gave it (without a pop-up entry's prefix).
    const char* given_text() const;
    // The most characters the item's text may hold (the edit buffer included).
    int32_t text_limit() const;
};

// Glyphs: byte width, byte height, then one byte a pixel, row by row.
extern const uint8_t glyph_left_arrow[];
extern const uint8_t glyph_right_arrow[];
extern const uint8_t glyph_up_arrow[];
extern const uint8_t glyph_down_arrow[];
extern const uint8_t glyph_tick[];
extern const uint8_t glyph_marker[];
extern const uint8_t glyph_up_shaft[];
extern const uint8_t glyph_down_shaft[];

// The picture cache shared by every picture item of the program.
struct PICTURE_CACHE {
    PICTURE* picture = nullptr;
    char path[260] = {};
    int16_t use_count = 0;
};
extern PICTURE_CACHE item_picture_cache;
// Frees the cached picture when nothing uses it (use count 0 or less).
void free_unused_cached_picture();
