#pragma once
// What the Brazilian National Second and Third Divisions share: 22 clubs in
// a single round robin from late July to early November, then the first
// eight in a knock-out whose two finalists go up; the last two (second) or
// six (third) go down. The two differ only in their record, the division
// below and the size of the relegation zone.
#include "league.h"

#include <cstdint>

class CUP_STAGE;

class BRA_NAT_LOWER : public LEAGUE {
public:
    static constexpr int16_t CLUBS = 22;

    ~BRA_NAT_LOWER() override;

    void start_new_season() override;
    bool process_day(const DATE* today, int8_t end_of_day) override;
    void advance_stage() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t* delivery,
                             const FIXTURE* fixture, int32_t value) override;
    void build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value, int32_t value_2,
                         int32_t full, COMP_TEXT* text) override;
    TEAM_STATS_ROW* set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t expected, uint8_t best,
                                         uint8_t worst) override;
    int16_t get_result_points(const qx3_club* club, const FIXTURE& fixture) override;
    int32_t setup_season() override;

    // The first 22 clubs of the division; 1 when all were found.
    int32_t select_clubs();
    // The promotion knock-out of the first eight.
    void create_play_off_stage();

protected:
    // `upper` and `lower`: the well-known indexes of the divisions above and
    // below (-1 none); `relegated`: the clubs that go down.
    BRA_NAT_LOWER(int16_t season_year, qx3_club_comp* record, int32_t upper, int32_t lower, uint8_t relegated,
                  const char* source);

private:
    int32_t upper_;
    int32_t lower_;
    uint8_t relegated_;
    const char* source_;
};
