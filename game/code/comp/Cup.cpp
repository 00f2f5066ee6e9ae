#include "Cup.h"

bool CUP::is_club_in_comp(const qx3_club* club) {
    if (!club) return false;
    for (const CUP_TEAM_ENTRY& t : teams)
        if (t.club == club) return true;
    return false;
}

bool CUP::update_club_standing(qx3_club*) { return false; }

void CUP::relabel_two_leg_codes(int32_t, int16_t, int32_t) {}
