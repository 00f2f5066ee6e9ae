#pragma once
// The Irish Super Cup (IRE_SUPER_CUP): the four Irish clubs of the
// season's European competitions, filled up from the Premier Division, in
// semi-finals, a final and a match for third place.
#include "Cup.h"

#include <cstdint>

class IRE_SUPER_CUP : public CUP {
public:
    IRE_SUPER_CUP(int16_t season_year, qx3_club_comp* record);
    ~IRE_SUPER_CUP() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;
    // The clubs are chosen once the season's European places are known, at
    // the latest on the day of the first draw.
    bool process_day(const DATE* today, int8_t end_of_day) override;

    // The entries: 1 when all are made, 0 when clubs are missing (the cup
    // then sleeps for the season).
    int32_t select_clubs();
};
