#pragma once
// Shaping a freshly loaded database to the database size of a new game: the
// clubs' missing coaches, scouts, physios and managers are generated from the
// spare staff records, the staff the game needs are kept and the staff, player,
// non-player and preference tables compacted in place (with blank virtual
// players behind them), then the clubs the game needs are kept and the club
// table compacted with a map back to the full table.
#include "Database.h"

#include <cstdint>

// Database sizes (the low three bits of the game options).
constexpr int DATABASE_SIZE_NORMAL = 1;
constexpr int DATABASE_SIZE_MINIMUM = 2;
constexpr int DATABASE_SIZE_MAXIMUM = 4;

// Most staff records generate_missing_club_staff takes from the spares.
constexpr int32_t GENERATED_STAFF_LIMIT = 20000;

// 1, or 0 when the spare staff records ran out (after an error report).
int generate_missing_club_staff();
void reduce_staff_for_database_size(int size);
// keep_15: 1 for Normal and Minimum (15 clubs a nation on the best-lists),
// 0 for Maximum (20).
void reduce_clubs_for_database_size(int keep_15);

// Other parts of the game name these after what they do.
inline void select_staff_for_database_size(int size) { reduce_staff_for_database_size(size); }
inline void compact_club_table(int keep_15) { reduce_clubs_for_database_size(keep_15); }
