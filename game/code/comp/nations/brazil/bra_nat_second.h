#pragma once
// The Brazilian National Second Division (BRA_NAT_SECOND): its two finalists
// go up, its last two go down to the third division.
#include "bra_nat_lower.h"

class BRA_NAT_SECOND : public BRA_NAT_LOWER {
public:
    BRA_NAT_SECOND(int16_t season_year, qx3_club_comp* record);
};
