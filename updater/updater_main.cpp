// The update installer's program entry: the command line is the arguments
// after the program's name, joined by spaces.
#include "vlio.h"

#include <string>

int main(int argc, char** argv) {
    std::string command_line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) command_line += ' ';
        command_line += argv[i];
    }
    return run_program(command_line);
}
