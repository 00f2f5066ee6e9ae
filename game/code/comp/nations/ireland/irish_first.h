#pragma once
// The first division of either Irish nation (IRE_FIRST, NIR_FIRST): ten
// clubs meeting four times, the top places up, and one play-off place whose
// club meets the premier division's relegation play-off club over two legs
// in a stage of its own. The two nations differ only in the values of their
// FIRST_DIVISION_VALUES.
#include "Cup.h"
#include "league.h"

#include <cstdint>
#include <vector>

namespace irish {

struct FIRST_DIVISION_VALUES {
    const char* source;
    uint8_t ruling_body;
    const int32_t* premier;       // the well-known index of the premier division
    uint8_t promotion_places;     // the play-off place is the one below them
    uint8_t substitutes_named;
    int32_t prize_share;          // -1: no position prize money
    std::vector<LEAGUE_SCHEDULE_ENTRY> (*calendar)(int16_t season_year);
    // The play-off's draw (day, month, weekday) and first leg (day, month)
    // in the year after the season's start, and the days to the second leg.
    int8_t draw_day, draw_month, draw_weekday;
    int8_t leg_day, leg_month;
    uint8_t days_to_second_leg;
    // The premier club's place codes after the play-off: won, lost.
    uint8_t premier_won, premier_lost;
};

constexpr int16_t PLAYOFF_ROUND = 160;

}  // namespace irish

class IRISH_FIRST : public LEAGUE {
public:
    IRISH_FIRST(const irish::FIRST_DIVISION_VALUES& values, int16_t season_year, qx3_club_comp* record);
    ~IRISH_FIRST() override;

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

    int32_t select_clubs();
    // The two-legged play-off as stage 0: false when it is not made.
    bool create_promotion_playoff();
    // The play-off's round descriptor for the season.
    std::vector<CUP_ROUND> playoff_round() const;

    const irish::FIRST_DIVISION_VALUES& values_;

private:
    LEAGUE* premier() const;
};
