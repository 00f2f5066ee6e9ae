#pragma once
// The Swedish Premier Division (SWE_PRM): fourteen clubs meeting twice from
// April to November; the twelfth plays the First Division's third, the
// last two go down. The top of the Swedish chain: on a new game it moves
// the regional groups' clubs into the one second division (each keeping
// its group) and the other Swedish clubs into the lower division; at each
// change of season it exchanges clubs with the First Division and the six
// groups, moves clubs between the second and the lower division, makes
// its clubs professional, regroups the second division by region and
// restarts the divisions below.
#include "league.h"

#include <cstdint>
#include <vector>

class SWE_PRM : public LEAGUE {
public:
    SWE_PRM(int16_t season_year, qx3_club_comp* record);
    ~SWE_PRM() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;
    void process_promotion_relegation(int32_t pairwise) override;
    TEAM_STATS_ROW* set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t expected, uint8_t best,
                                         uint8_t worst) override;

    int32_t select_clubs();
    // The new game's moves into the second and the lower division.
    static void move_clubs_into_divisions();
    // The second division played: the relegation play-off's lower-division
    // winners and the direct risers up, each group's relegated down.
    void exchange_with_lower_divisions();
    // The second division not played: three of its clubs up by
    // reputation, as many of the First Division's relegated down.
    void promote_second_division_by_reputation();
    // The second division's 72 clubs into six groups of twelve by region.
    static void regroup_second_division();
    // How well the club's stadium fits the group (0-100); 0 for a record
    // that is none of the six groups.
    static int32_t regional_group_score(const qx3_club* club, const qx3_club_comp* group);
};
