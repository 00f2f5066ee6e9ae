#pragma once
// The reserve and second-team competitions, so far only what the fixture
// manager needs: which competitions are reserve-team ones, and the two calls
// it makes (which do nothing until the reserve competition exists).
#include "Date.h"

struct FIXTURE;
struct qx3_club_comp;

// 'B' International, Reserve, Under 21 International, Spanish Lower
// Division, French CFA and French Lower Division.
bool is_reserve_team_comp(const qx3_club_comp* comp);

class RESERVE_COMP {
public:
    virtual ~RESERVE_COMP() = default;
    // The reserve fixtures of a date, derived from the first-team fixtures.
    virtual void create_reserve_fixtures(const DATE& date);
    // A 'B' or under-21 fixture beside an international.
    virtual void arrange_second_team_fixture(FIXTURE& fixture);
};
extern RESERVE_COMP* reserve_comp;
