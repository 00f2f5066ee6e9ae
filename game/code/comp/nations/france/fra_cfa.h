#pragma once
// The CFA pool (FRA_CFA): four groups of 18, the reserve sides of the First
// and Second Division's clubs with the first 34 CFA-marked pool clubs.
// It lays its fixtures while it is constructed and is destroyed at once.
#include "fra_pool.h"

#include <vector>

class FRA_CFA : public FRA_POOL {
public:
    explicit FRA_CFA(int16_t season_year);
    ~FRA_CFA() override;

    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;

    // The clubs the pool takes this season, in club-table order.
    static std::vector<qx3_club*> collect_clubs();
};
