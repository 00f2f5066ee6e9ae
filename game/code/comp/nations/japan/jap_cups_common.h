#pragma once
// What the Japanese cups share: the clubs of a division in club-table order
// and the order of seeded entries.
#include "Cup.h"

#include <vector>

namespace japan {
// The entries from `from` to the end, by seed from the highest down, equal
// seeds by club reputation from the lowest up (a stable order).
void sort_seeded_entries(std::vector<CUP_TEAM_ENTRY>& entries, size_t from);
}  // namespace japan
