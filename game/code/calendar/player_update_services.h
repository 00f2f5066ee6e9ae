#pragma once
// Services that the daily player update calls and whose owners are not
// built yet. Each entry is named after its owner and service; the table
// starts with the least behaviour that keeps the game whole (nothing
// happens, no offer, no schedule, neutral values), and tests put recording
// fakes into it. The owners' own work replaces these entries.
#include <cstdint>

struct qx3_club;
struct qx3_club_comp;
struct qx3_staff;
struct STAFF_CONTRACT;
class COMP;

// One shortlist entry as the daily update reads it: the flag byte (plan
// kind in bits 1-4) and the target staff id.
struct SHORTLIST_PLAN {
    uint8_t flags = 0;
    int32_t target_staff_id = -1;
    int plan_kind() const { return (flags >> 1) & 0x0F; }
};

struct PLAYER_UPDATE_SERVICES {
    // INJURY_MANAGER
    void (*injury_update_jadedness)(qx3_staff* staff);
    int16_t (*injury_get_fitness)(qx3_staff* staff, int kind);
    void (*injury_set_fitness)(qx3_staff* staff, int16_t fitness, int kind);
    // AWOL_MANAGER
    bool (*awol_is_awol)(qx3_staff* staff);
    void (*awol_set_awol)(qx3_staff* staff);
    void (*awol_add_fitness_concern)(qx3_staff* staff, qx3_club* club);
    // PLAYER_REGEN
    int (*regen_get_retirement_state)(qx3_staff* staff);
    // PLAYER_STATS
    int (*stats_get_last_rating)(qx3_staff* staff);  // 0 when none is stored (read as 6.5)
    void (*stats_add_language)(qx3_staff* staff, int language, int a, int b);
    void (*stats_improve_language)(qx3_staff* staff, int language, int a, int b);
    // TRAINING_MANAGER: the flag byte 21 of the schedule that applies to
    // him (-1 without a schedule), his training workload (signed 4 bits) and
    // whether his training is above his limit.
    int (*training_schedule_flag_21)(qx3_staff* staff);
    int (*training_get_workload)(qx3_staff* staff);
    bool (*training_has_training_above_limit)(qx3_staff* staff);
    // TRANSFER_MANAGER and its SHORTLIST_MANAGER
    bool (*transfer_is_free_transfer_staff)(qx3_staff* staff);
    bool (*transfer_find_offers_for_player)(qx3_staff* staff);
    bool (*transfer_is_player_in_exchange)(qx3_staff* staff);
    bool (*shortlist_find_shortlist_entry)(qx3_club* club, qx3_staff* staff, SHORTLIST_PLAN* entry);
    void (*shortlist_find_buyers_for_player)(qx3_staff* staff, int flag);
    // CONTRACT_MANAGER and STAFF_CONTRACT
    void (*contract_post_assurances_news)(STAFF_CONTRACT* contract);
    // True when an offer was made.
    bool (*contract_prepare_contract_offer)(qx3_staff* staff, qx3_club* club, int flag);
    bool (*contract_find_contract_offer)(qx3_staff* staff, qx3_club* club);
    void (*contract_post_better_contract_request)(STAFF_CONTRACT* contract);
    int32_t (*contract_get_player_value)(qx3_staff* staff, qx3_club* club, int a, int b, int human);
    int (*contract_get_squad_role)(qx3_staff* staff, qx3_club* club);
    // 1 underpaid, 2 well satisfied, 3 neither.
    int (*contract_compare_with_desired)(STAFF_CONTRACT* contract, qx3_staff* staff);
    bool (*contract_wants_to_leave)(STAFF_CONTRACT* contract);
    // Adds reasons; the owner may also make the player ask to leave.
    void (*contract_add_unhappy_reasons)(STAFF_CONTRACT* contract, uint32_t reasons);
    // MEDIA_MANAGER
    void (*media_create_player_story)(qx3_staff* staff, qx3_club* club, int kind);
    void (*media_create_player_comment_story)(qx3_staff* staff, qx3_club* club, int kind);
    bool (*media_has_story_about)(qx3_staff* staff);
    // News of the coaches and the players (news 5005, 3038).
    void (*news_post_coach_concern_report)(qx3_staff* player, qx3_staff* assistant, qx3_club* club, int kind);
    void (*news_post_player_thanks_manager_news)(qx3_staff* player, qx3_club* club);
    // NATIONAL_TEAMS: the national side's current competition, or null.
    COMP* (*national_get_current_competition)(qx3_club* national_side);
    // Team selection: the level of player the club aims for.
    int32_t (*selection_get_club_target_player_level)(qx3_club* club);
};

extern PLAYER_UPDATE_SERVICES player_update_services;
extern const PLAYER_UPDATE_SERVICES player_update_services_defaults;
