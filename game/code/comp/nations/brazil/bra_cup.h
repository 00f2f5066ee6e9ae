#pragma once
// The Brazilian Cup (BRA_CUP): 24 clubs of the six state leagues in five
// two-legged rounds from January to May. Its entrants for the next season
// are kept in the cup's team list (saved with the cup): chosen by reputation
// on a new game, written from the state leagues' tables at each change-over.
// Round 0 pairs entries 0 to 15 in order; entries 16 to 23 enter in round 1.
#include "Cup.h"

#include <cstdint>
#include <vector>

class BRA_CUP : public CUP {
public:
    static constexpr int16_t CLUBS = 24;
    static constexpr int32_t PRIZE = 500000;

    BRA_CUP(int16_t season_year, qx3_club_comp* record);
    ~BRA_CUP() override;

    void start_new_season() override;
    bool get_schedule(int32_t stage_index, COMP_SCHEDULE& out) override;
    int32_t setup_season() override;

    // A new game's entrants: the state leagues' clubs by reputation, up to
    // each league's quota (Rio 4, Sao Paulo 5, North 3, Northeast 4,
    // Central 3, South 5).
    void select_clubs();
    // The season's entries from the team list: 1; 0 when a place is empty
    // (the cup then sleeps this season); -1 on failure.
    int32_t make_team_entries();

    // The clubs of the team list (null for an empty place).
    std::vector<qx3_club*> entrants() const;
    void set_entrants(const std::vector<qx3_club*>& clubs);
};
