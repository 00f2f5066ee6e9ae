#include "Present.h"

#include "WindowInternal.h"

#include <algorithm>

namespace qxp {
namespace {

struct PresentState {
    SDL_Window* window = nullptr;  // the window the renderer was made for
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    uint32_t texture_format = 0;
    int width = 0;
    int height = 0;
    SDL_Cursor* cursors[3] = {nullptr, nullptr, nullptr};
    int cursor_shape = -1;
};

PresentState state;

void drop_texture() {
    if (state.texture) SDL_DestroyTexture(state.texture);
    state.texture = nullptr;
    state.texture_format = 0;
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
    SDL_Window* window = sdl_window();
    if (!window) return m;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window) < 0 ? 0 : SDL_GetWindowDisplayIndex(window),
                                  &mode) == 0) {
        m.desktop_width = mode.w;
        m.desktop_height = mode.h;
    }
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0) {
        m.frame_width = left;
        m.frame_height = bottom;
        m.title_height = top;
    }
    return m;
}

void place_window(int x, int y) {
    SDL_Window* window = sdl_window();
    if (!window) return;
    // SDL places the client area; the frame sits around it.
    int top = 0, left = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, nullptr, nullptr) != 0) top = left = 0;
    SDL_SetWindowPosition(window, x + left, y + top);
}

bool attach_presenter(int width, int height) {
    SDL_Window* window = sdl_window();
    if (!window) return false;
    if (state.renderer && (state.window != window || state.width != width || state.height != height))
        release_presenter();
    state.width = width;
    state.height = height;
    if (!state.renderer) {
        state.renderer = SDL_CreateRenderer(window, -1, 0);
        if (!state.renderer) state.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (!state.renderer) return false;
        state.window = window;
        // The game draws at its own size whatever the window's; SDL scales it
        // and maps the mouse back into drawing coordinates.
        SDL_RenderSetLogicalSize(state.renderer, width, height);
        SDL_SetRenderDrawColor(state.renderer, 0, 0, 0, 255);
    }
    return true;
}

void release_presenter() {
    drop_texture();
    if (state.renderer) SDL_DestroyRenderer(state.renderer);
    state.renderer = nullptr;
    state.window = nullptr;
}

void present(const Surface& back, int x0, int y0, int x1, int y1) {
    if (!state.renderer || state.window != sdl_window() || back.empty()) return;
    const uint32_t format = back.green_mask() == 0x07E0 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB555;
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

void load_cursors() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    const SDL_SystemCursor kinds[3] = {SDL_SYSTEM_CURSOR_ARROW, SDL_SYSTEM_CURSOR_WAIT, SDL_SYSTEM_CURSOR_HAND};
    for (int i = 0; i < 3; ++i) {
        if (!state.cursors[i]) state.cursors[i] = SDL_CreateSystemCursor(kinds[i]);
        // A shape that cannot be made falls back to the arrow.
        if (!state.cursors[i]) state.cursors[i] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    }
}

void free_cursors() {
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDefaultCursor()) SDL_SetCursor(SDL_GetDefaultCursor());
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
    const bool have_cursors = state.cursors[0] || state.cursors[1] || state.cursors[2];
    // Without real cursors (the dummy driver) the shape last set stands.
    if (!have_cursors || !SDL_WasInit(SDL_INIT_VIDEO)) return state.cursor_shape;
    SDL_Cursor* now = SDL_GetCursor();
    for (int i = 0; i < 3; ++i)
        if (now && now == state.cursors[i]) return i;
    return -1;
}

void show_cursor(bool on) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(on ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace qxp
