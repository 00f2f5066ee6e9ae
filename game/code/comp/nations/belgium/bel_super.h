#pragma once
// The Belgian Super Cup (BEL_SUPER): one match in August between the last
// champion of the First Division, at home, and the last winner of the
// cup, or the league's runner-up after a double.
#include "Cup.h"

class BEL_SUPER : public CUP {
public:
    BEL_SUPER(int16_t season_year, qx3_club_comp* record);
    ~BEL_SUPER() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;

    // The two entries from the history; 0 (reported) when one is missing.
    int32_t select_clubs();
};
