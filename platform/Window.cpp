#include "Window.h"

#include "Cp1252.h"
#include "WindowInternal.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

namespace qxp {
namespace {

SDL_Window* window = nullptr;
bool full_screen_mode = false;
std::deque<WindowMessage> queued;

void queue(uint32_t message, uint32_t wparam, uint32_t lparam = 0) { queued.push_back({message, wparam, lparam}); }

struct KeyCode {
    SDL_Keycode key;
    uint32_t virtual_key;
};

// Keys whose virtual-key code is not simply their upper-case character.
constexpr KeyCode key_codes[] = {
    {SDLK_BACKSPACE, 8},   {SDLK_TAB, 9},         {SDLK_RETURN, 13},     {SDLK_KP_ENTER, 13},  {SDLK_PAUSE, 19},
    {SDLK_CAPSLOCK, 20},   {SDLK_ESCAPE, 27},     {SDLK_SPACE, 32},      {SDLK_PAGEUP, 33},    {SDLK_PAGEDOWN, 34},
    {SDLK_END, 35},        {SDLK_HOME, 36},       {SDLK_LEFT, 37},       {SDLK_UP, 38},        {SDLK_RIGHT, 39},
    {SDLK_DOWN, 40},       {SDLK_INSERT, 45},     {SDLK_DELETE, 46},     {SDLK_KP_0, 96},      {SDLK_KP_1, 97},
    {SDLK_KP_2, 98},       {SDLK_KP_3, 99},       {SDLK_KP_4, 100},      {SDLK_KP_5, 101},     {SDLK_KP_6, 102},
    {SDLK_KP_7, 103},      {SDLK_KP_8, 104},      {SDLK_KP_9, 105},      {SDLK_KP_MULTIPLY, 106}, {SDLK_KP_PLUS, 107},
    {SDLK_KP_MINUS, 109},  {SDLK_KP_PERIOD, 110}, {SDLK_KP_DIVIDE, 111}, {SDLK_F1, 112},       {SDLK_F2, 113},
    {SDLK_F3, 114},        {SDLK_F4, 115},        {SDLK_F5, 116},        {SDLK_F6, 117},       {SDLK_F7, 118},
    {SDLK_F8, 119},        {SDLK_F9, 120},        {SDLK_F10, 121},       {SDLK_F11, 122},      {SDLK_F12, 123},
    {SDLK_NUMLOCKCLEAR, 144}, {SDLK_SCROLLLOCK, 145}, {SDLK_LSHIFT, 16},  {SDLK_RSHIFT, 16},    {SDLK_LCTRL, 17},
    {SDLK_RCTRL, 17},      {SDLK_LALT, 18},       {SDLK_RALT, 18},       {SDLK_SEMICOLON, 186}, {SDLK_EQUALS, 187},
    {SDLK_COMMA, 188},     {SDLK_MINUS, 189},     {SDLK_PERIOD, 190},    {SDLK_SLASH, 191},    {SDLK_BACKQUOTE, 192},
    {SDLK_LEFTBRACKET, 219}, {SDLK_BACKSLASH, 220}, {SDLK_RIGHTBRACKET, 221}, {SDLK_QUOTE, 222},
};

uint32_t virtual_key_of(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<uint32_t>('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<uint32_t>('0' + (key - SDLK_0));
    for (const KeyCode& k : key_codes)
        if (k.key == key) return k.virtual_key;
    return 0;
}

void translate_key(const SDL_KeyboardEvent& event) {
    uint32_t virtual_key = virtual_key_of(event.keysym.sym);
    if (virtual_key == 0) return;
    // Alt combinations and F10 are system keys, which the game does not record.
    if ((event.keysym.mod & KMOD_ALT) || virtual_key == 18 || virtual_key == 121) {
        queue(WM_SYSKEYDOWN, virtual_key);
        return;
    }
    queue(WM_KEYDOWN, virtual_key);
    // Keys whose characters text input does not deliver.
    switch (virtual_key) {
    case VK_BACK:
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
        queue(WM_CHAR, virtual_key);
        return;
    default:
        break;
    }
    if ((event.keysym.mod & KMOD_CTRL) && virtual_key >= 'A' && virtual_key <= 'Z') queue(WM_CHAR, virtual_key - 'A' + 1);
}

uint32_t mouse_lparam(int x, int y) {
    return (static_cast<uint32_t>(y) & 0xFFFFu) << 16 | (static_cast<uint32_t>(x) & 0xFFFFu);
}

void translate(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        queue(WM_QUIT, 0);
        break;
    case SDL_KEYDOWN:
        translate_key(event.key);
        break;
    case SDL_TEXTINPUT:
        for (char c : utf8_to_cp1252(event.text.text)) queue(WM_CHAR, static_cast<uint8_t>(c));
        break;
    case SDL_MOUSEMOTION:
        queue(WM_MOUSEMOVE, 0, mouse_lparam(event.motion.x, event.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        bool down = event.type == SDL_MOUSEBUTTONDOWN;
        uint32_t lparam = mouse_lparam(event.button.x, event.button.y);
        // The pointer's place comes first, so that a press and release that
        // reach the game together land where they were made.
        if (event.button.button == SDL_BUTTON_LEFT || event.button.button == SDL_BUTTON_RIGHT)
            queue(WM_MOUSEMOVE, 0, lparam);
        if (event.button.button == SDL_BUTTON_LEFT) queue(down ? WM_LBUTTONDOWN : WM_LBUTTONUP, 0, lparam);
        if (event.button.button == SDL_BUTTON_RIGHT) queue(down ? WM_RBUTTONDOWN : WM_RBUTTONUP, 0, lparam);
        break;
    }
    case SDL_MOUSEWHEEL: {
        int turn = event.wheel.y * 120;
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) turn = -turn;
        queue(WM_MOUSEWHEEL, (static_cast<uint32_t>(turn) & 0xFFFFu) << 16);
        break;
    }
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Only for the window that is open now.
            if (window && event.window.windowID == SDL_GetWindowID(window)) {
                const bool maximised = SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED;
                queue(WM_SIZE, maximised ? SIZE_MAXIMIZED : SIZE_RESTORED,
                      mouse_lparam(event.window.data1, event.window.data2));
            }
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            if (window && event.window.windowID == SDL_GetWindowID(window)) queue(WM_SIZE, SIZE_MINIMIZED, 0);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: queue(WM_ACTIVATE, 1); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: queue(WM_ACTIVATE, 0); break;
        case SDL_WINDOWEVENT_EXPOSED: queue(WM_PAINT, 0); break;
        case SDL_WINDOWEVENT_CLOSE: queue(WM_CLOSE, 0); break;
        default: break;
        }
        break;
    default:
        break;
    }
}

bool start_video() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    // The close box must reach the game as a close request, not end SDL's loop.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

}

