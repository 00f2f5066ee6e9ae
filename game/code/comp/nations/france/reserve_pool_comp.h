#pragma once
// The competition that answers for the fixtures of a French pool played
// without a table ("French CFA", "French Lower Division"): it accepts each
// played fixture and records nothing, never finishes, saves nothing and
// lets no pool fixture move another.
#include "comp.h"

class RESERVE_POOL_COMP : public COMP {
public:
    explicit RESERVE_POOL_COMP(qx3_club_comp* record);
    ~RESERVE_POOL_COMP() override;

    int32_t process_fixture(FIXTURE& fixture, const uint8_t* match_stats) override;
    void start_new_season() override;
    bool is_finished(int32_t include_stages, int32_t run_end) override;
    bool process_day(const DATE* today, int8_t end_of_day) override;
    int32_t load_from_disk(int32_t flag) override;
    void save_to_disk(int32_t flag) override;
    int32_t allows_rearrangement(const FIXTURE& fixture) override;
    bool is_club_in_comp(const qx3_club* club) override;
    bool update_club_standing(qx3_club* club) override;
};
