#include "national_teams.h"

#include "comp_records.h"
#include "well_known.h"

NATIONAL_TEAMS* national_teams = nullptr;

bool NATIONAL_TEAMS::accepts_fixture_date(const FIXTURE&) { return true; }
void NATIONAL_TEAMS::note_fixture(const FIXTURE&) {}
qx3_club* NATIONAL_TEAMS::get_international_duty(const qx3_staff*, const DATE&, const qx3_club*) { return nullptr; }

bool is_international_finals_comp(const qx3_club_comp* comp) {
    using namespace well_known;
    for (int32_t i : {FIFA_WORLD_CUP, FOOTBALL_TOURNAMENT_OF_THE_OLYMPIC_GAMES, EUROPEAN_FOOTBALL_CHAMPIONSHIP,
                      COPA_AMERICA, AFRICAN_CUP_OF_NATIONS, ASIAN_CUP, OCEANIA_NATIONS_CUP,
                      FOOTBALL_TOURNAMENT_OF_THE_ASIAN_GAMES, CONFEDERATIONS_CUP})
        if (comp_records::comp_is(comp, i)) return true;
    return false;
}
