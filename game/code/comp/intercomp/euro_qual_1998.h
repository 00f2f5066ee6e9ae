#pragma once
// The fixed draw and results of the European championship qualifying
// campaign that started in 1998.
#include <cstdint>

namespace euro_qual_1998 {

struct GROUP {
    int8_t size;
    int32_t* nations[6];
};
extern const GROUP kGroups[9];

// Group 1-9, day, month (0 January), year, home nation and goals, away
// nation and goals.
struct MATCH {
    int8_t group;
    int8_t day;
    int8_t month;
    int16_t year;
    int32_t* home;
    int8_t home_goals;
    int32_t* away;
    int8_t away_goals;
};
constexpr int kFixtureCount = 220;
extern const MATCH kFixtures[kFixtureCount];

// The play-off pairs made before the game starts, in tie order.
extern int32_t* const kRunInPlayoff[8];

}  // namespace euro_qual_1998
