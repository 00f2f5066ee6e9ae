#include "comp_util.h"

qx3_club* find_comp_history_team(const qx3_club_comp*, int) { return nullptr; }
