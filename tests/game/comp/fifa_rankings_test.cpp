#include "comp_records.h"
#include "comp_world.h"
#include "fifa_rankings.h"
#include "zipdir.h"

#include <gtest/gtest.h>

#include <string>

using comp_world::make_fixture;

namespace {

template <class R> struct Keep {
    R* record;
    R saved;
    explicit Keep(R* r) : record(r), saved(*r) {}
    ~Keep() { *record = saved; }
};

class FifaRankingsTest : public CompWorldTest {
protected:
    qx3_nation* england = nullptr;
    qx3_nation* wales = nullptr;
    qx3_club* england_side = nullptr;
    qx3_club* wales_side = nullptr;
    DATE saved_start;
    FIFA_RANKINGS* r = nullptr;
    std::unique_ptr<Keep<qx3_nation>> keep_england, keep_wales;
    std::unique_ptr<Keep<qx3_continent>> keep_europe;

    void SetUp() override {
        CompWorldTest::SetUp();
        if (IsSkipped()) return;
        england = comp_world::nation(well_known::ENGLAND);
        wales = comp_world::nation(well_known::WALES);
        ASSERT_TRUE(england && wales && england->continent == wales->continent && england->continent);
        keep_england = std::make_unique<Keep<qx3_nation>>(england);
        keep_wales = std::make_unique<Keep<qx3_nation>>(wales);
        keep_europe = std::make_unique<Keep<qx3_continent>>(england->continent);
        england->continent->regional_strength = 1.0;
        england->reputation = wales->reputation = 7000;
        england_side = get_national_team(england);
        wales_side = get_national_team(wales);
        saved_start = game_start_date;
        game_start_date = DATE::from_day_month_year(1, 0, 1999);
        r = new FIFA_RANKINGS(nullptr);
    }
    void TearDown() override {
        delete r;
        game_start_date = saved_start;
        keep_england.reset();
        keep_wales.reset();
        keep_europe.reset();
        CompWorldTest::TearDown();
    }
    FIFA_NATION_RECORD& rec(const qx3_nation* n) { return r->nations[static_cast<size_t>(n->id)]; }
    FIXTURE match(int8_t home_goals, int8_t away_goals, int32_t comp = well_known::FRIENDLY) {
        FIXTURE f = make_fixture(comp_world::comp(comp), england_side, wales_side, 5, 2, 2001, 9);
        f.home_goals = static_cast<uint8_t>(home_goals);
        f.away_goals = static_cast<uint8_t>(away_goals);
        return f;
    }
    // The two values stored by the last rating.
    std::pair<int, int> last() {
        return {rec(england).results.back().value, rec(wales).results.back().value};
    }
};

TEST_F(FifaRankingsTest, StartsFromTheDatabaseCoefficient) {
    for (int32_t i = 0; i < database.nation_count; ++i) {
        const FIFA_NATION_RECORD& x = r->nations[static_cast<size_t>(i)];
        double expected = database.nations[i].base_coefficient / 35;
        EXPECT_FLOAT_EQ(x.points, static_cast<float>(expected));
        EXPECT_EQ(x.periods[5], static_cast<int32_t>(expected * 1000));
    }
    std::vector<FIFA_NATION_RECORD*> ranked = r->get_ranked_nations();
    ASSERT_FALSE(ranked.empty());
    for (size_t i = 0; i < ranked.size(); ++i) {
        EXPECT_EQ(ranked[i]->rank, static_cast<int16_t>(i + 1));
        if (i) EXPECT_GE(ranked[i - 1]->points, ranked[i]->points);
    }
}

TEST_F(FifaRankingsTest, NationClassByReputationAndRank) {
    struct Row {
        int16_t reputation, rank;
        int expected;
    };
    for (Row x : {Row{2000, 49, 3}, Row{2000, 50, 2}, Row{5000, 14, 2}, Row{5000, 15, 1}, Row{7000, 20, 1},
                  Row{7000, 21, 2}, Row{7000, 60, 2}, Row{7000, 61, 3}, Row{7000, 101, 4}, Row{7000, 0, 1}}) {
        england->reputation = x.reputation;
        rec(england).rank = x.rank;
        EXPECT_EQ(r->get_nation_class(england), x.expected) << x.reputation << " " << x.rank;
    }
}

TEST_F(FifaRankingsTest, MatchValues) {
    struct Row {
        int16_t home_rank, away_rank;  // reputation 7000 each: classes by rank
        int8_t home_goals, away_goals;
        int32_t comp;
        int expected_home, expected_away;
    };
    const Row rows[] = {
        {70, 5, 0, 0, well_known::FRIENDLY, 0, 2000},            // home class 3 v class 1: much weaker, a draw
        {5, 6, 7, 0, well_known::FRIENDLY, 2600, 0},             // equal; 7 goals count as 5: 2 x 1.3
        {5, 30, 1, 1, well_known::FRIENDLY, 1166, 954},          // home stronger: 1.1 x 1.06, 0.9 x 1.06
        {5, 6, 1, 0, well_known::FIFA_WORLD_CUP, 3180, 0},       // weight 1.5: 2 x 1.06 x 1.5
        {5, 6, 0, 2, well_known::EUROPEAN_FOOTBALL_CHAMPIONSHIP, 0, 2800},  // 2 x 1.12 x 1.25
    };
    for (const Row& x : rows) {
        rec(england).rank = x.home_rank;
        rec(wales).rank = x.away_rank;
        r->rate_match(match(x.home_goals, x.away_goals, x.comp));
        // Stored truncated: one thousandth either way is the rounding of the factors.
        EXPECT_NEAR(last().first, x.expected_home, 1) << x.home_rank << " " << x.comp;
        EXPECT_NEAR(last().second, x.expected_away, 1) << x.home_rank << " " << x.comp;
    }
    // The regional strength of the common continent weighs both.
    england->continent->regional_strength = 0.5;
    rec(england).rank = rec(wales).rank = 5;
    r->rate_match(match(1, 0));
    EXPECT_NEAR(last().first, 1060, 1);
    EXPECT_EQ(last().second, 0);
}

TEST_F(FifaRankingsTest, AwayBonusCapsAndUnratedCompetitions) {
    rec(england).rank = rec(wales).rank = 5;
    FIXTURE f = match(0, 0);
    ASSERT_NE(england->national_stadium, nullptr);
    f.stadium = england->national_stadium;
    if (!f.stadium->city || f.stadium->city->nation != england) GTEST_SKIP() << "national stadium outside England";
    r->rate_match(f);
    EXPECT_EQ(last(), std::make_pair(1000, 1300));
    // Much stronger, 5-0: 3 x 1.3 = 3.9; at most 3.0 for a weak nation, 2.5
    // against one.
    rec(wales).rank = 120;
    england->reputation = 3400;
    r->rate_match(match(5, 0));
    EXPECT_EQ(last().first, 3000);
    england->reputation = 7000;
    wales->reputation = 3400;
    r->rate_match(match(5, 0));
    EXPECT_EQ(last().first, 2500);
    // A club competition is no match of national sides' groups: reported,
    // nothing stored.
    size_t before = rec(england).results.size();
    testing::internal::CaptureStderr();
    r->rate_match(match(1, 0, well_known::ENGLISH_PREMIER_DIVISION));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("fifa_rankings.cpp"), std::string::npos);
    EXPECT_EQ(rec(england).results.size(), before);
}

