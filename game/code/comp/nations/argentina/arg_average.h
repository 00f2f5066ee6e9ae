#pragma once
// The Argentine relegation averages: one 19-byte record per club of a
// table, kept in the competition's (or stage's) saved list of records:
// club id (-1 free), the average of points per match over three seasons,
// the newest season's year, then points and matches two seasons ago, last
// season and this season. A table is kept sorted by average, highest
// first, equal averages by club id; free records come last.
#include "league.h"

#include <cstdint>
#include <vector>

class COMP;
struct qx3_club;

namespace argentina {

constexpr size_t AVERAGE_RECORD_BYTES = 19;

struct AVERAGE {
    int32_t club = -1;
    float average = 0;
    int16_t year = 0;
    int16_t points[3] = {};   // two seasons ago, last season, this season
    uint8_t matches[3] = {};
};

void encode_average(const AVERAGE& a, uint8_t* bytes);
AVERAGE decode_average(const uint8_t* bytes);

// The records of a competition or stage, and back (the count with them).
std::vector<AVERAGE> averages_of(const COMP& comp);
void store_averages(COMP& comp, const std::vector<AVERAGE>& records);

// The average of the three seasons: total points over total matches, 0
// without matches.
float average_of(const AVERAGE& a);
// Sorted by average, highest first, then club id; free records last.
void sort_averages(std::vector<AVERAGE>& records);

// Clubs' seasons as a seed: two seasons ago and last season.
struct SEED {
    const char* name;
    int16_t points_two_ago;
    uint8_t matches_two_ago;
    int16_t points_last;
    uint8_t matches_last;
};

// A table of `count` records for a new game: the named clubs' last two
// seasons when every one of them plays in the division (and the zone, when
// given); otherwise every record free. This season 0, the year `year`.
std::vector<AVERAGE> seed_averages(const SEED* seeds, size_t count, const qx3_club_comp* division,
                                   const qx3_club_comp* zone, int16_t year);

// The season's points into the records (steps 1-5 of the update): this
// season's points and matches become those of `table`, plus `added` when
// given; with `new_season`, the seasons move on and the records of clubs
// that leave (a fate of `leaving`, or a division other than `division`)
// are freed.
void update_averages(std::vector<AVERAGE>& records, const LEAGUE_TABLE& table, const LEAGUE_TABLE* added,
                     bool new_season, const qx3_club_comp* division, const std::vector<int8_t>& leaving);

// The club of a record (null for a free record or a bad id).
qx3_club* club_of(const AVERAGE& a);

}  // namespace argentina
