#pragma once

// The game program's entry: single-instance check, install folder, start-up,
// run and shut-down. Returns the exit code.
int game_main(int argc, char** argv);
