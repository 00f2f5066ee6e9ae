// The Brazilian Sao Paulo State Championship (BRA_REG_SP)
#include "bra_reg_sp.h"

BRA_REG_SP::BRA_REG_SP(int16_t season_year, qx3_club_comp* comp_record)
    : BRA_REG(season_year, comp_record, "bra_reg_sp.cpp") {}
