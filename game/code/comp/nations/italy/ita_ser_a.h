#pragma once
// Italian Serie A (ITA_SER_A): eighteen clubs, a later start with three
// midweek rounds in years divisible by four, television money at each season
// start, and a play-off for clubs level on points across the title, European
// or relegation line (only the first such block is ordered by head-to-head).
// The head of the Italian chain: its change-over exchanges clubs down to
// Serie C2 (or, when C2 is not run, with its division records), takes clubs
// up from the pool below, regroups Serie C1 and C2 by latitude, makes the
// lowest run division professional and restarts every division below.
#include "ita_top_division.h"

#include <vector>

class ITA_SER_A : public ITA_TOP_DIVISION {
public:
    ITA_SER_A(int16_t season_year, qx3_club_comp* record);
    ~ITA_SER_A() override;

    void start_new_season() override;
    void process_promotion_relegation(int32_t pairwise) override;

    // Nine Italian clubs of the pool up to Serie C2/A, the C2 groups'
    // relegated clubs down to the pool (nothing with fewer than nine).
    void exchange_with_lower_division();
    // Without the C2 groups: six clubs of the C2 division records up to
    // Serie C1/A, the C1 groups' relegated clubs down to Serie C2/A's record
    // (nothing with fewer than six).
    void exchange_with_unrun_serie_c2();
    // The C1 clubs, south first: eighteen to C1/B, the rest to C1/A; a
    // human-managed club that changes group is told (news 19).
    void regroup_serie_c1();
    // The C2 clubs, south first: eighteen to C2/C, eighteen to C2/B, the
    // rest to C2/A.
    void regroup_serie_c2();

    // Whether the C2 groups are run (their first group exists).
    static bool serie_c2_run();
    // Orders clubs by their stadium cities' latitude, south first; clubs
    // without a known city last; then by club id.
    static void sort_south_first_strict(std::vector<qx3_club*>& clubs);

    static std::vector<LEAGUE_SCHEDULE_ENTRY> calendar(int16_t season_year);
};
