#pragma once
// The Russian Premier Division (RUS_PRM): sixteen clubs from March to
// November, a calendar with a summer break when the national side plays a
// World Cup or European finals tournament, and, when the top two finish
// level on points, a deciding match for the title (stage 0) that holds the
// season's end until it is played. The head of the Russian chain: its
// change-over exchanges clubs with the First Division and the First
// Division's with the Second Division zones, then restarts the First
// Division. Extra saved state: the season's play-off ties (one byte).
#include "league.h"

#include <vector>

class CUP_STAGE;

class RUS_PRM : public LEAGUE {
public:
    static constexpr int16_t CLUBS = 16;
    uint8_t play_off_ties = 0;

    RUS_PRM(int16_t season_year, qx3_club_comp* record);
    ~RUS_PRM() override;

    void start_new_season() override;
    bool process_day(const DATE* today, int8_t end_of_day) override;
    int32_t load_extra(std::FILE* file) override;
    void save_extra(std::FILE* file) override;
    void advance_stage() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t* delivery,
                             const FIXTURE* fixture, int32_t value) override;
    int32_t setup_season() override;

    // The first sixteen clubs of the division, its prize fund and the
    // television money; 1 when all were found.
    int32_t select_clubs();
    // The deciding match of two clubs level on points at the top; without a
    // tie, or when the stage cannot be made (reported), the title goes by
    // the tie-breaks.
    void create_title_play_off();
    // Three clubs of the Second Division zones up to the First Division,
    // its relegated clubs down to the Central zone (nothing with fewer
    // than three candidates).
    void promote_from_second_division();
    // Whether the season's calendar has the summer break: Russia's national
    // side plays in the World Cup, or else the European finals.
    static bool tournament_year();
    // The thirty rounds of the season of the year.
    static std::vector<LEAGUE_SCHEDULE_ENTRY> calendar(int16_t season_year, bool tournament);

private:
    // The table's order as it stands gives the final fates and the prize
    // money; the season's end work follows on the next daily run.
    void settle_by_table();
};
