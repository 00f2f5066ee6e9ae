#pragma once
// The Spanish Super Cup (SPA_SUPER): last season's cup winner against the
// league champion over two legs in August; when one club won both, the
// cup's runner-up plays. Without both clubs it is not played that season.
#include "Cup.h"

#include <vector>

class SPA_SUPER : public CUP {
public:
    SPA_SUPER(int16_t season_year, qx3_club_comp* record);
    ~SPA_SUPER() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;

    // The two entries: 1 when both are set, 0 when a club was missing.
    int32_t select_clubs();
    static std::vector<CUP_ROUND> rounds(int16_t season_year);

private:
    bool set_up_season(int line);
};
