#pragma once
// The Greek Second Division (GRE_SECOND): sixteen clubs in the first season
// of a game, fourteen afterwards. In the first season the top two go up
// and six go down, four straight and two through a relegation play-off
// group unless the tenth is clear of the eleventh; afterwards one goes up
// and two down. Restarted by the Premier Division.
#include "league.h"

class GRE_SECOND : public LEAGUE {
public:
    GRE_SECOND(int16_t season_year, qx3_club_comp* record);
    ~GRE_SECOND() override;

    void start_new_season() override;
    bool process_day(const DATE* today, int8_t end_of_day) override;
    void advance_stage() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t* delivery,
                             const FIXTURE* fixture, int32_t value) override;
    int32_t setup_season() override;

    int32_t select_clubs();
    void create_playoff_stage();
};
