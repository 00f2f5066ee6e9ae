#pragma once
// The Scottish Cup (SCO_FA_CUP): 48 clubs in seven rounds with one replay up
// to the semi-finals. The Scottish clubs of the pool of lower clubs with the
// best reputations and the Second and Third Divisions play the first two
// rounds in a drawn order; the First Division enters in the third round
// (from 2000 two of its clubs, chosen by chance, in the second) with the
// Premier Division.
#include "Cup.h"

#include <cstdint>

class SCO_FA_CUP : public CUP {
public:
    SCO_FA_CUP(int16_t season_year, qx3_club_comp* record);
    ~SCO_FA_CUP() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;

    // The entries in their round order; 1 when all 48 were made, 0 when
    // fewer clubs were found.
    int32_t select_clubs();

    // The pool clubs taken ahead of the Second and Third Divisions: 8 in
    // the 1999 season, 6 afterwards.
    static int16_t pool_places(int16_t season_year);
};
