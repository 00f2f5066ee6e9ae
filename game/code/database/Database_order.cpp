#include "Database_order.h"

#include "Database_ratings.h"
#include "key_nation.h"

#include <algorithm>

void prune_comp_history() {
    DATABASE& d = database;
    if (!d.comp_histories || d.comp_history_count <= 0) return;
    const int32_t nation_part = d.comp_history_count - d.nation_comp_history_count;
    int32_t kept = 0, kept_nation = 0;
    for (int32_t i = 0; i < d.comp_history_count; ++i) {
        const qx3_club_comp_history& h = d.comp_histories[i];
        const qx3_club_comp* comp = h.competition;
        if (!comp || (comp->nation && !is_nation_in_play(comp->nation))) continue;
        if (i >= nation_part) ++kept_nation;
        if (kept != i) d.comp_histories[kept] = h;
        ++kept;
    }
    // The table shrinks where it is; the nation histories are what is left
    // of them, so the view never starts before the table.
    d.comp_history_count = kept;
    d.nation_comp_history_count = kept_nation;
    d.nation_comp_histories = d.comp_histories + (kept - kept_nation);
    std::stable_sort(d.comp_histories, d.comp_histories + kept,
                     [](const qx3_club_comp_history& a, const qx3_club_comp_history& b) {
                         return compare_comp_history_entries(&a, &b) < 0;
                     });
    for (int32_t i = 0; i < kept; ++i) d.comp_histories[i].id = i;
}
