#include "comp_records.h"
#include "comp_world.h"
#include "os.h"
#include "byte_codec.h"
#include "stadium.h"
#include "utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

using comp_world::make_fixture;

namespace {

template <class R> struct Keep {
    R* record;
    R saved;
    explicit Keep(R* r) : record(r), saved(*r) {}
    ~Keep() { *record = saved; }
};

class StadiumTest : public CompWorldTest {
protected:
    STADIUM* s = nullptr;
    qx3_club_comp* premier = nullptr;
    std::vector<qx3_club*> clubs;
    void SetUp() override {
        CompWorldTest::SetUp();
        if (IsSkipped()) return;
        premier = comp_world::comp(well_known::ENGLISH_PREMIER_DIVISION);
        clubs = comp_world::clubs_of(premier);
        ASSERT_GE(clubs.size(), 4u);
        withdrawn_national_stadium = -1;
        testing::internal::CaptureStderr();  // no host-country manager yet
        s = new STADIUM();
        testing::internal::GetCapturedStderr();
    }
    void TearDown() override {
        delete s;
        withdrawn_national_stadium = -1;
        CompWorldTest::TearDown();
    }
    // The nation's stadiums of the index other than its national stadium, largest first.
    std::vector<qx3_stadium*> ranked(const qx3_nation* n) {
        std::vector<qx3_stadium*> out;
        for (int32_t i = 0; i < database.stadium_count; ++i) {
            qx3_stadium* st = &database.stadiums[i];
            if (comp_records::stadium_nation(st) == n && st != n->national_stadium && st->capacity >= 5000)
                out.push_back(st);
        }
        std::stable_sort(out.begin(), out.end(), [](qx3_stadium* a, qx3_stadium* b) { return a->capacity > b->capacity; });
        return out;
    }
};

}  // namespace

TEST_F(StadiumTest, HomeGroundAndClubsWithout) {
    FIXTURE f = make_fixture(premier, clubs[0], clubs[1], 5, 7, 2000, FIXTURE_LEAGUE);
    f.neutral_venue = 1;
    s->assign_fixture_venue(VENUE_HOME_GROUND, &f, -1);
    EXPECT_EQ(f.stadium, clubs[0]->stadium);
    EXPECT_EQ(f.stadium_id, clubs[0]->stadium->id);
    EXPECT_EQ(f.neutral_venue, 0);
    Keep<qx3_club> a(clubs[0]);
    clubs[0]->stadium = nullptr;
    s->assign_fixture_venue(VENUE_HOME_GROUND, &f, -1);
    EXPECT_EQ(f.stadium, nullptr);
    EXPECT_EQ(f.stadium_id, -1);
    // Rule 1: no venue, neutral; rule 16: the competition's fixed venue.
    s->assign_fixture_venue(VENUE_NONE, &f, -1);
    EXPECT_EQ(f.stadium, nullptr);
    EXPECT_EQ(f.neutral_venue, 1);
    s->assign_fixture_venue(VENUE_FIXED, &f, clubs[1]->stadium->id);
    EXPECT_EQ(f.stadium, clubs[1]->stadium);
    testing::internal::CaptureStderr();
    s->assign_fixture_venue(VENUE_HOME_GROUND, nullptr, -1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("stadium.cpp 484"), std::string::npos);
}

TEST_F(StadiumTest, NationalSideWithoutGroundPlaysInItsNation) {
    qx3_nation* england = comp_world::nation(well_known::ENGLAND);
    qx3_nation* wales = comp_world::nation(well_known::WALES);
    qx3_club* side = get_national_team(england);
    qx3_club* other = get_national_team(wales);
    ASSERT_NE(side, nullptr);
    Keep<qx3_club> keep(side);
    side->stadium = nullptr;
    FIXTURE f = make_fixture(premier, side, other, 5, 8, 2004, FIXTURE_NATIONS_TOURNAMENT);
    s->assign_fixture_venue(VENUE_HOME_GROUND, &f, -1);
    ASSERT_NE(f.stadium, nullptr);
    EXPECT_EQ(comp_records::stadium_nation(f.stadium), england);
    EXPECT_EQ(f.neutral_venue, 1);
}

TEST_F(StadiumTest, PickRulesTakeTheCandidatesInTurn) {
    qx3_nation* england = comp_world::nation(well_known::ENGLAND);
    std::vector<qx3_stadium*> order = ranked(england);
    ASSERT_GE(order.size(), 10u);
    qx3_club* side = get_national_team(england);
    qx3_club* other = get_national_team(comp_world::nation(well_known::WALES));
    FIXTURE f = make_fixture(premier, side, other, 5, 8, 2004, FIXTURE_NATIONS_TOURNAMENT);
    s->assign_fixture_venue(VENUE_PICK_1, &f, -1);
    EXPECT_EQ(f.stadium, order[0]);
    EXPECT_FALSE(s->is_stadium_free(order[0], f.get_date()));
    FIXTURE g = f;
    s->assign_fixture_venue(VENUE_PICK_1, &g, -1);
    EXPECT_EQ(g.stadium, order[9]);
    // Another day has all of them free again.
    FIXTURE h = make_fixture(premier, side, other, 6, 8, 2004, FIXTURE_NATIONS_TOURNAMENT);
    s->assign_fixture_venue(VENUE_PICK_1 << 1, &h, -1);
    EXPECT_EQ(h.stadium, order[1]);
}

