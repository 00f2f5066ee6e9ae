#pragma once
#include "Surface.h"

// Presenting the back surface in the game's window (Window.h owns the
// window): a streaming texture of the drawing size, scaled to the window.
// Also the window's frame metrics, its placement and the mouse cursors.
namespace qxp {

struct FrameMetrics {
    int frame_width = 0;    // side border of a windowed frame
    int frame_height = 0;   // bottom border
    int title_height = 0;   // caption plus the top border
    int desktop_width = 0;
    int desktop_height = 0;
};

// The desktop size and the window system's frame sizes (0 where it gives
// none, as the dummy driver does). Needs the window open.
FrameMetrics read_frame_metrics();

// Moves a windowed window so that its frame's top-left corner is at (x, y).
void place_window(int x, int y);

// Makes the renderer for the open window, for a drawing area of this size;
// false when none can be made. release_presenter frees it (before the
// window closes).
bool attach_presenter(int width, int height);
void release_presenter();

// Copies the inclusive rectangle of `back` to the window and shows it.
void present(const Surface& back, int x0, int y0, int x1, int y1);

// Cursor shapes: 0 pointer, 1 wait, 2 button, made from the system's cursors;
// free_cursors gives the system's own cursor back.
void load_cursors();
void free_cursors();
void set_cursor(int shape);
int current_cursor();   // the shape shown, -1 when it is not one of ours
void show_cursor(bool on);

}  // namespace qxp
