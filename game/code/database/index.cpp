#include "index.h"

#include "Database.h"
#include "errors.h"
#include "os.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr const char* kSource = "index.cpp";
char missing_text[200];

std::string fold(const char* s) {
    std::string out;
    for (; *s; ++s) {
        char c = *s;
        out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    }
    return out;
}

// For each group, the English names (folded) and the indexes each one sets:
// the first index that lists it, or every shared index that does.
struct GROUP_NAMES {
    std::unordered_map<std::string, std::vector<int>> by_name;
};

const GROUP_NAMES& group_names(int group) {
    static GROUP_NAMES groups[WK_GROUP_COUNT];
    static bool built = false;
    if (!built) {
        for (int g = 0; g < WK_GROUP_COUNT; ++g) {
            for (int e = wk_group_start[g]; e < wk_group_start[g + 1]; ++e) {
                const WK_ENTRY& entry = wk_entries[e];
                for (int n = 0; n < entry.name_count; ++n) {
                    std::vector<int>& sets = groups[g].by_name[fold(wk_names[entry.first_name + n])];
                    bool first = sets.empty();
                    bool joins = !first && entry.shared && wk_entries[sets.front()].shared;
                    if ((first || joins) && (sets.empty() || sets.back() != e)) sets.push_back(e);
                }
            }
        }
        built = true;
    }
    return groups[group];
}

void match(int group, const char* name, int32_t index) {
    if (!name) return;
    const GROUP_NAMES& g = group_names(group);
    auto it = g.by_name.find(fold(name));
    if (it == g.by_name.end()) return;
    for (int e : it->second) *wk_entries[e].index = index;
}

// The record name at byte 4 of a table record, kept within its field.
template <size_t N> std::string field_text(const char (&text)[N]) { return std::string(text, strnlen(text, N)); }

// The English names file of the temp folder, when the names in the tables
// are not the database's own. False when it is absent or does not fit the
// loaded database; the tables are used then.
bool match_from_english_names() {
    const DATABASE& d = database;
    std::string folder = database_temp_folder();
    std::string path = folder.empty() ? std::string("eng.lng") : folder + "/eng.lng";
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    uint32_t marker = read_file_end_marker(f);
    uint8_t head[32];
    bool ok = std::fread(head, 1, 32, f) == 32;
    int32_t counts[8] = {};
    for (int i = 0; ok && i < 8; ++i) {
        uint32_t v = static_cast<uint32_t>(head[4 * i]) | (static_cast<uint32_t>(head[4 * i + 1]) << 8) |
                     (static_cast<uint32_t>(head[4 * i + 2]) << 16) | (static_cast<uint32_t>(head[4 * i + 3]) << 24);
        if (marker == end_marker_big_endian)
            v = (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
        counts[i] = static_cast<int32_t>(v);
        if (counts[i] < 0) ok = false;
    }
    // Header order: clubs, continents, nation comps, nations, cities, club comps, stadiums, staff comps.
    enum { CLUBS, CONTINENTS, NATION_COMPS, NATIONS, CITIES, CLUB_COMPS, STADIUMS, STAFF_COMPS };
    if (ok) {
        ok = counts[CONTINENTS] == d.continent_count && counts[NATION_COMPS] == d.nation_comp_count &&
             counts[NATIONS] == d.nation_count && counts[STAFF_COMPS] == d.staff_comp_count &&
             static_cast<int64_t>(counts[CLUB_COMPS]) + counts[NATION_COMPS] + DB_SPARE_COMPS == d.club_comp_count;
        if (d.club_index_map.empty()) ok = ok && counts[CLUBS] == d.club_count;
        for (int32_t m : d.club_index_map) ok = ok && m >= 0 && m < counts[CLUBS];
    }
    // Entry sizes in header order (cities 52, club comps 83, stadiums 52, staff comps 79).
    const int64_t sizes[8] = {79, 186, 83, 109, 52, 83, 52, 79};
    if (ok) {
        int64_t need = 32;
        for (int i = 0; i < 8; ++i) need += sizes[i] * counts[i];
        std::fseek(f, 0, SEEK_END);
        ok = std::ftell(f) >= need;
        std::fseek(f, 32, SEEK_SET);
    }
    if (!ok) {
        std::fclose(f);
        return false;
    }
    // Blocks in file order: clubs, continents, nation comps, nations,
    // stadiums, cities, staff comps, club comps.
    struct BLOCK {
        int which;
        int64_t size;
    };
    std::vector<std::string> nation_comp_names;
    const BLOCK blocks[] = {{CLUBS, 79}, {CONTINENTS, 186}, {NATION_COMPS, 83}, {NATIONS, 109},
                            {STADIUMS, 52}, {CITIES, 52}, {STAFF_COMPS, 79}, {CLUB_COMPS, 83}};
    for (const BLOCK& b : blocks) {
        int64_t bytes = b.size * counts[b.which];
        if (b.which == STADIUMS || b.which == CITIES) {
            std::fseek(f, static_cast<long>(bytes), SEEK_CUR);
            continue;
        }
        std::vector<char> block;
        try {
            block.resize(static_cast<size_t>(bytes));
        } catch (const std::bad_alloc&) {
            std::fseek(f, static_cast<long>(bytes), SEEK_CUR);
            continue;
        }
        if (bytes > 0 && std::fread(block.data(), 1, block.size(), f) != block.size()) break;
        auto entry = [&](int32_t j) { return std::string(block.data() + b.size * j, strnlen(block.data() + b.size * j, b.size)); };
        switch (b.which) {
            case CLUBS:
                if (!d.club_index_map.empty()) {
                    for (int32_t i = 0; i < d.club_count; ++i) match(WK_CLUBS, entry(d.club_index_map[i]).c_str(), i);
                } else {
                    for (int32_t j = 0; j < counts[CLUBS]; ++j) match(WK_CLUBS, entry(j).c_str(), j);
                }
                break;
            case CONTINENTS:
                for (int32_t j = 0; j < counts[CONTINENTS]; ++j) match(WK_CONTINENTS, entry(j).c_str(), j);
                break;
            case NATION_COMPS:
                // Matched after the club competitions, in table order, as
                // the tables themselves are (a later record of a name wins).
                for (int32_t j = 0; j < counts[NATION_COMPS]; ++j) nation_comp_names.push_back(entry(j));
                break;
            case NATIONS:
                for (int32_t j = 0; j < counts[NATIONS]; ++j) match(WK_NATIONS, entry(j).c_str(), j);
                break;
            case STAFF_COMPS:
                for (int32_t j = 0; j < counts[STAFF_COMPS]; ++j) match(WK_AWARDS, entry(j).c_str(), j);
                break;
            case CLUB_COMPS:
                for (int32_t j = 0; j < counts[CLUB_COMPS]; ++j) match(WK_COMPS, entry(j).c_str(), j);
                break;
        }
    }
    for (size_t j = 0; j < nation_comp_names.size(); ++j)
        match(WK_COMPS, nation_comp_names[j].c_str(), counts[CLUB_COMPS] + static_cast<int32_t>(j));
    std::fclose(f);
    return true;
}

}  // namespace

