#pragma once
// The Swedish First Division (SWE_FIRST): sixteen clubs meeting twice from
// April to November, the first two up, the last three down; the third
// plays the Premier Division's twelfth in a two-legged play-off (stage 0),
// whose outcome both tables' fates record.
#include "league.h"

#include <cstdint>

class SWE_FIRST : public LEAGUE {
public:
    SWE_FIRST(int16_t season_year, qx3_club_comp* record);
    ~SWE_FIRST() override;

    void start_new_season() override;
    bool process_day(const DATE* today, int8_t end_of_day) override;
    void advance_stage() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;
    int32_t record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t* delivery,
                             const FIXTURE* fixture, int32_t value) override;
    void build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value, int32_t value_2,
                         int32_t full, COMP_TEXT* text) override;
    TEAM_STATS_ROW* set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t expected, uint8_t best,
                                         uint8_t worst) override;

    int32_t select_clubs();
    // The play-off of the third and the Premier Division's twelfth; false
    // (reported) when either is missing or the stage cannot be made.
    bool make_first_division_playoff();
};
