// The Northern Ireland First Division's values.
#include "nir_first.h"

#include "nir_common.h"
#include "well_known.h"

const irish::FIRST_DIVISION_VALUES& NIR_FIRST::values() {
    using namespace nation_frame::calendar_names;
    static const irish::FIRST_DIVISION_VALUES kValues = {
        "nir_first.cpp", 36, &well_known::NORTHERN_IRELAND_PREMIER_DIVISION, 1, 3, 300,
        northern_ireland::first_calendar, 29, APR, MON, 5, MAY, 7, 8, 10,
    };
    return kValues;
}

NIR_FIRST::NIR_FIRST(int16_t season_year, qx3_club_comp* comp_record)
    : IRISH_FIRST(values(), season_year, comp_record) {}
