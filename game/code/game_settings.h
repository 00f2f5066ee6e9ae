#pragma once
// The Game Settings screen and the Disk Full and No Memory screens. Not
// built yet: none of them opens; the stand-ins record the last request.
#include <cstdint>

// Modes 0 first run, 1 from the start menu, 2-3 during a game.
void open_game_settings_screen(int32_t mode);
// Reason 0 quick start, 1 saved game, 2 save, 3 continue; main_screen the
// history flag of the pushed screen.
void open_disk_full_screen(int32_t reason, int32_t main_screen);
void open_no_memory_screen(int32_t reason, int32_t main_screen);

// What the stand-ins were last asked (-1 none).
extern int32_t last_game_settings_mode;
extern int32_t last_disk_full_reason;
extern int32_t last_no_memory_reason;