bool well_known_names_equal(const char* a, const char* b) { return a && b && fold(a) == fold(b); }

void match_nation_name(const char* name, int32_t index) { match(WK_NATIONS, name, index); }
void match_comp_name(const char* name, int32_t index) { match(WK_COMPS, name, index); }
void match_staff_comp_name(const char* name, int32_t index) { match(WK_AWARDS, name, index); }
void match_club_name(const char* name, int32_t index) { match(WK_CLUBS, name, index); }

void match_well_known_indexes() {
    const DATABASE& d = database;
    for (int e = 0; e < wk_group_start[WK_GROUP_COUNT]; ++e) *wk_entries[e].index = -1;
    for (int32_t i = 0; i < d.colour_count; ++i) match(WK_COLOURS, field_text(d.colours[i].name).c_str(), i);
    if (database_language != 0 && match_from_english_names()) return;
    for (int32_t j = 0; j < d.nation_count; ++j) match_nation_name(field_text(d.nations[j].name).c_str(), j);
    for (int32_t j = 0; j < d.club_comp_count - DB_SPARE_COMPS; ++j)
        match_comp_name(field_text(d.club_comps[j].name).c_str(), j);
    for (int32_t j = 0; j < d.continent_count; ++j) match(WK_CONTINENTS, field_text(d.continents[j].name).c_str(), j);
    for (int32_t j = 0; j < d.staff_comp_count; ++j) match_staff_comp_name(field_text(d.staff_comps[j].name).c_str(), j);
    for (int32_t j = 0; j < d.club_count; ++j) match_club_name(field_text(d.clubs[j].name).c_str(), j);
}

void report_missing_index(const char* symbolic_name) {
    std::snprintf(missing_text, sizeof missing_text, "Unable to find the %s index", symbolic_name ? symbolic_name : "");
    report_failure(kSource, 5297);
}

const char* last_missing_index_text() { return missing_text; }

void find_well_known_indexes() {
    match_well_known_indexes();
    const DATABASE& d = database;
    // Report order: colours, nations, competitions, continents, awards, clubs.
    static const int order[] = {WK_COLOURS, WK_NATIONS, WK_COMPS, WK_CONTINENTS, WK_AWARDS, WK_CLUBS};
    for (int g : order) {
        for (int e = wk_group_start[g]; e < wk_group_start[g + 1]; ++e) {
            const WK_ENTRY& entry = wk_entries[e];
            if (*entry.index != -1 || !entry.report) continue;
            const WK_FATAL* fatal = nullptr;
            for (int k = 0; k < wk_fatal_count; ++k)
                if (wk_fatals[k].index == entry.index) fatal = &wk_fatals[k];
            if (fatal) {
                int32_t nation = *fatal->nation;
                if (nation >= 0 && nation < d.nation_count && d.nations[nation].league_selection != 0)
                    report_fatal(kSource, fatal->line);
            }
            report_missing_index(entry.report);
        }
    }
}

int remap_well_known_club_index(int32_t old_index, int32_t new_index) {
    if (old_index < 0) return 0;
    for (int e = wk_group_start[WK_CLUBS]; e < wk_group_start[WK_CLUBS + 1]; ++e) {
        if (*wk_entries[e].index == old_index) {
            *wk_entries[e].index = new_index;
            return 1;
        }
    }
    return 0;
}
