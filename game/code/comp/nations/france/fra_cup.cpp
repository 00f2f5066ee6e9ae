// The French Cup: its club choice, calendar, home sides and season.
#include "fra_cup.h"

#include "Database.h"
#include "comp_records.h"
#include "nation_frame.h"
#include "well_known.h"

namespace {
constexpr const char* kSource = "fra_cup.cpp";
constexpr int16_t CUP_TEAMS = 222;
constexpr int32_t CUP_PRIZE = 1000000;
// The National and the amateur clubs take the entries before this one.
constexpr int32_t AMATEUR_ENTRIES = 184;

using namespace nation_frame::calendar_names;

const qx3_club_comp* rec(int32_t index) { return comp_records::comp_at(index); }
}  // namespace

namespace france {

void set_cup_fixture_substitutes(COMP& cup, FIXTURE& fixture) {
    cup.COMP::set_fixture_substitutes(fixture);
    if (fixture.round_code == ROUND_FINAL)
        fixture.bits = static_cast<uint16_t>((fixture.bits & ~0x0Fu) | 5u);
}

}  // namespace france

FRA_CUP::FRA_CUP(int16_t season_year, qx3_club_comp* comp_record) {
    substitutes_named = 5;
    substitutes_used = 3;
    if (nation_frame::construct_cup(*this, season_year, comp_record, 12)) return;
    prize_base = CUP_PRIZE;
    nation_frame::set_up_cup_season(*this, [this] { return select_clubs(); }, kSource, 1);
}

FRA_CUP::~FRA_CUP() = default;

int32_t FRA_CUP::setup_season() {
    prize_base = CUP_PRIZE;
    nation_frame::fetch_cup_calendar(*this, kSource, 40);
    return 1;
}

bool FRA_CUP::get_schedule(int32_t stage_index, COMP_SCHEDULE& out) {
    if (stage_index != -1) return false;
    // round: draw (day, month, year offset, weekday), match (day, month,
    // year offset, weekday, slot), venue, code, pairing, rules, clash level,
    // clubs, ties, new entrants, first entrant, replays, legs, days to the
    // replay, appearance, winner and loser money. Every tie one match with
    // extra time and penalties, in the evening; from the second round to
    // the semi-finals the home side is the club of the lower level.
    const nation_frame::CUP_ROUND_ROW rows[9] = {
        {10, OCT, 0, -1, 6, NOV, 0, SAT, 2, 0, 60, 0, {3, 0, 0}, 4, 40, 20, 40, 0, 0, 1, 0, 0, 0, 0},
        {12, NOV, 0, FRI, 27, NOV, 0, SAT, 2, 0, 70, 1, {3, 0, 0}, 4, 184, 92, 164, 40, 0, 1, 0, 0, 0, 0},
        {3, DEC, 0, FRI, 18, DEC, 0, SAT, 2, 0, 80, 1, {3, 0, 0}, 4, 92, 46, 0, 204, 0, 1, 0, 0, 0, 0},
        {6, JAN, 1, THU, 22, JAN, 1, SAT, 2, 0, 90, 1, {3, 0, 0}, 4, 64, 32, 18, 204, 0, 1, 0, 0, 0, 0},
        {27, JAN, 1, THU, 12, FEB, 1, SAT, 2, 0, 100, 1, {3, 0, 0}, 4, 32, 16, 0, 0, 0, 1, 0, 0, 0, 0},
        {20, FEB, 1, SUN, 4, MAR, 1, SAT, 2, 0, 110, 1, {3, 0, 0}, 4, 16, 8, 0, 0, 0, 1, 0, 0, 0, 100000},
        {5, MAR, 1, SUN, 19, MAR, 1, SUN, 2, 0, 120, 1, {3, 0, 0}, 6, 8, 4, 0, 0, 0, 1, 0, 0, 0, 200000},
        {20, MAR, 1, MON, 12, APR, 1, WED, 2, 0, 130, 1, {3, 0, 0}, 6, 4, 2, 0, 0, 0, 1, 0, 0, 0, 400000},
        {13, APR, 1, THU, 6, MAY, 1, SAT, 2, 4, 150, 0, {3, 0, 0}, 6, 2, 1, 0, 0, 0, 1, 0, 0, 1000000, 800000},
    };
    cup_rounds_to_schedule(nation_frame::cup_rounds(rows, 9, season_year), 0, out);
    return true;
}

