#pragma once
// A knock-out stage inside a larger competition: the rounds after a group
// stage, or a knock-out part of a league-based competition. It owns its
// rounds, entries and ties, takes its draws, fixtures and results from CUP,
// and leaves its teams' fates to the top competition.
#include "Cup.h"

#include <cstdint>
#include <vector>

class CUP_STAGE : public CUP {
public:
    // Tree kind 0: the random tree of CUP::map_fixture_tree; otherwise the
    // fixed tree (entries 2i and 2i + 1 of a round's entrants share tie i).
    CUP_STAGE(COMP* owner, int16_t teams, qx3_club* const* clubs, int16_t round_count, qx3_club_comp* record,
              const std::vector<CUP_ROUND>& rounds, int16_t season_year, int8_t stage_index, uint8_t team_kind,
              int16_t stage_code, uint8_t importance, uint8_t tree_kind, bool seed_by_position, int32_t prize_base,
              const int8_t* seeds);
    // An empty stage of the given sizes, to be read with load.
    static CUP_STAGE* construct_for_load(int16_t teams, int16_t round_count, const std::vector<int16_t>& tie_counts);
    ~CUP_STAGE() override;

    int32_t map_fixture_tree() override;

    // The cup stage block of the owner's file; load is fatal on a short read
    // and refuses (false) counts and ids beyond their tables.
    bool save(std::FILE* file);
    bool load(std::FILE* file);

private:
    CUP_STAGE() = default;
};
