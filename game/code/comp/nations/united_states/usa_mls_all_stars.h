#pragma once
// The American MLS All-Stars match (USA_MLS_ALL_STARS): one match in
// August between the East and West selections, whose squads are picked from
// the league's players on the Sunday nearest 26 July. In an odd season the
// East is at home, in an even one the West, each at a stadium of one of its
// conference's clubs.
#include "Cup.h"

#include <vector>

struct qx3_staff;

class USA_MLS_ALL_STARS : public CUP {
public:
    static constexpr int32_t PLACES = 20;
    static constexpr size_t MAX_CANDIDATES = 127;
    static constexpr size_t MIN_CANDIDATES = 30;

    USA_MLS_ALL_STARS(int16_t season_year, qx3_club_comp* record);
    ~USA_MLS_ALL_STARS() override;

    void start_new_season() override;
    bool process_day(const DATE* today, int8_t end_of_day) override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;

    // The two selections by the season's parity and the home side's
    // stadium; 1 when both selections exist, 0 when not (reported).
    int32_t select_clubs();
    // Both selections' squads from the league's players.
    void pick_squads();
    // The day the squads are picked: 26 July moved to the nearest Sunday.
    static DATE selection_day(int32_t year);
    static std::vector<CUP_ROUND> rounds(int16_t season_year);
    // The twenty places of a selection, as position bits.
    static const int16_t kPlaces[PLACES];

    // The players of the clubs who may be picked: a player record, fit to
    // play, away with no side on the date and contracted to his club.
    static std::vector<qx3_staff*> candidates(const std::vector<qx3_club*>& clubs, const DATE& date);

private:
    bool set_up_season(int line);
    void pick_squad(qx3_club* selection, const std::vector<qx3_club*>& clubs, const DATE& date, int line);
};
