// The game window and its display surfaces.
#include "graphics.h"
#include "graphics_internal.h"

#include "Present.h"
#include "Window.h"
#include "errors.h"
#include "fonts.h"
#include "input_state.h"
#include "main.h"

#include <algorithm>

int graphics_busy = 1;
int screen_presented = 0;

namespace {

struct DISPLAY_STATE {
    int width = 800;
    int height = 600;
    int flags = 2;
    int full_screen = 0;
    int first_time = 1;
    int hide_cursor_on_present = 0;
    int cursor_shape = -1;
    qxp::FrameMetrics metrics;
    PIXEL_FORMAT format{};
};

DISPLAY_STATE display;

void set_shape_now(int shape) {
    qxp::show_cursor(false);
    qxp::set_cursor(shape);
    qxp::show_cursor(true);
}

int fail_init(int full_screen) {
    show_message_box("Error",
                     full_screen
                         ? "Unable to initialise the graphics in full screen mode - please ensure that DirectX has "
                           "been installed correctly and that your graphics adaptor supports 800 x 600 pixel "
                           "resolution in 16 bit colour"
                         : "Unable to initialise the graphics in windowed mode - please ensure that DirectX has been "
                           "installed correctly and that your desktop is in at least 800 x 600 pixel resolution and "
                           "is in 16 bit colour");
    return 0;
}

}  // namespace

qxp::Surface back_surface;

PIXEL_FORMAT pixel_format_565() { return PIXEL_FORMAT{32, 0x40, 0, 16, 0xF800, 0x07E0, 0x001F, 0}; }
PIXEL_FORMAT pixel_format_555() { return PIXEL_FORMAT{32, 0x40, 0, 16, 0x7C00, 0x03E0, 0x001F, 0}; }

void get_windowed_position(int first, int desktop_width, int desktop_height, int frame_width, int frame_height,
                           int title_height, int* x, int* y) {
    if (first) {
        *x = (desktop_width - 2 * frame_width - 800) / 2;
        *y = (desktop_height - title_height - frame_height - 600) / 2;
    } else {
        // The caption height without the frame.
        *x = (desktop_width + 2 * frame_width - 800) / 2;
        *y = (desktop_height - (title_height - frame_height) - 600) / 2;
    }
}

int present_hides_pointer(int x0, int y0, int x1, int y1, int mx, int my) {
    int w = std::min(x1, mx + 15) - std::max(x0, mx - 5);
    int h = std::min(y1, my + 15) - std::max(y0, my - 5);
    return w > 0 && h > 0;
}

int init_graphics(int width, int height, int flags, int full_screen, const char* title) {
    graphics_busy = 1;
    const int first = display.first_time;
    if (!first) back_surface = qxp::Surface();
    if (width <= 0 || height <= 0 || !qxp::open_window(width, height, full_screen != 0, title))
        return fail_init(full_screen);
    if (first) {
        qxp::load_cursors();
        display.cursor_shape = 1;
        set_shape_now(1);
        display.metrics = qxp::read_frame_metrics();
    }
    if (!full_screen) {
        int x = 0, y = 0;
        get_windowed_position(first, display.metrics.desktop_width, display.metrics.desktop_height,
                              display.metrics.frame_width, display.metrics.frame_height,
                              display.metrics.title_height, &x, &y);
        qxp::place_window(x, y);
    }
    if (!qxp::attach_presenter(width, height)) return fail_init(full_screen);
    back_surface = qxp::Surface(width, height, 0x07E0);
    display.width = width;
    display.height = height;
    display.flags = flags;
    display.format = pixel_format_565();
    graphics_busy = 0;
    init_standard_colours();
    if (first) {
        display.first_time = 0;
        if (!load_fonts()) {
            show_message_box("Error", "Unable to load the fonts");
            return 0;
        }
    }
    back_surface.fill(0, 0, width - 1, height - 1, colour_black);
    present_rect(0, 0, width - 1, height - 1);
    display.full_screen = full_screen ? 1 : 0;
    return 1;
}

void close_graphics() {
    qxp::free_cursors();
    qxp::release_presenter();
    qxp::close_window();
    back_surface = qxp::Surface();
    free_spare_pictures();
    free_bitmap_fonts();
    display.format = PIXEL_FORMAT{};
    display.cursor_shape = -1;
    display.first_time = 1;
    graphics_busy = 1;
}

void restore_surfaces() {
    // Our surfaces live in memory and are never lost.
}

int is_full_screen() { return display.full_screen; }

void present_rect(int x0, int y0, int x1, int y1) {
    if (graphics_busy || back_surface.empty()) return;
    SCREEN_RECT r;
    if (!clip_rect(x0, y0, x1, y1, &r)) return;
    const bool hide = display.hide_cursor_on_present && present_hides_pointer(r.x0, r.y0, r.x1, r.y1, mouse_x, mouse_y);
    if (hide) qxp::show_cursor(false);
    qxp::present(back_surface, r.x0, r.y0, r.x1, r.y1);
    if (hide) qxp::show_cursor(true);
    screen_presented = 1;
}

void set_hide_cursor_on_present(int on) { display.hide_cursor_on_present = on ? 1 : 0; }

int get_cursor_shape() { return display.cursor_shape; }

void set_cursor_shape(int shape) {
    if (shape == display.cursor_shape) return;
    display.cursor_shape = shape;
    qxp::show_cursor(false);
    qxp::set_cursor(shape);
    qxp::show_cursor(true);
}

void refresh_cursor() {
    int shape = display.cursor_shape;
    if (shape < 0 || shape > 2) return;
    if (qxp::current_cursor() != shape) set_shape_now(shape);
}

const PIXEL_FORMAT& get_surface_pixel_format() { return display.format; }

void set_surface_pixel_format(const PIXEL_FORMAT& format) {
    display.format = format.green_mask == 0x07E0 ? pixel_format_565() : pixel_format_555();
    back_surface.set_green_mask(display.format.green_mask);
    init_standard_colours();
}

uint16_t* lock_back_surface(int* pitch) {
    if (graphics_busy || back_surface.empty()) return nullptr;
    if (pitch) *pitch = back_surface.pitch();
    return back_surface.pixels();
}

void unlock_back_surface() {}

uint16_t read_screen_pixel(int x, int y) {
    if (graphics_busy) return 0;
    return back_surface.at(x, y);
}
