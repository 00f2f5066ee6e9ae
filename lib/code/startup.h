#pragma once
#include <string>

// The calendar's start-up, run and shut-down, as the program entry calls them.
// Declared here for the entry; the calendar (game/code) defines them.
int start_up_game(const char* command_line);
void run_game();
void shut_down_game();
// Set when the pre-game setup hands over to the calendar loop.
extern int game_started;
// Set as the last step of start-up, cleared by shut-down.
extern int startup_complete;

// The lower-cased command line that start_up_game keeps; every switch is
// found in it by substring. Empty until start-up.
extern std::string lower_command_line;
// The kept copy holds at most COMMAND_LINE_SIZE - 1 characters.
constexpr int COMMAND_LINE_SIZE = 100;
// Keeps the lower-cased copy of a command line (null counts as empty), cut
// to COMMAND_LINE_SIZE - 1 characters.
void keep_command_line(const char* command_line);
// True when the kept command line holds the (lower-case) switch text.
bool command_line_has(const char* switch_text);
