#pragma once
// The Scottish League Challenge Cup (SCO_CHAL_CUP): the 30 clubs of the
// First, Second and Third Divisions in five rounds from August to November,
// each tie one match decided on the day; the last two clubs enter in the
// second round.
#include "Cup.h"

#include <cstdint>

class SCO_CHAL_CUP : public CUP {
public:
    SCO_CHAL_CUP(int16_t season_year, qx3_club_comp* record);
    ~SCO_CHAL_CUP() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;

    // The three divisions' clubs in club-table order; 1 when all 30 were
    // found, 0 otherwise.
    int32_t select_clubs();
};
