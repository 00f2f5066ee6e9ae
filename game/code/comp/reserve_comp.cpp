#include "reserve_comp.h"

#include "comp_records.h"
#include "well_known.h"

RESERVE_COMP* reserve_comp = nullptr;

bool is_reserve_team_comp(const qx3_club_comp* comp) {
    using namespace well_known;
    for (int32_t i : {_B__INTERNATIONAL, RESERVE, UNDER_21_INTERNATIONAL, SPANISH_LOWER_DIVISION, FRENCH_CFA,
                      FRENCH_LOWER_DIVISION})
        if (comp_records::comp_is(comp, i)) return true;
    return false;
}

void RESERVE_COMP::create_reserve_fixtures(const DATE&) {}
void RESERVE_COMP::arrange_second_team_fixture(FIXTURE&) {}