TEST_F(StadiumTest, MonacoGround) {
    qx3_club* monaco = comp_records::club_at(well_known::AS_MONACO);
    ASSERT_NE(monaco, nullptr);
    if (!monaco->stadium) GTEST_SKIP() << "AS Monaco has no ground";
    FIXTURE f = make_fixture(premier, clubs[0], clubs[1], 5, 7, 2000, 5);
    f.neutral_venue = 7;
    s->assign_fixture_venue(VENUE_MONACO, &f, -1);
    EXPECT_EQ(f.stadium, monaco->stadium);
    EXPECT_EQ(f.neutral_venue, 7);
    EXPECT_TRUE(s->is_stadium_free(monaco->stadium, f.get_date()));
}

TEST_F(StadiumTest, EnglandsNationalStadiumIsWithdrawnAndReturns) {
    qx3_nation* england = comp_world::nation(well_known::ENGLAND);
    qx3_nation* wales = comp_world::nation(well_known::WALES);
    if (!england->national_stadium || !wales->national_stadium) GTEST_SKIP() << "no national stadiums";
    Keep<qx3_nation> keep(england);
    qx3_stadium* wembley = england->national_stadium;
    Keep<qx3_stadium> keep_stadium(wembley);
    qx3_club* side = get_national_team(england);
    Keep<qx3_club> keep_side(side);
    qx3_club_comp* fa_cup = comp_world::comp(well_known::ENGLISH_FA_CUP);
    FIXTURE f = make_fixture(fa_cup, clubs[0], clubs[1], 12, 4, 2001, 5);
    s->assign_fixture_venue(VENUE_NATIONAL, &f, -1);
    EXPECT_EQ(f.stadium, wembley);
    s->daily_update(DATE::from_day_month_year(10, 9, 2000));
    EXPECT_EQ(withdrawn_national_stadium, wembley->id);
    EXPECT_EQ(england->national_stadium, nullptr);
    EXPECT_EQ(side->stadium, nullptr);
    FIXTURE g = make_fixture(fa_cup, clubs[0], clubs[1], 12, 4, 2002, 5);
    s->assign_fixture_venue(VENUE_NATIONAL, &g, -1);
    EXPECT_EQ(g.stadium, wales->national_stadium);
    EXPECT_EQ(g.neutral_venue, 1);
    s->daily_update(DATE::from_day_month_year(1, 6, 2003));
    EXPECT_EQ(withdrawn_national_stadium, -1);
    EXPECT_EQ(england->national_stadium, wembley);
    EXPECT_EQ(side->stadium, wembley);
    EXPECT_EQ(wembley->capacity, 90000);
    EXPECT_EQ(wembley->seating_capacity, 90000);
    // Scoring never picks it before 2004.
    current_date = DATE::from_day_month_year(1, 0, 2003);
    EXPECT_EQ(s->score_venue(wembley, VENUE_CROWD, clubs[0], clubs[1], &f), 0);
}

TEST_F(StadiumTest, ANewManagerStartsWithoutAnEarlierGamesWithdrawnStadium) {
    // An earlier game of the same run withdrew a stadium; no working file.
    withdrawn_national_stadium = 7;
    std::error_code ignored;
    std::filesystem::remove(make_data_path("QX3_TEMP", "Stadium.tmp"), ignored);
    testing::internal::CaptureStderr();
    STADIUM fresh;
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(withdrawn_national_stadium, -1);
}

TEST_F(StadiumTest, BookingsArePurgedOnTheThirtiethDays) {
    qx3_stadium* a = clubs[0]->stadium;
    DATE d50 = DATE::from_day_of_year(50, 2001), d60 = DATE::from_day_of_year(60, 2001),
         d70 = DATE::from_day_of_year(70, 2001);
    s->book_stadium(a, &d70);
    s->book_stadium(a, &d50);
    s->book_stadium(a, &d60);
    EXPECT_FALSE(s->is_stadium_free(a, d50));
    s->daily_update(d60);
    EXPECT_TRUE(s->is_stadium_free(a, d50));
    EXPECT_FALSE(s->is_stadium_free(a, d60));
    EXPECT_FALSE(s->is_stadium_free(a, d70));
    testing::internal::CaptureStderr();
    s->book_stadium(nullptr, &d50);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("stadium.cpp 1922"), std::string::npos);
}

