#pragma once
// The pre-game setup and the end of a game: the start menu's entry point
// (the menu's screens come with the setup screens), the Manager Status
// screen's entry point, and the tear-down of a game.
#include <cstdint>
#include <functional>

class COMP;

// Runs the start menu until a game has been created, restored, quick-started
// or joined (1, with the clock set), or no game was set up (0). Until the
// setup screens exist it keeps the window alive, showing its test card,
// until the run time that QX3_RUN_MS gives (milliseconds) is over, and then
// reports that no game was set up.
int run_pre_game_setup();
// Pushes the Manager Status screen on the current display; nothing until the
// setup screens exist.
void open_manager_status_screen();

// Destroys every object of the game, empties the temp folder's working
// files, frees the database and puts the calendar back to 1 January 2000;
// with close_screens every display's screens are closed first. Returns 1.
int destroy_game_data(int32_t close_screens);

// What the setup asks of services whose owners are not built yet.
struct GAME_SETUP_SERVICES {
    // A league counts as started once a table row has played a match.
    std::function<bool(COMP* league)> league_has_started;
    // The news of the opening league fixtures to each human-managed club.
    std::function<void(COMP* league)> announce_opening_fixtures;
};
extern GAME_SETUP_SERVICES game_setup_services;

// True once the run time that QX3_RUN_MS gives (milliseconds of the clock)
// is over; never without it.
bool run_time_over();
// A short pause between two pumps of the window's messages.
void qxp_sleep_a_little();
