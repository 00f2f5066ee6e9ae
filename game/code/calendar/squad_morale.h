#pragma once
// The social life of club squads, run in the evening of every day: leaders
// pulling their team-mates' morale towards their own contentment, likes and
// dislikes forming between team-mates, grudges against the manager, the
// assistant manager or a team-mate reported and added to the contract's
// unhappiness, and players of clubs going absent without leave. Also the
// small routines the daily player update shares.
#include <cstdint>

struct qx3_club;

// One club in seven (not national sides) has its squad's morale drawn
// towards the leaders' happiness.
void update_club_squad_morale();
// Ten random pairs of team-mates; every fiftieth day the grudges of club
// count / 100 random clubs, on other days the staff's dislikes of colleagues.
void update_squad_relationships();
// Each player of the club who dislikes a team-mate, on his fortnightly turn,
// reports it and becomes unhappy with him.
void check_squad_grudges(qx3_club* club);
// A window of 1/250 of the staff is tested for going absent without leave.
void check_players_going_missing();

// The sum of two signed bytes bounded by low and high.
int8_t clamp_byte_sum(int8_t a, int8_t b, int8_t low, int8_t high);
// qsort orders, ascending: two int16 values; two pointers to player records
// by current ability, then by potential ability (the int16 values at offsets
// 5 and 7 of the record).
int compare_int16(const void* a, const void* b);
int compare_two_int16_keys(const void* a, const void* b);
