#pragma once
#include <cstdint>

// The game's one window and its event pump. The pump never blocks and yields
// Windows-style messages, so the game's window procedure sees what it expects.
namespace qxp {

// Message numbers as the game's window procedure knows them.
enum : uint32_t {
    WM_SIZE = 0x0005,
    WM_ACTIVATE = 0x0006,
    WM_PAINT = 0x000F,
    WM_CLOSE = 0x0010,
    WM_QUIT = 0x0012,
    WM_ACTIVATEAPP = 0x001C,
    WM_KEYDOWN = 0x0100,
    WM_CHAR = 0x0102,
    WM_SYSKEYDOWN = 0x0104,
    WM_MOUSEMOVE = 0x0200,
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
    WM_RBUTTONDOWN = 0x0204,
    WM_RBUTTONUP = 0x0205,
    WM_MOUSEWHEEL = 0x020A,
};

// WM_SIZE's kinds of change (in wparam; lparam holds the new client width in
// the low 16 bits and the height in the high 16).
enum : uint32_t {
    SIZE_RESTORED = 0,
    SIZE_MINIMIZED = 1,
    SIZE_MAXIMIZED = 2,
};

// Virtual-key codes that the game tests.
enum : uint32_t {
    VK_BACK = 8,
    VK_TAB = 9,
    VK_RETURN = 13,
    VK_ESCAPE = 27,
    VK_LEFT = 37,
    VK_UP = 38,
    VK_RIGHT = 39,
    VK_DOWN = 40,
    VK_DELETE = 46,
    VK_F1 = 112,
};

struct WindowMessage {
    uint32_t message = 0;
    uint32_t wparam = 0;  // key code, character byte, activation flag or quit code
    uint32_t lparam = 0;  // mouse position: x in the low 16 bits, y in the high 16
};

// Opens (or re-opens with the new mode) the window of the given client size,
// titled with a Windows-1252 text, full screen or centred in a window.
// False when the video system or the window cannot be set up.
bool open_window(int width, int height, bool full_screen, const char* title);
void close_window();
bool window_is_open();
bool window_is_full_screen();

// Gives up the screen (minimises) and takes it back (shows and raises).
void minimise_window();
void show_window();

// Sets the window's caption (a Windows-1252 text).
void set_window_title(const char* title);

// The client area's size; false while no window is open.
bool window_client_size(int* width, int* height);

// A window of fixed size (max_width or max_height below 0) or one the user
// can resize between the limits (client pixels; a limit below 0 is none).
void set_window_size_limits(int min_width, int min_height, int max_width, int max_height);

// Shows the window at its largest size.
void maximise_window();

// A message box with one OK button, owned by no window. Under QX3_HEADLESS=1,
// or when no box can be shown, the caption and text go to stderr instead.
void show_system_message(const char* caption, const char* text);

// Takes the next message of the window's queue; false when none is waiting.
// Never waits. A quit request from outside the game (an interrupt) comes as
// WM_QUIT; the window's close box as WM_CLOSE; the wheel as WM_MOUSEWHEEL
// with the turn (120 a notch, away from the user positive) in wparam's high
// 16 bits; a change of the client size as WM_SIZE.
bool poll_message(WindowMessage* message);

// Waits until a message is waiting or the time (milliseconds) has passed,
// whichever comes first, sleeping meanwhile; true when one is waiting (then
// poll_message takes it). Without the video system it only sleeps.
bool wait_message(int timeout_ms);

// Lets the thread rest a while (the interim game loop's pace).
void sleep_ms(int milliseconds);

// Whether a window can be shown: a display is named ($DISPLAY or
// $WAYLAND_DISPLAY), or a video driver is chosen outright
// ($SDL_VIDEODRIVER, such as the tests' "dummy").
bool display_available();

}
