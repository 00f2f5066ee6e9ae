#pragma once
// Services that the match player and the event handler call and whose owners
// are not built yet. Each is declared under its owner's name and calls
// through one table of functions; the table starts with the least behaviour
// that keeps a match whole (nothing happens, neutral values), and tests put
// recording fakes into it. The owners' own issues replace these.
#include "Date.h"
#include "injury_manager.h"
#include "match_neighbours.h"
#include "media_manager.h"
#include "player_stats.h"
#include "training_manager.h"
#include "staff_contracts.h"

#include <cstdint>

struct qx3_club;
struct qx3_club_comp;
struct qx3_staff;
struct qx3_staff_non_player;
struct FIXTURE;
class MATCH_PLAYER;

struct MATCH_SERVICES {
    // Injuries and condition between matches.
    bool (*injury_manager_exists)();
    int16_t (*get_condition)(qx3_staff* staff, int kind);
    int16_t (*get_jadedness)(qx3_staff* staff);
    int (*get_injury_status)(qx3_staff* staff);
    const INJURY_RECORD* (*get_current_injury)(qx3_staff* staff);
    // Training.
    void (*ensure_player_schedule)(qx3_staff* staff, int flag);
    // Player statistics.
    float (*get_league_season_stat)(qx3_staff* staff, int type);
    int (*get_career_goals)(qx3_staff* staff);
    int (*get_club_career_appearances)(qx3_staff* staff, qx3_club* club);
    int (*get_club_career_goals)(qx3_staff* staff, qx3_club* club);
    uint8_t (*get_strain)(qx3_staff* staff);  // byte 10 of the staff runtime entry
    // Competitions.
    bool (*nation_keeps_statistics)(qx3_club* club);
    // Media.
    bool (*has_recent_story)(qx3_staff* staff, qx3_club* club, int kind_low, int kind_high, int days_back);
    bool (*has_manager_comment_about)(qx3_staff* staff);
    // The match player's attempts on a ball passing his zone: a pass he
    // might intercept (true when he does; it starts as his own rules) and a
    // shot he might block (1 when he touches it; the interception rules).
    bool (*contest_loose_ball)(MATCH_PLAYER* player, int margin, int ball_type, float distance, int interception);
    int (*intercept_ball)(MATCH_PLAYER* player, int strength, float distance, int kind);
};

// The table in use, and one holding the least behaviour (for resetting).
extern MATCH_SERVICES match_services;
extern const MATCH_SERVICES match_services_defaults;

// The staff member is a generated fill-in player (not in the staff table).
bool is_generated_staff(const qx3_staff* staff);

// The error-detail text of the last internal error of the match code (kept,
// not shown).
void set_error_detail(const char* text);
const char* get_error_detail();
