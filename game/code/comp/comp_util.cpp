#include "comp_util.h"

#include "Database.h"
#include "Database_staff.h"
#include "fix_man.h"

int get_venue_type(const qx3_club* club, const FIXTURE* fixture) {
    const bool home = fixture && club == fixture->home;
    const qx3_club* opponent = fixture ? (home ? fixture->away : fixture->home) : nullptr;
    const qx3_stadium* stadium = fixture ? fixture->stadium : nullptr;
    if (!stadium || !club) return home ? 1 : 2;
    if (is_national_team(club)) {
        const qx3_nation* nation = stadium->city ? stadium->city->nation : nullptr;
        if (nation && nation == club->nation) return 1;
        if (nation && opponent && nation == opponent->nation) return 2;
        return 3;
    }
    if (stadium != club->stadium) return opponent && stadium == opponent->stadium ? 2 : 3;
    if (opponent && stadium == opponent->stadium) return home ? 1 : 2;
    return 1;
}

qx3_club* find_comp_history_team(const qx3_club_comp*, int) { return nullptr; }
