#pragma once
// The Game Settings screen, on which the player sees and changes the game
// configuration through a working copy, and the two small failure screens
// "Disk Full" and "No Memory".
#include <cstdint>

class GAME_CONFIG;

// Modes: 0 first run (from the start menu, by itself), 1 the start menu's
// item, 2 during a game on the host or a single PC, 3 on a network client.
enum : int32_t { SETTINGS_FIRST_RUN = 0, SETTINGS_START_MENU = 1, SETTINGS_IN_GAME = 2, SETTINGS_CLIENT = 3 };

// Commands of the settings screen and of the failure screens.
enum : int32_t {
    CMD_SETTINGS_RESET = 39,
    CMD_SETTINGS_CANCEL = 40,
    CMD_SETTINGS_OK = 41,
    CMD_SETTINGS_LANGUAGE = 42,
    CMD_SETTINGS_CURRENCY = 43,
    CMD_SETTINGS_OPTION = 44,
    CMD_SETTINGS_AUTO_SAVE_DAYS = 45,
    CMD_DISK_FULL_OK = 51,
    CMD_NO_MEMORY_OK = 52,
};

// Pushes the settings screen as a main screen with a new working copy of the
// global configuration (parameter 0) and the mode (parameter 1); nothing is
// opened when no copy can be made.
void open_game_settings_screen(int32_t mode);
// The menu bar's Game Settings command: mode 3 on a client, else mode 2.
void on_game_settings_command(int32_t on_client);
void draw_game_settings_screen();
int32_t handle_game_settings_screen(int32_t event);
// The working copy of the settings screen being shown (null when none).
GAME_CONFIG* game_settings_copy();

// Reason 0 creating a game, 1 restoring, 2 saving, other continuing;
// main_screen the history flag of the pushed screen (set once the game has
// started).
void open_disk_full_screen(int32_t reason, int32_t main_screen);
void open_no_memory_screen(int32_t reason, int32_t main_screen);
void draw_disk_full_screen();
int32_t handle_disk_full_screen(int32_t event);
void draw_no_memory_screen();
int32_t handle_no_memory_screen(int32_t event);

// The names of the language menu, by language id 0-10, shown untranslated.
const char* settings_language_name(int32_t language_id);

// What was last asked to open (-1 none).
extern int32_t last_game_settings_mode;
extern int32_t last_disk_full_reason;
extern int32_t last_no_memory_reason;
