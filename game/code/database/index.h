#pragma once
// The well-known records: one index per record that the game's rules name,
// found by English name after every database load.
#include "well_known.h"

#include <cstdint>

// Fills every well-known index (-1 for a record the database lacks), then
// reports the missing ones; the few that cannot be missing while their
// nation's leagues run end the game.
void find_well_known_indexes();
inline void find_well_known_records() { find_well_known_indexes(); }
// The matching alone, without any report.
void match_well_known_indexes();

// Compare a name with the English names of one group; the first equal name
// stores the index (the two shared Croatian names store both).
void match_nation_name(const char* name, int32_t index);
void match_comp_name(const char* name, int32_t index);
void match_staff_comp_name(const char* name, int32_t index);
void match_club_name(const char* name, int32_t index);

void report_missing_index(const char* symbolic_name);
// The text of the last missing-index report ("Unable to find the %s index").
const char* last_missing_index_text();

// While a new game compacts its club table: the well-known club index that
// held old_index takes new_index (1), or nothing changes (0).
int remap_well_known_club_index(int32_t old_index, int32_t new_index);
inline int remap_well_known_club(int32_t club_id, int32_t new_index) {
    return remap_well_known_club_index(club_id, new_index);
}

// Names are equal when they have the same bytes, A-Z counting as a-z.
bool well_known_names_equal(const char* a, const char* b);
