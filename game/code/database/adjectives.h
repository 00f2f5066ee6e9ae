#pragma once
// Nationality, continent and region words in the current language. Italian,
// Spanish and Portuguese words agree with the noun they qualify, named by a
// grammar code (1-35) that the caller passes; Swedish texts may ask for the
// noun for a person of the nation. The other languages use the record's own
// text or the language file. Each writes into the caller's buffer and returns
// 1, or 0 with an empty buffer when it refuses; nothing is reported.
#include <cstdint>

struct qx3_nation;
struct qx3_continent;

// Code 0 asks for the record's own nationality_name. Needs a buffer of 50.
int32_t get_nationality_name(const qx3_nation* nation, char* destination, int16_t destination_size, int8_t code);
// Code 0 asks for the record's own name_continentality. Needs a buffer of 50.
int32_t get_continent_adjective(const qx3_continent* continent, char* destination, int16_t destination_size,
                                int8_t code);
// Region 1-14 (a nation's actual_region); code -1 asks for the region's name
// instead of its adjective (French, Italian, Spanish and Portuguese the other
// way round). Needs a buffer of 100.
int32_t get_region_adjective(int8_t region, char* destination, int16_t destination_size, int8_t code);
// The grammar code for the markers around a region's name: Portuguese only.
int8_t get_region_name_grammar(int8_t region);
