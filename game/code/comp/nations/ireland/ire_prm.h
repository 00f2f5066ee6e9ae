#pragma once
// The Irish Premier Division (IRE_PRM): twelve clubs meeting three times,
// the tenth to the promotion play-off of the First Division, the last two
// down. The top of the Irish chain. Ten club markers, saved with the game,
// keep a club that stays in the division at its place in the fixture order
// from one season to the next.
#include "league.h"

#include <cstdint>
#include <cstdio>

class IRE_PRM : public LEAGUE {
public:
    static constexpr int MARKERS = 10;
    struct CLUB_MARKER {
        int32_t club_id = -1;  // -1 free
        uint8_t marker = 0;    // the club's row in the last fixture order
    };
    CLUB_MARKER club_markers[MARKERS];

    IRE_PRM(int16_t season_year, qx3_club_comp* record);
    ~IRE_PRM() override;

    void start_new_season() override;
    int32_t load_extra(std::FILE* file) override;
    void save_extra(std::FILE* file) override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    TEAM_STATS_ROW* set_club_table_zones(qx3_club* club, int32_t stage_index, uint8_t expected, uint8_t best,
                                         uint8_t worst) override;
    int32_t setup_season() override;
    uint8_t get_club_marker(const qx3_club* club) override;
    void set_club_marker(const qx3_club* club, uint8_t marker) override;

    int32_t select_clubs();
};
