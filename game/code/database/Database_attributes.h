#pragma once
// Attribute lists and rebalancing. A player's or non-player's ratings laid
// out as one list of small entries (a value and a group tag) so that one
// loop treats positions, feet and attributes alike; and the rebalancing that
// keeps the attributes stored relative to the current ability in a band
// around a target set by the player's physique.
#include "Database.h"

#include <cstdint>

// Indexes of the player record's position ratings, side ratings and
// attributes, and of the non-player record's attributes (the file order).
enum PLAYER_POSITION_INDEX : int {
    PP_GOALKEEPER, PP_SWEEPER, PP_DEFENDER, PP_DEF_MIDFIELDER, PP_MIDFIELDER, PP_ATT_MIDFIELDER, PP_ATTACKER,
    PP_WING_BACK
};
enum PLAYER_SIDE_INDEX : int { PS_RIGHT, PS_LEFT, PS_CENTRAL, PS_FREE_ROLE };
enum PLAYER_ATTRIBUTE_INDEX : int {
    PA_ACCELERATION, PA_AGGRESSION, PA_AGILITY, PA_ANTICIPATION, PA_BALANCE, PA_BRAVERY, PA_CONSISTENCY,
    PA_CORNERS, PA_CROSSING, PA_DECISIONS, PA_DIRTINESS, PA_DRIBBLING, PA_FINISHING, PA_FLAIR, PA_FREE_KICKS,
    PA_HANDLING, PA_HEADING, PA_IMPORTANT_MATCHES, PA_INJURY_PRONENESS, PA_JUMPING, PA_LEADERSHIP,
    PA_LEFT_FOOT, PA_LONG_SHOTS, PA_MARKING, PA_MOVEMENT, PA_NATURAL_FITNESS, PA_ONE_ON_ONES, PA_PACE,
    PA_PASSING, PA_PENALTIES, PA_POSITIONING, PA_REFLEXES, PA_RIGHT_FOOT, PA_STAMINA, PA_STRENGTH,
    PA_TACKLING, PA_TEAMWORK, PA_TECHNIQUE, PA_THROW_INS, PA_VERSATILITY, PA_VISION, PA_WORK_RATE,
    PA_COUNT
};
static_assert(PA_COUNT == sizeof(qx3_staff_player::attributes));
enum NON_PLAYER_ATTRIBUTE_INDEX : int {
    NPA_ATTACKING, NPA_BUSINESS, NPA_COACHING, NPA_COACHING_GK, NPA_COACHING_TECHNIQUE, NPA_DIRECTNESS,
    NPA_DISCIPLINE, NPA_FREE_ROLES, NPA_INTERFERENCE, NPA_JUDGEMENT, NPA_JUDGING_POTENTIAL, NPA_MAN_HANDLING,
    NPA_MARKING, NPA_MOTIVATING, NPA_OFFSIDE, NPA_PATIENCE, NPA_PHYSIOTHERAPY, NPA_PRESSING, NPA_RESOURCES,
    NPA_TACTICS, NPA_YOUNGSTERS, NPA_COUNT
};
static_assert(NPA_COUNT == sizeof(qx3_staff_non_player::attributes));

// One entry of an attribute list, prepared as (-127, 129). The list ends at
// the first entry whose value is ATTRIBUTE_LIST_END.
constexpr int16_t ATTRIBUTE_LIST_END = -127;
constexpr uint8_t ATTRIBUTE_GROUP_UNSET = 129;
struct ATTRIBUTE_ENTRY {
    int16_t value = ATTRIBUTE_LIST_END;
    uint8_t group = ATTRIBUTE_GROUP_UNSET;
};
constexpr int ATTRIBUTE_LIST_SIZE = 63;
constexpr uint8_t ATTRIBUTE_GROUP_ANY = 0;
constexpr uint8_t ATTRIBUTE_GROUP_GOALKEEPER = 1;
constexpr uint8_t ATTRIBUTE_GROUP_OUTFIELD = 2;

// Where the parts of the lists begin.
constexpr int PLAYER_LIST_SIDES = 9;
constexpr int PLAYER_LIST_ATTRIBUTES = 12;
constexpr int PLAYER_LIST_RELATIVE_FIRST = 14;  // entries 14-31 hold relative values
constexpr int PLAYER_LIST_RELATIVE_LAST = 31;
constexpr int PLAYER_LIST_SECOND_BLOCK = 32;
constexpr int PLAYER_LIST_DETERMINATION = 54;
constexpr int PLAYER_LIST_ENTRIES = 55;
constexpr int NON_PLAYER_LIST_RELATIVE = 13;    // entries 13-20 hold relative values
constexpr int NON_PLAYER_LIST_ENTRIES = 21;

// The player record's byte behind each player list entry (entries 0-53),
// as (table, index): table 0 positions, 1 sides, 2 attributes.
struct PLAYER_LIST_FIELD {
    uint8_t table;
    uint8_t index;
    uint8_t group;
};
extern const PLAYER_LIST_FIELD player_list_fields[PLAYER_LIST_DETERMINATION];
// The non-player attribute behind each non-player list entry.
extern const uint8_t non_player_list_fields[NON_PLAYER_LIST_ENTRIES];

// Writes entries 0-54 of the player list (groups 0 in all 63 entries first)
// and gives the attributes, sides and second-block indexes (12, 9, 32) to the
// pointers that are not null. Returns the list.
ATTRIBUTE_ENTRY* build_player_attribute_list(const qx3_staff_player* player, const qx3_staff* staff,
                                             ATTRIBUTE_ENTRY* list, uint8_t* attributes_index,
                                             uint8_t* sides_index, uint8_t* second_block_index);
// Writes entries 0-54 back, each as the low byte of its value; entry 54 goes
// into the staff record's determination.
void store_player_attribute_list(qx3_staff_player* player, qx3_staff* staff, const ATTRIBUTE_ENTRY* list);
ATTRIBUTE_ENTRY* build_non_player_attribute_list(const qx3_staff_non_player* non_player, const qx3_staff* staff,
                                                 ATTRIBUTE_ENTRY* list, uint8_t* relative_index);
void store_non_player_attribute_list(qx3_staff_non_player* non_player, const qx3_staff* staff,
                                     const ATTRIBUTE_ENTRY* list);

// Brings the relative attributes into their band around the target; nothing
// for a null record or one without player (non-player) data.
void rebalance_player_attributes(qx3_staff* staff);
void rebalance_non_player_attributes(qx3_staff* staff);
