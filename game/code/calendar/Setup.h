#pragma once
// The creators of every key-nation entry's competitions: each writes its
// entry's season calendar and builds its competitions, one object per
// competition record, in a fixed order. A nation's own competition classes
// come with their nations; until then each competition is made as the
// framework's league or cup on its record.
#include "key_nation.h"

#include <cstdint>

// The creator of each entry, in table order.
extern const KEY_NATION_CREATOR key_nation_creators[KEY_NATION_ENTRIES];
// Writes an entry's calendar rules and super and national cups as its
// creator does, and its season dates of the current year from them.
void write_preliminary_season(int entry, KEY_NATION* e);
// The creator's name of each entry ("create_english_comps" ...).
const char* get_key_nation_creator_name(int entry);

// The class each competition of a creator is made of, in array order, and
// whether it is a league (else a cup); for listing what is made from the
// framework's base classes.
struct CREATED_COMP_CLASS {
    const char* class_name;
    const char* record_name;
    bool league;
};
// The classes an entry's creator would make with or without the extra
// division and the two optional records.
int get_key_nation_comp_classes(int entry, bool extra_division, bool confederations_cup, bool inter_american_cup,
                                CREATED_COMP_CLASS* out, int capacity);

// Told of every competition a creator makes (its class name and the object);
// for tests and for the list of classes still made from the base.
extern void (*comp_created_observer)(const char* class_name, COMP* comp);

// The creators by name, as the key-nation table holds them.
int32_t create_world_cup_comps(KEY_NATION* entry);
int32_t create_other_int_comps(KEY_NATION* entry);
int32_t create_world_club_comps(KEY_NATION* entry);
int32_t create_european_club_comps(KEY_NATION* entry);
int32_t create_north_american_club_comps(KEY_NATION* entry);
int32_t create_south_american_club_comps(KEY_NATION* entry);
int32_t create_asian_club_comps(KEY_NATION* entry);
int32_t create_oceania_club_comps(KEY_NATION* entry);
int32_t create_argentine_comps(KEY_NATION* entry);
int32_t create_australian_comps(KEY_NATION* entry);
int32_t create_belgian_comps(KEY_NATION* entry);
int32_t create_brazilian_comps(KEY_NATION* entry);
int32_t create_croatian_comps(KEY_NATION* entry);
int32_t create_danish_comps(KEY_NATION* entry);
int32_t create_english_comps(KEY_NATION* entry);
int32_t create_finnish_comps(KEY_NATION* entry);
int32_t create_french_comps(KEY_NATION* entry);
int32_t create_german_comps(KEY_NATION* entry);
int32_t create_greek_comps(KEY_NATION* entry);
int32_t create_dutch_comps(KEY_NATION* entry);
int32_t create_irish_comps(KEY_NATION* entry);
int32_t create_italian_comps(KEY_NATION* entry);
int32_t create_japanese_comps(KEY_NATION* entry);
int32_t create_northern_irish_comps(KEY_NATION* entry);
int32_t create_norwegian_comps(KEY_NATION* entry);
int32_t create_polish_comps(KEY_NATION* entry);
int32_t create_portuguese_comps(KEY_NATION* entry);
int32_t create_russian_comps(KEY_NATION* entry);
int32_t create_scottish_comps(KEY_NATION* entry);
int32_t create_spanish_comps(KEY_NATION* entry);
int32_t create_swedish_comps(KEY_NATION* entry);
int32_t create_turkish_comps(KEY_NATION* entry);
int32_t create_united_states_comps(KEY_NATION* entry);
int32_t create_welsh_comps(KEY_NATION* entry);
