#pragma once
// The Japanese Emperor's Cup (JAP_EMP_CUP): eighty clubs from every level of
// Japanese football in seven single-match rounds from late November to the
// final at the national stadium in early January. The J1 clubs enter in the
// third round. The winner of each tie takes a share of the prize money
// still to be paid out.
#include "Cup.h"

#include <vector>

class JAP_EMP_CUP : public CUP {
public:
    static constexpr int16_t CLUBS = 80;
    static constexpr int32_t PRIZE = 7000000;

    JAP_EMP_CUP(int16_t season_year, qx3_club_comp* record);
    ~JAP_EMP_CUP() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;

    // The eighty entries: 47 clubs of the administrative divisions, 2 of the
    // university league, 3 of the football league, 1 of another division,
    // the J2 clubs, then the J1 clubs seeded by last season's final place.
    // 1 when all were found, 0 when not (reported), -1 without memory.
    int32_t select_clubs();
    static std::vector<CUP_ROUND> rounds(int16_t season_year);
};
