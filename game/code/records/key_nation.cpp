#include "key_nation.h"

#include "Database.h"
#include "Setup.h"
#include "comp.h"
#include "errors.h"
#include "comp_records.h"
#include "well_known.h"
#include "utils.h"
#include "lang_sprintf.h"

#include <algorithm>
#include "byte_codec.h"
#include "game_state.h"
#include "os.h"
#include "write_beside.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kSource = "key_nation.cpp";

// The nation of entries 8-33, in table order.
int32_t* const entry_nations[KEY_NATION_ENTRIES - 8] = {
    &well_known::ARGENTINA, &well_known::AUSTRALIA, &well_known::BELGIUM, &well_known::BRAZIL,
    &well_known::CROATIA, &well_known::DENMARK, &well_known::ENGLAND, &well_known::FINLAND,
    &well_known::FRANCE, &well_known::GERMANY, &well_known::GREECE, &well_known::HOLLAND,
    &well_known::REPUBLIC_OF_IRELAND, &well_known::ITALY, &well_known::JAPAN, &well_known::NORTHERN_IRELAND,
    &well_known::NORWAY, &well_known::POLAND, &well_known::PORTUGAL, &well_known::RUSSIA,
    &well_known::SCOTLAND, &well_known::SPAIN, &well_known::SWEDEN, &well_known::TURKEY,
    &well_known::UNITED_STATES, &well_known::WALES,
};

// The continent of entries 3-7.
int32_t* const entry_regions[5] = {&well_known::EUROPE, &well_known::NORTH_AMERICA, &well_known::SOUTH_AMERICA,
                                   &well_known::ASIA, &well_known::OCEANIA};

using comp_records::comp_is;

// The builder's calendar of one entry (before its creator writes its own).
struct BUILD_DATE {
    int16_t day;
    uint8_t month;  // 0-11
    uint8_t next_year;  // 1: the year after today's
    int16_t weekday;    // -1 none, 0 Monday .. 6 Sunday
};
struct BUILD_ENTRY {
    int32_t two_year;
    int16_t change_day;
    int32_t* main_cup;
    int32_t* second_cup;
    BUILD_DATE start, end;
};

enum : uint8_t { JAN, FEB, MAR, APR, MAY, JUN, JUL, AUG, SEP, OCT, NOV, DEC };
constexpr int16_t NO_DAY = -1, SAT = 5, SUN = 6;

