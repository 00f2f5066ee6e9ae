#pragma once
// The football pitch drawn by the match and tactics screens, also used as a
// panel's decoration. Not built yet: nothing is drawn.
#include <cstdint>

// Draws a pitch in (x0, y0)-(x1, y1) into the current display.
void draw_pitch(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
