#pragma once
// The human managers: the last sixteen staff records, each with his own
// record of options and tactics slots.
//
// Not yet built: the managers' records, their options and tactics slots.
// Until they are, the one object answers with the least behaviour: no
// password, no current tactics, nobody on holiday or not playing, no team
// control options, every holiday option off. The human-control test below
// is whole: it needs of the records only those answers.
#include <cstdint>

struct qx3_club;
struct qx3_staff;
struct FORMATION;

class HUMAN_MANAGER {
public:
    // Address of the manager's password buffer (null = the current
    // manager); empty.
    char* get_password(qx3_staff* manager);
    // The current tactics slot's formation; null while the slots do not exist.
    FORMATION* get_current_tactics(qx3_staff* manager);
    // Makes current the slot of the side about to be handled; nothing yet.
    void select_tactics_slot(int reserve_side, qx3_club* team, qx3_staff* manager);
    int32_t is_on_holiday(qx3_staff* manager);
    int32_t is_not_playing(qx3_staff* manager);
    int controls_reserve_team(qx3_staff* manager);
    int controls_all_national_teams(qx3_staff* manager);
    uint8_t get_holiday_option(int index, qx3_staff* manager);

private:
    char password_[51] = {};
};

// The one instance while a game exists; null otherwise.
extern HUMAN_MANAGER* human_manager;

// Whether a human manager runs the team now: its manager (or the given one)
// is one of the sixteen human managers and, unless forced, neither on
// holiday nor not playing; a reserve side or second selection needs his
// control option unless any_side; a second national side without a human
// manager of its own follows its senior side.
int is_team_human_controlled(qx3_club* team, int forced, int first_team, qx3_staff* manager, int any_side);
