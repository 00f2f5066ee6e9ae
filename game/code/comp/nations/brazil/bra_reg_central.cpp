// The Brazilian Central Regional Championship (BRA_REG_CENTRAL)
#include "bra_reg_central.h"

BRA_REG_CENTRAL::BRA_REG_CENTRAL(int16_t season_year, qx3_club_comp* comp_record)
    : BRA_REG(season_year, comp_record, "bra_reg_central.cpp") {}
