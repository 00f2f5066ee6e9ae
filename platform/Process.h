#pragma once
#include <string>
#include <vector>

// The program's own command line and its restart.
namespace qxp {

// Keeps the arguments the program was started with (argv[0] included).
void keep_program_arguments(int argc, char** argv);
const std::vector<std::string>& program_arguments();

// Replaces this process with a new run of the same program and the same
// arguments. Returns only when that could not be started.
void restart_with_same_arguments();

// Opens a document with the desktop's program for it (xdg-open), without
// waiting for it. Nothing is started under QX3_HEADLESS=1. False when no
// program could be started.
bool open_document(const std::string& path);

}
