#pragma once
// The club information screen: one club or national side (or its second
// team) for a human manager, in five views (Squad, Transfers, Next Match,
// Fixtures, General Info with the finances of his own club) under a title
// in the club's colours, with the buttons to its tactics, training, last
// match, division and history and a Print menu.
#include "Date.h"
#include "comp_screens.h"
#include "award_screens.h"
#include "club_history_screens.h"

#include <cstdint>

struct FIXTURE;
struct qx3_club;
struct qx3_club_comp;
struct qx3_staff;

// Pushes the club screen on the current manager's history. A club without
// a reserve squad shows its senior team; with copy the new screen keeps the
// view and display choices of the screen it is opened from; general_info
// opens on the Finances & Info view; penalty_takers opens the Squad view's
// penalty order. A null club: the manager's own team.
void open_club_screen(qx3_club* club, int32_t second_team, int32_t copy, int32_t general_info, int32_t penalty_takers);
// The same on one human manager's screens: the club he plays a match with
// just now, else his club, else his national side. 0 when he has no view.
int32_t open_club_screen_for_manager(qx3_staff* manager, int32_t second_team, int32_t copy, int32_t general_info,
                                     int32_t penalty_takers);
void draw_club_screen();
int32_t handle_club_screen(int32_t item);
void leave_club_screen();
// The three best players of the club's squad (staff ids, -1 where fewer):
// current reputation (world reputation for a national side), plus ten times
// the current ability when with_ability is set; a later player needs a
// strictly higher score to pass an earlier one.
void find_key_players(const qx3_club* club, int with_ability, int32_t out[3]);

// The club screen's title menu and action button. The menu is not built
// yet: no entries. The action button is the take-control rule of the setup
// road: "Take Control" (command 100) while the screen's manager is being
// created and the club is active and not run by a human. 1 when drawn.
void add_club_title_menu(qx3_club* club, uint16_t background, uint16_t foreground, int32_t clubs_command,
                         int32_t history_command, int32_t other_squad_command, int32_t flag, int32_t second_team);
int32_t add_club_action_buttons(qx3_club* club, uint16_t background, uint16_t foreground);
// The action button's command: a screen code, 0 when the item is not one.
int32_t handle_club_action_command(int32_t item);

// The screen of a friendly tournament. Not built yet: nothing opens. The
// competition and ranking screens are in comp_screens.h, the award and club
// history screens in award_screens.h and club_history_screens.h.
void open_friendly_tournament_screen(qx3_club_comp* tournament, int32_t mode);
