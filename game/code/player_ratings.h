#pragma once
// How much a manager wants a player in a position (position ratings), how a
// staff member judges a player's ability, and the services of other owners
// those ratings read that are not built yet.
#include <cstdint>

struct qx3_club;
struct qx3_staff;
struct qx3_staff_player;
struct MATCH_MAN;
class MATCH_PLAYER;

// Option bits of the position rating: each switches one term on.
constexpr int32_t RATE_MATCH_STATE = 0x1;
constexpr int32_t RATE_SEASON_RATINGS = 0x2;
constexpr int32_t RATE_INTERNATIONAL = 0x4;
constexpr int32_t RATE_MORALE = 0x8;
constexpr int32_t RATE_HOME_REPUTATION = 0x10;
constexpr int32_t RATE_WORLD_REPUTATION = 0x20;
constexpr int32_t RATE_CURRENT_REPUTATION = 0x40;
constexpr int32_t RATE_JUDGED_ABILITY = 0x80;
constexpr int32_t RATE_JUDGED_POTENTIAL = 0x100;
constexpr int32_t RATE_NO_SIDE = 0x200;
constexpr int32_t RATE_NO_POSITION = 0x400;
constexpr int32_t RATE_NO_CONDITION = 0x800;
constexpr int32_t RATE_MANAGER_TASTE = 0x1000;
constexpr int32_t RATE_CAPTAIN_BONUS = 0x2000;
constexpr int32_t RATE_AGE_AND_FITNESS = 0x4000;
constexpr int32_t RATE_INSTRUCTIONS = 0x8000;
constexpr int32_t RATE_CONTRACT_FIRST_CHOICE = 0x10000;
constexpr int32_t RATE_CONTRACT_FRINGE = 0x20000;
constexpr int32_t RATE_FORM = 0x40000;
constexpr int32_t RATE_STAR_PLAYERS = 0x80000;
constexpr int32_t RATE_CAPS_PENALTY = 0x100000;
constexpr int32_t RATE_REST_CANDIDATE = 0x200000;
constexpr int32_t RATE_HOLIDAY_SELECTION = 0x400000;
constexpr int32_t RATE_NO_WORK_PERMIT = 0x800000;
constexpr int32_t RATE_FOREIGN_PENALTY = 0x1000000;

constexpr int32_t RATING_UNUSABLE = -10000;
constexpr int32_t RATING_NEVER = -1000000;

// Indexes of the non-player record's ratings.
constexpr int NPR_ATTACKING = 0, NPR_DIRECTNESS = 3, NPR_DISCIPLINE = 4, NPR_FREE_ROLES = 5, NPR_MARKING = 7,
              NPR_OFFSIDE = 8, NPR_PRESSING = 10, NPR_YOUNGSTERS = 12, NPR_JUDGEMENT = 15,
              NPR_JUDGING_POTENTIAL = 16;

// One entry of a human manager's stored holiday selection.
struct HOLIDAY_SELECTION_ENTRY {
    int32_t staff_index = -1;
    int32_t position = 0;
};
constexpr int HOLIDAY_SELECTION_ENTRIES = 16;

// A player's current injury as the ratings read it.
struct CURRENT_INJURY {
    int16_t days_out = 0;      // stored at offset 40 of the injury record
    int16_t return_value = 0;  // stored at offset 44
};
// A player's work permit entry: his two match counts.
struct WORK_PERMIT_ENTRY {
    uint16_t first_count = 0;
    uint16_t second_count = 0;
};

// Services of owners not built yet that the ratings read. The table starts
// with the least behaviour (no injury, no flags, no permit entry, the
// default average rating, no stored selection); tests put fakes in it.
struct RATING_SERVICES {
    // INJURY_MANAGER::get_current_injury: null when fit.
    const CURRENT_INJURY* (*get_current_injury)(qx3_staff* staff);
    // Byte 11 of the staff runtime entry (flag bits 0x30 are read).
    uint8_t (*get_interest_flags)(qx3_staff* staff);
    // TRANSFER_MANAGER::find_work_permit: null when he has no entry.
    const WORK_PERMIT_ENTRY* (*find_work_permit)(qx3_staff* staff);
    // PLAYER_STATS: the average match rating over all players (6.8 when none).
    float (*get_average_rating)();
    // The two counter bytes at offsets 62 and 63 of his contract with the club.
    void (*get_contract_counters)(qx3_staff* staff, qx3_club* club, int out[2]);
    // HUMAN_MANAGER::get_holiday_team_selection: 16 entries, or null.
    const HOLIDAY_SELECTION_ENTRY* (*get_holiday_team_selection)(qx3_staff* manager);
};
extern RATING_SERVICES rating_services;
extern const RATING_SERVICES rating_services_defaults;

// The rating of a player for a formation slot of a side in a match.
int32_t rate_player_for_match_position(qx3_staff* staff, qx3_staff_player* player, MATCH_PLAYER* match_player,
                                       int16_t position, int32_t options, qx3_club* club, MATCH_MAN* match_man,
                                       qx3_staff* judge, int32_t threshold, int32_t instructions_1,
                                       int32_t instructions_2, uint8_t marking_type, int32_t team_instructions,
                                       int16_t alt_position, const HOLIDAY_SELECTION_ENTRY* holiday_selection);
// The same rating for position bits and a club, without a match.
int32_t rate_player_for_position(qx3_staff* staff, int16_t position, int32_t options, qx3_club* club,
                                 int32_t threshold, qx3_staff* judge);
// The player's position score alone (the position and side parts).
int32_t get_position_score(const qx3_staff_player* player, int16_t position, int32_t options, int16_t alt_position);

// How the judge sees the player's current (kind 2) or potential ability;
// known < 0 takes the player's reputation as the judge sees it.
int16_t judge_player_ability(qx3_staff* judge, qx3_staff* player, qx3_club* club, int kind, int16_t known);

// The staff member's index in the staff table, or -1 for a generated
// fill-in player (or none).
int32_t staff_table_index(const qx3_staff* staff);
