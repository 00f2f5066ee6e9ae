#pragma once
// The team selection of one side of a match: the deciding manager, the
// side's club and opponent, its star players and captain, and the working
// copy of its team sheet.
#include "tactics.h"

#include <cstdint>

struct qx3_club;
struct qx3_staff;
struct qx3_staff_non_player;
struct FIXTURE;
struct FORMATION;
struct QX3_MATCH_ENGINE;
class MATCH_PLAYER;

struct MATCH_MAN {
    int16_t manager_current_reputation = 0;
    int16_t manager_home_reputation = 0;
    int16_t manager_world_reputation = 0;
    qx3_staff* star_players[3] = {};
    QX3_MATCH_ENGINE* engine = nullptr;
    int8_t important_match = 0;
    int8_t substitutions_left = 0;
    int8_t side = 0;
    int8_t second_team = 0;
    int8_t rest_mode = 3;
    qx3_staff* manager = nullptr;
    qx3_staff_non_player* manager_non_player = nullptr;
    MATCH_PLAYER* players = nullptr;
    qx3_staff** squad = nullptr;
    FORMATION* formation = nullptr;
    qx3_club* club = nullptr;
    qx3_club* opponent = nullptr;
    FIXTURE* fixture = nullptr;
    qx3_staff* captain = nullptr;
    TEAM_SHEET team_sheet;

    // How fit a player is to lead the side (-10000 without a staff member);
    // a given match player supplies the staff member.
    static int16_t get_selection_rating(qx3_staff* staff, const MATCH_PLAYER* match_player, qx3_club* club);
    // The candidate with the highest selection rating, as the side's manager
    // sees it; null for no candidates.
    qx3_staff* choose_captain(qx3_staff* const* candidates, int count) const;
    // Side index 0-19 of the player on the pitch with the highest selection
    // rating; 255 when none.
    int find_best_rated_player() const;
    // The side's match player (of twenty) of the staff member, or null.
    MATCH_PLAYER* find_match_player(const qx3_staff* staff) const;
};
