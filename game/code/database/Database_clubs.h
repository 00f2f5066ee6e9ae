#pragma once
// Club links, squad status and kit colours: the B teams of the senior clubs
// of Spain, Germany and Portugal and what they share, whether a club keeps a
// reserve squad, runs in this game or is in season, a player's transfer
// status and morale, free-transfer nations, and kit colour clashes.
#include "Database.h"

#include <cstdint>

// The B-team partner: for a B team its senior club (is_senior 0), for a
// senior club its B team (is_senior 1); null for any other club. With
// require_mark only clubs that link_b_teams marked have partners.
qx3_club* get_parent_club(const qx3_club* club, int* is_senior, int require_mark);
bool is_b_team(const qx3_club* club);
inline bool is_b_team_club(const qx3_club* club) { return is_b_team(club); }
// The squad of the club and its partner: 50 entries, 100 with extend.
int get_club_squad(const qx3_club* club, qx3_staff** out, int extend);
// Chairman, directors, manager, assistant, coaches, scouts and physios of
// the club, then of its partner; returns how many were written (at most max).
int get_club_non_playing_staff(const qx3_club* club, qx3_staff** out, int max);
// New-game steps once the database has its final size.
void link_b_teams();
inline void prepare_b_teams() { link_b_teams(); }
void merge_b_team_staff();

bool is_club_active(const qx3_club* club);
bool is_club_in_season(const qx3_club* club);
// Sets one of the two 2-bit groups of playing_squad.
void set_staff_flags(qx3_staff* staff, int value);

// Transfer status with the club (null: his club contract's club).
bool is_transfer_listed(const qx3_staff* staff, const qx3_club* club);
bool is_available_for_transfer(const qx3_staff* staff, const qx3_club* club);
bool is_listed_for_loan(const qx3_staff* staff, const qx3_club* club);
bool has_requested_transfer(const qx3_staff* staff, const qx3_club* club);

bool is_free_transfer_nation(const qx3_nation* nation);
bool is_british_isles_nation(const qx3_nation* nation);
inline bool is_uk_or_ireland_nation(const qx3_nation* nation) { return is_british_isles_nation(nation); }

// Moves the player's morale by step (1-20); 1 when it changed.
int change_player_morale(qx3_staff* staff, int step, int unhappiness);

// Rivals, read straight from the club's three-entry list (null on either
// side: no relation). Likes and dislikes are in Database_preferences.h.
bool is_rival_club(const qx3_club* club, const qx3_club* other);

// Colour family 1-10 of a kit colour, and whether two colours clash.
int get_colour_family(const qx3_colour* colour);
bool colours_clash(const qx3_colour* a, const qx3_colour* b);

// Sort orders of staff lists: oldest first; highest current reputation
// first, staff without player data as 0 and empty entries last.
int compare_staff_by_age(const void* a, const void* b);
int compare_players_by_current_reputation(const void* a, const void* b);
