#pragma once
// The rules the club screen's Next Match and Fixtures views follow, apart
// from their drawing: the match rules and aggregate lines of a fixture and
// the season the Fixtures view shows.
#include "Date.h"

#include <cstdint>
#include <string>
#include <vector>

struct FIXTURE;
struct qx3_club;

// A fixture's tie rules: the int16 tie flags (0x0002 extra time, 0x0004,
// 0x0080 golden goal, 0x0800 / 0x1000 the home / away side wins on
// seeding, 0x4000 away goals after extra time), the byte flags (0x01
// penalty shoot-out, 0x20 US-style shoot-out), the replay byte (0x04) and
// a best-of-three tie with each side's wins.
struct FIXTURE_TIE_RULES {
    uint16_t tie_flags = 0;
    uint8_t byte_flags = 0;
    uint8_t replay = 0;
    bool best_of_three = false;
    uint8_t home_wins = 0, away_wins = 0;
};
// The competition's rules for the fixture's tie. The fixture record keeps
// none of them yet: no extra time, shoot-out, replay or seeding rule.
FIXTURE_TIE_RULES get_fixture_tie_rules(const FIXTURE& fixture);

// The "Match Rules" lines, in order: the player restriction (6 bytes: kind,
// age, .., limit), the away-goals, extra-time, shoot-out, replay and
// seeding lines, and the substitutes line.
std::vector<std::string> club_match_rules_lines(const FIXTURE& fixture, const FIXTURE_TIE_RULES& rules,
                                                const uint8_t restriction[6]);
// The "Aggregate" line; empty when the tie has none.
std::string club_aggregate_line(const FIXTURE& fixture, const FIXTURE_TIE_RULES& rules);

// The Fixtures view's season for the stepped year: the year shown, the last
// year that can be shown, and the days it runs (end excluded).
struct CLUB_FIXTURE_SEASON {
    int32_t year = 0;
    int32_t last = 0;
    DATE start, end;
};
CLUB_FIXTURE_SEASON club_fixture_season(const qx3_club* club, int32_t year);
