#pragma once
// The absences without leave of players. Not built yet: the object is absent
// (null) outside a game and until it is built, so nobody is absent and no
// absence starts; a test may install its own object to watch the calls.
struct qx3_staff;

struct AWOL_MANAGER {
    virtual ~AWOL_MANAGER() = default;
    // True while the player is absent without leave.
    virtual bool is_awol(const qx3_staff*, int) { return false; }
    // The player goes absent without leave.
    virtual void start_absence(qx3_staff*) {}
    // Ends the absences that are due.
    virtual void daily_update() {}
};

extern AWOL_MANAGER* awol_manager;
