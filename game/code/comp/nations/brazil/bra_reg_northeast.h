#pragma once
// The Brazilian Northeast Regional Championship (BRA_REG_NORTHEAST), one of the six state leagues.
#include "bra_reg.h"

class BRA_REG_NORTHEAST : public BRA_REG {
public:
    BRA_REG_NORTHEAST(int16_t season_year, qx3_club_comp* record);
};
