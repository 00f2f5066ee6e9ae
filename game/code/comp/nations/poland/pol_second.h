#pragma once
// The Polish Second Division (POL_SECOND): twenty clubs from July to May;
// the top two go up, the bottom four down to the lower pool, and the third
// meets the First Division's 14th over two legs (stage 0) once both
// divisions have finished.
#include "Cup.h"
#include "league.h"

#include <vector>

class POL_SECOND : public LEAGUE {
public:
    static constexpr int16_t CLUBS = 20;
    static constexpr int32_t SHARE = 20000;
    static constexpr int16_t PLAY_OFF_ROUND = 160;

    POL_SECOND(int16_t season_year, qx3_club_comp* record);
    ~POL_SECOND() override;

    void start_new_season() override;
    bool process_day(const DATE* today, int8_t end_of_day) override;
    void advance_stage() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t* delivery,
                             const FIXTURE* fixture, int32_t value) override;
    void build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value, int32_t value_2,
                         int32_t full, COMP_TEXT* text) override;
    TEAM_STATS_ROW* set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t position, uint8_t best,
                                         uint8_t worst) override;
    int32_t setup_season() override;

    int32_t select_clubs();
    // The play-off of this division's third and the First Division's 14th;
    // without either the season ends without it.
    void create_play_off_stage();

    static std::vector<LEAGUE_SCHEDULE_ENTRY> calendar(int16_t season_year);
    static std::vector<CUP_ROUND> play_off_round(int16_t season_year);
};
