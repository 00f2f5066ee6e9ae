#pragma once
// The German League Cup (GER_LGE_CUP): a summer tournament of six, the
// cup's holders and runners-up and the four best of the last First
// Division season; the holders and the league's best enter at the
// semi-finals. Its calendar differs in even and odd season years.
#include "Cup.h"

class GER_LGE_CUP : public CUP {
public:
    GER_LGE_CUP(int16_t season_year, qx3_club_comp* record);
    ~GER_LGE_CUP() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;

    // The six entries; 1 when complete, 0 when a club cannot be found
    // (reported), -1 without a table.
    int32_t select_clubs();
};
