#pragma once
// The team selection of one side of a match: the deciding manager, the
// side's club and opponent, its star players and captain, the working copy
// of its team sheet, and the side's decisions before and during the match
// (the pick, the formation, the approach, the instructions, substitutions).
#include "player_ratings.h"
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

    // Set when the side was set up, so that the destructor writes the
    // working sheet back only for a side that picked one.
    int8_t was_set_up = 0;
    // The players held back by the rest check (null where none), the
    // candidates of the main pick.
    qx3_staff* rest_list[14] = {};

    MATCH_MAN() = default;
    MATCH_MAN(const MATCH_MAN&) = delete;
    MATCH_MAN& operator=(const MATCH_MAN&) = delete;
    ~MATCH_MAN();

    // ---- Team selection ----
    // Fills the side's match players (starters and named substitutes);
    // returns how many were placed. out_real_players receives how many of
    // them are real staff.
    int8_t setup(QX3_MATCH_ENGINE* engine, qx3_staff* manager, qx3_staff** squad, MATCH_PLAYER* first_player,
                 int side, qx3_club* club, qx3_club* opponent, FIXTURE* fixture, int8_t* out_real_players);
    int8_t pick_human_selection();
    // mode 1: a deputy picks for a human manager's side; 2: a computer pick.
    int8_t pick_team(qx3_club* opponent, int mode);
    // Corrects a computer pick for the competition's player restriction.
    void enforce_selection_restrictions(const uint8_t record[6], qx3_staff** result, int squad_size,
                                        qx3_staff** unused, int& unused_count, const int16_t* positions,
                                        const int16_t* extra_positions, const int32_t* instructions,
                                        const uint8_t* marking_types, int32_t options);
    // 11 + the fixture's named substitutes, and the substitutions allowed.
    int squad_size() const;
    int substitutions_allowed() const;
    // The side's match player (of twenty) of the staff member, or null.
    MATCH_PLAYER* find_match_player(const qx3_staff* staff) const;

    // ---- Judged ability and captaincy ----
    // How fit a player is to lead the side (-10000 without a staff member);
    // a given match player supplies the staff member.
    static int16_t get_selection_rating(qx3_staff* staff, const MATCH_PLAYER* match_player, qx3_club* club);
    // The candidate with the highest selection rating, as the side's manager
    // sees it; null for no candidates.
    qx3_staff* choose_captain(qx3_staff* const* candidates, int count) const;
    // Side index 0-19 of the player on the pitch with the highest selection
    // rating; 255 when none.
    int find_best_rated_player() const;

    // ---- Formation, approach, instructions, substitutions ----
    int8_t choose_formation(qx3_staff* const* candidates, int count, int32_t options, int mode);
    void review_formation();
    int8_t choose_approach();
    void set_team_instructions();
    void make_substitutions(int goalkeeper_needed);

    // The first match player of the side (players, or the engine's).
    MATCH_PLAYER* first_player() const;
    // The option word of a pick or a substitution from its base word.
    int32_t selection_options(int32_t base);
};
