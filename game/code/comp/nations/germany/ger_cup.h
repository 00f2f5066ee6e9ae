#pragma once
// The German Cup (GER_CUP): 64 clubs in six rounds, 28 regional and lower
// clubs (up to four relegated from the Second Division last season first)
// with the Second and First Division; in the first three rounds each lower
// club meets a professional one (the seeded pairing) and plays at home.
#include "Cup.h"

class GER_CUP : public CUP {
public:
    GER_CUP(int16_t season_year, qx3_club_comp* record);
    ~GER_CUP() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;
    // Of two clubs the one below the two national divisions plays at home;
    // null when both or neither play in them.
    qx3_club* pick_lesser_club(qx3_club* a, qx3_club* b) override;

    // The 64 entries; 1 when complete, 0 when short, -1 without a table.
    int32_t select_clubs();
};
