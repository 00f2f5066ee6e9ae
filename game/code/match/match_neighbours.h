#pragma once
// The neighbouring services that the match engine, the match day and team
// selection call, whose owners are not built yet; included by
// match_services.h so that the match code has one header of them. Each is
// declared under its owner's name and calls through one table of functions
// that starts with the least behaviour that keeps the game whole (nothing
// happens, false, 0, an empty list); tests put recording fakes into it.
#include "award_manager.h"
#include "discipline_manager.h"
#include "manager_manager.h"
#include "officials_manager.h"
#include "transfer_manager.h"
#include "virtual_staff.h"

#include <cstdint>

struct qx3_club;
struct qx3_club_comp;
struct qx3_nation;
struct qx3_official;
struct qx3_staff;
struct FIXTURE;

struct MATCH_NEIGHBOURS {
    // Competition framework.
    bool (*are_league_title_rivals)(qx3_club* club, qx3_club* other);
    bool (*club_uses_squad_numbers)(qx3_club* club);
    int8_t (*get_squad_number)(qx3_staff* staff, qx3_club* club);
    void (*choose_squad_number)(qx3_club* club, qx3_staff* staff);
    // The stadium values of a fixture: the attendance's total, home and
    // away supporters (STADIUM::compute_attendance); the total is returned.
    int32_t (*get_fixture_values)(FIXTURE* fixture, int32_t out[3]);
    // Club, player and staff records.
    void (*process_injuries)(FIXTURE* fixture, const uint8_t* match_record);
    float (*get_form)(qx3_staff* staff);
    double (*get_average_rating)();
    void (*add_player_stats)(FIXTURE* fixture, const uint8_t* match_record);
    int (*get_language_level)(qx3_staff* staff, qx3_club* club, int language);
    // OFFICIALS_MANAGER::choose_referee and ::record_match, and the fill-ins
    // of VIRTUAL_STAFF around a fixture: the real objects while a game runs.
    bool (*choose_referee)(FIXTURE* fixture, int32_t* official);
    void (*record_referee_match)(int32_t official_id, uint8_t red, uint8_t yellow, uint8_t mark);
    void (*record_club_match)(FIXTURE* fixture, const uint8_t* match_record);
    void (*record_staff_match)(FIXTURE* fixture, const uint8_t* match_record);
    void (*prepare_fixture)(FIXTURE* fixture, int mode);
    void (*release_fixture_fillers)(FIXTURE* fixture);
    // Managers, staff work and national squads.
    void (*process_manager_result)(FIXTURE* fixture, const uint8_t* match_record);
    bool (*is_club_in_crisis)(qx3_club* club);
    void (*record_national_team_match)(FIXTURE* fixture, const uint8_t* match_record);
    qx3_staff* (*find_club_assistant_or_best_coach)(qx3_club* club);
    // Transfer market.
    bool (*requires_work_permit)(qx3_staff* player, qx3_club* club);
    int (*get_match_eligibility)(qx3_staff* player, FIXTURE* fixture);
    bool (*check_selection_restrictions)(qx3_club* club, FIXTURE* fixture, qx3_staff* const* selection, int mode,
                                         uint8_t record[6]);
    const WORK_PERMIT_ENTRY* (*find_work_permit)(qx3_staff* player);
    void (*process_transfer_result)(FIXTURE* fixture, const uint8_t* match_record);
    bool (*is_fixture_scouted)(FIXTURE* fixture);
    void (*process_scout_result)(FIXTURE* fixture, const uint8_t* match_record);
    // Contracts and finance.
    void (*process_contract_result)(FIXTURE* fixture, const uint8_t* match_record);
    void (*process_finance_result)(FIXTURE* fixture, const uint8_t* match_record);
    int32_t (*get_gate_receipts)(FIXTURE* fixture, int32_t attendance);
    // News and media, awards, discipline.
    // The obscene-gesture incident of a match (the note of kind 11):
    // handle_obscene_gesture, with the player's side and the fixture.
    void (*handle_obscene_gesture)(qx3_staff* player, qx3_club* club, FIXTURE* fixture);
    void (*add_award_result)(FIXTURE* fixture, const uint8_t* match_record);
    // DISCIPLINE_MANAGER::is_suspended (ahead: matches beyond the next;
    // fixture: the match asked about, or null) and ::process_match.
    bool (*is_suspended)(qx3_staff* player, qx3_club_comp* comp, int16_t ahead, const FIXTURE* fixture);
    void (*process_discipline_result)(FIXTURE* fixture, const uint8_t* match_record);
    // Screens the match day opens.
    void (*open_club_screen_for_manager)(qx3_staff* manager, qx3_club* club, int reserve);
    void (*open_news_screen)(qx3_staff* manager);
    void (*open_match_day_screen)(int group);
    void (*open_match_view_screen)(qx3_staff* manager, int entry);
    // The Latest Scores screen of the manager for a group (by index).
    void (*open_latest_scores_screen)(qx3_staff* manager, int group);
    // HUMAN_MANAGER::get_squad_list_player: the player at place 0-49 of the
    // human manager's squad list (null when none).
    qx3_staff* (*get_squad_list_player)(const qx3_staff* manager, int place);
    // What the squad lists ask. DISCIPLINE_MANAGER::get_ban_warning:
    // non-zero when the player is one card from a ban under the
    // competition's ruling body. SCOUT_MANAGER::has_club_scouted_player: whether the club (null:
    // the current human manager's) holds scouting knowledge of the player.
    // VIRTUAL_STAFF::prepare_view_fillers: gives the current human manager's
    // generated fill-in players to the club being viewed.
    int (*get_ban_warning)(qx3_staff* player, qx3_club_comp* comp);
    bool (*has_club_scouted_player)(qx3_staff* player, qx3_club* club);
    void (*prepare_view_fillers)(qx3_club* club);
};

