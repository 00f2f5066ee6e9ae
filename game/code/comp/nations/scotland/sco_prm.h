#pragma once
// The Scottish Premier Division (SCO_PRM): ten clubs meeting four times in
// 1999, from 2000 twelve meeting three times and then split into a
// "Championship Group" and a "Relegation Group" of five more matches each;
// the top of the Scottish chain, so it carries out the change-over of the
// four divisions.
#include "league.h"

class SCO_PRM : public LEAGUE {
public:
    SCO_PRM(int16_t season_year, qx3_club_comp* record);
    ~SCO_PRM() override;

    void start_new_season() override;
    bool process_day(const DATE* today, int8_t end_of_day) override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t* delivery,
                             const FIXTURE* fixture, int32_t value) override;
    void build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value, int32_t value_2,
                         int32_t full, COMP_TEXT* text) override;
    TEAM_STATS_ROW* set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t expected, uint8_t best,
                                         uint8_t worst) override;
    int32_t setup_season() override;

    // The first 10 (1999) or 12 clubs of the division, its prize fund and
    // the television money paid to each of them.
    int32_t select_clubs();
    // The two split groups' fixtures from the table after 33 matches; from
    // then on the table keeps the top six above the bottom six.
    void create_split_groups();
    // 1 for a row that was in the top six after its 33rd match, else 2:
    // key(a) - key(b).
    static int compare_split_halves(const LEAGUE_ROW& a, const LEAGUE_ROW& b);

private:
    // The change-over's professional status below the Second Division.
    void lower_third_division_status();
};
