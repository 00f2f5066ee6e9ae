#pragma once
// Italian Serie B (ITA_SER_B): twenty clubs, the title and three more places
// up to Serie A, four down to Serie C1; every block of clubs level on points
// across a zone boundary is ordered by head-to-head before the pairs play
// off. A division below Serie A, restarted by it.
#include "ita_top_division.h"

class ITA_SER_B : public ITA_TOP_DIVISION {
public:
    ITA_SER_B(int16_t season_year, qx3_club_comp* record);
    ~ITA_SER_B() override;

    void start_new_season() override;

    static std::vector<LEAGUE_SCHEDULE_ENTRY> calendar(int16_t season_year);
};
