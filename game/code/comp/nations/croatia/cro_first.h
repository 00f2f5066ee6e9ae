#pragma once
// The Croatian First Division (CRO_FIRST): twelve clubs in a double round
// robin of 22 match days, then a split: the first six play a title group
// and the last six a relegation group, ten more match days each. Every
// result counts in the one table, and from the split on every title-group
// club stands above every relegation-group club. The top club is champion,
// the last two go down. The head of the Croatian chain: its change-over
// exchanges clubs with the Second Division and the pool below it.
#include "league.h"

#include <vector>

class CRO_FIRST : public LEAGUE {
public:
    static constexpr int16_t CLUBS = 12;
    static constexpr int16_t REGULAR_MATCHES = 22;
    static constexpr int16_t SEASON_MATCHES = 32;
    static constexpr int16_t TITLE_GROUP = 1099;
    static constexpr int16_t RELEGATION_GROUP = 1100;

    CRO_FIRST(int16_t season_year, qx3_club_comp* record);
    ~CRO_FIRST() override;

    void start_new_season() override;
    bool process_day(const DATE* today, int8_t end_of_day) override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t* delivery,
                             const FIXTURE* fixture, int32_t value) override;
    void build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value, int32_t value_2,
                         int32_t full, COMP_TEXT* text) override;
    TEAM_STATS_ROW* set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t expected, uint8_t best,
                                         uint8_t worst) override;
    int32_t setup_season() override;

    // The first twelve clubs of the division, the prize fund and the
    // television money; 1 when all were found.
    int32_t select_clubs();
    // The two groups' fixtures on the last ten dates. When they cannot be
    // made (reported) the season ends after the regular season instead.
    void split_into_groups();
    // Title-group rows (0-based place 0-5 after the 22nd match) before
    // relegation-group rows; 0 within a group.
    static int compare_groups(const LEAGUE_ROW& a, const LEAGUE_ROW& b);
    // Five pool clubs up to the Second Division, its last five down to the
    // lower division (nothing with fewer than five candidates).
    void exchange_with_lower_division();

    // The 32 dates of the season; the groups' ten are the last ten.
    static std::vector<LEAGUE_SCHEDULE_ENTRY> calendar(int16_t season_year);
    static std::vector<LEAGUE_SCHEDULE_ENTRY> group_calendar(int16_t season_year);
};
