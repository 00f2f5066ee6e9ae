#pragma once
// The body shared by the two Italian top divisions (ITA_SER_A, ITA_SER_B):
// a double round robin with three points a win, whose end waits for the
// check of clubs level on points across a zone boundary (the title, the
// European places, promotion, relegation). Each such pair plays one match
// (extra time, then penalties) in a one-round stage of the league; until the
// last tie is decided the season's end work is held back. The first season
// of a new game that starts in 2000 plays the 2000-01 fixture list when every
// club it names is in the table. Extra saved state: the play-off ties.
#include "league.h"

#include <cstdint>
#include <cstdio>
#include <vector>

class CUP_STAGE;

namespace italy {

// One fixed pairing: home club's short name, away club's short name.
struct PAIRING {
    const char* home;
    const char* away;
};

struct TOP_DIVISION_VALUES {
    const char* source;
    int16_t teams;
    int32_t share;            // the position prize share
    int32_t tv_money;         // paid to every club at each season start (0 none)
    uint8_t places[4];        // the four zone counts
    const int32_t* upper;     // well-known index of the division above, or null
    const int32_t* lower;     // well-known index of the division below
    bool every_block;         // true: every tied block is ordered by head-to-head
    const PAIRING* first_half;  // (teams - 1) rounds of teams / 2 pairings
    int16_t first_day, first_month;  // the fixed list's first date (2000)
    // The play-off round: draw Monday nearest, match Sunday nearest (May).
    int8_t draw_day, match_day;
    bool european;            // zones of the European places (else promotion)
    // The league calendar of a season (clashes already moved).
    std::vector<LEAGUE_SCHEDULE_ENTRY> (*calendar)(int16_t season_year);
};

}  // namespace italy

class ITA_TOP_DIVISION : public LEAGUE {
public:
    uint8_t play_off_ties = 0;

    ITA_TOP_DIVISION(const italy::TOP_DIVISION_VALUES& values, int16_t season_year, qx3_club_comp* record);
    ~ITA_TOP_DIVISION() override;

    bool process_day(const DATE* today, int8_t end_of_day) override;
    int32_t load_extra(std::FILE* file) override;
    void save_extra(std::FILE* file) override;
    void advance_stage() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t record_club_fate(qx3_club* club, int32_t fate, int32_t stage_index, uint8_t* delivery,
                             const FIXTURE* fixture, int32_t value) override;
    int32_t setup_season() override;

    // The table's clubs, the prize fund and the television money; 1 when
    // the table is full.
    int32_t select_clubs();
    // The fixed list of the 2000-01 season, or none when a club it names is
    // not in the table.
    void set_first_season_fixtures();
    // The one-round stage of the boundary pairs (called by advance_stage).
    void create_play_off_stage();

    // The tie zone of each position of the table (index 0 the top).
    std::vector<uint8_t> tie_zones() const;

    const italy::TOP_DIVISION_VALUES& values_;

protected:
    // The new season's steps below the change-over's exchange: the table,
    // calendar, statistics and stages of last season cleared and this
    // season set up; false when a step failed (reported).
    bool restart_season();

private:
    // Orders the block of rows level on `points` by head-to-head value,
    // then by the clubs' names.
    void order_tied_block(int16_t points);
    // The table's order as it stands gives the final fates and the prize
    // money (no play-off, or one that cannot be made).
    void settle_by_table();
};
