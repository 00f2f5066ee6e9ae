// Placeholder until the pitch drawing lands.
#include "tactics_screens.h"
void draw_tactics_pitch(TACTICS_SCREEN_STATE&) {}
uint16_t find_nearest_position(const FORMATION&, const MATCH_PLAYER*, int, int, int, int, int, int) { return 0; }
int64_t find_largest_overlap_cell(int, int, int, int, int, int, int, int) { return -1; }
int tactics_draw_pitch(int32_t, int32_t, int32_t, int32_t, int32_t*, int32_t*, int32_t*, int32_t*, int, int16_t, float) {
    return 1;
}
