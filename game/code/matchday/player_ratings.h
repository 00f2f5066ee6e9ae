#pragma once
// How much a manager wants a player in a position (position ratings), and
// how a staff member judges a player's ability.
#include <cstdint>
#include <functional>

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

// One entry of a human manager's stored holiday selection.
struct HOLIDAY_SELECTION_ENTRY {
    int32_t staff_index = -1;
    int32_t position = 0;
};
constexpr int HOLIDAY_SELECTION_ENTRIES = 16;

// What a match rating takes from the player alone (his reputation,
// condition, judged ability, form and season ratings), whatever the slot:
// one player rated for many slots with the same options, club, judge and
// threshold may keep it between the ratings and have it worked out once.
struct RATE_PLAYER_TERMS {
    bool ready = false;
    bool unusable = false;  // the averaged terms fell below the threshold
    int condition = 0;
    int count = 0;
    int average = 0;
};

// The rating of a player for a formation slot of a side in a match.
int32_t rate_player_for_match_position(qx3_staff* staff, qx3_staff_player* player, MATCH_PLAYER* match_player,
                                       int16_t position, int32_t options, qx3_club* club, MATCH_MAN* match_man,
                                       qx3_staff* judge, int32_t threshold, int32_t instructions_1,
                                       int32_t instructions_2, uint8_t marking_type, int32_t team_instructions,
                                       int16_t alt_position, const HOLIDAY_SELECTION_ENTRY* holiday_selection,
                                       RATE_PLAYER_TERMS* terms = nullptr);
// The same rating for position bits and a club, without a match.
int32_t rate_player_for_position(const qx3_staff* staff, uint16_t position, int32_t options, const qx3_club* club,
                                 int32_t threshold, const qx3_staff* judge);
// While set, answers rate_player_for_position in its place (a test's fixed
// order of players, for callers tested on their own).
extern std::function<int32_t(const qx3_staff* staff, uint16_t position, int32_t options, const qx3_club* club,
                             int32_t threshold, const qx3_staff* judge)>
    rate_player_for_position_stand_in;
// The player's position score alone (the position and side parts).
int32_t get_position_score(const qx3_staff_player* player, uint16_t position, int32_t options,
                           uint16_t alt_position);

// How the judge sees the player's current (kind 2) or potential ability;
// known < 0 takes the player's reputation as the judge sees it.
int16_t judge_player_ability(const qx3_staff* judge, const qx3_staff* player, const qx3_club* club, int kind,
                             int16_t known);

// The staff member's index in the staff table; the staff count for a
// generated fill-in player, -1 for none.
int32_t staff_table_index(const qx3_staff* staff);
// One of the sixteen human managers (the last sixteen staff records).
bool is_human_manager_staff(const qx3_staff* staff);
