#pragma once
// The two small competitions that friendly tournaments create: a cup of
// four clubs over two days and a league of up to four clubs over three.
// Not built yet: each holds its record, its clubs and its values, and has
// no rounds or schedule of its own, so it plays no fixture.
#include "Cup.h"
#include "league.h"

class MINI_CUP : public CUP {
public:
    MINI_CUP(qx3_club* const clubs[4], qx3_club_comp* record, const DATE& start, int year, uint8_t scope,
             int32_t rules);
    // Rebuilds a saved mini cup from its own file (none yet: nothing is read).
    explicit MINI_CUP(qx3_club_comp* record);
    // Draws and schedules the first round (nothing yet).
    void complete_first_round() {}
    DATE start_date;
};

class MINI_LEAGUE : public LEAGUE {
public:
    MINI_LEAGUE(int team_count, qx3_club* const clubs[4], qx3_club_comp* record, const DATE& start,
                uint8_t win_points, uint8_t draw_points, const uint8_t tie_breaks[4], const uint8_t moves[4], int year,
                uint8_t scope, int32_t rules);
    explicit MINI_LEAGUE(qx3_club_comp* record);
    DATE start_date;
};
