#pragma once
// The key-nation table: the 34 nations and regions whose football the game
// runs, each with its competitions and its fixture partition. Only what the
// competition framework needs is here so far: the nation or region of each
// entry, its competitions, its position among the active entries, and the
// mappings of clubs and competitions onto entries.
#include "Date.h"

#include <cstdint>
#include <vector>

struct qx3_club;
struct qx3_club_comp;
struct qx3_continent;
struct qx3_nation;
class COMP;

constexpr int KEY_NATION_ENTRIES = 34;

struct KEY_NATION;
// A creator of an entry's competitions; 1 on success, 0 on failure.
using KEY_NATION_CREATOR = int32_t (*)(KEY_NATION* entry);

struct KEY_NATION {
    qx3_nation* nation = nullptr;        // none for the world and regional entries 0-7
    qx3_continent* region = nullptr;     // the continent of entries 3-7 (other parts call it continent)
    KEY_NATION_CREATOR create_comps = nullptr;
    // The competitions of the entry: comp_count slots, a slot null when its
    // object could not be made.
    std::vector<COMP*> comps;
    int32_t comp_count = 0;
    uint8_t active_index = 0;            // position among the active entries (the fixture partition)
    int16_t change_day = 0;              // day of the year of the roll-over (its number in 2000)
    int32_t two_year_season = 0;
    int16_t season_year = 0;
    uint8_t season_interval = 0;
    qx3_club_comp* national_cup = nullptr;
    qx3_club_comp* second_cup = nullptr;
    qx3_club_comp* super_cup = nullptr;
    DATE season_start;
    int16_t start_day = 0;
    uint8_t start_month = 0;  // 0-11
    int16_t start_year = 0;
    int16_t start_weekday = -1;
    DATE season_end;
    int16_t end_day = 0;
    uint8_t end_month = 0;
    int16_t end_year = 0;
    int16_t end_weekday = -1;
    // Set by the nations' creators (not built yet: 0): the first season of the
    // entry's competitions in this game.
    uint16_t first_season_year = 0;
};

extern KEY_NATION key_nation_table[KEY_NATION_ENTRIES];
// The number of active entries (the fixture partitions).
extern int8_t key_nation_count;

// True when a nation's competitions run in this game (its league-selection
// flags are not zero).
bool is_nation_in_play(const qx3_nation* nation);
// An entry is active when it has no nation or its nation is in play.
bool is_key_nation_active(int index);

// Fills each entry's nation and region from the well-known records; 0 when
// the database has no nations.
int build_key_nation_table();
// Numbers the active entries in table order from 0 and stores the count
// (other parts of the game call it number_active_key_nations); always 1.
int32_t assign_key_nation_indexes();
// 1 when an entry has a nation of the continent whose leagues are selected.
int is_continent_in_play(const qx3_continent* continent);
// Calls each active entry's creator in table order, then turns its two
// calendar rules into season_start and season_end; 0 at once when a creator
// fails (after the error box).
int create_key_nation_comps();
// Destroys every entry's competitions and empties the arrays.
void free_key_nation_comps();
// Asks every competition to write its working file; 1.
int save_key_nation_comps();

// The entry of a nation, active or not; 4 when it has none.
int8_t get_key_nation_index(const qx3_nation* nation);
// The active entry whose fixture list (partition) has the number; an unknown
// number is reported and gives 3.
int8_t get_key_nation_index(int32_t list_number);
// The entry whose calendar a club follows.
int8_t get_club_key_nation_index(const qx3_club* club);
// The entry whose calendar a competition follows.
int8_t get_comp_key_nation_index(const qx3_club_comp* comp);
// The FIFA World Cup and its six qualifying sections.
int is_world_cup_comp(const qx3_club_comp* comp);
// The other international competitions between national sides.
int is_other_international_comp(const qx3_club_comp* comp);

// Whether today lies inside the club's current season, with that season's
// first and last day when asked (either may be null). Not built yet: no
// club is in season and the dates are left as they are.
int get_club_season_dates(const qx3_club* club, DATE* start, DATE* end);

// The 34 entry indexes in the order of their nations' names (entries without
// a nation last, in table order); the form is kept for callers (both forms
// sort by the record's name). One static array, overwritten by the next call.
const int* sort_key_nations(int form);
// The name of the nation's optional extra division; 0 when it has none. Not
// built yet: no nation has one.
int get_extra_division_name(const qx3_nation* nation, char* out, int length);

// The pages of the nation menus when many nations are active. Not built
// yet: one page.
struct KEY_NATION_PAGES {
    static void setup() {}
    static int get_page_count() { return 1; }
    static void get_page_title(int page, char* out, int length);
    static int is_on_second_page(const qx3_nation*) { return 0; }
};
// The season of a year as text: "1998/99" when the key nation's season spans
// two calendar years, else "1998"; year 0 is the current season. The text is
// cut to the length (at least 10).
void get_club_season_text(int32_t year, const qx3_club* club, char* out, int32_t length);
void get_comp_season_text(int32_t year, const qx3_club_comp* comp, char* out, int32_t length);
