#pragma once
// The human managers: the last sixteen staff records, each with his own
// record of options, nicknames and tactics slots.
//
// Not yet built: the managers' options and tactics slots. Until they are,
// the object answers with the least behaviour: no current tactics, no team
// control options, every holiday option off, no nicknames. What the setup
// screens need is kept per slot: the password and the typed-password buffer
// (a convenience lock, compared byte for byte and kept in clear), and the
// not-playing and on-holiday flags with their counts. The human-control test
// is whole. The object is absent (null) outside a game; tests put fakes of
// its methods in its place.
#include <cstdint>

struct qx3_club;
struct qx3_staff;
struct FORMATION;
struct HOLIDAY_SELECTION_ENTRY;

class HUMAN_MANAGER {
public:
    virtual ~HUMAN_MANAGER() = default;
    // The manager's 50-byte password buffer (empty = no password) and his
    // typed-password buffer; null = the current screen's manager. A record
    // that is none of the sixteen (or no current manager) shares one spare
    // entry.
    virtual char* get_password(const qx3_staff* manager);
    virtual char* get_password_entry(const qx3_staff* manager);
    // Sets or clears the flag, keeping the counts.
    virtual void set_not_playing(const qx3_staff* manager, int32_t value);
    virtual void set_on_holiday(const qx3_staff* manager, int32_t value);
    // Resets one manager's record: password buffers emptied, flags cleared.
    virtual void reset_manager(const qx3_staff* manager);
    virtual int32_t on_holiday_count() const;
    // The current tactics slot's formation; null while the slots do not exist.
    virtual FORMATION* get_current_tactics(const qx3_staff* manager);
    // Makes current the slot of the side about to be handled; nothing yet.
    virtual void select_tactics_slot(int reserve_side, qx3_club* team, const qx3_staff* manager);
    virtual int32_t is_on_holiday(const qx3_staff* manager) const;
    virtual int32_t is_not_playing(const qx3_staff* manager) const;
    // How many managers are marked not playing (newly added or resuming
    // control).
    virtual int32_t not_playing_count() const;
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

    static constexpr int PASSWORD_SIZE = 51;

private:
    struct SLOT {
        char password[PASSWORD_SIZE] = {};
        char typed[PASSWORD_SIZE] = {};
        int32_t not_playing = 0;
        int32_t on_holiday = 0;
    };
    SLOT slots_[17];
    // The slot of a human manager (null: the current screen's one), or 16,
    // the spare entry.
    static int slot_of(const qx3_staff* manager);
};

// The one instance while a game exists; null otherwise.
extern HUMAN_MANAGER* human_manager;

// Whether a human manager runs the team now: its manager (or the given one)
// is one of the sixteen human managers and, unless forced, neither on
// holiday nor not playing; a reserve side or second selection needs his
// control option unless any_side; a second national side without a human
// manager of its own follows its senior side.
int is_team_human_controlled(const qx3_club* team, int forced, int first_team, const qx3_staff* manager, int any_side);
