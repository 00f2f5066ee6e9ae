#pragma once
// The Brazilian Central Regional Championship (BRA_REG_CENTRAL), one of the six state leagues.
#include "bra_reg.h"

class BRA_REG_CENTRAL : public BRA_REG {
public:
    BRA_REG_CENTRAL(int16_t season_year, qx3_club_comp* record);
};
