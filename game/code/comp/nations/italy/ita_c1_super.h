#pragma once
// The Italian Serie C1 Super Cup (ITA_C1_SUPER): one match in May between
// the champions of the two Serie C1 groups, who enter it when their tables
// finish (the first to finish takes the first entry). A cup whose entries are
// not both filled by its draw is not played that season.
#include "Cup.h"

class ITA_C1_SUPER : public CUP {
public:
    ITA_C1_SUPER(int16_t season_year, qx3_club_comp* record);
    ~ITA_C1_SUPER() override;

    void start_new_season() override;
    bool process_day(const DATE* today, int8_t end_of_day) override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;

    // Two empty entries; 1.
    int32_t select_clubs();
    // Whether the day is on or after the draw of the season's one round.
    bool draw_due(const DATE& today) const;
};
