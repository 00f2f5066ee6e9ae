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

struct KEY_NATION {
    qx3_nation* nation = nullptr;        // none for the world and regional entries 0-7
    qx3_continent* region = nullptr;     // the continent of entries 3-7
    std::vector<COMP*> comps;            // the competitions of the entry
    uint8_t active_index = 0;            // position among the active entries (the fixture partition)
    // Set by the nations' creators (not built yet: none, 0).
    uint16_t first_season_year = 0;      // first season of the entry's competitions in this game
    qx3_club_comp* domestic_cup = nullptr;
    qx3_club_comp* league_cup = nullptr;  // the second (league) cup
    DATE season_start;                    // the current season's first and last day
    DATE season_end;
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
// Numbers the active entries in table order from 0 and stores the count.
void assign_key_nation_indexes();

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
