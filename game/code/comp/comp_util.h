#pragma once
// Free functions kept with the competition code.
struct qx3_club;
struct FIXTURE;

// Where a fixture is played for a club: 1 home, 2 away, 3 neutral.
int get_venue_type(const qx3_club* club, const FIXTURE* fixture);
