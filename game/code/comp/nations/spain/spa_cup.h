#pragma once
// The Spanish Cup (SPA_CUP): seven knock-out rounds from late August to a
// final in late May. Lower clubs start in the preliminary round, the first-
// and second-division clubs in the first round, the clubs playing in a
// continental competition in the second. Reserve teams never enter. The
// cup sleeps until the season's European places are known and then
// chooses its clubs from last season's divisions. Extra saved state: the
// first-division and European counts and a marker (three bytes).
#include "Cup.h"

#include <vector>

class SPA_CUP : public CUP {
public:
    static constexpr int32_t PRIZE = 1000000;
    int8_t european_entrants = 6;
    uint8_t marker_byte = 1;
    int8_t first_division_entrants = 13;
    int8_t second_division_entrants = 19;

    SPA_CUP(int16_t season_year, qx3_club_comp* record);
    ~SPA_CUP() override;

    void start_new_season() override;
    bool process_day(const DATE* today, int8_t end_of_day) override;
    int32_t load_extra(std::FILE* file) override;
    void save_extra(std::FILE* file) override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;

    // The entries: 1 when chosen, -1 when they cannot be made, 0 when too few
    // clubs were found (the cup then sleeps for the season).
    int32_t select_clubs();
    // The clubs of the cup for the counts: 128 - 3c - d - e; the lower clubs
    // of them: 128 - 4c - 2d - 2e.
    static int16_t clubs_for(int32_t c, int32_t d, int32_t e) { return static_cast<int16_t>(128 - 3 * c - d - e); }
    static int16_t lower_for(int32_t c, int32_t d, int32_t e) {
        return static_cast<int16_t>(128 - 4 * c - 2 * d - 2 * e);
    }
    static std::vector<CUP_ROUND> rounds(int32_t c, int32_t d, int32_t e, int16_t season_year);
};
