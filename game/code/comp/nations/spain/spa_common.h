#pragma once
// What the Spanish competitions share: the records they find each other by,
// the reserve-team pairs, and the calendar rows with their holiday matchday.
#include "league.h"
#include "nation_frame.h"

#include <cstdint>
#include <vector>

struct qx3_club;
struct qx3_club_comp;

namespace spain {

// Whether Segunda B is played: the competition of its record runs.
bool second_b_played();
// The nation's lower-divisions flag.
bool lower_divisions_flag();

// The club's partner when the pair flag is set, and whether the club is
// the reserve team of that pair.
qx3_club* partner_of(const qx3_club* club, bool* is_reserve);
// The first team of a reserve team, or null for any other club.
qx3_club* first_team_of(const qx3_club* club);
// The reserve team of a first team, or null.
qx3_club* reserve_team_of(const qx3_club* club);
// A reserve team whose first team plays in the division of the record.
bool reserve_of_club_in(const qx3_club* club, int32_t division_index);
// Whether the club is a Spanish club.
bool is_spanish(const qx3_club* club);
// The ordinary clubs (no national sides).
int32_t ordinary_clubs();

// One calendar row: the nominal date (month 0-11), the weekday it moves to
// (-1 none), the slot, whether it has the class's usual picks, and how many
// weekly matchdays run from it. A holiday row ('A' or 'B') takes its date
// from the matchday before it.
struct ROW {
    int8_t day, month, year_offset, weekday;
    uint8_t slot;
    bool usual;
    uint8_t weeks;
    char holiday = 0;
};
// The holiday matchday after the reference entry: rule 'A' or 'B' by the
// reference's distance from 1 December; an unknown distance is reported and
// gives 27 December moved to a Sunday.
void set_holiday(std::vector<LEAGUE_SCHEDULE_ENTRY>& s, int16_t index, int16_t reference, char rule,
                 int16_t season_year, const std::vector<nation_frame::PICK>& usual, const char* source);
// The calendar of the rows, each matchday with the usual picks when its
// row says so; two matchdays on one date are separated by the frame's rule.
std::vector<LEAGUE_SCHEDULE_ENTRY> build_calendar(const ROW* rows, size_t count, int16_t season_year,
                                                  const std::vector<nation_frame::PICK>& usual, const char* source);

}  // namespace spain
