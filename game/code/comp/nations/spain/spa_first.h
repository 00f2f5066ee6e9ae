#pragma once
// The Spanish First Division (SPA_FIRST): 20 clubs meeting twice, three
// down; the head of the Spanish pyramid, so its change of season runs the
// whole pyramid: the reserve-team rules, promotion and relegation between
// every pair of levels, Segunda B's relegation, refill and regional
// regrouping (or, without Segunda B, the refill of Segunda from the Lower
// Division), and the restart of the divisions below. Without Segunda B it
// owns the Lower Division, which it saves in that league's own file.
#include "league.h"

#include <vector>

class SPA_LOWER;

class SPA_FIRST : public LEAGUE {
public:
    static constexpr int16_t CLUBS = 20;
    // A reserve team sent down from Segunda, until the change ends.
    static constexpr int8_t FATE_SENT_DOWN = -5;

    SPA_LOWER* lower_league = nullptr;

    SPA_FIRST(int16_t season_year, qx3_club_comp* record);
    ~SPA_FIRST() override;

    void start_new_season() override;
    int32_t load_extra(std::FILE* file) override;
    void save_extra(std::FILE* file) override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    TEAM_STATS_ROW* set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t expected, uint8_t best,
                                         uint8_t worst) override;
    int32_t setup_season() override;
    void process_promotion_relegation(int32_t pairwise) override;

    // The first 20 clubs of the division, prize fund and television money.
    int32_t select_clubs();
    // The steps of the change of season.
    void settle_reserve_teams();
    void relegate_from_second_b();
    void regroup_second_b();
    void refill_second_division();
    // Makes the Lower Division when Segunda B is not played.
    void make_lower_league();
    static std::vector<LEAGUE_SCHEDULE_ENTRY> calendar(int16_t season_year);
    // Segunda B's four group tables (own table, stages 0-2); null where
    // missing.
    static std::vector<LEAGUE*> second_b_groups();
};
