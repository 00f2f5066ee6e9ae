#pragma once
#include "Surface.h"
#include "Window.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DIRECTORY;

// The installer's own small framework: one application class (`VLIO`) that
// owns the window and a 16-bit 5-5-5 back buffer and drives a polling main
// loop, and the input classes `MOUSE` and `KEYBOARD`. Each class allows one
// instance in the program.

// Framework failure codes.
enum : int {
    VLIO_OK = 0,
    VLIO_NO_WINDOW = 1,
    VLIO_NO_SURFACE_MEMORY = 2,
    VLIO_NOT_READY = 3,
    VLIO_NO_FONT_TABLE = 6,
    VLIO_FONT_NOT_OPENED = 7,
    VLIO_NO_FONT_MEMORY = 8,
    VLIO_FONT_UNREADABLE = 9,
    VLIO_NO_GLYPH_MEMORY = 11,
    VLIO_NO_TEXT = 12,
    VLIO_NO_FONT = 13,
};

constexpr int VLIO_FONT_SLOTS = 7;
extern const char* const vlio_font_files[VLIO_FONT_SLOTS];

// Largest glyph sizes a font file may give; bigger ones are damage.
constexpr int32_t VLIO_MAX_FONT_HEIGHT = 256;
constexpr int32_t VLIO_MAX_GLYPH_WIDTH = 512;

struct VLIO_GLYPH {
    int32_t advance = 0;        // A: advance and glyph width
    int32_t row_bytes = 0;      // B
    int32_t left_gap = 0;       // C
    int32_t right_gap = 0;      // D
    std::vector<uint8_t> bitmap;  // B x H bytes of 4-bit coverage
};

struct VLIO_FONT {
    int32_t height = 0;
    VLIO_GLYPH glyphs[256];
};

// Client size, placement and style of the window, worked out from the
// request and the desktop (the pure part of opening the graphics).
struct WINDOW_REQUEST {
    int width = 640, height = 480;
    bool maximise = false;
    int min_height = -1, max_height = -1, min_width = -1, max_width = -1;
};
struct WINDOW_METRICS {
    int frame_width = 0;   // each side
    int frame_height = 0;  // bottom
    int caption_height = 0;  // caption plus the top frame
    int work_x = 0, work_y = 0, work_width = 0, work_height = 0;
};
struct WINDOW_GEOMETRY {
    int client_width = 0, client_height = 0;
    int x = 0, y = 0;  // the frame's top-left corner
    bool fixed = true;  // no sizing border
    bool maximise = false;
    int min_height = -1, max_height = -1, min_width = -1, max_width = -1;
};
WINDOW_GEOMETRY fit_window(const WINDOW_REQUEST& request, const WINDOW_METRICS& metrics);

// Shows a message box with one OK button, owned by no window.
void show_message(const char* caption, const char* text);

class VLIO {
public:
    VLIO();
    virtual ~VLIO();
    VLIO(const VLIO&) = delete;
    VLIO& operator=(const VLIO&) = delete;

    // Redraws everything into the back buffer.
    virtual void draw_screen() = 0;
    // One step of the program; false when it is to end.
    virtual bool tick() = 0;

    int open_graphics(int width, int height, const char* caption, bool maximise, const char* font_folder,
                      int min_height, int max_height, int min_width, int max_width);
    void close_graphics();
    int make_surface(int width, int height);
    bool is_ready() const;
    int screen_width() const;
    int screen_height() const;
    void pump_messages();
    void present();
    void set_title(const char* text);
    const char* command_line() const;
    int32_t window_procedure(uint32_t message, uint32_t wparam, uint32_t lparam);

    // Drawing (vlio_draw.cpp); each returns 0, or 3 when not ready.
    int clip_to_screen(int16_t& x1, int16_t& y1, int16_t& x2, int16_t& y2);
    int draw_line(int x1, int y1, int x2, int y2, int flags, uint16_t colour);
    int draw_rect(int x1, int y1, int x2, int y2, int flags, uint16_t colour, uint16_t second_colour);
    int font_height(int slot) const;
    int text_width(int slot, const char* text) const;
    int char_spacing(int slot, const char* text, int position) const;
    int draw_text(int x, int y, int slot, uint16_t colour, const char* text);
    static uint16_t scale_colour(uint16_t colour, int percent, int form);
    int load_font(const DIRECTORY& folder, int slot);
    void free_font(int slot);

private:
    void draw_glyph(int pen_x, int pen_y, const VLIO_FONT& font, const VLIO_GLYPH& glyph, uint16_t colour);
    void put_pixel(int x, int y, uint16_t colour);
    void set_size_limits();
};

class MOUSE {
public:
    MOUSE();
    ~MOUSE();
    MOUSE(const MOUSE&) = delete;
    MOUSE& operator=(const MOUSE&) = delete;

    // 0 normal pointer, 1 busy pointer, 2 the third pointer.
    void set_cursor(int mode);
    void refresh_cursor();
    void position(int16_t* x, int16_t* y) const;
    uint8_t buttons() const;
    void clear_buttons();
    int cursor_mode() const { return mode_; }

private:
    int mode_ = -1;
};

class KEYBOARD {
public:
    KEYBOARD();
    ~KEYBOARD();
    KEYBOARD(const KEYBOARD&) = delete;
    KEYBOARD& operator=(const KEYBOARD&) = delete;

    void clear();
    // The pending character and key, both cleared; true when either was pending.
    bool read(uint8_t* character, int32_t* key);
    // The framework's key code of a virtual-key code (0 for keys it has none for).
    static int translate(int32_t virtual_key);
};

// The framework's program-wide state, one copy.
struct VLIO_STATE {
    VLIO* app = nullptr;
    MOUSE* mouse = nullptr;
    KEYBOARD* keyboard = nullptr;
    std::string command_line;
    bool running = false;
    bool quit = false;
    bool painting = false;
    bool opening = false;
    bool window = false;
    // A newly shown window owes its first repaint (the window system of the
    // dummy driver sends none).
    bool needs_paint = false;
    // The back buffer: the surface's rows are the stride (2 x W rounded up
    // to 4 bytes) wide; W and H are the drawing size.
    qxp::Surface back;
    bool have_back = false;
    int width = 0, height = 0;
    int16_t dirty_min_x = -1, dirty_max_x = -1, dirty_min_y = -1, dirty_max_y = -1;
    int min_width = -1, max_width = -1, min_height = -1, max_height = -1;
    WINDOW_METRICS metrics;
    std::unique_ptr<std::unique_ptr<VLIO_FONT>[]> fonts;  // seven slots once made
    int16_t mouse_x = 0, mouse_y = 0;
    uint8_t left_button = 0, right_button = 0, middle_button = 0;
    int32_t wheel = 0;
    uint8_t pending_char = 0;
    int32_t pending_key = 0;
};
VLIO_STATE& vlio_state();

// Where presenting goes: the window by default; tests record it instead.
using PRESENT_SINK = void (*)(const qxp::Surface& back, int x0, int y0, int x1, int y1);
void set_present_sink(PRESENT_SINK sink);

// The program entry: keeps the command line, makes the application, runs the
// polling loop and destroys the application. Returns the exit code: 1 at
// once, with a message, when no display can show the window (a packing run
// needs none).
int run_program(const std::string& command_line);

// Supplied by the application: makes it (none when memory runs out) and
// destroys it (nothing for none).
VLIO* create_application();
void delete_application(VLIO* app);
