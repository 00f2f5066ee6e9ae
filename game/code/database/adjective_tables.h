#pragma once
// The built-in tables of nationality, continent and region adjectives, made
// from the sources in data/adjectives/ at build time (adjective_tables.cpp is
// generated). Texts are Windows-1252, 1-25 characters each. Every form list
// is in the order masculine singular, feminine singular, masculine plural,
// feminine plural.
#include <cstdint>

struct NATIONALITY_ROW {
    const int32_t* nation;  // the well-known index of the nation
    const char* text[4];    // Swedish: the person noun in text[0], the rest null
};
extern const NATIONALITY_ROW nationality_portuguese[];
extern const int nationality_portuguese_count;
extern const NATIONALITY_ROW nationality_italian[];
extern const int nationality_italian_count;
extern const NATIONALITY_ROW nationality_spanish[];
extern const int nationality_spanish_count;
extern const NATIONALITY_ROW nationality_swedish[];
extern const int nationality_swedish_count;

// AFRICA, ASIA, EUROPE, NORTH_AMERICA, OCEANIA, SOUTH_AMERICA in that order.
struct CONTINENT_ROW {
    const int32_t* continent;
    const char* portuguese[4];
    const char* spanish[4];
    const char* italian[4];
};
extern const CONTINENT_ROW continent_table[6];

// Regions 1-14 at indexes 0-13.
struct REGION_ROW {
    const char* name_key;       // the English keys French, Italian, Spanish and Portuguese use
    const char* adjective_key;
    const char* other_name_key;  // the keys of the other languages
    const char* other_adjective_key;
    const char* italian[4];
    const char* spanish[4];
    const char* portuguese[4];
    int8_t portuguese_name_code;
};
extern const REGION_ROW region_table[14];
