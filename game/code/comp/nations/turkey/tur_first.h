#pragma once
// The Turkish First Division (TUR_FIRST): eighteen clubs in a double round
// robin from August to May, the bottom three relegated. The head of the
// Turkish chain: its change-over exchanges clubs with the Second
// Division's five groups, five clubs come up from the lower pool and the
// Second Division's relegated go down to it, and the Second Division is
// regrouped west to east before its restart.
#include "league.h"

#include <vector>

class TUR_FIRST : public LEAGUE {
public:
    static constexpr int16_t CLUBS = 18;
    static constexpr int32_t TV_MONEY = 1000000;
    static constexpr size_t SECOND_DIVISION_CLUBS = 51;

    TUR_FIRST(int16_t season_year, qx3_club_comp* record);
    ~TUR_FIRST() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;
    void process_promotion_relegation(int32_t pairwise) override;

    // In the database's season the group divisions become the Second
    // Division with the group kept as the club's sub-division; then the
    // first eighteen clubs of the division and their television money.
    int32_t select_clubs();
    // Five clubs of the lower pool up (none when it holds fewer than ten),
    // the Second Division's relegated down; never more up than go down.
    void exchange_with_lower_division();
    // The Second Division's clubs (at most 51) into their groups by the
    // longitude of their stadiums' cities; returns the clubs regrouped.
    int32_t regroup_second_division();

    static std::vector<LEAGUE_SCHEDULE_ENTRY> calendar(int16_t season_year);
    // West first; clubs without a city after those with one, then by id.
    static void sort_west_first(std::vector<qx3_club*>& clubs);
};
