#pragma once
// In-match injuries and the fouls dealt with when play stops, the players'
// temper and reactions, and the penalty shoot-out. The engine and player
// operations themselves are members (end blocks of QX3_MATCH_ENGINE and
// MATCH_PLAYER); this header holds what the services tables and tests reach.
#include <cstdint>

class MATCH_PLAYER;
struct QX3_MATCH_ENGINE;

namespace temper {
// The lowest frustration a player can have: (25 - temperament) x 2, his staff
// record's temperament (1-20; 0 without a record).
float frustration_floor(const MATCH_PLAYER* p);
// Frustration kept between the floor and 100.
float keep_in_range(const MATCH_PLAYER* p, float frustration);
// The rules behind MATCH_PLAYER::apply_reaction, react_to_foul and
// check_went_down. The members reach them through the challenge services
// table, whose defaults these are, so that tests of other code can record
// the calls instead.
void apply_reaction(MATCH_PLAYER* p, float factor);
void react_to_foul(MATCH_PLAYER* p, bool off_pitch);
void check_went_down(MATCH_PLAYER* p);
}  // namespace temper

// The events the injury and temper code raises, through the challenge
// services' event queue: for a player (his squad number and side) with an
// optional second player, or for a side alone.
namespace incidents {
void raise(QX3_MATCH_ENGINE* e, int id, const MATCH_PLAYER* p, const MATCH_PLAYER* p2 = nullptr);
void raise_for_side(QX3_MATCH_ENGINE* e, int id, int side);
}  // namespace incidents

namespace shootout {
// A taker that a human side's sheet names (a player index) can take a kick:
// an index 0-19 of a player in a formation slot with a staff record.
bool is_valid_taker(QX3_MATCH_ENGINE* e, int side, int index);
}  // namespace shootout
