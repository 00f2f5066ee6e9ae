#pragma once
// Player initialisation of a new game: every staff record that the database
// left open ("0 (random)" in the editor) is given names, dates, personality,
// a nation, reputations on the 1-10000 scale, abilities, one natural position,
// a strong foot, attributes and ratings (drawn, or from a model player), a
// preferred formation and a job; then the technical and mental attributes are
// stored relative to the ability and rebalanced, and `year_of_birth` holds the
// age.
#include "Date.h"
#include "Database.h"

#include <cstdint>

// The potential drawn from an index 0-20 (P8).
extern const int16_t potential_table[21];

// Runs once per new game, after the staff runtime entries exist and every
// squad member has his club. An empty staff table ends the game.
void initialise_players(const DATE& today);
