#pragma once
// Names drawn by nation: an index of each nation's run of records in the
// first-, second- and common-name tables, and the draws that favour common
// names and fall back on a nation that speaks the same first language.
#include "db_records.h"

#include <cstdint>
#include <vector>

// One nation's runs in the three name tables.
struct NAME_RANGE {
    int32_t first_start = -1;
    int32_t second_start = -1;
    int32_t common_start = -1;
    int32_t first_total = 0;
    int32_t second_total = 0;
    int32_t common_total = 0;
    int32_t first_count = 0;
    int32_t second_count = 0;
    int32_t common_count = 0;
};

// One record per nation id while a game exists; empty otherwise.
extern std::vector<NAME_RANGE> name_ranges;

// Builds the ranges over the loaded name tables (new game and load).
void build_name_ranges();
inline void build_nation_name_ranges() { build_name_ranges(); }
void free_name_ranges();

// A name for a person of the nation (null: any nation). Null only when the
// table is empty.
qx3_name* get_random_first_name(const qx3_nation* nation);
qx3_name* get_random_second_name(const qx3_nation* nation);
// The lighter draws of new match officials.
qx3_name* get_random_first_name_simple(const qx3_nation* nation);
qx3_name* get_random_second_name_simple(const qx3_nation* nation);
inline qx3_name* draw_first_name(const qx3_nation* nation) { return get_random_first_name_simple(nation); }
inline qx3_name* draw_second_name(const qx3_nation* nation) { return get_random_second_name_simple(nation); }
