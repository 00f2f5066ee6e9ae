// The Brazilian National Third Division.
#include "bra_nat_third.h"

#include "well_known.h"

BRA_NAT_THIRD::BRA_NAT_THIRD(int16_t season_year, qx3_club_comp* comp_record)
    : BRA_NAT_LOWER(season_year, comp_record, well_known::BRAZILIAN_NATIONAL_SECOND_DIVISION, -1, 6,
                    "bra_nat_third.cpp") {}