const BUILD_ENTRY& build_entry(int i) {
    using namespace well_known;
    static const BUILD_DATE jul1 = {1, JUL, 0, NO_DAY};
    static const BUILD_ENTRY entries[KEY_NATION_ENTRIES] = {
        {1, 0, nullptr, nullptr, jul1, jul1},
        {1, 0, nullptr, nullptr, jul1, jul1},
        {1, 172, nullptr, nullptr, {23, JUN, 0, NO_DAY}, {20, MAY, 0, NO_DAY}},
        {1, 172, &EUROPEAN_CHAMPIONS_CUP, nullptr, {23, JUN, 0, NO_DAY}, {20, MAY, 0, NO_DAY}},
        {1, 51, &CONCACAF_CHAMPIONS_CUP, nullptr, jul1, jul1},
        {1, 355, &SOUTH_AMERICAN_COPA_LIBERTADORES, nullptr, jul1, jul1},
        {1, 51, nullptr, nullptr, jul1, jul1},
        {1, 202, nullptr, nullptr, jul1, jul1},
        {1, 213, nullptr, nullptr, {24, AUG, 0, NO_DAY}, {19, JUL, 0, NO_DAY}},
        {1, 213, nullptr, nullptr, {2, OCT, 0, NO_DAY}, {10, JUN, 0, NO_DAY}},
        {1, 171, &BELGIAN_CUP, nullptr, {7, AUG, 0, SAT}, {1, JUN, 0, NO_DAY}},
        {0, 0, &BRAZILIAN_CUP, nullptr, {18, JAN, 1, NO_DAY}, {14, DEC, 1, NO_DAY}},
        {1, 171, &CROATIAN_CUP, nullptr, {24, JUL, 0, SAT}, {14, MAY, 0, NO_DAY}},
        {1, 171, &DANISH_CUP, nullptr, {27, JUL, 0, SUN}, {14, JUN, 0, NO_DAY}},
        {1, 171, &ENGLISH_FA_CUP, &ENGLISH_LEAGUE_CUP, {10, AUG, 0, SAT}, {24, MAY, 0, NO_DAY}},
        {0, 361, &FINNISH_CUP, nullptr, {29, APR, 1, SAT}, {12, NOV, 1, NO_DAY}},
        {1, 171, &FRENCH_CUP, &FRENCH_LEAGUE_CUP, {9, AUG, 0, SAT}, {24, MAY, 0, NO_DAY}},
        {1, 171, &GERMAN_CUP, nullptr, {10, AUG, 0, SAT}, {14, JUN, 0, NO_DAY}},
        {1, 171, &GREEK_CUP, nullptr, {15, AUG, 0, SAT}, {21, MAY, 0, NO_DAY}},
        {1, 171, &DUTCH_AMSTEL_CUP, nullptr, {16, AUG, 0, SAT}, {7, JUN, 0, NO_DAY}},
        {1, 171, &IRISH_SENIOR_CHALLENGE_CUP, nullptr, {1, AUG, 0, SUN}, {24, APR, 0, SUN}},
        {1, 171, &ITALIAN_CUP, nullptr, {6, SEP, 0, SUN}, {8, JUN, 0, NO_DAY}},
        {0, 24, nullptr, nullptr, {6, MAR, 1, SAT}, {28, NOV, 0, NO_DAY}},
        {1, 171, &NORTHERN_IRISH_CUP, nullptr, {12, AUG, 0, SAT}, {8, MAY, 0, NO_DAY}},
        {0, 331, &NORWEGIAN_CUP, nullptr, {12, APR, 1, SUN}, {31, OCT, 1, NO_DAY}},
        {1, 171, &POLISH_FA_CUP, nullptr, {17, JUL, 0, SAT}, {27, MAY, 0, NO_DAY}},
        {1, 171, &PORTUGUESE_CUP, nullptr, {25, AUG, 0, SUN}, {8, JUN, 0, NO_DAY}},
        {0, 361, &RUSSIAN_CUP, nullptr, {25, MAR, 1, SAT}, {12, NOV, 1, SUN}},
        {1, 171, &SCOTTISH_CUP, nullptr, {2, AUG, 0, SAT}, {24, MAY, 0, NO_DAY}},
        {1, 171, &SPANISH_CUP, nullptr, {1, SEP, 0, SUN}, {14, JUN, 0, NO_DAY}},
        {0, 361, &SWEDISH_CUP, nullptr, {6, APR, 1, SUN}, {26, OCT, 1, NO_DAY}},
        {1, 171, &TURKISH_CUP, nullptr, {8, AUG, 0, SUN}, {21, MAY, 0, NO_DAY}},
        {0, 50, nullptr, nullptr, {22, MAR, 1, SAT}, {6, JAN, 1, NO_DAY}},
        {1, 171, &WELSH_CUP, nullptr, {19, AUG, 0, SAT}, {6, MAY, 0, NO_DAY}},
    };
    return entries[i];
}

qx3_club_comp* comp_record_at(const int32_t* index) {
    if (!index || *index < 0 || *index >= database.club_comp_count) return nullptr;
    return &database.club_comps[*index];
}

DATE build_date(const BUILD_DATE& d, int year) {
    return DATE::from_day_month_year(d.day, d.month, year + d.next_year, d.weekday);
}

// The entries' season years move on at each change-over, and the creators
// write them anew from the date in force, so a loaded game would work them
// out from the load's date rather than go on with the saved game's. They
// travel with the save in this working file: per entry the start, end and
// base years and the two season dates.
constexpr const char* kCalendarFile = "key nation calendar.tmp";
constexpr uint8_t kCalendarMagic[4] = {'K', 'N', 'C', '1'};
constexpr size_t kCalendarEntryBytes = 6 + 2 * DATE::BYTES;
constexpr size_t kCalendarBytes = sizeof kCalendarMagic + KEY_NATION_ENTRIES * kCalendarEntryBytes;

struct SAVED_CALENDAR {
    int16_t start_year, end_year, base_year;
    DATE season_start, season_end;
};

bool save_calendar() {
    uint8_t bytes[kCalendarBytes] = {};
    std::memcpy(bytes, kCalendarMagic, sizeof kCalendarMagic);
    uint8_t* at = bytes + sizeof kCalendarMagic;
    for (const KEY_NATION& e : key_nation_table) {
        le::put_i16(at, e.start_year);
        le::put_i16(at + 2, e.end_year);
        le::put_i16(at + 4, e.base_year);
        e.season_start.write_bytes(at + 6);
        e.season_end.write_bytes(at + 6 + DATE::BYTES);
        at += kCalendarEntryBytes;
    }
    const char* path = make_data_path("QX3_TEMP", kCalendarFile);
    return path && *path && write_beside(path, bytes, sizeof bytes) == BESIDE_RESULT::ok;
}