int32_t FRA_CUP::select_clubs() {
    team_count = CUP_TEAMS;
    // A fresh table: nothing of an earlier choice is left in it.
    entries.clear();
    entries.reserve(static_cast<size_t>(team_count));
    const qx3_club_comp* pool = rec(well_known::A_LOWER_DIVISION);
    const qx3_club_comp* cfa = rec(well_known::FRENCH_CFA);
    const qx3_nation* france = comp_records::nation_at(well_known::FRANCE);
    const int32_t clubs = database.club_count - database.national_side_count;
    auto size = [&] { return static_cast<int32_t>(entries.size()); };
    auto walk = [&](int32_t limit, auto&& taken) {
        for (int32_t i = 0; i < clubs && size() < limit; ++i) {
            qx3_club* c = &database.clubs[i];
            if (taken(c)) entries.push_back(CUP_TEAM_ENTRY{c, 0, CUP_FATE_IN});
        }
    };
    // 1. The National.
    walk(team_count, [](const qx3_club* c) { return nation_frame::in_division(c, well_known::FRENCH_NATIONAL); });
    // 2. The CFA-marked pool clubs.
    walk(AMATEUR_ENTRIES, [&](const qx3_club* c) {
        return pool && cfa && c->division == pool && c->reserve_division == cfa;
    });
    // 3. The other French clubs of the pool.
    walk(AMATEUR_ENTRIES, [&](const qx3_club* c) {
        return pool && france && c->nation == france && c->division == pool && !c->reserve_division;
    });
    // 4. French clubs of no division.
    walk(AMATEUR_ENTRIES, [&](const qx3_club* c) {
        return c->nation && france && c->nation == france && !c->division;
    });
    // 5-6. The Second and First Divisions.
    walk(team_count, [](const qx3_club* c) { return nation_frame::in_division(c, well_known::FRENCH_SECOND_DIVISION); });
    walk(team_count, [](const qx3_club* c) { return nation_frame::in_division(c, well_known::FRENCH_FIRST_DIVISION); });
    return size() == team_count ? 1 : 0;
}

qx3_club* FRA_CUP::pick_lesser_club(qx3_club* first, qx3_club* second) {
    if (!first || !first->division) return nullptr;
    const qx3_club_comp* division = first->division;
    const qx3_club_comp* b = second ? second->division : nullptr;
    if (division == rec(well_known::FRENCH_FIRST_DIVISION)) {
        const bool top_two = b && (b == rec(well_known::FRENCH_FIRST_DIVISION) ||
                                   b == rec(well_known::FRENCH_SECOND_DIVISION));
        return top_two ? nullptr : second;
    }
    const qx3_club_comp* reference = nullptr;
    if (division == rec(well_known::FRENCH_SECOND_DIVISION))
        reference = rec(well_known::FRENCH_NATIONAL);
    else if (division == rec(well_known::FRENCH_NATIONAL))
        reference = rec(well_known::FRENCH_CFA);
    // Another division, or a reference the database lacks: the drawn order.
    if (!reference) return nullptr;
    return !b || b->reputation < reference->reputation ? second : nullptr;
}

void FRA_CUP::set_fixture_substitutes(FIXTURE& fixture) { france::set_cup_fixture_substitutes(*this, fixture); }

void FRA_CUP::start_new_season() {
    nation_frame::restart_cup(*this, [this] { return select_clubs(); }, kSource);
}
