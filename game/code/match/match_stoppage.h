#pragma once
// Stoppages and restarts, the ball reaching a goal line, the goalkeeper's
// catch and a player's attempt on a shot passing his zone. The engine and
// player operations are members of their records; these are the rules that
// the service tables' defaults point at, so that tests can still put fakes
// into the tables.
#include <cstdint>

class MATCH_PLAYER;
struct QX3_MATCH_ENGINE;

// The keeper's catch after claiming the ball: true when he holds it.
bool goalkeeper_catch_rules(MATCH_PLAYER* keeper, int16_t margin);
// A shot-like ball passing the player's zone: 1 when he touched it.
int intercept_ball_rules(MATCH_PLAYER* player, int ball_strength, float distance, int kind);

// The outcome class 1-13 of a ball arriving at a goal line from T and the
// height flag; the draw of random(4) is made only in the two classes that
// need it.
int goal_line_outcome_class(int t, bool high);
// The share of a goal-line ball against the keeper's save value: T x 100 /
// (T + KV) in integer division, 0 when the sum is 0.
int16_t goal_line_share(int t, int keeper_value);

// A computer-run side's formation takes the team and player instructions of
// its new approach (approach[side]), and the change is announced.
void change_side_tactics(QX3_MATCH_ENGINE* engine, int side, int old_approach, bool may_announce);

// The milestone remark after a goal (the scorer's first goals, round
// numbers of goals).
void raise_goal_milestone(QX3_MATCH_ENGINE* engine, MATCH_PLAYER* scorer);