// 1 with the saved calendar read into `out`, 0 when there is none (a new
// game, or a save made before the file existed), -1 when it is damaged.
int read_calendar(SAVED_CALENDAR (&out)[KEY_NATION_ENTRIES]) {
    const char* path = make_data_path("QX3_TEMP", kCalendarFile);
    std::FILE* f = path && *path ? std::fopen(path, "rb") : nullptr;
    if (!f) return 0;
    uint8_t bytes[kCalendarBytes + 1] = {};
    const size_t got = std::fread(bytes, 1, sizeof bytes, f);
    std::fclose(f);
    if (got != kCalendarBytes || std::memcmp(bytes, kCalendarMagic, sizeof kCalendarMagic) != 0) return -1;
    const uint8_t* at = bytes + sizeof kCalendarMagic;
    auto year_ok = [](int y) { return y >= 1900 && y <= 2999; };
    for (SAVED_CALENDAR& c : out) {
        c.start_year = le::get_i16(at);
        c.end_year = le::get_i16(at + 2);
        c.base_year = le::get_i16(at + 4);
        c.season_start = DATE::read_bytes(at + 6);
        c.season_end = DATE::read_bytes(at + 6 + DATE::BYTES);
        at += kCalendarEntryBytes;
        // Entries that no creator wrote keep zero years.
        for (int y : {static_cast<int>(c.start_year), static_cast<int>(c.end_year), static_cast<int>(c.base_year)})
            if (y != 0 && !year_ok(y)) return -1;
        for (const DATE* d : {&c.season_start, &c.season_end})
            if (d->day < 0 || d->day > 365 || !year_ok(d->year)) return -1;
    }
    return 1;
}

}  // namespace

KEY_NATION key_nation_table[KEY_NATION_ENTRIES];
int8_t key_nation_count = 0;

bool is_nation_in_play(const qx3_nation* nation) { return nation && nation->league_selection != 0; }

bool is_key_nation_active(int index) {
    if (index < 0 || index >= KEY_NATION_ENTRIES) return false;
    const KEY_NATION& e = key_nation_table[index];
    return !e.nation || is_nation_in_play(e.nation);
}

int build_key_nation_table() {
    if (!database.nations) {
        report_failure(kSource, 54);
        return 0;
    }
    for (KEY_NATION& e : key_nation_table) e = KEY_NATION{};
    for (int i = 0; i < 5; ++i) {
        int32_t c = *entry_regions[i];
        if (c >= 0 && c < database.continent_count) key_nation_table[3 + i].region = &database.continents[c];
    }
    for (int i = 0; i < KEY_NATION_ENTRIES - 8; ++i) {
        int32_t n = *entry_nations[i];
        if (n >= 0 && n < database.nation_count) key_nation_table[8 + i].nation = &database.nations[n];
    }
    const int year = current_date.year;
    for (int i = 0; i < KEY_NATION_ENTRIES; ++i) {
        KEY_NATION& e = key_nation_table[i];
        const BUILD_ENTRY& b = build_entry(i);
        e.create_comps = key_nation_creators[i];
        e.change_day = b.change_day;
        e.two_year_season = b.two_year;
        e.main_cup = comp_record_at(b.main_cup);
        e.second_cup = comp_record_at(b.second_cup);
        e.season_start = build_date(b.start, year);
        e.season_end = build_date(b.end, year);
    }
    return 1;
}

int is_continent_in_play(const qx3_continent* continent) {
    if (!continent) return 0;
    for (const KEY_NATION& e : key_nation_table)
        if (e.nation && e.nation->continent == continent && e.nation->league_selection != 0) return 1;
    return 0;
}

