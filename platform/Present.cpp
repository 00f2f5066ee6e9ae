#include "Present.h"

#include <SDL.h>

#include <algorithm>
#include <string>

namespace qxp {
namespace {

struct WindowState {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    uint32_t texture_format = 0;
    int width = 0;
    int height = 0;
    bool full_screen = false;
    bool video_started = false;
    SDL_Cursor* cursors[3] = {nullptr, nullptr, nullptr};
    int cursor_shape = -1;
};

WindowState state;

bool start_video() {
    if (state.video_started) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    state.video_started = true;
    return true;
}

void drop_texture() {
    if (state.texture) SDL_DestroyTexture(state.texture);
    state.texture = nullptr;
    state.texture_format = 0;
}

bool make_renderer() {
    if (state.renderer) return true;
    state.renderer = SDL_CreateRenderer(state.window, -1, 0);
    if (!state.renderer) state.renderer = SDL_CreateRenderer(state.window, -1, SDL_RENDERER_SOFTWARE);
    if (!state.renderer) return false;
    // The game draws 800 x 600 whatever the window's size; SDL scales it and
    // maps the mouse back into drawing coordinates.
    SDL_RenderSetLogicalSize(state.renderer, state.width, state.height);
    SDL_SetRenderDrawColor(state.renderer, 0, 0, 0, 255);
    return true;
}

bool make_texture(uint32_t format) {
    if (state.texture && state.texture_format == format) return true;
    drop_texture();
    state.texture = SDL_CreateTexture(state.renderer, format, SDL_TEXTUREACCESS_STREAMING, state.width, state.height);
    if (!state.texture) return false;
    state.texture_format = format;
    return true;
}

}  // namespace

FrameMetrics read_frame_metrics() {
    FrameMetrics m;
    if (!start_video()) return m;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        m.desktop_width = mode.w;
        m.desktop_height = mode.h;
    }
    if (state.window) {
        int top = 0, left = 0, bottom = 0, right = 0;
        if (SDL_GetWindowBordersSize(state.window, &top, &left, &bottom, &right) == 0) {
            m.frame_width = left;
            m.frame_height = bottom;
            m.title_height = top;
        }
    }
    return m;
}

bool open_window(int width, int height, bool full_screen, int x, int y, const char* title) {
    if (!start_video()) return false;
    state.width = width;
    state.height = height;
    if (!state.window) {
        uint32_t flags = SDL_WINDOW_HIDDEN;
        if (full_screen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        state.window = SDL_CreateWindow(title ? title : "", full_screen ? 0 : x, full_screen ? 0 : y, width, height, flags);
        if (!state.window) return false;
    } else {
        SDL_HideWindow(state.window);
        if (SDL_SetWindowFullscreen(state.window, full_screen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return false;
        if (!full_screen) {
            SDL_SetWindowSize(state.window, width, height);
            SDL_SetWindowPosition(state.window, x, y);
        }
    }
    state.full_screen = full_screen;
    if (!make_renderer()) return false;
    SDL_ShowWindow(state.window);
    return true;
}

void close_window() {
    drop_texture();
    if (state.renderer) SDL_DestroyRenderer(state.renderer);
    state.renderer = nullptr;
    if (state.window) {
        SDL_HideWindow(state.window);
        SDL_DestroyWindow(state.window);
    }
    state.window = nullptr;
    if (state.video_started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    state.video_started = false;
}

bool window_exists() { return state.window != nullptr; }

uint32_t window_id() { return state.window ? SDL_GetWindowID(state.window) : 0; }

void present(const Surface& back, int x0, int y0, int x1, int y1) {
    if (!state.window || !state.renderer || back.empty()) return;
    uint32_t format = back.green_mask() == 0x07E0 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB555;
    if (!make_texture(format)) return;
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, std::min(back.width(), state.width) - 1);
    y1 = std::min(y1, std::min(back.height(), state.height) - 1);
    if (x0 > x1 || y0 > y1) return;
    SDL_Rect rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    SDL_UpdateTexture(state.texture, &rect, back.row(y0) + x0, back.pitch() * 2);
    SDL_RenderClear(state.renderer);
    SDL_RenderCopy(state.renderer, state.texture, nullptr, nullptr);
    SDL_RenderPresent(state.renderer);
}

void show_window() {
    if (state.window) SDL_ShowWindow(state.window);
}

void hide_window() {
    if (state.window) SDL_HideWindow(state.window);
}

void minimise_window() {
    if (state.window) SDL_MinimizeWindow(state.window);
}

void enter_full_screen_mode() {
    if (!state.window) return;
    SDL_RestoreWindow(state.window);
    SDL_SetWindowFullscreen(state.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void leave_full_screen_mode() {
    if (!state.window) return;
    SDL_SetWindowFullscreen(state.window, 0);
}

void load_cursors() {
    if (!start_video()) return;
    const SDL_SystemCursor kinds[3] = {SDL_SYSTEM_CURSOR_ARROW, SDL_SYSTEM_CURSOR_WAIT, SDL_SYSTEM_CURSOR_HAND};
    for (int i = 0; i < 3; ++i) {
        if (!state.cursors[i]) state.cursors[i] = SDL_CreateSystemCursor(kinds[i]);
        // A shape that cannot be made falls back to the arrow (or to wait).
        if (!state.cursors[i]) state.cursors[i] = SDL_CreateSystemCursor(i == 1 ? SDL_SYSTEM_CURSOR_WAIT : SDL_SYSTEM_CURSOR_ARROW);
    }
}

void free_cursors() {
    if (state.video_started) SDL_SetCursor(SDL_GetDefaultCursor());
    for (auto& c : state.cursors) {
        if (c) SDL_FreeCursor(c);
        c = nullptr;
    }
    state.cursor_shape = -1;
}

void set_cursor(int shape) {
    if (shape < 0 || shape > 2) return;
    if (state.cursors[shape]) SDL_SetCursor(state.cursors[shape]);
    state.cursor_shape = shape;
}

int current_cursor() {
    if (!state.video_started) return state.cursor_shape;
    SDL_Cursor* now = SDL_GetCursor();
    for (int i = 0; i < 3; ++i)
        if (now && now == state.cursors[i]) return i;
    // Without real cursors (the dummy driver) the shape last set stands.
    if (!state.cursors[0] && !state.cursors[1] && !state.cursors[2]) return state.cursor_shape;
    return -1;
}

void show_cursor(bool on) {
    if (state.video_started) SDL_ShowCursor(on ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace qxp
