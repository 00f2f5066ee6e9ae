#pragma once
// The Scottish League Cup (SCO_LGE_CUP): the clubs of the four league
// divisions (40 in the 1999 season, 42 afterwards) in six rounds, each tie
// one match decided on the day. Dormant until the European places of its
// season are known; then the clubs are seeded by division and last season's
// place, weakest first, and the clubs in a continental club competition
// (at most seven) enter in the third round. One byte of extra saved state.
#include "Cup.h"

#include <cstdint>
#include <cstdio>

class SCO_LGE_CUP : public CUP {
public:
    // The last entries, which play in a continental club competition this
    // season and enter in the third round (0-12).
    uint8_t continental_entrants = 0;

    SCO_LGE_CUP(int16_t season_year, qx3_club_comp* record);
    ~SCO_LGE_CUP() override;

    void start_new_season() override;
    bool process_day(const DATE* today, int8_t end_of_day) override;
    int32_t load_extra(std::FILE* file) override;
    void save_extra(std::FILE* file) override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;

    // The seeded entries, weakest first, the continental entrants last; 1
    // when all were made, 0 when fewer clubs were found.
    int32_t select_clubs();

    // The cup's size in a season: 40 in 1999, else 42.
    static int16_t size_of_season(int16_t season_year);
    // The club's continental club competition of the season, or null.
    static const qx3_club_comp* continental_comp(const qx3_club* club);
    // The club's seed in its division from last season's division and
    // place (the division a well-known index).
    static int8_t seed_of(const qx3_club* club, int32_t division);
};
