#pragma once
// Shared between the graphics library's own files: the back surface.
#include "Surface.h"

extern qxp::Surface back_surface;

// Writes one pixel already known to be on the screen.
inline void put_screen_pixel(int x, int y, uint16_t colour) { back_surface.row(y)[x] = colour; }
