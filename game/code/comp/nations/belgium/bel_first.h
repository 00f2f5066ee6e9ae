#pragma once
// The Belgian First Division (BEL_FIRST): eighteen clubs meeting twice,
// wins first in the tie-breaks, the last two down. The top of the Belgian
// chain, it carries out the Belgian change of season: the exchanges over
// the three levels (the third division's groups A and B), the moves to and
// from the fourth divisions, the third division's yearly split into its
// groups by longitude, and the restart of the two divisions below.
#include "league.h"

#include <cstdint>

class BEL_FIRST : public LEAGUE {
public:
    BEL_FIRST(int16_t season_year, qx3_club_comp* record);
    ~BEL_FIRST() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;
    void process_promotion_relegation(int32_t pairwise) override;

    // The first 18 clubs of the division; the television money.
    int32_t select_clubs();
    // The third division's risers from the fourth-division play-off and the
    // direct risers, and its relegated clubs into the fourth divisions.
    void move_lower_division_clubs();
    // The third division's clubs into groups A (the sixteen westernmost of
    // the first 32) and B.
    void split_third_division();
};
