#pragma once
// The lower-division pool (FRA_LOWER): two groups of 20, the reserve sides
// of the National's clubs with the first 20 unmarked French pool clubs.
// It lays its fixtures while it is constructed and is destroyed at once.
#include "fra_pool.h"

#include <vector>

class FRA_LOWER : public FRA_POOL {
public:
    explicit FRA_LOWER(int16_t season_year);
    ~FRA_LOWER() override;

    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;

    // The clubs the pool takes this season, in club-table order.
    static std::vector<qx3_club*> collect_clubs();
};
