#pragma once
// The game's global state that the calendar and the setup own: today's date,
// the start date of human play, the game's unique id, the loaded save's
// version number and the configured language. The calendar sets them; until
// it does they hold the values of a game not yet set up.
#include "Date.h"

#include <cstdint>

// "Today" for every competition and manager.
extern DATE game_date;
// The day human play begins.
extern DATE game_start_date;
// From "-seed" or the clock at a new game.
extern int32_t game_unique_id;
// The loaded save's version number, stored negative (0 for a new game).
extern int32_t saved_game_version;
// The language id of the game configuration (-1 none).
extern int32_t game_language;

// The magnitude of the loaded save's version number.
inline int32_t saved_version_magnitude() { return saved_game_version < 0 ? -saved_game_version : saved_game_version; }
