#pragma once
// The club information screen. Not built yet: a stand-in shows the club's
// name, its Squad view (the squad list under the manager's club screen
// settings, squad numbers in the first column) and, while the current
// display's manager is being created and the club is active and not run by a
// human, the "Take Control" button (command 100), which opens the
// take-control confirmation.
#include "comp_screens.h"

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

// Screens of friendly tournaments, awards and club histories. Not built
// yet: each opener does nothing. The competition and ranking screens are in
// comp_screens.h.
void open_friendly_tournament_screen(qx3_club_comp* tournament, int32_t mode);
void open_award_screen(int32_t award);
void open_club_history_screen(qx3_club* club, int32_t page, int32_t mode);
