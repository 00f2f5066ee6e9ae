#include "Database.h"
#include "comp.h"
#include "comp_util.h"
#include "game_state.h"
#include "utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// A private history table and competitions, put in place of the database's
// for the test and taken out after it.
class CompHistoryTest : public testing::Test {
protected:
    DB_TABLE_STORE<qx3_club_comp_history> saved_store;
    qx3_club_comp_history* saved_table = nullptr;
    int32_t saved_count = 0, saved_nations = 0;
    qx3_club_comp_history* saved_nation_view = nullptr;
    qx3_club_comp comps[4];
    qx3_club clubs[4];
    qx3_continent europe;
    qx3_nation england;
    DATE saved_date = current_date;

    void SetUp() override {
        DATABASE& d = database;
        saved_store = std::move(d.comp_history_store);
        saved_table = d.comp_histories;
        saved_count = d.comp_history_count;
        saved_nations = d.nation_comp_history_count;
        saved_nation_view = d.nation_comp_histories;
        d.comp_histories = nullptr;
        d.comp_history_count = 0;
        d.nation_comp_history_count = 0;
        for (int i = 0; i < 4; ++i) {
            comps[i].id = 1000000 + i;  // beyond every real record
            clubs[i].id = i;
        }
        comps[0].continent = nullptr;  // a world competition
        comps[1].continent = &europe;  // continental
        comps[2].continent = &europe;
    comps[2].nation = &england;  // a national cup
        comps[2].reputation = 50;
        comps[3].continent = &europe;
    comps[3].nation = &england;
        comps[3].reputation = 10;
    }
    void TearDown() override {
        DATABASE& d = database;
        d.comp_history_store = std::move(saved_store);
        d.comp_histories = saved_table;
        d.comp_history_count = saved_count;
        d.nation_comp_history_count = saved_nations;
        d.nation_comp_histories = saved_nation_view;
        current_date = saved_date;
    }
    struct ANY_COMP : COMP {
        bool is_club_in_comp(const qx3_club*) override { return false; }
        bool update_club_standing(qx3_club*) override { return false; }
    };
    void add(int comp, int year, int winner, int second, int third = -1) {
        ANY_COMP c;
        c.record = &comps[comp];
        current_date = DATE::from_day_month_year(1, 5, year);
        ASSERT_TRUE(add_comp_history_entry(&c, &clubs[winner], &clubs[second], third < 0 ? nullptr : &clubs[third],
                                           nullptr));
    }
};

}  // namespace

TEST_F(CompHistoryTest, AppendsGrowTheTableAndTheNewestSeasonAnswers) {
    add(2, 1998, 0, 1, 2);
    EXPECT_EQ(database.comp_history_count, 20);
    add(2, 2000, 1, 2, 3);
    add(3, 1999, 3, 0);
    add(2, 1999, 2, 3, 0);
    EXPECT_EQ(database.comp_history_count, 20);
    EXPECT_EQ(database.comp_histories[3].year, 1999);
    EXPECT_EQ(find_comp_history_team(&comps[2], 0), &clubs[1]);
    EXPECT_EQ(find_comp_history_team(&comps[2], 1), &clubs[2]);
    EXPECT_EQ(find_comp_history_team(&comps[2], 2), &clubs[3]);
    EXPECT_EQ(find_comp_history_team(&comps[3], 2), nullptr);
    testing::internal::CaptureStderr();
    EXPECT_EQ(find_comp_history_team(&comps[2], 3), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("397"), std::string::npos);
    testing::internal::CaptureStderr();
    EXPECT_EQ(find_comp_history_team(&comps[1], 3), nullptr);  // no entry: no report
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // A table whose last entry is used grows by 20; the next append takes the entry after.
    for (int y = 0; y < 16; ++y) add(3, 1980 + y, 0, 1);
    EXPECT_EQ(database.comp_history_count, 20);
    add(3, 2001, 0, 1);
    EXPECT_EQ(database.comp_history_count, 40);
    EXPECT_EQ(database.comp_histories[20].year, 2001);
    add(3, 2002, 0, 1);
    EXPECT_EQ(database.comp_histories[21].year, 2002);
}

