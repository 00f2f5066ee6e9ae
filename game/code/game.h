#pragma once
// The running game's state that every manager's reader consults.
#include "Date.h"

#include <cstdint>

// Version id of the saved-game layout: the current layout, stored negated;
// a loaded game keeps the value it was saved with. Comparisons use its
// absolute value.
//
// Not yet built: saving and loading whole games, which set it. Until then it
// holds the current layout.
constexpr int32_t SAVE_GAME_VERSION = 254002;
extern int32_t save_game_version;

// The game's current date, moved on by the calendar loop.
extern DATE today;
