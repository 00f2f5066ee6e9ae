// The order of the Japanese cups' seeded entries.
#include "jap_cups_common.h"

#include "Database.h"

#include <algorithm>

namespace japan {

void sort_seeded_entries(std::vector<CUP_TEAM_ENTRY>& entries, size_t from) {
    if (from >= entries.size()) return;
    auto reputation = [](const CUP_TEAM_ENTRY& e) { return e.club ? e.club->reputation : 0; };
    std::stable_sort(entries.begin() + static_cast<std::ptrdiff_t>(from), entries.end(),
                     [&](const CUP_TEAM_ENTRY& a, const CUP_TEAM_ENTRY& b) {
                         if (a.seed != b.seed) return a.seed > b.seed;
                         return reputation(a) < reputation(b);
                     });
}

}  // namespace japan
