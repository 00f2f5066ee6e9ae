#pragma once
// The Brazilian National Third Division (BRA_NAT_THIRD): its two finalists
// go up; its last six leave the national divisions, and six Brazilian clubs
// without a division take their places at the change-over.
#include "bra_nat_lower.h"

class BRA_NAT_THIRD : public BRA_NAT_LOWER {
public:
    BRA_NAT_THIRD(int16_t season_year, qx3_club_comp* record);
};
