#pragma once
// The friendly manager, so far only what the fixture manager needs: which
// competitions are friendly ones, and the cancelling of a friendly fixture
// that must give way. The requests, tours and tournaments come with the
// friendly manager itself.
#include <cstdint>

#include "Date.h"

struct FIXTURE;
struct qx3_club;
struct qx3_club_comp;

class FRIENDLY {
public:
    // The "Friendly" record or one of the last 127 records (the friendly
    // tournaments).
    static bool is_friendly_comp(const qx3_club_comp* comp);
    // News 8 to the home and away clubs' managers (except the club to spare),
    // then, unless it has been played, the fixture leaves the calendar.
    static void cancel_friendly_fixture(const FIXTURE& fixture, const qx3_club* spare);
    // Enters the friendly competitions into the competition table.
    static void register_comps();
    // Drops the club from the pending arrangements of friendlies; nothing
    // while the arrangements are not built.
    static void forget_club(const qx3_club* club);
    // Whether a competition is valid on the date: every regular competition
    // is; a friendly tournament only around its dates. Until the tournaments
    // exist every competition is.
    static bool is_comp_active_on(const qx3_club_comp* comp, const DATE& date);
};
// The friendly manager of the running game, null before one exists.
extern FRIENDLY* friendly_manager;