TEST_F(StadiumTest, FileRoundTripAndDamagedCounts) {
    qx3_stadium* a = clubs[0]->stadium;
    DATE d = DATE::from_day_of_year(100, 2001);
    s->book_stadium(a, &d);
    withdrawn_national_stadium = 5;
    ASSERT_EQ(s->save_to_disk(), 1);
    std::string path = temp.file("Stadium.tmp");
    size_t n = s->stadium_index.size();
    EXPECT_EQ(std::filesystem::file_size(path), 8 + 12 + 9 + 16 * n + 4);
    int32_t saved = save_game_version;
    save_game_version = -254002;
    STADIUM back;
    save_game_version = saved;
    EXPECT_FALSE(back.is_stadium_free(a, d));
    EXPECT_EQ(back.stadium_index.size(), n);
    EXPECT_EQ(back.index_order, s->index_order);
    EXPECT_EQ(withdrawn_national_stadium, 5);
    for (size_t i = 0; i < n; ++i) EXPECT_EQ(back.stadium_index[i].stadium, s->stadium_index[i].stadium) << i;
    // A booking count beyond the stored room is refused; the index is rebuilt.
    std::string bytes(16, '\0');
    le::put_i32(reinterpret_cast<uint8_t*>(bytes.data()), 1);
    le::put_i32(reinterpret_cast<uint8_t*>(bytes.data()) + 4, 50);
    temp.write("Stadium.tmp", bytes);
    testing::internal::CaptureStderr();
    STADIUM refused;
    EXPECT_NE(testing::internal::GetCapturedStderr().find("stadium.cpp 237"), std::string::npos);
    EXPECT_TRUE(refused.bookings.empty());
    EXPECT_EQ(refused.stadium_index.size(), n);
}

TEST_F(StadiumTest, FinnishClubsPlayChampionsLeagueGroupsAtTheNationalStadium) {
    qx3_nation* finland = comp_world::nation(well_known::FINLAND);
    if (!finland->national_stadium) GTEST_SKIP() << "Finland has no national stadium";
    qx3_club_comp* cl = comp_world::comp(well_known::EUROPEAN_CHAMPIONS_CUP);
    Keep<qx3_club> keep(clubs[0]);
    Keep<qx3_stadium> keep_ground(clubs[0]->stadium);
    clubs[0]->nation = finland;
    clubs[0]->stadium->capacity = 12000;
    FIXTURE group = make_fixture(cl, clubs[0], clubs[1], 13, 8, 2000, 5);
    group.stage_index = 0;
    s->assign_fixture_venue(VENUE_HOME_GROUND, &group, -1);
    EXPECT_EQ(group.stadium, finland->national_stadium);
    EXPECT_EQ(group.neutral_venue, 1);
    // Booked: the next group match that day stays at home.
    FIXTURE same_day = group;
    s->assign_fixture_venue(VENUE_HOME_GROUND, &same_day, -1);
    EXPECT_EQ(same_day.stadium, clubs[0]->stadium);
    EXPECT_EQ(same_day.neutral_venue, 0);
    // A qualifying round (no stage) and a big ground stay at home.
    FIXTURE qualifying = make_fixture(cl, clubs[0], clubs[1], 20, 8, 2000, 5);
    s->assign_fixture_venue(VENUE_HOME_GROUND, &qualifying, -1);
    EXPECT_EQ(qualifying.stadium, clubs[0]->stadium);
    clubs[0]->stadium->capacity = 40000;
    qualifying.stage_index = 0;
    s->assign_fixture_venue(VENUE_HOME_GROUND, &qualifying, -1);
    EXPECT_EQ(qualifying.stadium, clubs[0]->stadium);
}

TEST_F(StadiumTest, GeographyAndCrowdScores) {
    // With the random part fixed by the seed, a ground between the two clubs
    // scores above one far from both, and a ground the size of the crowd
    // above one far too small.
    qx3_stadium* a = clubs[0]->stadium;
    qx3_stadium* b = clubs[1]->stadium;
    ASSERT_NE(a->city, nullptr);
    ASSERT_NE(b->city, nullptr);
    qx3_city mid = *a->city, far = *a->city;
    mid.latitude = (a->city->latitude + b->city->latitude) / 2;
    mid.longtitude = (a->city->longtitude + b->city->longtitude) / 2;
    far.latitude = a->city->latitude + 20;
    qx3_stadium between = *a, away_off = *a;
    between.city = &mid;
    between.capacity = 30000;
    away_off.city = &far;
    away_off.capacity = 30000;
    seed_random(1);
    int32_t s1 = s->score_venue(&between, VENUE_GEOGRAPHY, clubs[0], clubs[1], nullptr);
    seed_random(1);
    int32_t s2 = s->score_venue(&away_off, VENUE_GEOGRAPHY, clubs[0], clubs[1], nullptr);
    EXPECT_GT(s1, s2);
    // Without a fixture the crowd is 10000.
    qx3_stadium fits = *a, tiny = *a;
    fits.capacity = 12000;
    tiny.capacity = 2000;
    seed_random(1);
    int32_t c1 = s->score_venue(&fits, VENUE_CROWD, clubs[0], clubs[1], nullptr);
    seed_random(1);
    int32_t c2 = s->score_venue(&tiny, VENUE_CROWD, clubs[0], clubs[1], nullptr);
    seed_random(1);
    int32_t r = get_random(100);
    EXPECT_EQ(c1, static_cast<int32_t>(static_cast<int64_t>(100000 * 1.2) * (r * 0.004 + 0.8)));
    EXPECT_EQ(c2, static_cast<int32_t>(static_cast<int64_t>(100000 * 0.1) * (r * 0.004 + 0.8)));
}
