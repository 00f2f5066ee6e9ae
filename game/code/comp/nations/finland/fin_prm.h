#pragma once
// The Finnish Premier Division (FIN_PRM): twelve clubs meeting three times
// in a calendar-year season, the eleventh to the promotion play-off against
// the First Division's championship runner-up, the last down; the top of
// the Finnish chain, so it carries out the Finnish change of season:
// promotion and relegation with both First Division sections, the moves
// between the First Division and "Finnish Lower Division", the yearly
// North/South split by latitude and the First Division's new season.
#include "league.h"

class FIN_PRM : public LEAGUE {
public:
    FIN_PRM(int16_t season_year, qx3_club_comp* record);
    ~FIN_PRM() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    TEAM_STATS_ROW* set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t expected, uint8_t best,
                                         uint8_t worst) override;
    int32_t setup_season() override;
    void process_promotion_relegation(int32_t pairwise) override;

    // The first 12 clubs of the division and its prize fund.
    int32_t select_clubs();
    // A new game's clubs of "Finnish First Division North" and "... South"
    // into "Finnish First Division", their section kept as their regional
    // division.
    static void repoint_first_division_sections();
    // The relegation play-off's lower-division winners up, the sections'
    // relegated down into "Finnish Lower Division", the direct risers up.
    static void move_first_division_clubs();
    // The first 20 First Division clubs by latitude: the ten southernmost
    // into the South section, the others into the North.
    static void split_first_division();
};
