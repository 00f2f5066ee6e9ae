#include "key_nation.h"

int get_club_season_dates(const qx3_club*, DATE*, DATE*) { return 0; }
