#pragma once
// The base of every league competition. So far only what the competition
// base and the match read of it: the table rows with their club, fate and
// reachable places, and whether a fixture decided the title. The table, schedule and season work come with the league itself.
#include "comp.h"

#include <vector>

struct LEAGUE_ROW {
    qx3_club* club = nullptr;
    int8_t fate = 0;             // row byte 55
    uint8_t best_position = 0;   // row byte 57
    uint8_t worst_position = 0;  // row byte 58
};

class LEAGUE : public COMP {
public:
    std::vector<LEAGUE_ROW> rows;

    LEAGUE() { kind = COMP_KIND_LEAGUE; importance = 15; }
    bool is_club_in_comp(const qx3_club* club) override;
    bool update_club_standing(qx3_club* club) override;
    // The first row of the club, or null.
    LEAGUE_ROW* find_row(const qx3_club* club);
    // The club has secured the title with this fixture. Until the league
    // table is built no title is decided: false.
    bool has_won_title(const qx3_club* club, const FIXTURE& fixture);
};
