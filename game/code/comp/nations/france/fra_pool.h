#pragma once
// What the two French pools share (FRA_POOL): a league played without a
// table whose object lives only while it lays its fixtures. Its settings,
// its groups of the clubs found, shuffled, and the reserve sides of the
// league clubs among them.
#include "league.h"

#include <cstdint>
#include <vector>

class FRA_POOL : public LEAGUE {
public:
    ~FRA_POOL() override;

    bool is_finished(int32_t include_stages, int32_t run_end) override;
    bool process_day(const DATE* today, int8_t end_of_day) override;
    int32_t allows_rearrangement(const FIXTURE& fixture) override;
    // One body for both pools: two meetings, no places, rounds in plain
    // order, the pool's calendar.
    int32_t setup_season() override;

    // One group's table from the first `teams` clubs of the list (a full
    // group unless given), each with its reserve side when its division is
    // a league above the pool. 0 (reported) when the rows cannot be made.
    int32_t enter_group_clubs(qx3_club* const* clubs, int16_t teams = -1);

    const int16_t group_size;
    const int32_t groups;

protected:
    FRA_POOL(int16_t season_year, int32_t record_index, int16_t group_size, int32_t groups,
             std::vector<const qx3_club_comp*> reserve_sides, const char* source);
    // The season's settings, then the groups of the clubs, shuffled, in
    // order: each group's round robin enters the fixture manager under the
    // pool's record and its table is freed. With too few clubs the last
    // group is smaller, and one of fewer than two clubs is not laid.
    void lay_fixtures(std::vector<qx3_club*> clubs);

private:
    std::vector<const qx3_club_comp*> reserve_sides_;
    const char* source_;
};
