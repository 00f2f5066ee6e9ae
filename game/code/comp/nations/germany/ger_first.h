#pragma once
// The German First Division (GER_FIRST): eighteen clubs meeting twice,
// three down; the top of the German chain, so it carries out the German
// change of season: promotion and relegation over the three levels, the
// regional steps (B teams, the exchange with "A Lower Division" or the
// promotion out of the regional pool, the North/South split) and the
// restart of the Second Division and of the regional competition.
#include "league.h"

#include <vector>

class GER_FIRST : public LEAGUE {
public:
    GER_FIRST(int16_t season_year, qx3_club_comp* record);
    ~GER_FIRST() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;
    void process_promotion_relegation(int32_t pairwise) override;

    // The first 18 clubs of the division, its prize fund and television
    // money; in the season 2000 the old regional divisions pooled first.
    int32_t select_clubs();
    // The clubs of the four old regional divisions into "German Regional",
    // their old division kept as their regional division.
    static void pool_regional_divisions();

    // The regional steps of the change of season.
    // A B team of the regional divisions goes down with its senior club.
    void relegate_reserve_sides();
    // The regional divisions' relegated clubs into "A Lower Division" and as
    // many of the nation's lower clubs up.
    void exchange_regional_lower_clubs();
    // Without the regional competition: four pool clubs up into the Second
    // Division for its relegated clubs.
    void promote_from_regional_pool();
    // The 36 pool clubs into a North and a South of 18 by their cities'
    // latitudes, each kept where it was unless the surplus must cross.
    static void split_regional_divisions();

    // The latitude of the club's stadium city; false without a city or a
    // latitude that is not a number.
    static bool club_latitude(const qx3_club* club, double* out);
};
