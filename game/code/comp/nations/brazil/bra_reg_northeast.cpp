// The Brazilian Northeast Regional Championship (BRA_REG_NORTHEAST)
#include "bra_reg_northeast.h"

BRA_REG_NORTHEAST::BRA_REG_NORTHEAST(int16_t season_year, qx3_club_comp* comp_record)
    : BRA_REG(season_year, comp_record, "bra_reg_northeast.cpp") {}
