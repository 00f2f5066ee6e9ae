#pragma once
// The human managers. Not built yet: what the database's accessors ask of
// them, with the answers of a game in which no human manager runs a team and
// none has given nicknames. The object is absent (null) outside a game.
#include "db_records.h"

struct HUMAN_MANAGER {
    virtual ~HUMAN_MANAGER() = default;
    // Whether the human manager (null: the one at the screen) has given the
    // staff member a nickname, and the nickname (null when none).
    virtual int has_nickname(const qx3_staff* staff, const qx3_staff* manager) const;
    virtual const char* get_nickname(const qx3_staff* staff, const qx3_staff* manager) const;
    // Whether a human manager runs the team now (see the free function).
    virtual int is_team_human_controlled(const qx3_club* team, int forced, int first_team, const qx3_staff* manager,
                                         int any_side) const;
};

extern HUMAN_MANAGER* human_manager;

// Whether the club or national side is run by a human manager: forced counts
// managers on holiday or not playing, first_team 1 for the first team, a
// null manager means whoever runs it, any_side ignores the reserve and
// national-team options. 0 without the human managers' object.
int is_team_human_controlled(const qx3_club* team, int forced, int first_team, const qx3_staff* manager, int any_side);
