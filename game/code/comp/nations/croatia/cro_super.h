#pragma once
// The Croatian Super Cup (CRO_SUPER): one match in July between the last
// champion and the last cup winner (the cup's runner-up after a double).
#include "Cup.h"

#include <vector>

class CRO_SUPER : public CUP {
public:
    CRO_SUPER(int16_t season_year, qx3_club_comp* record);
    ~CRO_SUPER() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;

    // The two clubs: 1 when both are known; 0 when the champion also won
    // the cup and the cup has no runner-up on record (reported: no match
    // this season).
    int32_t select_clubs();
    static std::vector<CUP_ROUND> rounds(int16_t season_year);
};
