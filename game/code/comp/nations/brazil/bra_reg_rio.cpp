// The Brazilian Rio State Championship (BRA_REG_RIO)
#include "bra_reg_rio.h"

BRA_REG_RIO::BRA_REG_RIO(int16_t season_year, qx3_club_comp* comp_record)
    : BRA_REG(season_year, comp_record, "bra_reg_rio.cpp") {}
