#pragma once
// The club information screen. Not built yet: a stand-in shows the club's
// name, its Squad view (the squad list under the manager's club screen
// settings, squad numbers in the first column) and, while the current
// display's manager is being created and the club is active and not run by a
// human, the "Take Control" button (command 100), which opens the
// take-control confirmation.
#include "award_screens.h"
#include "club_history_screens.h"

#include <cstdint>

struct qx3_club;
struct qx3_club_comp;
struct qx3_staff;

// Opens the club screen on the current display (a null club: no club).
void open_club_screen(qx3_club* club, int32_t view, int32_t copy_parameters, int32_t reserve, int32_t extra);
// Opens the manager's club screen (his club, else his national side) on
// every display that shows him; 0 when he has no view. The view, reserve and
// extra arguments are the club screen's own and not used yet.
int32_t open_club_screen_for_manager(qx3_staff* manager, int32_t view, int32_t copy_parameters, int32_t reserve,
                                     int32_t extra);
// The club screen's action button.
void add_club_action_button(qx3_club* club);

// Screens of competitions, awards and rankings. Not built yet: each opener
// does nothing.
// stage and tie -2: the competition's own start.
void open_comp_screen(qx3_club_comp* comp, int32_t stage, int32_t tie, int32_t mode);
void open_friendly_tournament_screen(qx3_club_comp* tournament, int32_t mode);
// The competition's fixtures and results on a day (results with played 1).
void open_comp_screen_at_date(qx3_club_comp* comp, int32_t year, int32_t day, int32_t played);
void open_fifa_rankings_screen();
void open_uefa_coefficients_screen();
