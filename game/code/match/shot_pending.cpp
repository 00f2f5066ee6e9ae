// Built by the match player services code; here until it lands: whether a
// goalkeeper can get to a shot aimed at a zone.
#include "match_eng.h"
#include "match_pl.h"

#include <cstdlib>

bool MATCH_PLAYER::can_reach_shot(int8_t x, int8_t y) {
    if (x == zone_x && y == zone_y) return true;
    const int goal_row = side == 0 ? 0 : 11;
    const int b1 = get_zone_direction(engine, x, y, 4, goal_row);
    const int b2 = get_zone_direction(engine, x, y, zone_x, zone_y);
    return std::abs(b1 - b2) < agility_roll + 10 &&
           zone_distance(x, y, 4, goal_row) >= zone_distance(zone_x, zone_y, x, y);
}