SDL_Window* sdl_window() { return window; }

bool open_window(int width, int height, bool full_screen, const char* title) {
    if (!start_video()) return false;
    std::string utf8_title = cp1252_to_utf8(title ? title : "");
    Uint32 mode = full_screen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    if (window) {
        if (SDL_SetWindowFullscreen(window, mode) != 0) return false;
        if (!full_screen) {
            SDL_SetWindowSize(window, width, height);
            SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
        SDL_SetWindowTitle(window, utf8_title.c_str());
    } else {
        window = SDL_CreateWindow(utf8_title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  mode | SDL_WINDOW_SHOWN);
        if (!window) return false;
    }
    full_screen_mode = full_screen;
    SDL_StartTextInput();
    return true;
}

void close_window() {
    if (window) SDL_DestroyWindow(window);
    window = nullptr;
    full_screen_mode = false;
    queued.clear();
}

bool window_is_open() { return window != nullptr; }
bool window_is_full_screen() { return window != nullptr && full_screen_mode; }

void minimise_window() {
    if (window) SDL_MinimizeWindow(window);
}

void show_window() {
    if (!window) return;
    SDL_ShowWindow(window);
    SDL_RestoreWindow(window);
    SDL_RaiseWindow(window);
}

void set_window_title(const char* title) {
    if (window) SDL_SetWindowTitle(window, cp1252_to_utf8(title ? title : "").c_str());
}

bool window_client_size(int* width, int* height) {
    if (!window) return false;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (width) *width = w;
    if (height) *height = h;
    return true;
}

void set_window_size_limits(int min_width, int min_height, int max_width, int max_height) {
    if (!window) return;
    if (max_width < 0 || max_height < 0) {
        SDL_SetWindowResizable(window, SDL_FALSE);
        return;
    }
    SDL_SetWindowMinimumSize(window, min_width > 0 ? min_width : 1, min_height > 0 ? min_height : 1);
    SDL_SetWindowMaximumSize(window, max_width, max_height);
    SDL_SetWindowResizable(window, SDL_TRUE);
}

void maximise_window() {
    if (window) SDL_MaximizeWindow(window);
}

void show_system_message(const char* caption, const char* text) {
    const char* headless = std::getenv("QX3_HEADLESS");
    const std::string c = cp1252_to_utf8(caption ? caption : "");
    const std::string t = cp1252_to_utf8(text ? text : "");
    if (!(headless && headless[0] == '1') && SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, c.c_str(), t.c_str(), nullptr) == 0)
        return;
    std::fprintf(stderr, "%s: %s\n", c.c_str(), t.c_str());
    std::fflush(stderr);
}

bool poll_message(WindowMessage* message) {
    if (queued.empty() && SDL_WasInit(SDL_INIT_VIDEO)) {
        // Bounded: each event yields at most a few messages, and the first
        // one found ends the loop.
        SDL_Event event;
        while (queued.empty() && SDL_PollEvent(&event)) translate(event);
    }
    if (queued.empty()) return false;
    *message = queued.front();
    queued.pop_front();
    return true;
}

bool wait_message(int timeout_ms) {
    if (!queued.empty()) return true;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        sleep_ms(timeout_ms);
        return false;
    }
    SDL_Event event;
    // An event that gives no message (one the game does not use) ends the
    // wait early; the caller simply looks again.
    if (SDL_WaitEventTimeout(&event, timeout_ms > 0 ? timeout_ms : 0)) translate(event);
    return !queued.empty();
}

void sleep_ms(int milliseconds) {
    if (milliseconds > 0) SDL_Delay(static_cast<Uint32>(milliseconds));
}

bool display_available() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

}
