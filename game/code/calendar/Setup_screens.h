#pragma once
// The setup screens and their helpers: the start menu "Setup Game", the
// league selection and the start season, the human managers' screens
// (Manager Status, adding a manager, taking and resuming control) and the
// small operations they share with the game loop and the menu bar.
#include <cstdint>

#include "scrman.h"

struct qx3_club;
struct qx3_nation;
struct qx3_staff;

// ---- Setup state ------------------------------------------------------------
// The game being created is offered on the network; its name.
extern int32_t network_host;
extern char network_game_name[51];
// 1 at start; "-nonetwork" clears it.
extern int32_t network_available;
// A game now exists: the start menu's loop may end.
void mark_setup_game_ready();
// Whether the setup has made a game (created, restored, quick-started or
// joined) since the start menu was last shown.
bool is_setup_game_ready();
// The state value left by a closed message screen for the re-entered one.
constexpr int32_t MESSAGE_STATE_CLOSE_TOO = 59;

#include <functional>

// What the setup asks of services whose owners are not built yet (the match
// day): the match a leaving manager watched is finished; whether a club
// plays in a fixture of the running match day. Least behaviour: nothing,
// and no club plays.
struct SETUP_SERVICES {
    std::function<void(qx3_staff* manager)> finish_watched_match;
    std::function<bool(const qx3_club* club)> match_day_has_fixture_for_team;
};
extern SETUP_SERVICES setup_services;

// ---- Setup helpers ------------------------------------------------------------
int32_t appoint_human_manager(qx3_staff* manager, qx3_club* club);
int32_t reset_league_selection();
int32_t prepare_human_managers();
int32_t open_network_game(int32_t mode, const char* name);
// The joining display is named by its network id.
void on_player_joined(int32_t network_id);
void on_player_left(int32_t network_id);
qx3_staff* find_free_human_manager_slot();
int32_t is_current_manager_being_created();
int is_save_game_file(const char* path);
int is_quick_start_file(const char* path);
int compare_nationality_names(const void* a, const void* b);
const char* get_game_title();
// The folders the start menu's browsers open in: the quick-start folder
// and the user folder of the game options (editable buffers of 260).
char* quick_start_folder();
char* saved_games_folder();
uint16_t get_dialog_colour(int32_t highlight);
// The title band and heading of every setup screen, and the menu bar.
void add_setup_title(const char* title);
void add_setup_heading(const char* heading);

// ---- Start menu and pre-game setup -------------------------------------------
void draw_setup_game_menu();
int32_t handle_setup_game_menu(int32_t event);
int32_t process_quick_start_file();
void open_league_selection();
void draw_league_selection_screen();
int32_t handle_league_selection_screen(int32_t event);
void draw_start_season_screen();
int32_t handle_start_season_screen(int32_t event);
// The league limit: how many nations may be selected with this much memory.
int32_t league_selection_limit(int32_t available_memory_mb);
// The "-load" switch's file name (original letter case), then the switch is
// spent; empty when the command line holds none.
bool take_load_switch(char* path, int size);

// ---- Human manager setup ------------------------------------------------------
void draw_manager_status_screen();
int32_t handle_manager_status_screen(int32_t event);
void start_adding_human_manager();
void draw_enter_name_screen();
int32_t handle_enter_name_screen(int32_t event);
void draw_select_nationality_screen();
int32_t handle_select_nationality_screen(int32_t event);
void draw_select_team_screen();
int32_t handle_select_team_screen(int32_t event);
void open_take_control_screen(qx3_club* club);
void draw_take_control_screen();
int32_t handle_take_control_screen(int32_t event);
void draw_enter_password_screen();
int32_t handle_enter_password_screen(int32_t event);
void draw_resume_control_screen();
int32_t handle_resume_control_screen(int32_t event);
void resume_control(qx3_staff* manager);
// The nations Select Nationality lists: the major nations (filter 0) or every
// nation (1), each with a continent, at most 250, sorted by nationality.
int collect_nationality_candidates(int32_t filter, qx3_nation** out, int capacity);

// The master password: a local setting (the environment variable
// QX3_MASTER_PASSWORD, at most 49 characters); empty (the default) matches
// nothing. Tests may set it.
extern char master_password[50];
void read_master_password_setting();
