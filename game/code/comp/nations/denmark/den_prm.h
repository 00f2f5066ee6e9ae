#pragma once
// The Danish Premier Division (DEN_PRM): twelve clubs meeting three times,
// two down; the top of the Danish chain, so it carries out the Danish
// change of season: promotion and relegation over the three levels, the
// exchange of the Second Division with the pool "A Lower Division", the
// clubs' professional status and the restart of the two divisions below.
// "Danish Kvalifikationsraekken" is not played: its clubs join the pool.
#include "league.h"

class DEN_PRM : public LEAGUE {
public:
    DEN_PRM(int16_t season_year, qx3_club_comp* record);
    ~DEN_PRM() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;

    // The first 12 clubs of the division, its prize fund and its television
    // money.
    int32_t select_clubs();
    // The clubs of "Danish Kvalifikationsraekken" into "A Lower Division".
    static void repoint_qualifying_league();
    // Four Danish pool clubs, the best by reputation, up into the Second
    // Division and its relegated clubs down into the pool (as many as came
    // up, so that the division keeps its size).
    static void exchange_second_division_pool_clubs();
};
