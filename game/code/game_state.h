#pragma once
// The game's global state that the calendar and the setup own: the game
// clock, the start date of human play, the game's unique id, the saved-game
// layout's version and the configured language. The calendar sets them;
// until it does they hold the values of a game not yet set up.
#include "Date.h"

#include <cstdint>

// "Today" for every competition and manager.
extern DATE current_date;
// The time slot of the day being played (0 morning, 1 afternoon, 2 evening).
extern uint8_t current_time_slot;
// The day human play begins.
extern DATE game_start_date;
// From "-seed" or the clock at a new game.
extern int32_t unique_game_id;

// Version id of the saved-game layout: the current layout, stored negated;
// a loaded game keeps the value it was saved with, so that every manager's
// reader can consult it. Comparisons use its absolute value.
constexpr int32_t SAVE_GAME_VERSION = 254002;
extern int32_t save_game_version;
inline int32_t saved_version_magnitude() { return save_game_version < 0 ? -save_game_version : save_game_version; }

// The language id of the game configuration (-1 none).
extern int32_t game_language;