TEST_F(FifaRankingsTest, MonthlyPeriodValues) {
    auto fill = [&](int count) {
        FIFA_NATION_RECORD& x = rec(england);
        x.results.clear();
        for (int i = 1; i <= count; ++i) x.results.push_back(FIFA_RESULT{static_cast<int16_t>(i * 1000), 5, 2001});
        for (int i = 1; i < FIFA_PERIODS; ++i) x.periods[i] = 6000;
    };
    DATE day = DATE::from_day_month_year(18, 5, 2001);
    // Nine results: the best eight (44000) and the scaled average (45000 x 8 / 9).
    fill(9);
    r->process_day(day);
    EXPECT_EQ(rec(england).periods[0], 42000);
    EXPECT_FLOAT_EQ(rec(england).points, 57.0f);  // 42000 + 5000 + 4000 + 3000 + 2000 + 1000
    EXPECT_EQ(rec(england).results.front().value, 9000);  // sorted, best first
    // Exactly eight: their sum.
    fill(8);
    r->process_day(day);
    EXPECT_EQ(rec(england).periods[0], 36000);
    // In the game's first year with fewer than nine: ((36000 + 6000) / 16) x 8.
    game_start_date = DATE::from_day_month_year(1, 0, 2001);
    fill(8);
    r->process_day(day);
    EXPECT_EQ(rec(england).periods[0], 21000);
    // Only the 18th is an update day.
    fill(9);
    r->process_day(DATE::from_day_month_year(17, 5, 2001));
    EXPECT_EQ(rec(england).results.front().value, 1000);
}

