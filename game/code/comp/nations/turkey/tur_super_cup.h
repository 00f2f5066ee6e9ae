#pragma once
// The Turkish Football Writers' Association Cup (TUR_SUPER_CUP): a single
// round robin in July between Galatasaray, Besiktas and Fenerbahce, first
// played in July 2001. Without one of the three it is not played that
// season.
#include "league.h"

#include <vector>

class TUR_SUPER_CUP : public LEAGUE {
public:
    static constexpr int16_t CLUBS = 3;

    TUR_SUPER_CUP(int16_t season_year, qx3_club_comp* record);
    ~TUR_SUPER_CUP() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;
    // A season without its clubs counts as over, so the next one starts.
    bool is_finished(int32_t with_stages, int32_t run_end) override;

    // The three clubs, in their fixed order; 0 (reported) when one is
    // missing, with no table.
    int32_t select_clubs();
    static std::vector<LEAGUE_SCHEDULE_ENTRY> calendar(int16_t season_year);

private:
    // The clubs, the round robin and the sort; a season without its clubs
    // stays empty.
    void set_up_clubs(int line);
};