int create_key_nation_comps() {
    SAVED_CALENDAR saved[KEY_NATION_ENTRIES];
    const int restored = read_calendar(saved);
    if (restored < 0) {
        report_failure(kSource, 1280);
        return 0;
    }
    for (int i = 0; i < KEY_NATION_ENTRIES; ++i) {
        KEY_NATION& e = key_nation_table[i];
        const bool made = !(e.nation && e.nation->league_selection == 0) && e.create_comps;
        if (made && !e.create_comps(&e)) {
            report_failure(kSource, 1290);
            return 0;
        }
        if (restored) {
            const SAVED_CALENDAR& c = saved[i];
            e.start_year = c.start_year;
            e.end_year = c.end_year;
            e.base_year = c.base_year;
            e.season_start = c.season_start;
            e.season_end = c.season_end;
        } else if (made) {
            e.season_start = DATE::from_day_month_year(e.start_day, e.start_month, e.start_year, e.start_weekday);
            e.season_end = DATE::from_day_month_year(e.end_day, e.end_month, e.end_year, e.end_weekday);
        }
    }
    return 1;
}

void free_key_nation_comps() {
    for (KEY_NATION& e : key_nation_table) {
        for (COMP*& c : e.comps) {
            delete c;
            c = nullptr;
        }
        e.comps.clear();
        e.comp_count = 0;
    }
}

int save_key_nation_comps() {
    for (KEY_NATION& e : key_nation_table)
        for (COMP* c : e.comps)
            if (c) c->save_to_disk(1);
    if (!save_calendar()) {
        report_failure(kSource, 1300);
        return 0;
    }
    return 1;
}

int32_t assign_key_nation_indexes() {
    int count = 0;
    for (int i = 0; i < KEY_NATION_ENTRIES; ++i) {
        key_nation_table[i].active_index = 0;
        if (is_key_nation_active(i)) key_nation_table[i].active_index = static_cast<uint8_t>(count++);
    }
    key_nation_count = static_cast<int8_t>(count);
    return 1;
}

int8_t get_key_nation_index(const qx3_nation* nation) {
    if (nation)
        for (int i = 0; i < KEY_NATION_ENTRIES; ++i)
            if (key_nation_table[i].nation == nation) return static_cast<int8_t>(i);
    return 4;
}

int8_t get_key_nation_index(int32_t list_number) {
    if (list_number >= 0 && list_number < key_nation_count)
        for (int i = 0; i < KEY_NATION_ENTRIES; ++i)
            if (is_key_nation_active(i) && key_nation_table[i].active_index == list_number) return static_cast<int8_t>(i);
    report_failure(kSource, __LINE__);
    return 3;
}

int8_t get_club_key_nation_index(const qx3_club* club) {
    if (!club) return 3;
    if (comp_records::is_national_side(club)) return 1;
    if (club->nation && is_nation_in_play(club->nation)) {
        for (int i = 0; i < KEY_NATION_ENTRIES; ++i)
            if (key_nation_table[i].nation == club->nation) return static_cast<int8_t>(i);
        report_failure(kSource, 611);
        return 0;
    }
    if (club->nation)
        for (int i = 0; i < KEY_NATION_ENTRIES; ++i)
            if (!key_nation_table[i].nation && key_nation_table[i].region == club->nation->continent)
                return static_cast<int8_t>(i);
    return 3;
}

int is_world_cup_comp(const qx3_club_comp* comp) {
    if (!comp) {
        report_failure(kSource, 973);
        return 0;
    }
    using namespace well_known;
    for (int32_t i : {FIFA_WORLD_CUP, WORLD_CUP_AFRICAN_QUALIFYING_SECTION, WORLD_CUP_ASIAN_QUALIFYING_SECTION,
                      WORLD_CUP_CONCACAF_QUALIFYING_SECTION, WORLD_CUP_EUROPEAN_QUALIFYING_SECTION,
                      WORLD_CUP_OCEANIA_QUALIFYING_SECTION, WORLD_CUP_SOUTH_AMERICAN_QUALIFYING_SECTION})
        if (comp_is(comp, i)) return 1;
    return 0;
}

int is_other_international_comp(const qx3_club_comp* comp) {
    if (!comp) {
        report_failure(kSource, 997);
        return 0;
    }
    using namespace well_known;
    for (int32_t i : {FOOTBALL_TOURNAMENT_OF_THE_OLYMPIC_GAMES, EUROPEAN_FOOTBALL_CHAMPIONSHIP,
                      EUROPEAN_CHAMPIONSHIP_QUALIFYING, AFRICAN_CUP_OF_NATIONS, COPA_AMERICA, _B__INTERNATIONAL,
                      UNDER_21_INTERNATIONAL, OCEANIA_NATIONS_CUP, CONFEDERATIONS_CUP, ASIAN_CUP})
        if (comp_is(comp, i)) return 1;
    return 0;
}

