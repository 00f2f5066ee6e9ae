#pragma once
// The Finnish Cup (FIN_CUP): 68 clubs in seven single-match rounds of one
// calendar year: 36 lower-division clubs chosen by reputation and the
// First Division from the first round, the Premier Division's last six of
// last season in the third round and its top six in the fourth.
#include "Cup.h"

class FIN_CUP : public CUP {
public:
    FIN_CUP(int16_t season_year, qx3_club_comp* record);
    ~FIN_CUP() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;

    // The 68 entries; 1 when complete, 0 when short.
    int32_t select_clubs();
};
