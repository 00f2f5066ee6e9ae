#pragma once
// The later rules of the daily player update, for one player record: staff
// out of the contract rules, squad status, career and contract wishes,
// relations at the club, the reasons that lapse, settling in abroad, the
// knocks of training, his development on review days and the interest of
// other clubs.
#include "player_update.h"

// Runs the rules from the given step (9, 14 or 16) through the last.
void run_contract_rules(PLAYER_DAY& d, int step);
