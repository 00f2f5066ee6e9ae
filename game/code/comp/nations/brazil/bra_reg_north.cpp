// The Brazilian North Regional Championship (BRA_REG_NORTH)
#include "bra_reg_north.h"

BRA_REG_NORTH::BRA_REG_NORTH(int16_t season_year, qx3_club_comp* comp_record)
    : BRA_REG(season_year, comp_record, "bra_reg_north.cpp") {}
