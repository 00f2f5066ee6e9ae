#include "league.h"

LEAGUE_ROW* LEAGUE::find_row(const qx3_club* club) {
    for (LEAGUE_ROW& r : rows)
        if (r.club == club) return &r;
    return nullptr;
}

bool LEAGUE::is_club_in_comp(const qx3_club* club) { return club && find_row(club); }

bool LEAGUE::update_club_standing(qx3_club*) { return false; }

bool LEAGUE::has_won_title(const qx3_club*, const FIXTURE&) { return false; }
