#pragma once
// The key-nation table: the 34 nations and regions whose football the game
// runs, each with its competitions, its fixture partition and its season
// calendar; the mappings of clubs and competitions onto entries, their
// season dates, years and texts, the sorted nation lists and their pages.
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
    int16_t base_year = 0;               // year of the entry's first season (written by the creator)
    int8_t year_step = 0;                // years added to the season's years at each change-over
    qx3_club_comp* main_cup = nullptr;   // the nation's or region's main cup
    qx3_club_comp* second_cup = nullptr; // the nation's league cup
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
};

extern KEY_NATION key_nation_table[KEY_NATION_ENTRIES];
// The number of active entries (the fixture partitions).
extern int8_t key_nation_count;

// True when a nation's competitions run in this game (its league-selection
// flags are not zero).
bool is_nation_in_play(const qx3_nation* nation);
// An entry is active when it has no nation or its nation is in play.
bool is_key_nation_active(int index);

// Fills the 34 entries with their nation or region, creator, change-over
// day, two-year flag, cups and the preliminary season dates; 0 when the
// database has no nations.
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

// The club's current season: its first and last day (either out date may
// be null) and 1 when today lies inside it. The entry is the club's nation's
// (active or not), else the European one; a season inside one calendar year
// whose end has passed gives next year's dates and 1.
int get_club_season_dates(const qx3_club* club, DATE* start, DATE* end);
// The year in which the club's current season began (today's year for no
// club or a national side).
int16_t get_club_season_year(const qx3_club* club);
// The season of a year as text: "2000/1" (the second year modulo 10) when
// the entry's season spans two calendar years, else "2000"; year 0 is the
// current season. 0 after the error box for no buffer or a length below 10.
int get_club_season_text(int32_t year, const qx3_club* club, char* out, int32_t length);
// The same for a competition's entry; the world entries 0 and 1 always
// write one year.
int get_comp_season_text(int32_t year, const qx3_club_comp* comp, char* out, int32_t length);
// The game's default nation when set, else the first entry's nation with
// the foreground-league flag; its continent likewise.
qx3_nation* get_default_nation();
qx3_continent* get_default_continent();

// The order of two entries in the nation lists: the world entries first in
// index order, then the regions by continent name, then the nations by name
// (short name with the form flag set). Negative, 0 or positive.
int compare_key_nations(int a, int b, int name_form);
// The 34 entry indexes sorted by compare_key_nations (form 1: short names).
// One static array, overwritten by the next call.
const int* sort_key_nations(int form);
// The name of the nation's optional lowest division (into the buffer when
// one is given, at least 20 long); 0 when it has none or the buffer is
// short (after the error box).
int get_lowest_division_name(const qx3_nation* nation, char* out, int length);

// The pages of a nation menu: split in two at the middle nation's first
// letter when more than 16 nations are counted. The menus keep one record,
// set up before the menu is drawn.
struct KEY_NATION_PAGES {
    signed char middle_letter = 'Z';
    const int* sorted = nullptr;
    int32_t selected_only = 0;
    signed char counted = 0;
    int32_t name_form = 0;

    // Counts the nations in play (with selected_only, those with the
    // foreground league) and finds the middle letter in the sorted order
    // (null: sort_key_nations of the form).
    static KEY_NATION_PAGES* setup(int selected_only = 0, const int* sorted_indexes = nullptr, int name_form = 0);
    static int get_page_count();
    // "Nations A-<letter>" for the first page, "Nations <next letter>-Z" for
    // the second; nothing (after the error box) for a length below 20.
    static void get_page_title(int second_page, char* out, int length);
    static bool is_on_second_page(const qx3_nation* nation);
    // The menus' record.
    static KEY_NATION_PAGES& current();
};
