#pragma once
// The Brazilian South Regional Championship (BRA_REG_SOUTH), one of the six state leagues.
#include "bra_reg.h"

class BRA_REG_SOUTH : public BRA_REG {
public:
    BRA_REG_SOUTH(int16_t season_year, qx3_club_comp* record);
};
