#pragma once
#include <cstdint>

// The game program's entry: single-instance check, install folder, start-up,
// run and shut-down. Returns the exit code: -1 when another copy runs or
// start-up fails, 0 after a normal end.
int game_main(int argc, char** argv);

// The name of the single-instance lock.
constexpr const char* instance_lock_name = "Quixmoor 2000/01 Process";

// Drains the window's message queue into the input globals without waiting;
// stores the clock in pump_clock and returns it. A quit request from outside
// the game (an interrupt or termination signal) shuts it down and ends the
// process with the request's code, without an error box.
int32_t process_messages();

// Sleeps until a window message is waiting or the time (milliseconds) has
// passed: for loops that found nothing to do, so that waiting for input does
// not keep a processor busy. The caller pumps the messages afterwards.
void wait_for_messages(int32_t timeout_ms);

// Set by the menu bar while the screen it was drawn on offers its "Exit Game"
// command. While it is set, closing the window is refused with a message
// that points there; while it is clear (no menu bar yet) closing the window
// shuts the game down and ends the program with 0.
extern int32_t exit_command_offered;

// The game's window procedure: turns one message into input state. Returns 0.
int32_t main_window_proc(uint32_t message, uint32_t wparam, uint32_t lparam);

// Shuts the game down and starts it again with the same command line; does
// not return (a restart that cannot start is reported and ends with -1).
[[noreturn]] void restart_program();

// Set by the screen manager once it exists: draws the local display (slot 0)
// whole. The window procedure calls it on every repaint and activation.
extern void (*local_display_redraw)();
