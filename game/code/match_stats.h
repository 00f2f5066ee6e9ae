#pragma once
// The stored matches of the match statistics. Not built yet: no match is
// stored, so no stored-match id is confirmed; a test may confirm its own.
#include <cstdint>
#include <functional>

namespace MATCH_STATS {
// 1 when the stored match with the id was played between the two clubs
// (either order) on the date; else 0.
int check_match_id(int32_t match_id, int32_t club_id, int32_t other_club_id, int32_t day, int32_t year);
extern std::function<int(int32_t, int32_t, int32_t, int32_t, int32_t)> check_match_id_hook;
}  // namespace MATCH_STATS
