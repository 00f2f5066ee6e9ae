#pragma once
// The Welsh League Cup (WEL_LGE_CUP): the eighteen Welsh Premier Division
// clubs in six groups of three, one from each third of the division by
// reputation; the six winners and the two best runners-up reach the
// quarter-finals.
#include "welsh_group_cup.h"

class WEL_LGE_CUP : public WELSH_GROUP_CUP {
public:
    WEL_LGE_CUP(int16_t season_year, qx3_club_comp* record);
    static const wales::GROUP_CUP_VALUES& values();
    // The pool: the division by reputation, each three shuffled.
    static void build_group_pool(WELSH_GROUP_CUP& cup);
};
