#pragma once
// The Northern Ireland First Division (NIR_FIRST): ten clubs meeting four
// times; the champion up and the runner-up in a two-legged play-off against
// the premier division's ninth.
#include "irish_first.h"

class NIR_FIRST : public IRISH_FIRST {
public:
    NIR_FIRST(int16_t season_year, qx3_club_comp* record);
    static const irish::FIRST_DIVISION_VALUES& values();
};
