#pragma once
// The menu bar of the game's screens and the common answers to its commands
// and to clicked links (clubs, competitions, people, matches).
#include <cstdint>

// Builds the menu bar of the current screen in mode 1-4.
void build_menubar(int32_t mode);
// The common answer to a menu-bar command; 0 when it is none.
int32_t handle_menubar_command(int32_t command);
// Opens the screen of a clicked link item; 0 when the item is none.
int32_t handle_link_item_command(int16_t item);
