#pragma once
// The Spanish Lower Division (SPA_LOWER): a pool of 22 clubs below Segunda,
// played only when Segunda B is not: the reserve teams of first- and
// second-division clubs and a choice of other lower clubs. Its matches are
// filed like a reserve competition's (never moved); it never finishes on
// its own and only the first division's change of season restarts it. Its
// table order then says who goes up to Segunda first.
#include "league.h"

#include <vector>

class SPA_LOWER : public LEAGUE {
public:
    static constexpr int16_t CLUBS = 22;

    explicit SPA_LOWER(int16_t season_year);
    ~SPA_LOWER() override;

    void start_new_season() override;
    bool is_finished(int32_t with_stages, int32_t run_end) override;
    bool process_day(const DATE* today, int8_t end_of_day) override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t allows_rearrangement(const FIXTURE& fixture) override;
    int32_t setup_season() override;

    // The 22 clubs: reserve teams of first-division clubs, then of
    // second-division clubs, then unpaired lower clubs by reputation; 1 when
    // every row is filled.
    int32_t select_clubs();
    static std::vector<LEAGUE_SCHEDULE_ENTRY> calendar(int16_t season_year);
};
