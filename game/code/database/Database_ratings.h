#pragma once
// Attributes, ratings, reputations and player profiles: the 31 player and 12
// non-player attributes on their 1-20 scale with their names, the one rating
// formula behind them, reputations as another staff member knows them, a
// club's reputation as a player weighs it, the sort orders of club, staff and
// history lists, and the bit sets of a player's strong and weak points.
#include "Database.h"
#include "Database_clubs.h"  // compare_staff_by_age, compare_players_by_current_reputation

#include <cstdint>

constexpr int PLAYER_ATTRIBUTE_COUNT = 31;
constexpr int NON_PLAYER_ATTRIBUTE_COUNT = 12;

// The shown value of attribute 1-31 (1-12); -1 after an error report.
int get_player_attribute(const qx3_staff* staff, int index);
int compute_player_attribute(const qx3_staff* staff, const qx3_staff_player* player, int index);
int get_non_player_attribute(const qx3_staff* staff, int index);
int compute_non_player_attribute(const qx3_staff* staff, const qx3_staff_non_player* non_player, int index);

// The translated long (or, with short_name, short) name into a buffer of at
// least 100 bytes; 1, or 0 after an error report.
int get_player_attribute_name(int index, char* buffer, int length, int short_name);
int get_non_player_attribute_name(int index, char* buffer, int length, int short_name);

// A raw attribute byte rated 1-20 against the owner's current ability (a
// tenth of it for the reduced rating).
int get_player_rating(const qx3_staff_player* player, int8_t value);
int get_player_rating_reduced(const qx3_staff_player* player, int8_t value);
int get_non_player_rating(const qx3_staff_non_player* non_player, int8_t value);
// The formula itself on an ability.
int rate_attribute_byte(double ability, int value);

// How well the observer (null: nobody in particular) knows the staff
// member: 0 current, 2 home, 3 between home and world, 4 world reputation.
int get_reputation_relation(const qx3_staff* staff, const qx3_staff* observer);
// His player (or, with non_player, non-player) reputation as the observer
// knows it.
int16_t get_staff_reputation(const qx3_staff* staff, const qx3_staff* observer, int non_player);

// The club's reputation as the player (or anybody) weighs it: its own and
// its division's, by its league place, with his likes and dislikes.
int16_t get_club_reputation_for_player(const qx3_club* club, const qx3_staff* staff);
// The factors of the league places, top first.
extern const double league_place_factors[20];

// qsort comparisons.
int compare_clubs_by_latitude(const void* a, const void* b);
int compare_clubs_by_longitude(const void* a, const void* b);
int compare_clubs_by_reputation(const void* a, const void* b);
int compare_club_ids_by_reputation(const void* a, const void* b);
int compare_clubs_by_short_name(const void* a, const void* b);
int compare_staff_by_name(const void* a, const void* b);
int compare_staff_by_surname(const void* a, const void* b);
int compare_comp_history_entries(const void* a, const void* b);

// Strong and weak points of a player at a club; 0 when the staff member or
// the club is null or he has no player data.
int32_t get_player_strength_flags(const qx3_staff* staff, qx3_club* club);
int32_t get_player_weakness_flags(const qx3_staff* staff, qx3_club* club);

// Strength bits.
constexpr int32_t STRENGTH_GOALKEEPER = 0x1;
constexpr int32_t STRENGTH_FULL_BACK = 0x2;
constexpr int32_t STRENGTH_CENTRAL_DEFENDER = 0x4;
constexpr int32_t STRENGTH_DEFENSIVE_MIDFIELDER = 0x8;
constexpr int32_t STRENGTH_MIDFIELDER = 0x10;
constexpr int32_t STRENGTH_ATTACKING_MIDFIELDER = 0x20;
constexpr int32_t STRENGTH_STRIKER = 0x40;
constexpr int32_t STRENGTH_VERSATILE = 0x80;
constexpr int32_t STRENGTH_STAMINA = 0x100;
constexpr int32_t STRENGTH_PASSING = 0x200;
constexpr int32_t STRENGTH_TACKLING = 0x400;
constexpr int32_t STRENGTH_JUMPING = 0x800;
constexpr int32_t STRENGTH_TECHNIQUE = 0x1000;
constexpr int32_t STRENGTH_WORK_RATE = 0x2000;
constexpr int32_t STRENGTH_ANTICIPATION = 0x4000;
constexpr int32_t STRENGTH_CONSISTENCY = 0x8000;
constexpr int32_t STRENGTH_DRIBBLING = 0x10000;
constexpr int32_t STRENGTH_FLAIR = 0x20000;
constexpr int32_t STRENGTH_GOALSCORER = 0x40000;
constexpr int32_t STRENGTH_SHOOTING = 0x80000;
constexpr int32_t STRENGTH_OFF_THE_BALL = 0x100000;
constexpr int32_t STRENGTH_PACE = 0x200000;
constexpr int32_t STRENGTH_ACCELERATION = 0x400000;
constexpr int32_t STRENGTH_BALL_WINNER = 0x800000;
constexpr int32_t STRENGTH_WANTED = 0x1000000;
