#pragma once
// The work that belongs to the calendar itself: the run of the calendar
// without human managers up to a new game's start date, telling every
// competition that a day has passed, the weekly club reputations from league
// form, the club status table, each key nation's season change-over with the
// attendance review of its leagues, the yearly roll of the nations'
// coefficients and the computer-run clubs' daily shortlist reviews and bids.
// Services are called through game_steps (game.h).
#include <cstdint>

class COMP;

// Runs the calendar from current_date up to game_start_date, three slots a
// day, without human managers; then the start of play's last steps.
void initialise_leagues();
// Every competition gets process_day with the flag; with the flag set the
// fixture manager's end of day follows.
void run_competitions_daily(int8_t end_of_day);
// The weekly change of club reputations from league form (weekday 1).
void update_weekly_club_reputations();
// Each club's expectation and count of unhappy players (every seventh day).
void update_club_status_table();
// The key-nation entries' season change-over, today's and tomorrow's.
void update_game_data();
// The end-of-season attendance review of one league.
void update_club_attendances(COMP* league);
// The nations' coefficient history: seeded once per run, rolled on day 353.
void update_nation_coefficients();
// The computer-run clubs' shortlist reviews and bids at the start of a day.
void run_computer_shortlist_bids();

// The nation factor of the attendance review: 0.1, 0.25, 0.5 or 1.0.
double attendance_nation_factor(const COMP* league);
// Forgets the once-per-run state (the coefficients seeded, the date of the
// last reset of the simulated statistics), as at the start of the program.
void reset_daily_cycle_run_state();
// A new or loaded game has had no simulated-statistics reset on its day yet,
// whatever the game played before it in this run did on that date.
void forget_simulated_stats_reset();
