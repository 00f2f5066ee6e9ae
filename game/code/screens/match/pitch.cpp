#include "pitch.h"

void draw_pitch(int32_t, int32_t, int32_t, int32_t) {}
