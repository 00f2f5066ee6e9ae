#pragma once
#include "Surface.h"

// The game's window and the copy of finished back-surface rectangles into it.
// The window is an SDL window with a streaming texture of the drawing size.
namespace qxp {

struct FrameMetrics {
    int frame_width = 0;    // side border of a windowed frame
    int frame_height = 0;   // bottom border
    int title_height = 0;   // caption plus the top border
    int desktop_width = 0;
    int desktop_height = 0;
};

// Reads the desktop size and the frame sizes of the window system (0 where it
// gives none, as the dummy driver does).
FrameMetrics read_frame_metrics();

// Creates the window (first call) or changes the mode of the existing one.
// `x`, `y` place a windowed window's frame. Returns false on failure.
bool open_window(int width, int height, bool full_screen, int x, int y, const char* title);
void close_window();
bool window_exists();

// SDL's id of the game window (0 when none), for the event pump.
uint32_t window_id();

// Copies the inclusive rectangle of `back` to the window and shows it.
void present(const Surface& back, int x0, int y0, int x1, int y1);

void show_window();
void hide_window();
void minimise_window();

// Full-screen display mode: taken when the game gets the focus back, given up
// (the desktop's own mode) when it loses it.
void enter_full_screen_mode();
void leave_full_screen_mode();

// Cursor shapes: 0 pointer, 1 wait, 2 button. load_cursors makes them from the
// system's cursors; free_cursors gives back the system's cursor.
void load_cursors();
void free_cursors();
void set_cursor(int shape);
int current_cursor();   // the shape shown, -1 when not one of ours
void show_cursor(bool on);

}  // namespace qxp
