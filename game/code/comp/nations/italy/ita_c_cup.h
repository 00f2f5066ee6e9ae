#pragma once
// The Italian Serie C Cup (ITA_C_CUP): the ninety clubs of Serie C1 and C2
// in sixteen regional groups of five in August (west to east by the
// longitude of their towns); the group winners, the six best runners-up and
// ten clubs that enter late play the knock-out. Not played in a game without
// the C2 groups.
#include "ita_group_cup.h"

class ITA_C_CUP : public ITA_GROUP_CUP {
public:
    ITA_C_CUP(int16_t season_year, qx3_club_comp* record);
    ~ITA_C_CUP() override;

    // The 90 entries: eighty group clubs by region, then the late entrants.
    static int32_t select_clubs(ITA_GROUP_CUP& cup);
    // Orders clubs west first by their stadium cities' longitude; clubs
    // without a known city, and empty places, last; then by club id.
    static void sort_west_first(std::vector<qx3_club*>& clubs);
};
