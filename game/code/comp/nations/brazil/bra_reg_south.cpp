// The Brazilian South Regional Championship (BRA_REG_SOUTH)
#include "bra_reg_south.h"

BRA_REG_SOUTH::BRA_REG_SOUTH(int16_t season_year, qx3_club_comp* comp_record)
    : BRA_REG(season_year, comp_record, "bra_reg_south.cpp") {}