TEST_F(CompHistoryTest, HonoursAreOrderedWorldContinentNationThenPlace) {
    add(3, 1997, 0, 1);  // national, low reputation: a win
    add(1, 1996, 1, 0);  // continental: runners-up
    add(0, 1995, 0, 2);  // world: a win
    add(2, 1998, 2, 0);  // national, higher reputation: runners-up
    add(2, 1994, 0, 3);  // the same competition earlier: a win
    add(2, 1993, 3, 2);  // not the club's
    std::vector<qx3_club_comp_history> out;
    ASSERT_EQ(collect_club_honours(&clubs[0], nullptr, out), 5);
    std::vector<std::pair<int32_t, int>> got;
    for (const auto& e : out) got.push_back({e.competition->id, e.year});
    std::vector<std::pair<int32_t, int>> want = {{1000000, 1995}, {1000001, 1996}, {1000002, 1994}, {1000002, 1998}, {1000003, 1997}};
    EXPECT_EQ(got, want);
    // With a second club its placings count too.
    EXPECT_EQ(collect_club_honours(&clubs[0], &clubs[3], out), 6);
}

TEST(CompUtilities, ScaleByPosition) {
    struct CASE {
        int low, high, place, places, want;
    } cases[] = {{40, 100, 0, 3, 40}, {40, 100, 1, 3, 70}, {40, 100, 2, 3, 100}, {1, 80, 0, 5, 1},
                 {1, 80, 1, 5, 20},   {1, 80, 2, 5, 40},   {1, 80, 3, 5, 60},    {1, 80, 4, 5, 80},
                 {40, 100, 0, 1, 70}, {50, 70, 1, 2, 70}};
    for (const CASE& c : cases)
        EXPECT_EQ(scale_by_position(static_cast<int8_t>(c.low), static_cast<int8_t>(c.high),
                                    static_cast<int16_t>(c.place), static_cast<int16_t>(c.places)),
                  c.want)
            << c.low << " " << c.high << " " << c.place << " " << c.places;
    testing::internal::CaptureStderr();
    EXPECT_EQ(scale_by_position(50, 120, 1, 2), 100);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("9431"), std::string::npos);
}

TEST(CompUtilities, SortAndShuffleMixesOnlyTheTopTenth) {
    std::vector<qx3_club> clubs(25);
    std::vector<qx3_club*> list;
    for (size_t i = 0; i < clubs.size(); ++i) {
        clubs[i].reputation = static_cast<int16_t>(i * 10);
        list.push_back(&clubs[i]);
    }
    game_srand(5);
    sort_and_shuffle_teams(list.data(), 25, 25);
    // 25 clubs: two swaps among the first two places; the rest by reputation.
    for (size_t i = 2; i < list.size(); ++i) EXPECT_EQ(list[i]->reputation, static_cast<int>((24 - i) * 10)) << i;
    EXPECT_TRUE((list[0]->reputation == 240 && list[1]->reputation == 230) ||
                (list[0]->reputation == 230 && list[1]->reputation == 240));
    // Nine clubs are only sorted; needed 0 leaves the array; count below needed is reported.
    std::vector<qx3_club*> nine(list.begin() + 16, list.end());
    std::reverse(nine.begin(), nine.end());
    sort_and_shuffle_teams(nine.data(), 9, 9);
    for (size_t i = 0; i + 1 < nine.size(); ++i) EXPECT_GT(nine[i]->reputation, nine[i + 1]->reputation);
    std::reverse(nine.begin(), nine.end());
    std::vector<qx3_club*> before = nine;
    sort_and_shuffle_teams(nine.data(), 9, 0);
    EXPECT_EQ(nine, before);
    testing::internal::CaptureStderr();
    sort_and_shuffle_teams(nine.data(), 5, 6);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("233"), std::string::npos);
    EXPECT_EQ(get_team_strength(nullptr), -10000000);
}
