#pragma once
// The Dutch Super Cup (HOL_SUPER): one match in August at the national
// stadium between the last champions of the Premier Division and the last
// winners of the cup (the league's runners-up after a double).
#include "Cup.h"

class HOL_SUPER : public CUP {
public:
    HOL_SUPER(int16_t season_year, qx3_club_comp* record);
    ~HOL_SUPER() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;

    // The two clubs; 1 when both are known, 0 when the history lacks one
    // (reported: no match this season), -1 without a table.
    int32_t select_clubs();
};
