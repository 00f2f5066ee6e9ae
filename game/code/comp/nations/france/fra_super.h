#pragma once
// The French Champions Trophy (FRA_SUPER): one match in July between the
// latest champions of the First Division and the latest French Cup winners
// (the First Division's runners-up when one club won both), taken from the
// competition history; a draw after ninety minutes goes to penalties.
#include "Cup.h"

#include <cstdint>

class FRA_SUPER : public CUP {
public:
    FRA_SUPER(int16_t season_year, qx3_club_comp* record);
    ~FRA_SUPER() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;

    // The two clubs; 1 when both are on record, 0 (reported) when one is
    // missing.
    int32_t select_clubs();

private:
    // The season's set-up after the club choice: the calendar, the tie tree
    // and the statistics, without a ranking; a season short of its clubs is
    // not played. False when a step failed (reported).
    bool set_up_season(int line);
};
