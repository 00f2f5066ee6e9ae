// The Brazilian National Second Division.
#include "bra_nat_second.h"

#include "well_known.h"

BRA_NAT_SECOND::BRA_NAT_SECOND(int16_t season_year, qx3_club_comp* comp_record)
    : BRA_NAT_LOWER(season_year, comp_record, well_known::BRAZILIAN_NATIONAL_CHAMPIONSHIP,
                    well_known::BRAZILIAN_NATIONAL_THIRD_DIVISION, 2, "bra_nat_second.cpp") {}
