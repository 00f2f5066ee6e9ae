// The key nation of a fixture-list number: the active entries are numbered
// in table order, and a number no active entry has is reported.
#include "db_records.h"
#include "key_nation.h"

#include <gtest/gtest.h>

#include <string>

TEST(KeyNation, FixtureListNumbersSkipTheNationsOutOfPlay) {
    KEY_NATION saved[KEY_NATION_ENTRIES];
    for (int i = 0; i < KEY_NATION_ENTRIES; ++i) saved[i] = key_nation_table[i];
    const int8_t saved_count = key_nation_count;

    qx3_nation out_of_play, in_play;
    out_of_play.league_selection = 0;
    in_play.league_selection = 2;
    for (KEY_NATION& e : key_nation_table) e.nation = &out_of_play;
    for (int i = 0; i < 8; ++i) key_nation_table[i].nation = nullptr;  // world and regions
    key_nation_table[14].nation = &in_play;
    key_nation_table[29].nation = &in_play;
    assign_key_nation_indexes();
    ASSERT_EQ(key_nation_count, 10);

    struct {
        int32_t list;
        int8_t entry;
    } cases[] = {{0, 0}, {3, 3}, {7, 7}, {8, 14}, {9, 29}};
    for (const auto& c : cases) EXPECT_EQ(get_key_nation_index(c.list), c.entry) << c.list;
    for (int32_t unknown : {10, -1}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(get_key_nation_index(unknown), 3) << unknown;
        EXPECT_NE(testing::internal::GetCapturedStderr(), "") << unknown;
    }

    for (int i = 0; i < KEY_NATION_ENTRIES; ++i) key_nation_table[i] = saved[i];
    key_nation_count = saved_count;
}
