#pragma once
// A small database built straight into the global tables, for the record
// accessors: nations (each with its two national sides behind the ordinary
// clubs), clubs, staff with player data, name tables and colours. Every
// well-known index is -1 until a test names one, and again at the end.
#include "Database.h"
#include "index.h"
#include "well_known.h"

#include <cstdio>
#include <string>

struct TinyDb {
    TinyDb(int32_t nations, int32_t ordinary_clubs, int32_t staff, int32_t names = 8, int32_t colours = 4) {
        free_database_tables();
        DATABASE& d = database;
        d.continent_store.allocate(6);
        d.continents = d.continent_store.records.get();
        d.continent_count = 6;
        d.nation_store.allocate(nations);
        d.nations = d.nation_store.records.get();
        d.nation_count = nations;
        d.club_store.allocate(ordinary_clubs + 2 * nations);
        d.clubs = d.club_store.records.get();
        d.club_count = ordinary_clubs + 2 * nations;
        d.national_side_count = 2 * nations;
        d.national_sides = d.clubs + ordinary_clubs;
        // Room behind the staff count holds fill-in players.
        d.staff_store.allocate(staff + 10);
        d.staff = d.staff_store.records.get();
        d.staff_count = staff;
        d.player_store.allocate(staff + 10);
        d.players = d.player_store.records.get();
        d.player_count = staff;
        d.non_player_store.allocate(staff);
        d.non_players = d.non_player_store.records.get();
        d.non_player_count = staff;
        for (auto* store : {&d.first_name_store, &d.second_name_store, &d.common_name_store}) store->allocate(names);
        d.first_names = d.first_name_store.records.get();
        d.second_names = d.second_name_store.records.get();
        d.common_names = d.common_name_store.records.get();
        d.first_name_count = d.second_name_count = d.common_name_count = names;
        d.colour_store.allocate(colours);
        d.colours = d.colour_store.records.get();
        d.colour_count = colours;
        for (int32_t i = 0; i < 6; ++i) d.continents[i].id = i;
        for (int32_t i = 0; i < nations; ++i) d.nations[i].id = i;
        for (int32_t i = 0; i < d.club_count; ++i) {
            d.clubs[i].id = i;
            if (i >= ordinary_clubs) d.clubs[i].nation = d.nations + (i - ordinary_clubs) % nations;
        }
        for (int32_t i = 0; i < staff + 10; ++i) {
            d.staff[i].id = i;
            d.players[i].id = i;
        }
        for (int32_t i = 0; i < names; ++i) {
            d.first_names[i].id = d.second_names[i].id = d.common_names[i].id = i;
        }
        for (int32_t i = 0; i < colours; ++i) d.colours[i].id = i;
        database_language = 0;
        match_well_known_indexes();
    }
    ~TinyDb() {
        free_database_tables();
        match_well_known_indexes();
    }
    TinyDb(const TinyDb&) = delete;
    TinyDb& operator=(const TinyDb&) = delete;

    qx3_club* club(int32_t i) { return database.clubs + i; }
    qx3_club* senior_side(int32_t nation) { return database.clubs + database.club_count - 2 * database.nation_count + nation; }
    qx3_club* second_side(int32_t nation) { return database.clubs + database.club_count - database.nation_count + nation; }
    qx3_nation* nation(int32_t i) { return database.nations + i; }
    qx3_staff* staff(int32_t i) { return database.staff + i; }
    // A staff member with player data of the ability.
    qx3_staff* player(int32_t i, int16_t ability = 50) {
        database.staff[i].player = database.players + i;
        database.players[i].current_ability = ability;
        return database.staff + i;
    }
    template <size_t N> static void set(char (&field)[N], const std::string& text) {
        std::snprintf(field, N, "%s", text.c_str());
    }
};
