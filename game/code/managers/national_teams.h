#pragma once
// What the competition framework asks of the national teams and of the
// managers: the national-team manager's view of fixture dates, the finals
// tournaments and the sides of each nation. Until the national-team
// manager exists (national_teams is null) every date is accepted and no
// fixture is noted, and every second national side is an under-21 side.
#include "Date.h"

#include <cstdint>
#include <vector>

struct FIXTURE;
struct qx3_club;
struct qx3_club_comp;
struct qx3_nation;
struct qx3_staff;

class NATIONAL_TEAMS {
public:
    virtual ~NATIONAL_TEAMS() = default;
    // False when the home side would lose more than two players to
    // national-team duty around the fixture.
    virtual bool accepts_fixture_date(const FIXTURE& fixture);
    // Told of every scheduled fixture between national sides.
    virtual void note_fixture(const FIXTURE& fixture);
    // The national side the player is away with around the date, or null
    // (until the manager exists nobody is away).
    virtual qx3_club* get_international_duty(const qx3_staff* player, const DATE& date, const qx3_club* club);
    // The same, writing the on-duty abbreviation into the text (empty when
    // he is not away). Until the manager exists the abbreviation is the
    // side's three-letter nation name.
    virtual qx3_club* get_international_duty(const qx3_staff* player, const DATE& date, const qx3_club* club,
                                             char* text, int length);
    // The largest and smallest squad of a national side's kind (0, or 1 for
    // its 'B' selection). Until the manager exists every squad counts as
    // picked outside a finals tournament: the largest 26 (24 for the 'B'
    // selection), the smallest 22.
    virtual int32_t get_max_squad_size(const qx3_club* side, int b_selection);
    virtual int32_t get_min_squad_size(const qx3_club* side, int b_selection);
    // The competition ends, from tomorrow, for every side entered in it (or
    // for one side). Not built yet: nothing is kept to end.
    virtual void end_competition(const qx3_club_comp*) {}
    virtual void end_side_competition(const qx3_club*, const qx3_club_comp*) {}
    // The competition becomes the nation's current one (queued while it is
    // in a finals tournament). Not built yet: nothing is kept.
    virtual void enter_competition(const qx3_nation*, const qx3_club_comp*) {}
    // Every nation whose current competition this is leaves it, and its
    // manager is judged through the competition's target and verdict (see
    // judge_national_manager). Not built yet: nothing is kept to leave.
    virtual void clear_national_manager(const qx3_club_comp*) {}
    // The side qualified for the competition (with the qualification news).
    // Not built yet: nothing is recorded.
    virtual void add_qualified_team(const qx3_club*, const qx3_club_comp*) {}
    // A player injured for the days; a gathered squad loses him from 14
    // days on. Not built yet: no squad is gathered.
    virtual void withdraw_injured_player(qx3_staff*, int) {}
    // One byte per nation id, non-zero for an under-23 second side.
    std::vector<uint8_t> under_23;
    bool is_under_23_nation(int32_t nation_id) const {
        return nation_id >= 0 && nation_id < static_cast<int32_t>(under_23.size()) && under_23[nation_id] != 0;
    }
};
extern NATIONAL_TEAMS* national_teams;

// The side the player is away with (null when no game runs).
qx3_club* find_international_duty(const qx3_staff* player, const DATE& date, const qx3_club* club, char* text,
                                  int length);

// The squad sizes of a national side (those of no manager when no game runs).
int32_t national_max_squad_size(const qx3_club* side, int b_selection);
int32_t national_min_squad_size(const qx3_club* side, int b_selection);

// True for the sides that pick their players from other clubs: the national
// sides and the two all-star sides of the United States league.
bool is_selection_team(const qx3_club* team);
// NATIONAL_TEAMS::get_max_squad_size: the largest squad a national side
// (or its second side) may call up. Not built yet: the twenty places of a
// team sheet.
int get_max_squad_size(const qx3_club* side, int second_team);

// The finals tournaments of nations.
bool is_international_finals_comp(const qx3_club_comp* comp);
