// Least behaviour of the services the injury and shoot-out code calls whose
// owners are not built yet.
#include "injury_manager.h"
#include "match_eng.h"
#include "match_pl.h"
#include "utils.h"

// No concrete injury is recorded; the severity stays.
int INJURY_MANAGER::pick_match_injury(qx3_staff*, int, int severity) { return severity; }

// Only the shoot-out's kicks are settled: the attempt is counted and three
// kicks in four go in (one draw), so that a shoot-out always comes to an
// end. Every other shot does nothing.
void MATCH_PLAYER::shoot(uint8_t, int32_t, int32_t, uint8_t mode, int32_t, LLIST*) {
    if (!engine || (mode != 3 && mode != 4)) return;
    const int s = side & 1;
    ++engine->shootout_attempts[s];
    if (get_random(4) != 0) ++engine->side_stats[s].shootout_goals;
}
