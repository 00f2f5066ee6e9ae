#pragma once
// Record texts shared by the game. Not built yet: the region adjectives
// are empty texts.
#include <cstddef>

// Writes the adjective of region code 1-14 for grammar code -1 or 1-35.
void get_region_adjective(int region, char* destination, size_t destination_size, int code);
