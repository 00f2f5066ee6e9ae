#pragma once
// The Scottish First Division (SCO_FIRST): ten clubs meeting four times,
// the champion up and, from 2000, two down; in 1999 its second and third
// and the Premier Division's tenth play a play-off group for two places in
// the Premier Division.
#include "league.h"

class SCO_FIRST : public LEAGUE {
public:
    SCO_FIRST(int16_t season_year, qx3_club_comp* record);
    ~SCO_FIRST() override;

    void start_new_season() override;
    void advance_stage() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t* delivery,
                             const FIXTURE* fixture, int32_t value) override;
    void build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value, int32_t value_2,
                         int32_t full, COMP_TEXT* text) override;
    TEAM_STATS_ROW* set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t expected, uint8_t best,
                                         uint8_t worst) override;
    int32_t setup_season() override;

    // The first 10 clubs of the division and its prize fund.
    int32_t select_clubs();
    // The 1999 play-off group as stage 0; false when it cannot be made.
    bool create_playoff_group();
};
