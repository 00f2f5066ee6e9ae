#include "key_nation.h"

#include "Database.h"
#include "Setup.h"
#include "comp.h"
#include "errors.h"
#include "comp_records.h"
#include "well_known.h"
#include "utils.h"

#include <algorithm>
#include "game_state.h"

#include <cstdio>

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
    for (int i = 0; i < KEY_NATION_ENTRIES; ++i) {
        key_nation_table[i].create_comps = key_nation_creators[i];
        write_preliminary_season(i, &key_nation_table[i]);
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
    for (KEY_NATION& e : key_nation_table) {
        if ((e.nation && e.nation->league_selection == 0) || !e.create_comps) continue;
        if (!e.create_comps(&e)) {
            report_failure(kSource, 1290);
            return 0;
        }
        e.season_start = DATE::from_day_month_year(e.start_day, e.start_month, e.start_year, e.start_weekday);
        e.season_end = DATE::from_day_month_year(e.end_day, e.end_month, e.end_year, e.end_weekday);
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

int get_club_season_dates(const qx3_club*, DATE*, DATE*) { return 0; }

const int* sort_key_nations(int) {
    static int order[KEY_NATION_ENTRIES];
    for (int i = 0; i < KEY_NATION_ENTRIES; ++i) order[i] = i;
    std::stable_sort(order, order + KEY_NATION_ENTRIES, [](int a, int b) {
        const qx3_nation* x = key_nation_table[a].nation;
        const qx3_nation* y = key_nation_table[b].nation;
        if (!x || !y) return x && !y;
        return compare_text(x->name, y->name, 0, 0) < 0;
    });
    return order;
}

int get_extra_division_name(const qx3_nation*, char* out, int length) {
    if (out && length > 0) out[0] = 0;
    return 0;
}

void KEY_NATION_PAGES::get_page_title(int, char* out, int length) {
    if (out && length > 0) out[0] = 0;
}

namespace {
void season_text(int8_t entry, int32_t year, char* out, int32_t length) {
    if (!out || length < 1) return;
    const KEY_NATION* k = entry >= 0 && entry < KEY_NATION_ENTRIES ? &key_nation_table[entry] : nullptr;
    bool spans = k && k->season_end.year > k->season_start.year;
    if (year == 0) year = k && k->season_start.year > 1972 ? k->season_start.year : current_date.year;
    if (spans)
        std::snprintf(out, static_cast<size_t>(length), "%d/%02d", year, (year + 1) % 100);
    else
        std::snprintf(out, static_cast<size_t>(length), "%d", year);
}
}  // namespace

void get_club_season_text(int32_t year, const qx3_club* club, char* out, int32_t length) {
    season_text(get_club_key_nation_index(club), year, out, length);
}

void get_comp_season_text(int32_t year, const qx3_club_comp* comp, char* out, int32_t length) {
    season_text(comp ? get_comp_key_nation_index(comp) : -1, year, out, length);
}
