#pragma once
// The English Premier Division (ENG_PRM): 20 clubs, three down, and the top
// of the English chain, so it carries out the whole pyramid's change-over:
// promotion and relegation down to the Conference under its stadium
// requirement, the Conference's exchange with the pool of lower clubs, the
// clubs' professional status, and every English league's new season.
#include "league.h"

class ENG_PRM : public LEAGUE {
public:
    ENG_PRM(int16_t season_year, qx3_club_comp* record);
    ~ENG_PRM() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;
    void process_promotion_relegation(int32_t pairwise) override;

    // The first 20 clubs of the division, its prize fund and television
    // money.
    int32_t select_clubs();

private:
    // The Conference's exchange with the pool of lower clubs (Conference
    // played) or the promotion of the Conference's best club (not played).
    void exchange_below_third_division();
};
