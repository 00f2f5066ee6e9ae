#include "comp_stats.h"

TEAM_STATS_ROW* COMP_STATS::find_team_row(const qx3_club* club) {
    for (TEAM_STATS_ROW& r : rows)
        if (r.club == club) return &r;
    return nullptr;
}