TEST_F(FifaRankingsTest, OldResultsLeaveAndPeriodsRoll) {
    FIFA_NATION_RECORD& x = rec(england);
    x.results = {FIFA_RESULT{100, 5, 2000}, FIFA_RESULT{200, 4, 2000}};
    r->process_day(DATE::from_day_month_year(18, 5, 2001));
    ASSERT_EQ(x.results.size(), 1u);
    EXPECT_EQ(x.results[0].value, 100);
    r->process_day(DATE::from_day_month_year(18, 6, 2001));
    EXPECT_TRUE(x.results.empty());
    // In the start month of a later year the periods move one place older.
    r->start_month = 7;
    for (int i = 0; i < FIFA_PERIODS; ++i) x.periods[i] = 1000 * (i + 1);
    r->process_day(DATE::from_day_month_year(18, 7, 2001));
    EXPECT_EQ(x.periods[1], 1000);
    EXPECT_EQ(x.periods[5], 5000);
}

TEST_F(FifaRankingsTest, CountResultsWalksBackToTheFirstMonth) {
    rec(england).results = {FIFA_RESULT{1, 0, 2001}, FIFA_RESULT{1, 2, 2001}, FIFA_RESULT{1, 4, 2001}};
    EXPECT_EQ(r->count_results(england, 1, 2001, 3, 2001), 1);
    EXPECT_EQ(r->count_results(england, 0, 2000, 11, 2001), 3);
    // The walk stops at the first result before the range, even if later
    // ones would count.
    rec(england).results = {FIFA_RESULT{1, 2, 2001}, FIFA_RESULT{1, 0, 2001}, FIFA_RESULT{1, 3, 2001}};
    EXPECT_EQ(r->count_results(england, 1, 2001, 11, 2001), 1);
}

TEST_F(FifaRankingsTest, SavedMemberRoundTripsAndDamageStartsAfresh) {
    std::string archive = temp.path() + "/game.sav";
    rec(england).results = {FIFA_RESULT{1234, 3, 2001}, FIFA_RESULT{-5, 11, 2002}};
    rec(wales).periods[2] = 4242;
    r->start_month = 6;
    r->last_update = DATE::from_day_month_year(18, 8, 2001);
    ASSERT_EQ(r->save(archive.c_str()), 1);
    FIFA_RANKINGS back(archive.c_str());
    ASSERT_EQ(back.nations.size(), r->nations.size());
    EXPECT_EQ(back.start_month, 6);
    EXPECT_EQ(back.last_update, r->last_update);
    const FIFA_NATION_RECORD& e = back.nations[static_cast<size_t>(england->id)];
    ASSERT_EQ(e.results.size(), 2u);
    EXPECT_EQ(e.results[1].value, -5);
    EXPECT_EQ(e.results[1].year, 2002);
    EXPECT_EQ(e.capacity, 2);
    EXPECT_EQ(back.nations[static_cast<size_t>(wales->id)].periods[2], 4242);
    EXPECT_EQ(e.rank, rec(england).rank);

    // A member cut short: reported, and the ranking starts from the database.
    std::string damaged = temp.path() + "/damaged.sav";
    ZFILE* m = zopen(damaged.c_str(), "fifa_rankings.dat", 1, ZIP_KIND_SAVED_GAME, ZIP_FORMAT_RLE);
    ASSERT_NE(m, nullptr);
    uint8_t bytes[FIFA_NATION_RECORD_BYTES + 10] = {};
    zwrite(bytes, sizeof bytes, 1, m);
    zclose(&m);
    testing::internal::CaptureStderr();
    FIFA_RANKINGS fresh(damaged.c_str());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("fifa_rankings.cpp"), std::string::npos);
    ASSERT_EQ(fresh.nations.size(), static_cast<size_t>(database.nation_count));
    EXPECT_TRUE(fresh.nations[static_cast<size_t>(england->id)].results.empty());
}

TEST(FifaNationRecord, GoldenBytes) {
    FIFA_NATION_RECORD x;
    x.nation_id = 0x01020304;
    x.capacity = 7;
    x.results.resize(3);
    x.points = 1.5f;
    x.rank = 12;
    x.previous_rank = -2;
    x.periods[0] = 1000;
    x.periods[5] = -1;
    uint8_t b[FIFA_NATION_RECORD_BYTES];
    encode_fifa_nation_record(x, b);
    const uint8_t head[] = {4, 3, 2, 1, 0, 0, 0, 0, 7, 0, 3, 0, 0, 0, 0xC0, 0x3F, 12, 0, 0xFE, 0xFF, 0xE8, 0x03, 0, 0};
    EXPECT_EQ(std::vector<uint8_t>(b, b + sizeof head), std::vector<uint8_t>(head, head + sizeof head));
    EXPECT_EQ(b[40], 0xFF);
    EXPECT_EQ(b[43], 0xFF);
    FIFA_NATION_RECORD y;
    int16_t count = 0;
    decode_fifa_nation_record(b, y, &count);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(y.rank, 12);
    EXPECT_EQ(y.previous_rank, -2);
    EXPECT_FLOAT_EQ(y.points, 1.5f);
}

}  // namespace
