#pragma once
// The seasons of a club as its screen's Transfers and Fixtures views count
// them: from the season start day of its key nation (or 1 January).
#include "Date.h"

#include <cstdint>

struct qx3_club;

// The club's key nation's season start day and whether its season runs
// across the year end; false when the club follows no season calendar (a
// national side, or a nation without one).
bool club_season_calendar(const qx3_club* club, int16_t* start_day, bool* across_year_end);

struct CLUB_SEASON {
    int32_t year = 0;  // the year the season starts in
    DATE start, end;   // both days belong to it
};
// The Transfers view's season of the calendar year: a season across the
// year end viewed before its start day is the one begun the year before.
CLUB_SEASON club_transfer_season(const qx3_club* club, int32_t calendar_year);
