// The goal-line arrivals as members of the match player, until the callers
// that reach a goal line (passing, the loose ball) bring their own service
// table for them.
#include "match_pl.h"
#include "match_stoppage.h"

void MATCH_PLAYER::ball_at_attacked_goal_line(float strength) { ball_at_attacked_goal_line_rules(this, strength); }
void MATCH_PLAYER::ball_at_own_goal_line(float strength) { ball_at_own_goal_line_rules(this, strength); }
