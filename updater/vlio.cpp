#include "vlio.h"

#include "Present.h"
#include "file_lib.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

VLIO_STATE state;

void present_to_window(const qxp::Surface& back, int x0, int y0, int x1, int y1) { qxp::present(back, x0, y0, x1, y1); }

PRESENT_SINK present_sink = present_to_window;

// A second instance of a framework class ends the program.
[[noreturn]] void second_instance(const char* text) {
    show_message("Error", text);
    std::exit(-1);
}

// The middle button's messages (the window layer reports none yet).
constexpr uint32_t WM_MBUTTONDOWN = 0x0207;
constexpr uint32_t WM_MBUTTONUP = 0x0208;

int16_t low_half(uint32_t v) { return static_cast<int16_t>(v & 0xFFFFu); }
int16_t high_half(uint32_t v) { return static_cast<int16_t>(v >> 16); }

}  // namespace

const char* const vlio_font_files[VLIO_FONT_SLOTS] = {
    "arial_narrow_10.fnt", "arial_narrow_11.fnt",    "arial_14.fnt",           "arial_16.fnt",
    "arial_18.fnt",        "trade_cond_24_bold.fnt", "trade_cond_28_bold.fnt",
};

VLIO_STATE& vlio_state() { return state; }

void set_present_sink(PRESENT_SINK sink) { present_sink = sink ? sink : present_to_window; }

void show_message(const char* caption, const char* text) { qxp::show_system_message(caption, text); }

WINDOW_GEOMETRY fit_window(const WINDOW_REQUEST& request, const WINDOW_METRICS& metrics) {
    WINDOW_GEOMETRY g;
    int min_w = request.min_width, max_w = request.max_width;
    int min_h = request.min_height, max_h = request.max_height;
    // A pair with one side missing counts as none.
    if (min_w < 0 || max_w < 0) min_w = max_w = -1;
    if (min_h < 0 || max_h < 0) min_h = max_h = -1;
    g.maximise = request.maximise && (max_w >= 0 || max_h >= 0);
    if (min_w > request.width) min_w = request.width;
    if (max_w >= 0 && max_w < request.width) max_w = request.width;
    if (min_h > request.height) min_h = request.height;
    if (max_h >= 0 && max_h < request.height) max_h = request.height;
    g.fixed = max_w < 0 && max_h < 0;
    g.min_width = min_w;
    g.max_width = max_w;
    g.min_height = min_h;
    g.max_height = max_h;

    g.client_width = request.width;
    g.client_height = request.height;
    // What fits in the work area beside the frames and below the caption.
    if (metrics.work_width > 0)
        g.client_width = std::max(1, std::min(g.client_width, metrics.work_width - 2 * metrics.frame_width));
    if (metrics.work_height > 0)
        g.client_height = std::max(
            1, std::min(g.client_height, metrics.work_height - metrics.caption_height - metrics.frame_height));
    const int outer_w = g.client_width + 2 * metrics.frame_width;
    const int outer_h = g.client_height + metrics.caption_height + metrics.frame_height;
    g.x = (metrics.work_width - outer_w) / 2;
    g.y = (metrics.work_height - outer_h) / 2;
    return g;
}

VLIO::VLIO() {
    if (state.app) second_instance("Second VLIO class declared.");
    state.app = this;
}

VLIO::~VLIO() {
    close_graphics();
    if (state.app == this) state.app = nullptr;
}

int VLIO::open_graphics(int width, int height, const char* caption, bool maximise, const char* font_folder,
                        int min_height, int max_height, int min_width, int max_width) {
    state.opening = true;
    // No display: a window could be made by some video driver, but never seen.
    if (!qxp::display_available() || !qxp::open_window(width, height, false, caption)) {
        state.opening = false;
        return VLIO_NO_WINDOW;
    }
    state.window = true;
    const qxp::FrameMetrics frame = qxp::read_frame_metrics();
    state.metrics.frame_width = frame.frame_width;
    state.metrics.frame_height = frame.frame_height;
    state.metrics.caption_height = frame.title_height;
    state.metrics.work_x = state.metrics.work_y = 0;
    state.metrics.work_width = frame.desktop_width;
    state.metrics.work_height = frame.desktop_height;

    WINDOW_REQUEST request;
    request.width = width;
    request.height = height;
    request.maximise = maximise;
    request.min_height = min_height;
    request.max_height = max_height;
    request.min_width = min_width;
    request.max_width = max_width;
    const WINDOW_GEOMETRY g = fit_window(request, state.metrics);
    state.min_width = g.min_width;
    state.max_width = g.max_width;
    state.min_height = g.min_height;
    state.max_height = g.max_height;
    if (g.client_width != width || g.client_height != height) {
        if (!qxp::open_window(g.client_width, g.client_height, false, caption)) {
            state.opening = false;
            return VLIO_NO_WINDOW;
        }
    }
    qxp::place_window(g.x, g.y);
    set_size_limits();
    if (g.maximise) qxp::maximise_window();

    int client_w = g.client_width, client_h = g.client_height;
    qxp::window_client_size(&client_w, &client_h);
    if (make_surface(client_w, client_h) != VLIO_OK) {
        state.opening = false;
        return VLIO_NO_SURFACE_MEMORY;
    }
    state.opening = false;
    state.needs_paint = true;

    if (!state.fonts) {
        state.fonts.reset(new (std::nothrow) std::unique_ptr<VLIO_FONT>[VLIO_FONT_SLOTS]);
        if (!state.fonts) return VLIO_NO_FONT_TABLE;
        DIRECTORY folder;
        folder.set_path(font_folder ? font_folder : ".");
        // Every empty slot is loaded; the first failure is the result.
        int first_failure = VLIO_OK;
        for (int slot = 0; slot < VLIO_FONT_SLOTS; ++slot) {
            if (state.fonts[slot]) continue;
            const int result = load_font(folder, slot);
            if (result != VLIO_OK && first_failure == VLIO_OK) first_failure = result;
        }
        return first_failure;
    }
    return VLIO_OK;
}

