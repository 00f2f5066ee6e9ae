#pragma once
// The Brazilian Rio State Championship (BRA_REG_RIO), one of the six state leagues.
#include "bra_reg.h"

class BRA_REG_RIO : public BRA_REG {
public:
    BRA_REG_RIO(int16_t season_year, qx3_club_comp* record);
};
