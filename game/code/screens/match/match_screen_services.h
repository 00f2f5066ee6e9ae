#pragma once
// What the match screens need of the menu bar, the human managers' records,
// the club screens and the nations' competitions that is not built yet in
// its owner. Each is declared under its owner's name with the least
// behaviour that keeps the game whole; the owners replace them.
#include "comp_screens.h"
#include "file_screens.h"
#include "menubar.h"
#include "tactics_screens.h"

#include <cstdint>

struct FIXTURE;
struct MATCH_DAY_ENTRY;
struct qx3_club;
struct qx3_club_comp;
struct qx3_staff;

// ---- Menu bar ----

// Clears every menu bar record (a new game).
void clear_menubar_records();

// The common answer to an item (or -1) of a match screen: the menu bar's
// commands (the match day's Continue among them), then the links.
int32_t handle_match_screen_menubar(int32_t item);

// ---- Human managers ----

// True when the current screen's manager (or the given one) runs the side
// and is active.
bool is_team_controlled_by_current_manager(const qx3_club* club, const qx3_staff* manager, int first_team);

// ---- Club and competition screens ----

// The fixture line and the League Progress screen are the competition
// screens' (comp_screens.h).
// The squad numbers check before a shown fixture; not built: nothing needs
// attention (0).
int32_t check_match_squad_numbers(MENUBAR_RECORD* record);

// ---- National competitions (United States) ----

// The conference code of a club in the United States league; not built:
// 0 (neither conference), so the league itself is the table.
int32_t get_mls_conference_code(const qx3_club* club, const qx3_club_comp* comp);

// ---- Transfer screens ----

// The screen that sets the player's transfer and loan status (offer none,
// -1, 0). Not built: it opens nothing.
void open_transfer_status_screen(qx3_staff* staff, void* offer, int32_t slot, int32_t mode);

// ---- Tactics screen ----
// open_tactics_screen is in tactics_screens.h (included above).