// The window's size limits in client pixels: without a maximum it keeps its
// drawing size; with one it can be resized between the limits.
void VLIO::set_size_limits() {
    if (state.max_width < 0 && state.max_height < 0) {
        qxp::set_window_size_limits(state.width, state.height, -1, -1);
        return;
    }
    int max_w = state.max_width >= 0 ? state.max_width : state.width;
    int max_h = state.max_height >= 0 ? state.max_height : state.height;
    if (state.metrics.work_width > 0) max_w = std::min(max_w, state.metrics.work_width - 2 * state.metrics.frame_width);
    if (state.metrics.work_height > 0)
        max_h = std::min(max_h, state.metrics.work_height - state.metrics.caption_height - state.metrics.frame_height);
    const int min_w = state.min_width >= 0 ? state.min_width : 1;
    const int min_h = state.min_height >= 0 ? state.min_height : 1;
    qxp::set_window_size_limits(min_w, min_h, std::max(max_w, min_w), std::max(max_h, min_h));
}

void VLIO::close_graphics() {
    if (state.window) {
        qxp::release_presenter();
        qxp::close_window();
        state.window = false;
    }
    state.back = qxp::Surface();
    state.have_back = false;
    state.needs_paint = false;
    state.width = state.height = 0;
    state.dirty_min_x = state.dirty_max_x = state.dirty_min_y = state.dirty_max_y = -1;
    if (state.fonts) {
        for (int slot = 0; slot < VLIO_FONT_SLOTS; ++slot) free_font(slot);
        state.fonts.reset();
    }
}

int VLIO::make_surface(int width, int height) {
    state.back = qxp::Surface();
    state.have_back = false;
    if (width <= 0 || height <= 0) return VLIO_NO_SURFACE_MEMORY;
    // Rows are 2 x W bytes rounded up to a multiple of 4.
    const int stride_pixels = (2 * width + 3) / 4 * 2;
    try {
        state.back = qxp::Surface(stride_pixels, height, 0x03E0);
    } catch (const std::bad_alloc&) {
        return VLIO_NO_SURFACE_MEMORY;
    }
    state.have_back = true;
    state.width = width;
    state.height = height;
    state.dirty_min_x = 0;
    state.dirty_max_x = static_cast<int16_t>(width - 1);
    state.dirty_min_y = 0;
    state.dirty_max_y = static_cast<int16_t>(height - 1);
    if (state.window) qxp::attach_presenter(width, height);
    return VLIO_OK;
}

bool VLIO::is_ready() const { return state.have_back && !state.opening; }
int VLIO::screen_width() const { return state.width; }
int VLIO::screen_height() const { return state.height; }

void VLIO::pump_messages() {
    qxp::WindowMessage m;
    // Bounded by the queue: the window layer yields each waiting event once.
    while (qxp::poll_message(&m)) window_procedure(m.message, m.wparam, m.lparam);
    if (state.needs_paint && state.running) window_procedure(qxp::WM_PAINT, 0, 0);
    present();
}

void VLIO::present() {
    if (state.dirty_min_x < 0 || !state.have_back) return;
    present_sink(state.back, state.dirty_min_x, state.dirty_min_y, state.dirty_max_x, state.dirty_max_y);
    state.dirty_min_x = state.dirty_max_x = state.dirty_min_y = state.dirty_max_y = -1;
}

void VLIO::set_title(const char* text) {
    if (state.window) qxp::set_window_title(text);
}

const char* VLIO::command_line() const { return state.command_line.c_str(); }

