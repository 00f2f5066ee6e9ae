#pragma once
// The Norwegian First Division (NOR_FIRST): sixteen clubs meeting twice
// (fourteen when the database holds exactly fourteen), two up, the third to
// a two-legged play-off against the Premier Division's twelfth as its one
// stage, four down (two with fourteen clubs).
#include "league.h"

class NOR_FIRST : public LEAGUE {
public:
    NOR_FIRST(int16_t season_year, qx3_club_comp* record);
    ~NOR_FIRST() override;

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

    // 14 when the database's division holds exactly 14 clubs, else 16.
    static int16_t clubs_to_enter();
    // The first clubs of the division (14 or 16), two relegated with 14.
    int32_t select_clubs();
    // The play-off of the last promotion play-off place and the Premier
    // Division's last relegation play-off place; false when none is made.
    bool create_promotion_playoff();

private:
    // Whether the club took the Premier Division's side in this season's
    // play-off.
    bool premier_side(const qx3_club* club) const;
};
