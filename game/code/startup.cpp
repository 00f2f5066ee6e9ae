#include "startup.h"

int game_started = 0;

int start_up_game(const char* command_line) {
    keep_command_line(command_line);
    game_started = 1;
    return 1;
}

void run_game() {}

void shut_down_game() { game_started = 0; }
