#pragma once
#include <string>

// The calendar's start-up, run and shut-down, as the program entry calls them.
// Declared here for the entry; the calendar (game/code) defines them.
int start_up_game(const char* command_line);
void run_game();
void shut_down_game();
extern int game_started;
