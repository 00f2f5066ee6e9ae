#pragma once
// The Irish First Division (IRE_FIRST): ten clubs meeting four times; the
// first two up and the third in a two-legged play-off against the Premier
// Division's tenth. No position prize money.
#include "irish_first.h"

class IRE_FIRST : public IRISH_FIRST {
public:
    IRE_FIRST(int16_t season_year, qx3_club_comp* record);
    static const irish::FIRST_DIVISION_VALUES& values();
};
