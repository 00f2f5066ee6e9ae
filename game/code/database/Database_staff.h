#pragma once
// Jobs, national sides and club staff: ages, job texts, the national sides'
// places in the club table, kit colours, and placing staff in a club's
// slots and taking them out, with the counts and lists that count a club's
// B-team partner too.
#include "Date.h"
#include "Database.h"

#include <cstdint>

// Job codes of club_job and nation_job.
enum STAFF_JOB : int {
    JOB_NONE = 0,
    JOB_CHAIRMAN = 1,
    JOB_MANAGING_DIRECTOR = 2,
    JOB_GENERAL_MANAGER = 3,
    JOB_DIRECTOR_OF_FOOTBALL = 4,
    JOB_MANAGER = 5,
    JOB_ASSISTANT_MANAGER = 6,
    JOB_RESERVE_TEAM_MANAGER = 7,
    JOB_COACH = 8,
    JOB_SCOUT = 9,
    JOB_PHYSIO = 10,
    JOB_PLAYER = 11,
    JOB_PLAYER_MANAGER = 12,
    JOB_PLAYER_ASSISTANT_MANAGER = 13,
    JOB_PLAYER_COACH = 15,
    JOB_RETIRED_PLAYER = 16,
    JOB_MEDIA_PUNDIT = 17,
};

// Whole years of age on the date; -1 after an error report.
int8_t get_staff_age(const qx3_staff* staff, const DATE& date);
// The job's text (short or long, capital or small), translated, in a
// buffer the next call overwrites; null for 14 and codes above 17. With the
// Italian language a non-zero value goes to italian_flag (not for 16).
const char* get_job_name(int job, int short_form, int capital, int* italian_flag);
const char* get_manager_role_name(int job, int* italian_flag);
inline const char* get_staff_role_name(int job, int* italian_flag) { return get_manager_role_name(job, italian_flag); }
bool is_player_job(int job);
bool is_not_pure_player_job(int job);

// The nation's second national side (the senior one: get_national_team).
qx3_club* get_second_national_team(const qx3_nation* nation);
bool is_national_team(const qx3_club* club);

// The kit's foreground and background as screen colours; 1, or 0 after an
// error report (the defaults written).
int get_club_colours(const qx3_club* club, int kit, uint16_t* foreground, uint16_t* background);
int get_comp_colours(const qx3_club_comp* comp, uint16_t* foreground, uint16_t* background);

bool club_has_room_for_staff(const qx3_club* club, int job, const qx3_staff* staff);
inline bool has_room_for_job(const qx3_club* club, int job, const qx3_staff* staff) {
    return club_has_room_for_staff(club, job, staff);
}
// Places the staff member in the slots of the job; with contract his
// contract link and job follow; squad_only places players in the squad
// alone. True when he was placed.
bool add_staff_to_club(qx3_club* club, qx3_staff* staff, int job, const DATE* date, int contract, int squad_only);

// Squad members of kind 0-3 (0 all, 1 senior squad, 2 reserve squad) of the
// club and its B-team partner, without fill-in players.
uint8_t count_club_squad(const qx3_club* club, int kind, int contracted_only);
uint8_t count_club_coaches(const qx3_club* club);
uint8_t count_club_physios(const qx3_club* club);
qx3_staff* get_club_manager(const qx3_club* club);
qx3_staff* get_club_assistant_manager(const qx3_club* club);
int get_club_coaches(const qx3_club* club, qx3_staff* out[5]);
int get_club_scouts(const qx3_club* club, qx3_staff* out[7]);
// The contract's playing time less 10 (-10 to 5), 0 without one.
int8_t get_playing_time_adjustment(const qx3_staff* staff, const qx3_club* club);
