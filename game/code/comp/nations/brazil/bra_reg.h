#pragma once
// What Brazil's six state leagues share (BRA_REG_RIO, BRA_REG_SP,
// BRA_REG_NORTH, BRA_REG_NORTHEAST, BRA_REG_CENTRAL, BRA_REG_SOUTH): 12
// clubs, those whose state league is the league's record, in a double round
// robin from 18 January to 31 May; the first four then play two-legged
// semi-finals (1st v 4th, 2nd v 3rd) and a two-legged final in June, whose
// winner is the champion; the last two drop to the state's lower division
// at the change-over, which the first division runs.
#include "league.h"

#include <cstdint>

class CUP_STAGE;

class BRA_REG : public LEAGUE {
public:
    static constexpr int16_t CLUBS = 12;

    ~BRA_REG() override;

    void start_new_season() override;
    bool process_day(const DATE* today, int8_t end_of_day) override;
    void advance_stage() override;
    void record_season_history() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t* delivery,
                             const FIXTURE* fixture, int32_t value) override;
    void build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value, int32_t value_2,
                         int32_t full, COMP_TEXT* text) override;
    void rank_teams() override;
    TEAM_STATS_ROW* set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t expected, uint8_t best,
                                         uint8_t worst) override;
    int16_t get_result_points(const qx3_club* club, const FIXTURE& fixture) override;
    int32_t setup_season() override;

    // The first twelve clubs whose state league is this league's record; 1
    // when all twelve were found.
    int32_t select_clubs();
    // The semi-finals of the first four.
    void create_play_off_stage();
    CUP_STAGE* play_off_stage() const;

protected:
    BRA_REG(int16_t season_year, qx3_club_comp* record, const char* source);

private:
    const char* source_;
};
