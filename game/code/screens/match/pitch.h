#pragma once
// The football pitch, drawn to scale out of ordinary display items of the
// current screen: the tactics and instruction screens, the match's action
// zones, formation pictures and the saved-game summary all use it.
#include <cstdint>

// Position bits of a player's place (goalkeeper to forward, then lanes).
enum : int32_t {
    PITCH_POS_GK = 1,
    PITCH_POS_SW = 2,
    PITCH_POS_D = 4,
    PITCH_POS_DM = 8,
    PITCH_POS_M = 16,
    PITCH_POS_AM = 32,
    PITCH_POS_F = 64,
    PITCH_LANE_L = 128,
    PITCH_LANE_CL = 256,
    PITCH_LANE_C = 512,
    PITCH_LANE_CR = 1024,
    PITCH_LANE_R = 2048,
};

// Draws a pitch in (x0, y0)-(x1, y1) into the current display at `scale`
// pixels a yard, goals at the left and right ends when `horizontal` is
// non-zero, else at the top and bottom; every item belongs to `area` (-1:
// none). The playing area (the lines' outer edge) goes to the four outputs,
// any of which may be null. Answers 1.
int32_t draw_pitch(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t* left, int32_t* top, int32_t* right,
                   int32_t* bottom, int32_t horizontal, int16_t area, float scale);

// The point at which a player of the given position bits is drawn on a
// pitch whose playing area is (x0, y0)-(x1, y1) with his own goal at the
// bottom. Answers 1, or 0 after the error box when the bits name no role or
// no lane (the outputs are then left alone).
int32_t get_position_marker_point(int32_t position_bits, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t* x,
                                  int32_t* y, int32_t even_lanes);
