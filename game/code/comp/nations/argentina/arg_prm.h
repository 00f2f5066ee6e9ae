#pragma once
// The Argentine Premier Division (ARG_PRM): twenty clubs play the opening
// tournament (August to December, the league's own table) and the closing
// tournament (March to June, stage 0), each a single round robin with its
// own champion and prize money; the two clubs with the worst averages of
// points per match over three seasons go down. The head of the Argentine
// chain: its change-over exchanges clubs with the Second Division, refills
// the Second Division's zones from the Third Division and restarts it.
// Extra saved state: the twenty average records.
#include "league.h"

#include <vector>

class ARG_PRM : public LEAGUE {
public:
    static constexpr int16_t CLUBS = 20;

    ARG_PRM(int16_t season_year, qx3_club_comp* record);
    ~ARG_PRM() override;

    void start_new_season() override;
    void record_season_history() override;
    void update_extra_table(int32_t new_season) override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    void build_fate_text(int32_t club_index, int32_t fate, const FIXTURE* fixture, int32_t value, int32_t value_2,
                         int32_t full, COMP_TEXT* text) override;
    TEAM_STATS_ROW* set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t position, uint8_t best,
                                         uint8_t worst) override;
    int32_t setup_season() override;
    bool has_relegation() override { return true; }
    void process_promotion_relegation(int32_t pairwise) override;

    // The first twenty clubs of the division, the prize fund and the
    // television money; 1 when all were found.
    int32_t select_clubs();
    // The closing tournament (stage 0); false (reported) when it cannot be
    // made.
    bool create_closing_tournament();
    // The Second Division's zones filled from the Third Division after the
    // exchange; every short zone is filled while pool clubs remain, and no
    // more go down to the pool than it can replace.
    void fill_second_division();
    // The closing tournament's table, or null.
    LEAGUE* closing() const;

    static std::vector<LEAGUE_SCHEDULE_ENTRY> opening_calendar(int16_t season_year);
    static std::vector<LEAGUE_SCHEDULE_ENTRY> closing_calendar(int16_t season_year);
};
