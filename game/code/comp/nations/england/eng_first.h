#pragma once
// The English First Division (ENG_FIRST): 24 clubs, 2 up directly and 4 to the play-off, 3 down, a promotion play-off
// of four clubs as its one stage, its fate records and zone codes shared
// with the other Football League divisions.
#include "league.h"

class ENG_FIRST : public LEAGUE {
public:
    ENG_FIRST(int16_t season_year, qx3_club_comp* record);
    ~ENG_FIRST() override;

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

    // The first 24 clubs of the division, its prize fund and its
    // television money.
    int32_t select_clubs();
};
