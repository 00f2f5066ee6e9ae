#pragma once
// The English Charity Shield (ENG_CHARITY): one match at the national
// stadium in August between the latest Premier Division champions and FA
// Cup winners (the Premier Division's runners-up when one club won both),
// taken from the competition history.
#include "Cup.h"

class ENG_CHARITY : public CUP {
public:
    ENG_CHARITY(int16_t season_year, qx3_club_comp* record);
    ~ENG_CHARITY() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;

    // The two clubs; 1 when both are on record, 0 (reported) when one is
    // missing, -1 when no table could be made.
    int32_t select_clubs();
};
