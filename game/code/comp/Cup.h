#pragma once
// The base of every cup competition. So far only what the competition base
// and the fixture manager read of it: the team entries, the rounds with
// their round codes and ties, and the current round. The draw, ties and
// results come with the cup itself.
#include "comp.h"

#include <vector>

struct CUP_TEAM_ENTRY {
    qx3_club* club = nullptr;
    uint8_t entry_byte = 0;
    uint8_t state = 0;  // entry byte 5
};

struct CUP_TIE {
    int16_t team[2] = {-1, -1};  // indexes into the team entries
};

struct CUP_ROUND {
    int16_t round_code = 0;  // descriptor bytes 7-8
    std::vector<CUP_TIE> ties;
};

class CUP : public COMP {
public:
    std::vector<CUP_TEAM_ENTRY> teams;
    std::vector<CUP_ROUND> rounds;
    int8_t current_round = 0;

    CUP() { kind = COMP_KIND_CUP; }
    bool is_club_in_comp(const qx3_club* club) override;
    bool update_club_standing(qx3_club* club) override;
    // Gives the two legs of a re-dated tie their first- and second-leg round
    // codes by their dates.
    virtual void relabel_two_leg_codes(int32_t home_id, int16_t round_index, int32_t away_id);
};
