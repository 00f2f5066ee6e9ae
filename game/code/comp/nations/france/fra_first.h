#pragma once
// The French First Division (FRA_FIRST): 18 clubs, three down, and the top
// of the French chain, so it carries out the whole French change of
// season: promotion and relegation over the three levels, the exchange
// between the National and the CFA-marked pool clubs, the National's
// professional status, the two divisions' new seasons and the pools'
// fixtures. It holds the two placeholders that answer for the pools.
#include "league.h"

class RESERVE_POOL_COMP;

class FRA_FIRST : public LEAGUE {
public:
    FRA_FIRST(int16_t season_year, qx3_club_comp* record);
    ~FRA_FIRST() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;

    // The first 18 clubs of the division, its prize fund and television
    // money.
    int32_t select_clubs();
    // Four CFA-marked pool clubs up into the National, the National's
    // relegated clubs down into the pool with the CFA mark.
    void exchange_national_pool_clubs();
    // A new game: the clubs of "French CFA" and "French Lower Division" go
    // to "A Lower Division", the CFA clubs marked by their reserve division.
    static void repoint_unplayed_divisions();
    // The season's fixtures of the two pools.
    static void make_pool_fixtures(int16_t season_year);

    RESERVE_POOL_COMP* cfa_placeholder = nullptr;
    RESERVE_POOL_COMP* lower_placeholder = nullptr;
};
