#pragma once
// The English Conference Cup (ENG_CONF_CUP): the 22 Conference clubs in
// five rounds, the semi-finals and the final over two legs; the promoted
// and last season's worst-placed clubs play the first round. Made only when
// England is played with its lower levels.
#include "Cup.h"

#include <vector>

class ENG_CONF_CUP : public CUP {
public:
    ENG_CONF_CUP(int16_t season_year, qx3_club_comp* record);
    ~ENG_CONF_CUP() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;

    // The 22 clubs in their round order; 0 (reported) with fewer.
    int32_t select_clubs();

    // The arranging of the Conference's clubs: the promoted at the front in
    // the order met, the club relegated from the Third Division at the end,
    // the others between them by last season's place, the worst first.
    static void arrange_clubs(std::vector<qx3_club*>& clubs);
};
