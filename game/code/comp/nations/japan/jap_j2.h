#pragma once
// The Japanese J-League 2 (JAP_J2): eleven clubs in four round robins from
// March to November; the top two go up to J1. J1's change-over restarts it.
#include "league.h"

class JAP_J2 : public LEAGUE {
public:
    static constexpr int16_t CLUBS = 11;

    JAP_J2(int16_t season_year, qx3_club_comp* record);
    ~JAP_J2() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;
    int16_t get_result_points(const qx3_club* club, const FIXTURE& fixture) override;

    // The first eleven clubs of the division (later ones lose it); 1 when
    // all were found.
    int32_t select_clubs();
};
