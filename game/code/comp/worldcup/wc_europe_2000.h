#pragma once
// The fixed draw and fixture list of the European World Cup qualifying
// campaign that starts in 2000.
#include <cstdint>

namespace wc_europe_2000 {

// A group: its size and its nations' well-known indexes, in draw order.
struct GROUP {
    int8_t size;
    int32_t* nations[6];
};
extern const GROUP kGroups[9];

// A fixture: group 1-9, day, month (0 January), year, home and away nation.
struct MATCH {
    int8_t group;
    int8_t day;
    int8_t month;
    int16_t year;
    int32_t* home;
    int32_t* away;
};
constexpr int kFixtureCount = 230;
extern const MATCH kFixtures[kFixtureCount];

}  // namespace wc_europe_2000
