#pragma once
// The English League Cup (ENG_CC_CUP): the 92 clubs of the four Football
// League divisions in seven rounds, two-legged in the first two rounds and
// the semi-finals. Dormant until the European places of its season are
// known; then each club is seeded from last season's division and place,
// and the clubs in a European competition (not the Inter-toto Cup) enter in
// the third round. One byte of extra saved state.
#include "Cup.h"

#include <cstdint>

class ENG_CC_CUP : public CUP {
public:
    // Clubs entering in the third round because they play in Europe (0-12).
    uint8_t european_entrants = 0;

    ENG_CC_CUP(int16_t season_year, qx3_club_comp* record);
    ~ENG_CC_CUP() override;

    void start_new_season() override;
    bool process_day(const DATE* today, int8_t end_of_day) override;
    int32_t load_extra(std::FILE* file) override;
    void save_extra(std::FILE* file) override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;

    // The seeded entries, lowest seed first; 1 when 92 were made, 0 when
    // not, -1 when no table could be made.
    int32_t select_clubs();

    // Whether the club plays in a European competition this season (the
    // Inter-toto Cup does not count).
    static bool plays_in_europe(const qx3_club* club);
    // The club's seed from last season's division and place.
    static int8_t seed_of(const qx3_club* club, int32_t division);
};
