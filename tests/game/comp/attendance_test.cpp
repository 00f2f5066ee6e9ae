#include "Database.h"
#include "comp.h"
#include "fixture.h"
#include "stadium.h"
#include "utils.h"
#include "../../lib/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// Two clubs of one nation with their own grounds, a division of reputation
// 10 that makes each side's factor 1.0, and a fixture between them.
struct AttendanceCase : testing::Test {
    TempFolder temp;
    ScopedEnv env{"QX3_TEMP", temp.path().c_str()};
    qx3_nation nation;
    qx3_city home_city, away_city;
    qx3_stadium home_ground, away_ground;
    qx3_club home, away;
    qx3_club_comp division;
    FIXTURE f;
    STADIUM* s = nullptr;

    void SetUp() override {
        comp_table.clear();
        home_city.nation = away_city.nation = &nation;
        away_city.latitude = 3;
        home_ground.city = &home_city;
        away_ground.city = &away_city;
        home_ground.capacity = away_ground.capacity = 20000;
        division.id = 1000000;  // no running competition
        division.reputation = 10;
        for (qx3_club* c : {&home, &away}) {
            c->nation = &nation;
            c->division = &division;
            c->reputation = 5000;
            c->minimum_attendance = 5000;
            c->maximum_attendance = 35000;
        }
        home.stadium = &home_ground;
        away.stadium = &away_ground;
        home.attendance = 30000;
        away.attendance = 5000;
        f.comp = &division;
        f.home = &home;
        f.away = &away;
        f.type = FIXTURE_LEAGUE;
        seed_random(7);
        testing::internal::CaptureStderr();
        s = new STADIUM();
        testing::internal::GetCapturedStderr();
    }
    void TearDown() override { delete s; }
};

TEST_F(AttendanceCase, HomeGroundGivesTheAwaySupportersTheirShare) {
    f.stadium = &home_ground;
    ATTENDANCE out;
    int32_t total = s->compute_attendance(&f, &out);
    // Away allocation: the smaller of 15% (3000) and 20000 - 5000, at least 5%.
    // Away supporters: (5000 + 5000) x 0.6^2 x 0.5 = 1800; the home crowd of
    // 30000 is held to 20000 - 3000.
    EXPECT_EQ(out.home, 17000);
    EXPECT_EQ(out.away, 1800);
    EXPECT_LE(total, 18800);
    EXPECT_GT(total, 18800 - 50);
    EXPECT_EQ(out.total, total);
    // A big away following leaves only 5% of the ground to the visitors.
    away.attendance = 19500;
    s->compute_attendance(&f, &out);
    EXPECT_EQ(out.away, 1000);
    EXPECT_EQ(out.home, 19000);
}

TEST_F(AttendanceCase, NeutralVenueAndNoVenueLimits) {
    home.attendance = away.attendance = 90000;
    home_ground.capacity = 60000;
    f.stadium = &home_ground;
    f.neutral_venue = 1;
    ATTENDANCE out;
    s->compute_attendance(&f, &out);
    EXPECT_EQ(out.home, 30000);
    EXPECT_EQ(out.away, 30000);
    f.stadium = nullptr;
    f.neutral_venue = 0;
    s->compute_attendance(&f, &out);
    EXPECT_EQ(out.home, 40000);
    EXPECT_EQ(out.away, 25000);
    EXPECT_EQ(s->compute_attendance(nullptr, nullptr), 15000);
}

TEST_F(AttendanceCase, RivalsRaiseTheCrowds) {
    f.stadium = nullptr;
    home.attendance = 20000;
    away.attendance = 10000;
    ATTENDANCE out;
    s->compute_attendance(&f, &out);
    EXPECT_EQ(out.home, 20000);
    EXPECT_EQ(out.away, 10000);
    // Rivals sharing a city: by half, not by 35%.
    away.stadium = &home_ground;
    home.rival_club[1] = &away;
    s->compute_attendance(&f, &out);
    EXPECT_EQ(out.home, 30000);
    EXPECT_EQ(out.away, 10000);
    home.rival_club[1] = nullptr;
    s->compute_attendance(&f, &out);
    EXPECT_EQ(out.home, 27000);
    away.rival_club[0] = &home;
    s->compute_attendance(&f, &out);
    EXPECT_EQ(out.away, 13500);
}

TEST_F(AttendanceCase, SmallGroundIsEnlargedByTheHomeClubsStanding) {
    home.reputation = 9000;
    home_ground.capacity = 800;
    f.stadium = &home_ground;
    s->compute_attendance(&f, nullptr);
    EXPECT_EQ(home_ground.capacity, 18000);
    home.reputation = 400;
    home_ground.capacity = 900;
    s->compute_attendance(&f, nullptr);
    EXPECT_EQ(home_ground.capacity, 1500);
}

TEST_F(AttendanceCase, HomeCrowdFloorOfTheDivision) {
    f.stadium = nullptr;
    home.own_stadium = 1;
    home.attendance = 100;
    struct Row {
        int16_t reputation;
        int32_t crowd;  // home attendance 100 x factor 1
        int32_t expected;
    };
    // Factor 1 needs the division's reputation in both places; the floors
    // are (r-9) x 2000, (r-4) x 750, (r-2) x 500 and 250 r.
    for (Row r : {Row{13, 100, 8000}, Row{10, 100, 4500}, Row{6, 100, 2000}, Row{3, 100, 750}}) {
        division.reputation = r.reputation;
        ATTENDANCE out;
        s->compute_attendance(&f, &out);
        EXPECT_EQ(out.home, r.expected) << r.reputation;
    }
    // Small divisions count only a fifth of a crowd above 1500 r.
    division.reputation = 2;
    home.attendance = 8000;
    ATTENDANCE out;
    s->compute_attendance(&f, &out);
    EXPECT_EQ(out.home, 3000 + 1000);
}

TEST_F(AttendanceCase, TravelFactorBounds) {
    qx3_city venue, far;
    struct Row {
        double distance;
        uint8_t neutral;
        int8_t development;
        double side;
        int8_t type;
        bool one_nation;
        double expected;
    };
    const Row rows[] = {
        {0, 0, 0, 1, 2, true, 1.0},        // same city
        {3, 0, 0, 1, 2, true, 0.36},       // (1 - 0.4)^2
        {7.5, 0, 0, 1, 2, false, 0.03},    // nothing left: the least share
        {7.5, 0, 0, 1, 2, true, 0.05},     // within one nation
        {15, 0, 0, 1, 2, true, 1.0},       // the square grows again
        {15, 0, 1, 1, 2, true, 0.25},      // developing nation: / (1+1)^2
        {15, 1, 0, 1, 2, false, 0.03},     // neutral venue: negative, raised
        {7.5, 0, 0, 17, 2, false, 0.55},   // a strong side factor: 1 - 3 x 0.15
        {7.5, 0, 0, 1, 10, false, 0.2},    // nations' tournaments
    };
    qx3_nation other;
    for (const Row& r : rows) {
        far.latitude = r.distance;
        away.nation = r.one_nation ? &nation : &other;
        other.state_of_development = nation.state_of_development = r.development;
        f.neutral_venue = r.neutral;
        f.type = r.type;
        EXPECT_NEAR(STADIUM::get_travel_factor(&f, &venue, &far, r.side), r.expected, 1e-9) << r.distance;
    }
}

}  // namespace
