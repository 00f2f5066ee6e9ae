#pragma once
// The Polish Super Cup (POL_SUPER): one match in July between the latest
// First Division champions and the latest Polish Cup winners (the cup's
// runners-up when one club won both). Without its two clubs it is not
// played that season.
#include "Cup.h"

#include <vector>

class POL_SUPER : public CUP {
public:
    POL_SUPER(int16_t season_year, qx3_club_comp* record);
    ~POL_SUPER() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;

    // The two clubs; 0 (reported) when the second is missing.
    int32_t select_clubs();
    static std::vector<CUP_ROUND> rounds(int16_t season_year);

private:
    void set_up_season(int line);
};
