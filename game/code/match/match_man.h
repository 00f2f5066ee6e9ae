#pragma once
// The team selection of one side of a match. Not yet built: only what the
// match player reads of it is declared here (the side's club, which team of
// it plays, and its manager).
#include <cstdint>
#include <functional>

struct qx3_club;
struct qx3_staff;

struct MATCH_MAN {
    qx3_club* team = nullptr;
    int second_team = 0;
    qx3_staff* manager = nullptr;
};

// Team selection's ratings: how much a manager wants a player in a position.
//
// Not yet built: the rating itself. Until it is, a player without a staff or
// player record is unusable (-10000) and every other player suits every
// position equally (MATCH_MAN_NEUTRAL_RATING), so that no caller finds him
// wanting. Tests stand a fake in through rate_player_for_position_stand_in.
constexpr int32_t MATCH_MAN_UNUSABLE = -10000;
constexpr int32_t MATCH_MAN_NEUTRAL_RATING = 1000;

// The player's rating for the position bits as the judge (or the club's
// manager) sees him, with the option word's terms; higher is better.
int32_t rate_player_for_position(const qx3_staff* staff, uint16_t position, int32_t options, const qx3_club* club,
                                 int32_t threshold, const qx3_staff* judge);

extern std::function<int32_t(const qx3_staff* staff, uint16_t position, int32_t options, const qx3_club* club,
                             int32_t threshold, const qx3_staff* judge)>
    rate_player_for_position_stand_in;

// Team selection's choice of players for places: each place in turn (the
// starting places, then the further ones) takes the distinct candidate
// rated best for its position set; a place with no candidate left stays
// null. The number of places filled.
int32_t assign_best_players_to_positions(qx3_staff* const* candidates, int32_t count, const uint16_t* position_sets,
                                         int32_t starting_places, int32_t further_places, qx3_staff** out,
                                         int32_t options, const qx3_club* club);
