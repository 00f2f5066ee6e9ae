#pragma once
// A competition's statistics. So far only the team rows with their games
// played and the ranking and zone bytes that the competitions write; the
// other figures, runs and records come with the statistics themselves.
#include <cstdint>
#include <vector>

struct qx3_club;

struct TEAM_STATS_ROW {
    const qx3_club* club = nullptr;
    uint8_t strength_rank = 0;  // byte 114
    uint8_t zones[3] = {};      // bytes 115-117; leagues: current, best and worst reachable place
    uint8_t games = 0;          // byte 4: matches played in the competition
};

class COMP_STATS {
public:
    std::vector<TEAM_STATS_ROW> rows;
    // The club's row, or null.
    TEAM_STATS_ROW* find_team_row(const qx3_club* club);
};
