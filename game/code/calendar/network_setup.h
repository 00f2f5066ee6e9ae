#pragma once
// The network play screens of the pre-game setup: the network play menu, the
// host's game-name entry (a new game, a quick start or a restored game
// offered under that name) and the joining PC's list of games heard by
// discovery.
#include <cstdint>

// Commands of the three screens.
enum : int32_t {
    CMD_START_NETWORK_GAME = 16,
    CMD_QUICK_START_NETWORK_GAME = 17,
    CMD_RESTORE_NETWORK_GAME = 18,
    CMD_JOIN_NETWORK_GAME = 19,
    CMD_NETWORK_NAME_TYPED = 20,
    CMD_REFRESH_GAME_LIST = 21,
    CMD_JOIN_NAME_TYPED = 22,
    CMD_LISTED_GAME = 23,
};

// Pushes the network play menu.
void open_network_play_menu();

void draw_network_play_menu();
int32_t handle_network_play_menu(int32_t event);
void draw_network_game_name_screen();
int32_t handle_network_game_name_screen(int32_t event);
void draw_network_game_list_screen();
int32_t handle_network_game_list_screen(int32_t event);

// Copies a listed game's name (from any sender on the network) into the
// game name: at most 50 characters, always terminated, read no further than
// the 50 bytes of its entry.
void copy_listed_game_name(char (&out)[51], const char* listed, int listed_size);
