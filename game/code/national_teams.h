#pragma once
// The national teams. Not built yet: the one thing the database's name
// accessors read, which nations field an under-23 side as their second
// national side. Absent (null) outside a game: every second side is then an
// under-21 side.
#include <cstdint>
#include <vector>

struct NATIONAL_TEAMS {
    virtual ~NATIONAL_TEAMS() = default;
    // One byte per nation id, non-zero for an under-23 second side.
    std::vector<uint8_t> under_23;
    bool is_under_23_nation(int32_t nation_id) const {
        return nation_id >= 0 && nation_id < static_cast<int32_t>(under_23.size()) && under_23[nation_id] != 0;
    }
};

extern NATIONAL_TEAMS* national_teams;
