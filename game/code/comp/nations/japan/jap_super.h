#pragma once
// The Japanese super cup (JAP_SUPER): one match in March at the national
// stadium between the J1 title holder and the Emperor's Cup holder, a
// shoot-out straight after a draw. Without its two holders it is not played
// that season.
#include "Cup.h"

class JAP_SUPER : public CUP {
public:
    JAP_SUPER(int16_t season_year, qx3_club_comp* record);
    ~JAP_SUPER() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;

    // Entry 0 the J1 holder, entry 1 the Emperor's Cup holder (runners-up
    // stand in for a holder without a nation or for the double winner).
    // 1 when both were found, 0 when not (reported).
    int32_t select_clubs();

private:
    bool set_up_season(int line);
};
