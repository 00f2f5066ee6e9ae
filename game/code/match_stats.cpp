#include "match_stats.h"

namespace MATCH_STATS {
std::function<int(int32_t, int32_t, int32_t, int32_t, int32_t)> check_match_id_hook;

int check_match_id(int32_t match_id, int32_t club_id, int32_t other_club_id, int32_t day, int32_t year) {
    if (match_id == -1) return 0;
    return check_match_id_hook ? check_match_id_hook(match_id, club_id, other_club_id, day, year) : 0;
}
}  // namespace MATCH_STATS
