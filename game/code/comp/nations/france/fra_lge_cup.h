#pragma once
// The French League Cup (FRA_LGE_CUP): 54 clubs (16 of the National, the
// Second and the First Division) in seven rounds from October to April,
// each tie one match decided on the day, with appearance money from the
// first round to the semi-finals.
#include "Cup.h"

#include <cstdint>

class FRA_LGE_CUP : public CUP {
public:
    FRA_LGE_CUP(int16_t season_year, qx3_club_comp* record);
    ~FRA_LGE_CUP() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;
    void set_fixture_substitutes(FIXTURE& fixture) override;

    // The entries in their round order; 1 when all 54 were made, 0 when
    // fewer clubs were found.
    int32_t select_clubs();
};
