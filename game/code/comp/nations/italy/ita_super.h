#pragma once
// The Italian Super Cup (ITA_SUPER): one match in August between the last
// Serie A champion and the last winner of the Italian Cup, or the cup's
// runner-up when the champion won both. Without either on record the cup is
// not played that season.
#include "Cup.h"

class ITA_SUPER : public CUP {
public:
    ITA_SUPER(int16_t season_year, qx3_club_comp* record);
    ~ITA_SUPER() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;

    // The two entries from the histories; 0 (reported) when one is missing.
    int32_t select_clubs();
};
