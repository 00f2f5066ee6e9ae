#pragma once
// A small database for the news tests: two continents, three nations with
// their national sides, four clubs with stadiums in cities, two
// competitions, and 24 staff records whose last sixteen are the human
// managers (slot k = staff 8 + k). Installed in the global database for the
// fixture's life; the news store is the fixture's own.
#include "Database.h"
#include "comp_text.h"
#include "news.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace news_test {

struct LINK {
    std::string name;
    int32_t kind;
    ITEM_DATA object;
    bool operator==(const LINK& o) const { return name == o.name && kind == o.kind && object == o.object; }
};
inline std::vector<LINK> links_of(const COMP_TEXT& t) {
    std::vector<LINK> out;
    if (!t.links) return out;
    for (LLIST_NODE* n = t.links->head; n; n = n->next) {
        const COMP_TEXT_LINK* l = static_cast<const COMP_TEXT_LINK*>(n->data);
        out.push_back({l->name, l->link_kind, l->object});
    }
    return out;
}
inline ITEM_DATA obj(const void* p) { return static_cast<ITEM_DATA>(reinterpret_cast<intptr_t>(p)); }

class NewsWorld : public testing::Test {
public:
    static constexpr int STAFF = 24;
    static constexpr int CLUBS = 4;
    static constexpr int NATIONS = 3;
    qx3_continent continents[2];
    qx3_nation nations[NATIONS];
    qx3_city cities[3];
    qx3_stadium stadiums[3];
    qx3_club clubs[CLUBS + 2 * NATIONS];
    qx3_club_comp comps[3];
    qx3_staff staff[STAFF];
    qx3_name first_names[2];
    qx3_staff_player kimber;
    qx3_name second_names[2];
    // The fields of the global database this world replaces.
    struct SAVED {
        qx3_continent* continents;
        int32_t continent_count;
        qx3_nation* nations;
        int32_t nation_count;
        qx3_city* cities;
        int32_t city_count;
        qx3_stadium* stadiums;
        int32_t stadium_count;
        qx3_club* clubs;
        int32_t club_count;
        int32_t national_side_count;
        qx3_club_comp* club_comps;
        int32_t club_comp_count;
        qx3_staff* staff;
        int32_t staff_count;
        qx3_name* first_names;
        int32_t first_name_count;
        qx3_name* second_names;
        int32_t second_name_count;
    } saved{};
    NEWS* saved_store = nullptr;
    std::unique_ptr<NEWS> store;

    qx3_club& falkirk() { return clubs[0]; }
    qx3_club& hearts() { return clubs[1]; }
    qx3_club& arsenal() { return clubs[2]; }
    qx3_club& chelsea() { return clubs[3]; }
    qx3_club& side(int nation) { return clubs[CLUBS + nation]; }
    qx3_staff* manager(int slot) { return &staff[STAFF - 16 + slot]; }

    static void name_club(qx3_club& c, const char* long_name, const char* short_name) {
        std::snprintf(c.name, sizeof c.name, "%s", long_name);
        std::snprintf(c.short_name, sizeof c.short_name, "%s", short_name);
    }

