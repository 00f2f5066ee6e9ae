#include "national_teams.h"

#include "Database_names.h"
#include "Database_staff.h"
#include "comp_records.h"
#include "well_known.h"

#include <cstdio>

NATIONAL_TEAMS* national_teams = nullptr;

bool NATIONAL_TEAMS::accepts_fixture_date(const FIXTURE&) { return true; }
void NATIONAL_TEAMS::note_fixture(const FIXTURE&) {}
qx3_club* NATIONAL_TEAMS::get_international_duty(const qx3_staff*, const DATE&, const qx3_club*) { return nullptr; }

qx3_club* NATIONAL_TEAMS::get_international_duty(const qx3_staff* player, const DATE& date, const qx3_club* club,
                                                 char* text, int length) {
    qx3_club* side = get_international_duty(player, date, club);
    if (text && length > 0) {
        text[0] = 0;
        if (side && side->nation) std::snprintf(text, static_cast<size_t>(length), "%s", get_nation_three_letter_name(side->nation));
    }
    return side;
}

qx3_club* find_international_duty(const qx3_staff* player, const DATE& date, const qx3_club* club, char* text,
                                  int length) {
    if (national_teams) return national_teams->get_international_duty(player, date, club, text, length);
    if (text && length > 0) text[0] = 0;
    return nullptr;
}

bool is_selection_team(const qx3_club* team) {
    if (!team) return false;
    if (is_national_team(team)) return true;
    return comp_records::club_is(team, well_known::MLS_ALL_STARS_EAST) ||
           comp_records::club_is(team, well_known::MLS_ALL_STARS_WEST);
}

bool is_international_finals_comp(const qx3_club_comp* comp) {
    using namespace well_known;
    for (int32_t i : {FIFA_WORLD_CUP, FOOTBALL_TOURNAMENT_OF_THE_OLYMPIC_GAMES, EUROPEAN_FOOTBALL_CHAMPIONSHIP,
                      COPA_AMERICA, AFRICAN_CUP_OF_NATIONS, ASIAN_CUP, OCEANIA_NATIONS_CUP,
                      FOOTBALL_TOURNAMENT_OF_THE_ASIAN_GAMES, CONFEDERATIONS_CUP})
        if (comp_records::comp_is(comp, i)) return true;
    return false;
}

int get_max_squad_size(const qx3_club*, int) { return 20; }
