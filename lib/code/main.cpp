#include "main.h"
#include "startup.h"

int game_main(int argc, char** argv) {
    std::string command_line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) command_line += ' ';
        command_line += argv[i];
    }
    if (!start_up_game(command_line.c_str())) return -1;
    run_game();
    shut_down_game();
    return 0;
}
