#pragma once
// The stored statistics of played matches. Not built yet: no match is
// stored, so no stored-match id is ever found.
#include <cstdint>

namespace MATCH_STATS {
// 1 when the stored match with the id was played between the two clubs
// (either order) on the date; 0 otherwise.
inline int check_match_id(int32_t, int32_t, int32_t, int, int) { return 0; }
}  // namespace MATCH_STATS