int8_t get_comp_key_nation_index(const qx3_club_comp* comp) {
    if (!comp) {
        report_failure(kSource, 973);
        return 0;
    }
    if (comp->nation) return get_key_nation_index(comp->nation);
    if (is_world_cup_comp(comp)) return 0;
    if (is_other_international_comp(comp)) return 1;
    if (comp_is(comp, well_known::WORLD_CLUB_CUP) || comp_is(comp, well_known::FIFA_CLUB_WORLD_CHAMPIONSHIP)) return 2;
    if (comp->continent)
        for (int i = 0; i < KEY_NATION_ENTRIES; ++i)
            if (!key_nation_table[i].nation && key_nation_table[i].region == comp->continent)
                return static_cast<int8_t>(i);
    return 3;
}

int get_club_season_dates(const qx3_club* club, DATE* start, DATE* end) {
    int entry = 3;
    if (club && club->nation)
        for (int i = 0; i < KEY_NATION_ENTRIES; ++i)
            if (key_nation_table[i].nation == club->nation) {
                entry = i;
                break;
            }
    const KEY_NATION& k = key_nation_table[entry];
    const int S = k.season_start.day, E = k.season_end.day, T = current_date.day;
    const int Y = current_date.year;
    int sy = Y, ey = Y, in = 1;
    if (S > E) {
        if (T > S) {
            ey = Y + 1;
        } else if (T < E) {
            sy = Y - 1;
        } else {
            in = 0;
        }
    } else if (T < S) {
        in = 0;
    } else if (T > E) {
        sy = ey = Y + 1;
    }
    if (start) *start = DATE::from_day_of_year(static_cast<int16_t>(S), static_cast<uint16_t>(sy));
    if (end) *end = DATE::from_day_of_year(static_cast<int16_t>(E), static_cast<uint16_t>(ey));
    return in;
}

int16_t get_club_season_year(const qx3_club* club) {
    const int16_t Y = static_cast<int16_t>(current_date.year);
    if (!club || comp_records::is_national_side(club)) return Y;
    const int8_t i = get_club_key_nation_index(club);
    if (i < 0 || i >= KEY_NATION_ENTRIES) return Y;
    const KEY_NATION& e = key_nation_table[i];
    if ((e.two_year_season || e.change_day < 60) && current_date.day < e.change_day) return static_cast<int16_t>(Y - 1);
    return Y;
}

namespace {
// Writes the season text of an entry (-1: one year always).
void write_season_text(int entry, int32_t year, char* out, int32_t length) {
    const KEY_NATION* k = entry >= 0 && entry < KEY_NATION_ENTRIES ? &key_nation_table[entry] : nullptr;
    if (k && k->two_year_season) {
        int16_t y = static_cast<int16_t>(year);
        if (y == 0) {
            y = static_cast<int16_t>(current_date.year);
            if (current_date.day < k->change_day) --y;
        }
        std::snprintf(out, static_cast<size_t>(length), "%d/%d", y, (y + 1) % 10);
        return;
    }
    int16_t y = static_cast<int16_t>(year == 0 ? current_date.year : year);
    std::snprintf(out, static_cast<size_t>(length), "%d", y);
}
}  // namespace

int get_club_season_text(int32_t year, const qx3_club* club, char* out, int32_t length) {
    if (!out || length < 10) {
        report_failure(kSource, 769);
        return 0;
    }
    const bool spans = club && !comp_records::is_national_side(club);
    write_season_text(spans ? get_club_key_nation_index(club) : -1, year, out, length);
    return 1;
}

int get_comp_season_text(int32_t year, const qx3_club_comp* comp, char* out, int32_t length) {
    if (!out || length < 10) {
        report_failure(kSource, 838);
        return 0;
    }
    int entry = comp ? get_comp_key_nation_index(comp) : -1;
    if (entry == 0 || entry == 1) entry = -1;
    write_season_text(entry, year, out, length);
    return 1;
}

qx3_nation* get_default_nation() {
    if (default_nation) return default_nation;
    for (const KEY_NATION& e : key_nation_table)
        if (e.nation && (e.nation->league_selection & 2)) return e.nation;
    return nullptr;
}

qx3_continent* get_default_continent() {
    if (default_nation && default_nation->continent) return default_nation->continent;
    for (const KEY_NATION& e : key_nation_table)
        if (e.nation && (e.nation->league_selection & 2)) return e.nation->continent;
    return nullptr;
}

