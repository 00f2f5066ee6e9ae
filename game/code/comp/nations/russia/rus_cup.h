#pragma once
// The Russian Cup (RUS_CUP): 48 clubs from June to the next May: the
// First Division and fourteen Second Division clubs in the Second Round,
// the Premier Division from the Third Round, drawn against the lower
// clubs with those at home. It starts its next season by itself on 1 June.
#include "Cup.h"

#include <vector>

class RUS_CUP : public CUP {
public:
    static constexpr int16_t CLUBS = 48;
    static constexpr int32_t PRIZE = 800000;

    RUS_CUP(int16_t season_year, qx3_club_comp* record);
    ~RUS_CUP() override;

    void start_new_season() override;
    bool process_day(const DATE* today, int8_t end_of_day) override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;

    // The 48 entries; 1 when all were filled, else 0 (the cup then sleeps
    // for the season). Each pool keeps to its slice of the entries.
    int32_t select_clubs();
    // The six rounds of the season of the year.
    static std::vector<CUP_ROUND> rounds(int16_t season_year);
};
