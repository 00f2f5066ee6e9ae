#include "player_stats.h"

PLAYER_STATS* player_stats = nullptr;

double player_stat_without_block(int type, float default_value) {
    return type == 18 || type == 20 ? static_cast<double>(default_value) : 0.0;
}

double PLAYER_STATS::get_stat_value(const qx3_staff_player*, int, int type, float default_value) const {
    return player_stat_without_block(type, default_value);
}