int compare_key_nations(int a, int b, int name_form) {
    auto group = [](const KEY_NATION& e) { return e.nation ? 2 : e.region ? 1 : 0; };
    const KEY_NATION& x = key_nation_table[a];
    const KEY_NATION& y = key_nation_table[b];
    const int gx = group(x), gy = group(y);
    if (gx != gy) return gx - gy;
    if (gx == 0) return a - b;
    if (gx == 1) return compare_text(x.region->name, y.region->name, 1, 0);
    return name_form ? compare_text(x.nation->short_name, y.nation->short_name, 1, 0)
                     : compare_text(x.nation->name, y.nation->name, 1, 0);
}

namespace {
int sorted_form = 0;
const char* nation_label(const qx3_nation* n, int form) { return form ? n->short_name : n->name; }
}  // namespace

const int* sort_key_nations(int form) {
    static int order[KEY_NATION_ENTRIES];
    for (int i = 0; i < KEY_NATION_ENTRIES; ++i) order[i] = i;
    std::stable_sort(order, order + KEY_NATION_ENTRIES,
                     [form](int a, int b) { return compare_key_nations(a, b, form) < 0; });
    sorted_form = form;
    return order;
}

int get_lowest_division_name(const qx3_nation* nation, char* out, int length) {
    if (!nation) return 0;
    if (out && length < 20) {
        report_failure(kSource, 1165);
        return 0;
    }
    using namespace well_known;
    auto is = [&](int32_t index) { return index >= 0 && index < database.nation_count && nation == &database.nations[index]; };
    const char* text = is(ENGLAND)    ? "Conference Division<%s - COMMENT - English Conference>"
                       : is(GERMANY)  ? "Regional Divisions"
                       : is(ITALY)    ? "Serie C2 A, B, C"
                       : is(PORTUGAL) ? "Second Division B"
                       : is(SPAIN)    ? "Second Division B"
                       : is(SWEDEN)   ? "Second Division"
                                      : nullptr;
    if (!text) return 0;
    if (out) lang_sprintf(out, static_cast<size_t>(length), text, "");
    return 1;
}

KEY_NATION_PAGES& KEY_NATION_PAGES::current() {
    static KEY_NATION_PAGES pages;
    return pages;
}

KEY_NATION_PAGES* KEY_NATION_PAGES::setup(int selected_only, const int* sorted_indexes, int name_form) {
    KEY_NATION_PAGES& p = current();
    p.selected_only = selected_only;
    p.name_form = name_form;
    p.sorted = sorted_indexes ? sorted_indexes : sort_key_nations(name_form);
    auto counts = [&](const KEY_NATION& e) {
        return e.nation && is_nation_in_play(e.nation) && (!selected_only || (e.nation->league_selection & 2));
    };
    int n = 0;
    for (const KEY_NATION& e : key_nation_table)
        if (counts(e)) ++n;
    p.counted = static_cast<signed char>(n);
    p.middle_letter = 'Z';
    const int middle = (n + 1) / 2;
    int seen = 0;
    for (int i = 0; i < KEY_NATION_ENTRIES; ++i) {
        const KEY_NATION& e = key_nation_table[p.sorted[i]];
        if (!counts(e)) continue;
        if (++seen == middle) {
            p.middle_letter = static_cast<signed char>(nation_label(e.nation, name_form)[0]);
            break;
        }
    }
    (void)sorted_form;
    return &p;
}

int KEY_NATION_PAGES::get_page_count() { return current().counted > 16 ? 2 : 1; }

bool KEY_NATION_PAGES::is_on_second_page(const qx3_nation* nation) {
    if (!nation) return false;
    const KEY_NATION_PAGES& p = current();
    return static_cast<signed char>(nation_label(nation, p.name_form)[0]) > p.middle_letter;
}

void KEY_NATION_PAGES::get_page_title(int second_page, char* out, int length) {
    if (!out || length < 20) {
        report_failure(kSource, 1387);
        return;
    }
    const KEY_NATION_PAGES& p = current();
    if (second_page)
        lang_sprintf(out, static_cast<size_t>(length), "Nations <%c - Character>-Z", static_cast<char>(p.middle_letter + 1));
    else
        lang_sprintf(out, static_cast<size_t>(length), "Nations A-<%c - Character>", static_cast<char>(p.middle_letter));
}