extern MATCH_NEIGHBOURS match_neighbours;
extern const MATCH_NEIGHBOURS match_neighbours_defaults;


struct STADIUM_MANAGER {
    static int32_t get_fixture_values(FIXTURE* f, int32_t out[3]) { return match_neighbours.get_fixture_values(f, out); }
};
inline bool are_league_title_rivals(qx3_club* a, qx3_club* b) { return match_neighbours.are_league_title_rivals(a, b); }

inline void record_club_match(FIXTURE* f, const uint8_t* r) { match_neighbours.record_club_match(f, r); }
inline void record_staff_match(FIXTURE* f, const uint8_t* r) { match_neighbours.record_staff_match(f, r); }

inline void record_national_team_match(FIXTURE* f, const uint8_t* r) { match_neighbours.record_national_team_match(f, r); }
inline qx3_staff* find_club_assistant_or_best_coach(qx3_club* c) {
    return match_neighbours.find_club_assistant_or_best_coach(c);
}

struct SCOUT_MANAGER {
    static bool is_fixture_scouted(FIXTURE* f) { return match_neighbours.is_fixture_scouted(f); }
    static void process_match_result(FIXTURE* f, const uint8_t* r) { match_neighbours.process_scout_result(f, r); }
    static bool has_club_scouted_player(qx3_staff* s, qx3_club* c, int) {
        return match_neighbours.has_club_scouted_player(s, c);
    }
};
struct FINANCE {
    static void process_match_result(FIXTURE* f, const uint8_t* r) { match_neighbours.process_finance_result(f, r); }
};
inline void open_club_screen_for_manager(qx3_staff* m, qx3_club* c, int reserve) {
    match_neighbours.open_club_screen_for_manager(m, c, reserve);
}
inline void open_news_screen(qx3_staff* m) { match_neighbours.open_news_screen(m); }
inline void open_match_day_screen(int group) { match_neighbours.open_match_day_screen(group); }
inline void open_match_view_screen(qx3_staff* m, int entry) { match_neighbours.open_match_view_screen(m, entry); }
inline void open_latest_scores_screen(qx3_staff* m, int group) { match_neighbours.open_latest_scores_screen(m, group); }
