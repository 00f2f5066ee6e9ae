// The Irish First Division's values.
#include "ire_first.h"

#include "ire_common.h"
#include "well_known.h"

const irish::FIRST_DIVISION_VALUES& IRE_FIRST::values() {
    using namespace nation_frame::calendar_names;
    static const irish::FIRST_DIVISION_VALUES kValues = {
        "ire_first.cpp", 16, &well_known::IRISH_PREMIER_DIVISION, 2, 5, -1, ireland::first_calendar,
        24, APR, MON, 27, APR, 2, 10, 12,
    };
    return kValues;
}

IRE_FIRST::IRE_FIRST(int16_t season_year, qx3_club_comp* comp_record)
    : IRISH_FIRST(values(), season_year, comp_record) {}
