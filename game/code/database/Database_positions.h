#pragma once
// Position and style texts: a player's positions as short codes, long words
// or a sort letter, a formation place's position in a word or two, and a
// player's style from his strength flags, each with the grammar class of the
// word written.
#include "Database.h"

#include <cstdint>

// Forms of get_player_position_text.
constexpr int POSITION_TEXT_SHORT = 1;
constexpr int POSITION_TEXT_LONG = 2;
constexpr int POSITION_TEXT_LONG_NO_SIDE = 3;
constexpr int POSITION_TEXT_SORT = 4;

// The player's positions and sides in the form (1-4) into a buffer of at
// least 30 bytes; 1, or 0 after an error report.
int get_player_position_text(const qx3_staff_player* player, char* buffer, int length, int form);
// One phrase for the position bits; returns its grammar class in the current
// language (0 after an error report).
int get_position_description(uint16_t position, char* buffer, int length);
// One style phrase when one applies (the buffer is left alone otherwise);
// returns a grammar class.
int get_player_style_description(int32_t staff_index, uint16_t position, int32_t strength_flags, char* buffer,
                                 int length, int grammar_class);
