#pragma once
// What the competition framework asks of the national teams and of the
// managers: the national-team manager's view of fixture dates, the finals
// tournaments, and whether a human runs a team. Until the national-team
// manager exists (national_teams is null) every date is accepted and no
// fixture is noted; with no human managers no team is human-controlled.
#include <cstdint>

struct FIXTURE;
struct qx3_club;
struct qx3_club_comp;
struct qx3_staff;

class NATIONAL_TEAMS {
public:
    virtual ~NATIONAL_TEAMS() = default;
    // False when the home side would lose more than two players to
    // national-team duty around the fixture.
    virtual bool accepts_fixture_date(const FIXTURE& fixture);
    // Told of every scheduled fixture between national sides.
    virtual void note_fixture(const FIXTURE& fixture);
};
extern NATIONAL_TEAMS* national_teams;

// The finals tournaments of nations.
bool is_international_finals_comp(const qx3_club_comp* comp);

bool is_team_human_controlled(const qx3_club* club, int force, int option, const qx3_staff* manager, int extra);
