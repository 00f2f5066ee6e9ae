#pragma once
// Once per new game, the pruning of competition histories of nations whose
// leagues do not run (the club order is sort_club_order, game_state.h).
#include "Database.h"

// Keeps the histories of competitions without a nation or of a nation taking
// part, packed in their order, recounts the nation competitions' share and
// sorts the table by competition, latest year first.
void prune_comp_history();
inline void compact_comp_history() { prune_comp_history(); }