int32_t VLIO::window_procedure(uint32_t message, uint32_t wparam, uint32_t lparam) {
    switch (message) {
    case qxp::WM_SIZE:
        if (state.have_back && (wparam == qxp::SIZE_RESTORED || wparam == qxp::SIZE_MAXIMIZED)) {
            make_surface(lparam & 0xFFFF, lparam >> 16);
            window_procedure(qxp::WM_PAINT, 0, 0);
        }
        return 0;
    case qxp::WM_PAINT:
        if (state.running && !state.painting) {
            state.needs_paint = false;
            state.painting = true;
            draw_screen();
            if (state.keyboard) state.keyboard->clear();
            if (state.mouse) state.mouse->clear_buttons();
            state.painting = false;
        }
        return 0;
    case qxp::WM_CLOSE:
    case qxp::WM_QUIT:
        state.quit = true;
        return 0;
    case qxp::WM_KEYDOWN:
        state.pending_key = static_cast<int32_t>(wparam);
        return 0;
    case qxp::WM_CHAR:
        state.pending_char = static_cast<uint8_t>(wparam & 0xFF);
        return 0;
    case qxp::WM_MOUSEMOVE:
        if (state.mouse) state.mouse->refresh_cursor();
        state.mouse_x = low_half(lparam);
        state.mouse_y = high_half(lparam);
        return 0;
    case qxp::WM_LBUTTONDOWN: state.left_button = 1; return 0;
    case qxp::WM_LBUTTONUP: state.left_button = 0; return 0;
    case qxp::WM_RBUTTONDOWN: state.right_button = 1; return 0;
    case qxp::WM_RBUTTONUP: state.right_button = 0; return 0;
    case WM_MBUTTONDOWN: state.middle_button = 1; return 0;
    case WM_MBUTTONUP: state.middle_button = 0; return 0;
    case qxp::WM_MOUSEWHEEL: state.wheel += high_half(wparam); return 0;
    default:
        return 0;
    }
}

MOUSE::MOUSE() {
    if (state.mouse) second_instance("Second MOUSE class declared.");
    state.mouse = this;
    qxp::load_cursors();
    mode_ = -1;
    set_cursor(1);
}

MOUSE::~MOUSE() {
    qxp::free_cursors();
    if (state.mouse == this) state.mouse = nullptr;
}

namespace {
// Our shapes for the three pointers: the normal and third pointers are the
// system arrow, the busy pointer the system's wait cursor.
int shape_of_mode(int mode) { return mode == 1 ? 1 : 0; }
}  // namespace

void MOUSE::set_cursor(int mode) {
    if (mode == mode_) return;
    qxp::load_cursors();  // the cursors exist once the window system runs
    qxp::show_cursor(false);
    mode_ = mode;
    if (mode >= 0 && mode <= 2) {
        qxp::set_cursor(shape_of_mode(mode));
        qxp::show_cursor(true);
    }
}

void MOUSE::refresh_cursor() {
    if (mode_ < 0 || mode_ > 2) return;
    qxp::load_cursors();
    if (qxp::current_cursor() == shape_of_mode(mode_)) return;
    qxp::show_cursor(false);
    qxp::set_cursor(shape_of_mode(mode_));
    qxp::show_cursor(true);
}

void MOUSE::position(int16_t* x, int16_t* y) const {
    if (x) *x = state.mouse_x;
    if (y) *y = state.mouse_y;
}

uint8_t MOUSE::buttons() const { return state.left_button; }

void MOUSE::clear_buttons() { state.left_button = state.right_button = 0; }

KEYBOARD::KEYBOARD() {
    if (state.keyboard) second_instance("Second KEYBOARD class declared.");
    state.keyboard = this;
}

KEYBOARD::~KEYBOARD() {
    if (state.keyboard == this) state.keyboard = nullptr;
}

void KEYBOARD::clear() {
    state.pending_char = 0;
    state.pending_key = 0;
}

bool KEYBOARD::read(uint8_t* character, int32_t* key) {
    const bool pending = state.pending_char != 0 || state.pending_key != 0;
    if (character) *character = state.pending_char;
    if (key) *key = state.pending_key;
    clear();
    return pending;
}

int KEYBOARD::translate(int32_t virtual_key) {
    switch (virtual_key) {
    case 37: return 1;
    case 39: return 2;
    case 8: return 3;
    case 46: return 4;
    case 27: return 5;
    case 13: return 6;
    case 9: return 7;
    case 45: return 8;
    case 107: return 9;
    case 109: return 10;
    default:
        if (virtual_key >= 112 && virtual_key <= 120) return 11 + (virtual_key - 112);
        return 0;
    }
}

int run_program(const std::string& command_line) {
    // Without a display the window could never be seen or used: say so and
    // stop, as the game's start does. Packing shows no window.
    if (!qxp::display_available() && command_line.find("-pack") == std::string::npos) {
        std::fprintf(stderr, "updater: no display found (DISPLAY is not set), so the installer's window cannot open.\n");
        return 1;
    }
    state.command_line = command_line;
    state.quit = false;
    VLIO* app = create_application();
    state.running = true;
    if (state.app && state.app->tick()) {
        while (!state.quit) {
            state.app->pump_messages();
            if (!state.app->tick()) break;
            // The loop polls; a short rest keeps it from taking a whole core.
            qxp::sleep_ms(1);
        }
    }
    state.running = false;
    delete_application(app);
    return 0;
}
