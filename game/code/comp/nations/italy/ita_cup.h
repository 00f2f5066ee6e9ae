#pragma once
// The Italian Cup (ITA_CUP): eight groups of four in August, drawn from four
// pots so that each group holds one club of each; the eight group winners
// meet the eight clubs that enter in the First Round (seeded apart), and
// Serie A's top eight enter in the Second Round, again seeded apart.
#include "ita_group_cup.h"

class ITA_CUP : public ITA_GROUP_CUP {
public:
    ITA_CUP(int16_t season_year, qx3_club_comp* record);
    ~ITA_CUP() override;

    // The 48 entries: the 32 group clubs drawn from the pots, then the 16
    // late entrants; 1, or 0 when no entry could be filled.
    static int32_t select_clubs(ITA_GROUP_CUP& cup);
    // The pot class (1 to 4) of a group candidate.
    static int pot_class(const qx3_club* club);
};
