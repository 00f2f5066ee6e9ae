#pragma once
// The Brazilian Sao Paulo State Championship (BRA_REG_SP), one of the six state leagues.
#include "bra_reg.h"

class BRA_REG_SP : public BRA_REG {
public:
    BRA_REG_SP(int16_t season_year, qx3_club_comp* record);
};
