#pragma once
// The human managers: the last sixteen staff records, each with his own
// record of options, nicknames and tactics slots.
//
// Not yet built: the managers' records, their options and tactics slots.
// Until they are, the object answers with the least behaviour: no password,
// no current tactics, nobody on holiday or not playing, no team control
// options, every holiday option off, no nicknames. The human-control test is
// whole: it needs of the records only those answers. The object is absent
// (null) outside a game; tests put fakes of its methods in its place.
#include <cstdint>

struct qx3_club;
struct qx3_staff;
struct FORMATION;
struct HOLIDAY_SELECTION_ENTRY;

class HUMAN_MANAGER {
public:
    virtual ~HUMAN_MANAGER() = default;
    // Address of the manager's password buffer (null = the current
    // manager); empty.
    virtual char* get_password(const qx3_staff* manager);
    // The current tactics slot's formation; null while the slots do not exist.
    virtual FORMATION* get_current_tactics(const qx3_staff* manager);
    // Makes current the slot of the side about to be handled; nothing yet.
    virtual void select_tactics_slot(int reserve_side, qx3_club* team, const qx3_staff* manager);
    virtual int32_t is_on_holiday(const qx3_staff* manager) const;
    virtual int32_t is_not_playing(const qx3_staff* manager) const;
    // How many managers are marked not playing (newly added or resuming
    // control); none yet.
    virtual int32_t not_playing_count() const { return 0; }
    virtual int controls_reserve_team(const qx3_staff* manager) const;
    virtual int controls_all_national_teams(const qx3_staff* manager) const;
    virtual uint8_t get_holiday_option(int index, const qx3_staff* manager) const;
    // His stored team selection for his holiday (16 entries), or null.
    virtual const HOLIDAY_SELECTION_ENTRY* get_holiday_team_selection(const qx3_staff* manager) const;
    // Whether the human manager (null: the one at the screen) has given the
    // staff member a nickname, and the nickname (null when none).
    virtual int has_nickname(const qx3_staff* staff, const qx3_staff* manager) const;
    virtual const char* get_nickname(const qx3_staff* staff, const qx3_staff* manager) const;
    // The human-control rule below, with this object's answers.
    virtual int is_team_human_controlled(const qx3_club* team, int forced, int first_team, const qx3_staff* manager,
                                         int any_side) const;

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
int is_team_human_controlled(const qx3_club* team, int forced, int first_team, const qx3_staff* manager, int any_side);
