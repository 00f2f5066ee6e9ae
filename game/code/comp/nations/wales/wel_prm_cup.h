#pragma once
// The Welsh Premier Cup (WEL_PRM_CUP): twelve clubs in three groups of four:
// the four Welsh clubs of the English league, the Welsh Cup holder and the
// best Welsh Premier Division clubs of last season; the group winners and
// runners-up and the two best third-placed clubs reach the quarter-finals.
#include "welsh_group_cup.h"

class WEL_PRM_CUP : public WELSH_GROUP_CUP {
public:
    WEL_PRM_CUP(int16_t season_year, qx3_club_comp* record);
    static const wales::GROUP_CUP_VALUES& values();
    // The pool: the English league's three in the three groups, the fourth
    // and the Welsh clubs drawn among the rest.
    static void build_group_pool(WELSH_GROUP_CUP& cup);
};
