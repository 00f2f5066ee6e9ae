#pragma once
// The French Cup (FRA_CUP): 222 clubs in nine rounds from October to May,
// each tie one match decided on the day. The National and the amateur
// clubs of the pool enter first, the Second Division in the second round
// and the First Division in the fourth; from the second round to the
// semi-finals a club of a lower level drawn second plays at home.
#include "Cup.h"

#include <cstdint>

class FRA_CUP : public CUP {
public:
    FRA_CUP(int16_t season_year, qx3_club_comp* record);
    ~FRA_CUP() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;
    void set_fixture_substitutes(FIXTURE& fixture) override;
    // The club of the tie that plays at home instead of the first drawn,
    // or null to keep the drawn order: the second club when it plays at a
    // lower level than the first.
    qx3_club* pick_lesser_club(qx3_club* first, qx3_club* second) override;

    // The entries in their round order; 1 when all 222 were made, 0 when
    // fewer clubs were found.
    int32_t select_clubs();
};

namespace france {

// The substitutes of a fixture of the French Cup or League Cup: the cup's
// own, except that the final always names five.
void set_cup_fixture_substitutes(COMP& cup, FIXTURE& fixture);

}  // namespace france
