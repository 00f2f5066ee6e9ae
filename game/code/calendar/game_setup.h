#pragma once
// The pre-game setup and the end of a game: the start menu's entry point
// (the menu's screens come with the setup screens), the Manager Status
// screen's entry point, and the tear-down of a game.
#include <cstdint>
#include <functional>

#include "Date.h"

class COMP;

// Runs the start menu until a game has been created, restored, quick-started
// or joined (1, with the clock set). When the run time that QX3_RUN_MS gives
// (milliseconds) is over before a game exists it reports that no game was
// set up (0). The screens are in Setup_screens.h.
int run_pre_game_setup();
// Pushes the Manager Status screen on the current display, parameters 0-4 = 0.
void open_manager_status_screen();
// The Selected Leagues screen of a running game. Not built yet: nothing
// opens.
void open_selected_leagues_screen();

// Destroys every object of the game, empties the temp folder's working
// files, frees the database and puts the calendar back to 1 January 2000;
// with close_screens every display's screens are closed first. Returns 1.
int destroy_game_data(int32_t close_screens);

// Turns the database of the data folder into a running game run up to its
// start date; 1, or 0 when it stopped (the flags and the report say why).
int32_t new_game();
// Picks game_start_date from the default nation's (or the first foreground
// nation's) season start; 0 when no entry qualifies.
int32_t set_game_start_date();
// The club defaults a new game gives every club record.
void set_club_defaults();

// The "Use Real Players" setting of the league selection (1 by default).
extern uint8_t use_real_players;

// What the setup asks of services whose owners are not built yet.
struct GAME_SETUP_SERVICES {
    // A league counts as started once a table row has played a match.
    std::function<bool(COMP* league)> league_has_started;
    // The news of the opening league fixtures to each human-managed club.
    std::function<void(COMP* league)> announce_opening_fixtures;
    // The database's preparation for a new game (the database's own
    // functions; tests may put others in their place).
    std::function<void()> prepare_b_teams;
    std::function<void()> build_nation_name_ranges;
    std::function<void()> compact_comp_history;
    std::function<void(uint8_t size)> select_staff_for_database_size;
    std::function<void(int flag)> compact_club_table;
    std::function<void()> merge_b_team_staff;
    std::function<void(const DATE& date)> initialise_players;
    std::function<void()> make_staff_fictional;
    // Runs the calendar without human managers up to game_start_date.
    std::function<void()> initialise_leagues;
    // Told of each of the 41 steps of the new game, for the progress line.
    std::function<void(const char* text, int step, int steps)> show_progress;
};
extern GAME_SETUP_SERVICES game_setup_services;

// True once the run time that QX3_RUN_MS gives (milliseconds of the clock)
// is over; never without it.
bool run_time_over();
// A short pause between two pumps of the window's messages.
void qxp_sleep_a_little();
