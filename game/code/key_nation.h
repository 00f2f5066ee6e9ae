#pragma once
// The key nations and their season calendars.
#include "Date.h"
#include "db_records.h"

// Whether today lies inside the club's current season, with that season's
// first and last day when asked (either may be null). Not built yet: no
// club is in season and the dates are left as they are.
int get_club_season_dates(const qx3_club* club, DATE* start, DATE* end);
