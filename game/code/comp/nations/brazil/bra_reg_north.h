#pragma once
// The Brazilian North Regional Championship (BRA_REG_NORTH), one of the six state leagues.
#include "bra_reg.h"

class BRA_REG_NORTH : public BRA_REG {
public:
    BRA_REG_NORTH(int16_t season_year, qx3_club_comp* record);
};
