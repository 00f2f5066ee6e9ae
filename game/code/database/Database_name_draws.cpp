#include "Database_name_draws.h"

#include "Database.h"
#include "errors.h"
#include "utils.h"
#include "well_known.h"

#include <cstring>
#include <new>

std::vector<NAME_RANGE> name_ranges;

namespace {

constexpr const char* kSource = "Database.cpp";

// Which of the three tables a draw works on.
struct NAME_TABLE {
    qx3_name* records;
    int32_t count;
    int32_t NAME_RANGE::*start;
    int32_t NAME_RANGE::*total;
    int32_t NAME_RANGE::*in_range;
};

NAME_TABLE first_table() {
    return {database.first_names, database.first_name_count, &NAME_RANGE::first_start, &NAME_RANGE::first_total,
            &NAME_RANGE::first_count};
}
NAME_TABLE second_table() {
    return {database.second_names, database.second_name_count, &NAME_RANGE::second_start, &NAME_RANGE::second_total,
            &NAME_RANGE::second_count};
}
NAME_TABLE common_table() {
    return {database.common_names, database.common_name_count, &NAME_RANGE::common_start, &NAME_RANGE::common_total,
            &NAME_RANGE::common_count};
}

// start + count x rand() / 32768.
int32_t pick(int32_t start, int32_t count) {
    return start + static_cast<int32_t>(static_cast<int64_t>(count) * game_rand() / 32768);
}

qx3_name* pick_in_table(const NAME_TABLE& t) { return t.count > 0 ? t.records + pick(0, t.count) : nullptr; }

const NAME_RANGE* range_of(int32_t nation_id) {
    return nation_id >= 0 && nation_id < static_cast<int32_t>(name_ranges.size()) ? &name_ranges[nation_id] : nullptr;
}

int32_t count_in(const NAME_TABLE& t, int32_t nation_id) {
    const NAME_RANGE* r = range_of(nation_id);
    return r ? r->*t.in_range : 0;
}

qx3_name* pick_in_range(const NAME_TABLE& t, int32_t nation_id) {
    const NAME_RANGE* r = range_of(nation_id);
    int32_t at = pick(r->*t.start, r->*t.in_range);
    return at >= 0 && at < t.count ? t.records + at : pick_in_table(t);
}

// Initials written with a full stop, and one-letter names, are passed over.
bool usable_first_name(const qx3_name& n) {
    size_t len = strnlen(n.name, sizeof n.name);
    return len == 0 || (len > 1 && !std::memchr(n.name, '.', len));
}

// The home nation of a spoken language, or -1 (none, or not in the database).
int32_t home_nation_of(int language) {
    using namespace well_known;
    switch (language) {
        case 1: return ALBANIA;
        case 2: return SAUDI_ARABIA;
        case 3: return RUSSIA;
        case 4: return CHINA;
        case 5: return CROATIA;
        case 6: return CZECH_REPUBLIC;
        case 7: return HOLLAND;
        case 8: return ENGLAND;
        case 9: return FINLAND;
        case 10: return FRANCE;
        case 11: return GERMANY;
        case 12: return GREECE;
        case 13: return ISRAEL;
        case 14: return HUNGARY;
        case 15: return ITALY;
        case 16: return JAPAN;
        case 17: return game_rand() * 2 / 32768 != 0 ? SOUTH_KOREA : NORTH_KOREA;
        case 18: return POLAND;
        case 19: return PORTUGAL;
        case 20: return ROMANIA;
        case 21: return RUSSIA;
        case 22: return NORWAY;
        case 23: return CROATIA;
        case 24: return SPAIN;
        case 25: return TURKEY;
        case 27: return MALAYSIA;
        case 28: return PERU;
        case 29: return SLOVAKIA;
        case 30: return SWEDEN;
        case 31: return ICELAND;
        case 32: return DENMARK;
        default: return -1;
    }
}

qx3_name* draw(const NAME_TABLE& t, const qx3_nation* nation, bool first_names) {
    if (t.count <= 0) return nullptr;
    if (!nation) return pick_in_table(t);
    const DATABASE& d = database;
    const int32_t own = nation->id;
    if (count_in(t, own) > 100) {
        int32_t best = 0;
        int best_count = -1;
        for (int k = 0; k < 20; ++k) {
            qx3_name* n = pick_in_range(t, own);
            if (n->count > best_count && (!first_names || usable_first_name(*n))) {
                best = static_cast<int32_t>(n - t.records);
                best_count = n->count;
            }
        }
        return t.records + best;
    }
    const int language = nation->first_language;
    if (language == 0) return pick_in_table(t);
    int32_t chosen = -1;
    if (language >= 1 && language <= 32 && language != 26) {
        int32_t home = home_nation_of(language);
        if (home >= 0 && home < d.nation_count && count_in(t, home) >= 15 + game_rand() * 20 / 32768) chosen = home;
    }
    if (chosen < 0 && d.nation_count > 0) {
        for (int k = 0; k < 40; ++k) {
            chosen = static_cast<int32_t>(static_cast<int64_t>(game_rand()) * d.nation_count / 32768);
            if (d.nations[chosen].first_language == language && count_in(t, chosen) > 5) break;
        }
    }
    if (chosen >= 0 && count_in(t, chosen) >= 5) return pick_in_range(t, chosen);
    return pick_in_table(t);
}

qx3_name* draw_simple(const NAME_TABLE& t, const qx3_nation* nation, int32_t more_than) {
    if (t.count <= 0) return nullptr;
    if (nation && count_in(t, nation->id) > more_than) {
        int32_t best = 0;
        int best_count = -1;
        for (int k = 0; k < 3; ++k) {
            qx3_name* n = pick_in_range(t, nation->id);
            if (n->count > best_count) {
                best = static_cast<int32_t>(n - t.records);
                best_count = n->count;
            }
        }
        return t.records + best;
    }
    return pick_in_table(t);
}

}  // namespace

void build_name_ranges() {
    const DATABASE& d = database;
    try {
        name_ranges.assign(static_cast<size_t>(d.nation_count > 0 ? d.nation_count : 0), NAME_RANGE{});
    } catch (const std::bad_alloc&) {
        report_fatal(kSource, 10779);
    }
    for (const NAME_TABLE& t : {second_table(), first_table(), common_table()}) {
        int32_t nation = -1, start = -1, total = 0, count = 0;
        auto close = [&] {
            if (nation < 0) return;
            NAME_RANGE& r = name_ranges[nation];
            r.*t.start = start;
            r.*t.total = total;
            r.*t.in_range = count;
        };
        for (int32_t i = 0; i < t.count; ++i) {
            const qx3_name& n = t.records[i];
            if (n.nation < 0 || n.nation >= d.nation_count) continue;
            if (n.nation == nation) {
                total += n.count;
                ++count;
                continue;
            }
            close();
            nation = n.nation;
            start = i;
            total = n.count;
            count = 1;
        }
        close();
    }
}

void free_name_ranges() {
    name_ranges.clear();
    name_ranges.shrink_to_fit();
}

qx3_name* get_random_first_name(const qx3_nation* nation) { return draw(first_table(), nation, true); }
qx3_name* get_random_second_name(const qx3_nation* nation) { return draw(second_table(), nation, false); }
qx3_name* get_random_first_name_simple(const qx3_nation* nation) { return draw_simple(first_table(), nation, 15); }
qx3_name* get_random_second_name_simple(const qx3_nation* nation) { return draw_simple(second_table(), nation, 10); }
