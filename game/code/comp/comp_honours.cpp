#include "comp_honours.h"

#include "Database.h"
#include "comp_records.h"
#include "errors.h"
#include "well_known.h"

#include <algorithm>

namespace {

// Whether the competition is a league: a pooled lower division, or the
// division or reserve division of some club.
bool is_league_record(const qx3_club_comp* comp) {
    using comp_records::comp_is;
    if (comp_is(comp, well_known::SPANISH_LOWER_DIVISION) || comp_is(comp, well_known::FRENCH_CFA) ||
        comp_is(comp, well_known::FRENCH_LOWER_DIVISION))
        return true;
    for (int32_t i = 0; i < database.club_count; ++i) {
        const qx3_club& c = database.clubs[i];
        if (c.division == comp || c.reserve_division == comp) return true;
    }
    return false;
}

}  // namespace

int get_honour_placing(const qx3_club_comp_history* h, const qx3_club* club, const qx3_club* second) {
    if (!h || !club) return 0;
    auto is = [&](const qx3_club* c) { return c && (c == club || (second && c == second)); };
    if (is(h->winners)) return 1;
    if (is(h->runners_up)) return 2;
    if (is(h->third_place)) return 3;
    return 0;
}

int get_club_honours(const qx3_club* club, const qx3_club* second, std::vector<const qx3_club_comp_history*>* out) {
    if (!club || !out) {
        QX_REPORT();
        return 0;
    }
    out->clear();
    struct KEYED {
        const qx3_club_comp_history* h;
        int group, level, id, placing, year;
    };
    std::vector<KEYED> found;
    std::vector<const qx3_club_comp*> leagues_checked, leagues;
    auto league = [&](const qx3_club_comp* c) {
        if (std::find(leagues_checked.begin(), leagues_checked.end(), c) == leagues_checked.end()) {
            leagues_checked.push_back(c);
            if (is_league_record(c)) leagues.push_back(c);
        }
        return std::find(leagues.begin(), leagues.end(), c) != leagues.end();
    };
    auto scan = [&](const qx3_club_comp_history* table, int32_t count) {
        if (!table) return;
        for (int32_t i = 0; i < count; ++i) {
            const qx3_club_comp_history* h = &table[i];
            const int placing = get_honour_placing(h, club, second);
            if (!placing || !h->competition) continue;
            const qx3_club_comp* c = h->competition;
            const int group = !c->continent ? 0 : !c->nation ? 1 : league(c) ? 3 : 2;
            found.push_back({h, group, c->reputation, c->id, placing, h->year});
        }
    };
    // The table holds the club competitions' histories, then the nations'.
    scan(database.comp_histories, database.comp_history_count);
    std::stable_sort(found.begin(), found.end(), [](const KEYED& a, const KEYED& b) {
        if (a.group != b.group) return a.group < b.group;
        if (a.level != b.level) return a.level > b.level;
        if (a.id != b.id) return a.id < b.id;
        if (a.placing != b.placing) return a.placing < b.placing;
        return a.year < b.year;
    });
    for (const KEYED& k : found) out->push_back(k.h);
    return static_cast<int>(out->size());
}
