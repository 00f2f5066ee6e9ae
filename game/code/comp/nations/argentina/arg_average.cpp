// The Argentine relegation averages: their bytes, their order, their seed
// and their update from the tables.
#include "arg_average.h"

#include "Database.h"
#include "comp.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace argentina {
namespace {
void put16(uint8_t* p, int16_t v) {
    const uint16_t u = static_cast<uint16_t>(v);
    p[0] = static_cast<uint8_t>(u);
    p[1] = static_cast<uint8_t>(u >> 8);
}
int16_t get16(const uint8_t* p) { return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8))); }
void put32(uint8_t* p, uint32_t u) {
    for (int k = 0; k < 4; ++k) p[k] = static_cast<uint8_t>(u >> (8 * k));
}
uint32_t get32(const uint8_t* p) {
    uint32_t u = 0;
    for (int k = 0; k < 4; ++k) u |= static_cast<uint32_t>(p[k]) << (8 * k);
    return u;
}

qx3_club* club_named(const char* name) {
    const int32_t clubs = database.club_count - database.national_side_count;
    for (int32_t i = 0; i < clubs && database.clubs; ++i)
        if (strcasecmp(database.clubs[i].name, name) == 0) return &database.clubs[i];
    return nullptr;
}
}  // namespace

void encode_average(const AVERAGE& a, uint8_t* b) {
    put32(b, static_cast<uint32_t>(a.club));
    uint32_t f = 0;
    std::memcpy(&f, &a.average, 4);
    put32(b + 4, f);
    put16(b + 8, a.year);
    put16(b + 10, a.points[0]);
    b[12] = a.matches[0];
    put16(b + 13, a.points[1]);
    b[15] = a.matches[1];
    put16(b + 16, a.points[2]);
    b[18] = a.matches[2];
}

AVERAGE decode_average(const uint8_t* b) {
    AVERAGE a;
    a.club = static_cast<int32_t>(get32(b));
    const uint32_t f = get32(b + 4);
    std::memcpy(&a.average, &f, 4);
    a.year = get16(b + 8);
    a.points[0] = get16(b + 10);
    a.matches[0] = b[12];
    a.points[1] = get16(b + 13);
    a.matches[1] = b[15];
    a.points[2] = get16(b + 16);
    a.matches[2] = b[18];
    return a;
}

std::vector<AVERAGE> averages_of(const COMP& comp) {
    std::vector<AVERAGE> out;
    const size_t stored = comp.owned_buffer_2.size() / AVERAGE_RECORD_BYTES;
    const size_t n = std::min(stored, static_cast<size_t>(std::max<int16_t>(comp.count_a, 0)));
    for (size_t i = 0; i < n; ++i) out.push_back(decode_average(comp.owned_buffer_2.data() + i * AVERAGE_RECORD_BYTES));
    return out;
}

void store_averages(COMP& comp, const std::vector<AVERAGE>& records) {
    comp.owned_buffer_2.assign(records.size() * AVERAGE_RECORD_BYTES, 0);
    for (size_t i = 0; i < records.size(); ++i)
        encode_average(records[i], comp.owned_buffer_2.data() + i * AVERAGE_RECORD_BYTES);
    comp.count_a = static_cast<int16_t>(records.size());
}

float average_of(const AVERAGE& a) {
    const int32_t points = a.points[0] + a.points[1] + a.points[2];
    const int32_t matches = a.matches[0] + a.matches[1] + a.matches[2];
    return matches > 0 ? static_cast<float>(points) / static_cast<float>(matches) : 0.0f;
}

void sort_averages(std::vector<AVERAGE>& records) {
    std::stable_sort(records.begin(), records.end(), [](const AVERAGE& a, const AVERAGE& b) {
        if ((a.club == -1) != (b.club == -1)) return b.club == -1;
        if (a.average != b.average) return a.average > b.average;
        return a.club < b.club;
    });
}

qx3_club* club_of(const AVERAGE& a) {
    return a.club >= 0 && a.club < database.club_count && database.clubs ? &database.clubs[a.club] : nullptr;
}

std::vector<AVERAGE> seed_averages(const SEED* seeds, size_t count, const qx3_club_comp* division,
                                   const qx3_club_comp* zone, int16_t year) {
    std::vector<AVERAGE> out(count);
    for (AVERAGE& a : out) a.year = year;
    std::vector<AVERAGE> named(count);
    for (size_t i = 0; i < count; ++i) {
        const qx3_club* c = club_named(seeds[i].name);
        // One named club out of place: the table starts empty.
        if (!c || !division || c->division != division || (zone && c->reserve_division != zone)) return out;
        AVERAGE& a = named[i];
        a.club = c->id;
        a.year = year;
        a.points[0] = seeds[i].points_two_ago;
        a.matches[0] = seeds[i].matches_two_ago;
        a.points[1] = seeds[i].points_last;
        a.matches[1] = seeds[i].matches_last;
        a.average = average_of(a);
    }
    sort_averages(named);
    return named;
}

void update_averages(std::vector<AVERAGE>& records, const LEAGUE_TABLE& table, const LEAGUE_TABLE* added,
                     bool new_season, const qx3_club_comp* division, const std::vector<int8_t>& leaving) {
    auto record_of = [&](const qx3_club* c) -> AVERAGE* {
        for (AVERAGE& a : records)
            if (a.club == c->id) return &a;
        for (AVERAGE& a : records)
            if (a.club == -1) {
                // A club new to the division counts only what it plays here.
                const int16_t year = a.year;
                a = AVERAGE{};
                a.club = c->id;
                a.year = year;
                return &a;
            }
        return nullptr;
    };
    // 1-2. This season's points.
    for (const LEAGUE_ROW& r : table) {
        if (!r.club) continue;
        if (AVERAGE* a = record_of(r.club)) {
            a->points[2] = r.overall.points;
            a->matches[2] = r.overall.played;
        }
    }
    if (added)
        for (const LEAGUE_ROW& r : *added) {
            if (!r.club) continue;
            if (AVERAGE* a = record_of(r.club)) {
                a->points[2] = static_cast<int16_t>(a->points[2] + r.overall.points);
                a->matches[2] = static_cast<uint8_t>(a->matches[2] + r.overall.played);
            }
        }
    // 3. The seasons move on; the averages.
    for (AVERAGE& a : records) {
        if (new_season) {
            a.points[0] = a.points[1];
            a.matches[0] = a.matches[1];
            a.points[1] = a.points[2];
            a.matches[1] = a.matches[2];
            a.points[2] = 0;
            a.matches[2] = 0;
            a.year = static_cast<int16_t>(a.year + 1);
        }
        a.average = average_of(a);
    }
    // 4. The order.
    sort_averages(records);
    // 5. The clubs that leave free their records.
    if (!new_season) return;
    for (const LEAGUE_ROW& r : table) {
        if (!r.club) continue;
        const bool leaves = std::find(leaving.begin(), leaving.end(), r.fate) != leaving.end() ||
                            r.club->division != division;
        if (!leaves) continue;
        for (AVERAGE& a : records)
            if (a.club == r.club->id) {
                const int16_t year = a.year;
                a = AVERAGE{};
                a.year = year;
            }
    }
    sort_averages(records);
}

}  // namespace argentina
