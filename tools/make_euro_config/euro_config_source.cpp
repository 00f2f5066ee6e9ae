#include "euro_config_source.h"

#include "Database.h"
#include "Database_names.h"
#include "comp_records.h"
#include "well_known.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

bool is_european(const qx3_nation* n) {
    return n && n->continent && n->continent == comp_records::continent_at(well_known::EUROPE);
}

// True when another of the names occurs in the line (the seeding would take
// the first such record instead).
bool shadowed(const std::string& line, const char* own, const std::vector<const char*>& names) {
    for (const char* other : names)
        if (other && *other && std::strcmp(other, own) != 0 && line.find(other) != std::string::npos) return true;
    return false;
}

}  // namespace

std::string build_euro_config_text(int clubs_per_nation) {
    std::string out =
        "# The order in which each nation's clubs are chosen for the European club\n"
        "# competitions in the first season: a \"*\" line names the nation, each line\n"
        "# after it one of its clubs.\n";
    std::vector<const char*> nation_names;
    for (int32_t i = 0; i < database.nation_count; ++i)
        if (is_european(&database.nations[i])) nation_names.push_back(get_nation_record_name(&database.nations[i]));
    const int32_t ordinary = database.club_count - database.national_side_count;
    for (int32_t i = 0; i < database.nation_count; ++i) {
        qx3_nation* n = &database.nations[i];
        const char* nation_name = get_nation_record_name(n);
        if (!is_european(n) || !nation_name || !*nation_name) continue;
        std::vector<qx3_club*> clubs;
        for (int32_t k = 0; k < ordinary; ++k)
            if (database.clubs[k].nation == n && database.clubs[k].division) clubs.push_back(&database.clubs[k]);
        if (clubs.empty()) continue;
        std::string nation_line = std::string("* ") + nation_name;
        if (shadowed(nation_line, nation_name, nation_names)) continue;
        std::stable_sort(clubs.begin(), clubs.end(), [](const qx3_club* a, const qx3_club* b) {
            if (a->reputation != b->reputation) return a->reputation > b->reputation;
            return std::strcmp(a->name, b->name) < 0;
        });
        std::vector<const char*> club_names;
        for (qx3_club* c : clubs) club_names.push_back(get_club_record_name(c));
        out += nation_line + "\n";
        int written = 0;
        for (qx3_club* c : clubs) {
            if (written == clubs_per_nation) break;
            const char* name = get_club_record_name(c);
            if (!name || !*name || shadowed(name, name, club_names)) continue;
            out += std::string(name) + "\n";
            ++written;
        }
    }
    return out;
}