    void SetUp() override {
        const DATABASE& d = database;
        saved = {d.continents, d.continent_count, d.nations,  d.nation_count,        d.cities,
                 d.city_count, d.stadiums,        d.stadium_count, d.clubs,         d.club_count,
                 d.national_side_count, d.club_comps, d.club_comp_count, d.staff, d.staff_count,
                 d.first_names, d.first_name_count, d.second_names, d.second_name_count};
        saved_store = news_store;
        std::snprintf(continents[0].name, sizeof continents[0].name, "Europe");
        std::snprintf(continents[1].name, sizeof continents[1].name, "Asia");
        const char* nation_names[NATIONS] = {"Scotland", "England", "Japan"};
        for (int i = 0; i < NATIONS; ++i) {
            nations[i].id = i;
            std::snprintf(nations[i].name, sizeof nations[i].name, "%s", nation_names[i]);
            std::snprintf(nations[i].short_name, sizeof nations[i].short_name, "%s", nation_names[i]);
            nations[i].continent = &continents[i == 2 ? 1 : 0];
        }
        const char* city_names[3] = {"Falkirk", "Edinburgh", "London"};
        const char* ground_names[3] = {"Brockville", "Tynecastle", "Highbury"};
        for (int i = 0; i < 3; ++i) {
            cities[i].id = i;
            std::snprintf(cities[i].name, sizeof cities[i].name, "%s", city_names[i]);
            cities[i].nation = &nations[i == 2 ? 1 : 0];
            stadiums[i].id = i;
            std::snprintf(stadiums[i].name, sizeof stadiums[i].name, "%s", ground_names[i]);
            stadiums[i].city = &cities[i];
        }
        for (int i = 0; i < CLUBS + 2 * NATIONS; ++i) clubs[i].id = i;
        name_club(falkirk(), "Falkirk FC", "Falkirk");
        name_club(hearts(), "Heart of Midlothian", "Hearts");
        name_club(arsenal(), "Arsenal FC", "Arsenal");
        name_club(chelsea(), "Chelsea FC", "Chelsea");
        falkirk().stadium = &stadiums[0];
        hearts().stadium = &stadiums[1];
        arsenal().stadium = &stadiums[2];
        for (int i = 0; i < 2; ++i) clubs[i].nation = &nations[0];
        for (int i = 2; i < 4; ++i) clubs[i].nation = &nations[1];
        for (int i = 0; i < NATIONS; ++i) {
            for (qx3_club* s : {&clubs[CLUBS + i], &clubs[CLUBS + NATIONS + i]}) {
                name_club(*s, nation_names[i], nation_names[i]);
                s->nation = &nations[i];
            }
        }
        for (int i = 0; i < 3; ++i) comps[i].id = i;
        std::snprintf(comps[0].name, sizeof comps[0].name, "Scottish Premier Division");
        std::snprintf(comps[0].short_name, sizeof comps[0].short_name, "Scottish Premier");
        comps[0].nation = &nations[0];
        std::snprintf(comps[1].name, sizeof comps[1].name, "English Premier Division");
        std::snprintf(comps[1].short_name, sizeof comps[1].short_name, "Premiership");
        comps[1].nation = &nations[1];
        std::snprintf(comps[2].name, sizeof comps[2].name, "European Champions Cup");
        std::snprintf(comps[2].short_name, sizeof comps[2].short_name, "Champions Cup");
        comps[2].continent = &continents[0];
        falkirk().division = hearts().division = &comps[0];
        arsenal().division = chelsea().division = &comps[1];
        for (int i = 0; i < STAFF; ++i) staff[i].id = i;
        // Staff 3 is Quentin Kimber (first and second name 0).
        const char* firsts[2] = {"Quentin", "Horace"};
        const char* seconds[2] = {"Kimber", "Baxendale"};
        for (int i = 0; i < 2; ++i) {
            first_names[i].id = second_names[i].id = i;
            std::snprintf(first_names[i].name, sizeof first_names[i].name, "%s", firsts[i]);
            std::snprintf(second_names[i].name, sizeof second_names[i].name, "%s", seconds[i]);
        }
        staff[3].first_name = &first_names[0];
        staff[3].second_name = &second_names[0];
        staff[3].player = &kimber;
        database.first_names = first_names;
        database.first_name_count = 2;
        database.second_names = second_names;
        database.second_name_count = 2;
        database.continents = continents;
        database.continent_count = 2;
        database.nations = nations;
        database.nation_count = NATIONS;
        database.cities = cities;
        database.city_count = 3;
        database.stadiums = stadiums;
        database.stadium_count = 3;
        database.clubs = clubs;
        database.club_count = CLUBS + 2 * NATIONS;
        database.national_side_count = 2 * NATIONS;
        database.club_comps = comps;
        database.club_comp_count = 3;
        database.staff = staff;
        database.staff_count = STAFF;
        store = std::make_unique<NEWS>();
        news_store = store.get();
    }
    void TearDown() override {
        news_store = saved_store;
        store.reset();
        DATABASE& d = database;
        d.continents = saved.continents;
        d.continent_count = saved.continent_count;
        d.nations = saved.nations;
        d.nation_count = saved.nation_count;
        d.cities = saved.cities;
        d.city_count = saved.city_count;
        d.stadiums = saved.stadiums;
        d.stadium_count = saved.stadium_count;
        d.clubs = saved.clubs;
        d.club_count = saved.club_count;
        d.national_side_count = saved.national_side_count;
        d.club_comps = saved.club_comps;
        d.club_comp_count = saved.club_comp_count;
        d.staff = saved.staff;
        d.staff_count = saved.staff_count;
        d.first_names = saved.first_names;
        d.first_name_count = saved.first_name_count;
        d.second_names = saved.second_names;
        d.second_name_count = saved.second_name_count;
    }

    // Puts a human manager in play at a club (and a national side).
    qx3_staff* hire(int slot, qx3_club* club, qx3_club* national = nullptr) {
        qx3_staff* m = manager(slot);
        m->classification = 1;
        m->club_contracted = club;
        if (club) club->manager = m;
        m->nation_contracted = national;
        if (national) national->manager = m;
        return m;
    }
};

}  // namespace news_test
