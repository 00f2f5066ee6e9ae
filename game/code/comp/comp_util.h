#pragma once
// Free functions kept with the competition code.
struct qx3_club;
struct qx3_club_comp;
struct FIXTURE;

// Where a fixture is played for a club: 1 home, 2 away, 3 neutral.
int get_venue_type(const qx3_club* club, const FIXTURE* fixture);

// The winners (0), runners-up (1) or third-placed club (2) of the
// competition's most recent season, or null.
//
// Not built yet: until the competition history is, no competition has a
// recorded holder and this answers null.
qx3_club* find_comp_history_team(const qx3_club_comp* comp, int which);
