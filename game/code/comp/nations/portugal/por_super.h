#pragma once
// The Portuguese Super Cup (POR_SUPER): the Premier Division's champions
// against the cup winners (the cup's runners-up after a double), in August;
// over two legs in the database's first season (2000), then one match at
// the national stadium settled on the day.
#include "Cup.h"

#include <vector>

class POR_SUPER : public CUP {
public:
    POR_SUPER(int16_t season_year, qx3_club_comp* record);
    ~POR_SUPER() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;
    // The two clubs are not ranked.
    void rank_teams() override {}

    // The two clubs; 1 when both are on record, 0 (reported) when one is
    // missing: no match this season.
    int32_t select_clubs();
    static std::vector<CUP_ROUND> rounds(int16_t season_year);
};
