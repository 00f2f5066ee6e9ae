// A club's compact record of a fixture, the venue of a fixture for a club,
// and the test whether a human manager runs a team.
#include "Database.h"
#include "byte_codec.h"
#include "comp.h"
#include "comp_util.h"
#include "fix_man.h"
#include "human_manager.h"
#include "record_utils.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Two clubs, one nation's senior and second national sides, twenty staff of
// which the last sixteen are the human managers; put in the game's database
// for one test.
class Tables {
public:
    std::vector<qx3_nation> nations = std::vector<qx3_nation>(2);
    std::vector<qx3_city> cities = std::vector<qx3_city>(2);
    std::vector<qx3_stadium> stadiums = std::vector<qx3_stadium>(3);
    std::vector<qx3_club> clubs = std::vector<qx3_club>(4);
    std::vector<qx3_staff> staff = std::vector<qx3_staff>(20);

    Tables() : clubs_(database.clubs), club_count_(database.club_count), sides_(database.national_side_count),
               nation_count_(database.nation_count), nations_(database.nations), staff_(database.staff),
               staff_count_(database.staff_count) {
        nations[0].id = 0;
        nations[1].id = 1;
        cities[0].nation = &nations[0];
        cities[1].nation = &nations[1];
        stadiums[0].city = &cities[0];
        stadiums[1].city = &cities[1];
        stadiums[2].city = &cities[0];
        for (int i = 0; i < 4; ++i) {
            clubs[i].id = i;
            clubs[i].nation = &nations[0];
        }
        clubs[0].stadium = &stadiums[0];
        clubs[1].stadium = &stadiums[1];
        clubs[1].nation = &nations[1];
        for (int i = 0; i < 20; ++i) staff[i].id = i;
        database.clubs = clubs.data();
        database.club_count = 4;
        database.national_side_count = 2;
        database.nation_count = 1;
        database.nations = nations.data();
        database.staff = staff.data();
        database.staff_count = 20;
    }
    ~Tables() {
        database.clubs = clubs_;
        database.club_count = club_count_;
        database.national_side_count = sides_;
        database.nation_count = nation_count_;
        database.nations = nations_;
        database.staff = staff_;
        database.staff_count = staff_count_;
    }

private:
    qx3_club* clubs_;
    int32_t club_count_, sides_, nation_count_;
    qx3_nation* nations_;
    qx3_staff* staff_;
    int32_t staff_count_;
};

}  // namespace

TEST(MatchRecord, FromTheClubsSideWithTheExtraTimeScoreWhenThereIsOne) {
    Tables t;
    FIXTURE f;
    f.comp_id = 7;
    f.stage_code = 3;
    f.round_code = 41;
    f.day = 100;
    f.year = 2001;
    f.aux_id = 55;
    f.home = &t.clubs[0];
    f.away = &t.clubs[1];
    f.stadium = &t.stadiums[0];
    f.home_goals = 1;
    f.away_goals = 1;
    struct CASE {
        int club;
        uint8_t home_aet, away_aet;
        int goals_for, goals_against, opponent, venue;
    };
    const CASE cases[] = {
        {0, 255, 255, 1, 1, 1, 1},
        {1, 255, 255, 1, 1, 0, 2},
        {0, 3, 2, 3, 2, 1, 1},
        {1, 3, 2, 2, 3, 0, 2},
    };
    for (const CASE& c : cases) {
        f.home_goals_aet = c.home_aet;
        f.away_goals_aet = c.away_aet;
        DATED_RECORD r;
        ASSERT_EQ(fill_match_record(&f, &t.clubs[c.club], r), 1);
        EXPECT_EQ(r.goals_for, c.goals_for);
        EXPECT_EQ(r.goals_against, c.goals_against);
        EXPECT_EQ(r.club_id, c.club);
        EXPECT_EQ(r.opponent_id, c.opponent);
        EXPECT_EQ(r.venue, c.venue);
        EXPECT_EQ(r.comp_id, 7);
        EXPECT_EQ(r.stage_code, 3);
        EXPECT_EQ(r.round_code, 41);
        EXPECT_EQ(r.match_id, 55);
        EXPECT_EQ(r.date.day, 100);
        EXPECT_EQ(r.date.year, 2001);
    }
    DATED_RECORD r;
    testing::internal::CaptureStderr();
    EXPECT_EQ(fill_match_record(nullptr, &t.clubs[0], r), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");

    ASSERT_EQ(fill_match_record(&f, &t.clubs[0], r), 1);
    uint8_t bytes[DATED_RECORD_SIZE];
    encode_dated_record(r, bytes);
    EXPECT_EQ(le::get_i16(bytes), 100);
    EXPECT_EQ(le::get_i32(bytes + 8), 7);
    EXPECT_EQ(le::get_i16(bytes + 12), 3);
    EXPECT_EQ(le::get_i16(bytes + 14), 41);
    EXPECT_EQ(bytes[16], 1);
    EXPECT_EQ(le::get_i32(bytes + 17), 0);
    EXPECT_EQ(le::get_i32(bytes + 21), 1);
    EXPECT_EQ(bytes[25], 3);  // the extra-time score of the last case
    EXPECT_EQ(le::get_i32(bytes + 27), 55);
    DATED_RECORD back;
    decode_dated_record(bytes, back);
    EXPECT_EQ(back.round_code, 41);
    EXPECT_EQ(back.match_id, 55);
}

TEST(MatchRecord, VenuesOfClubsAndNationalSides) {
    Tables t;
    FIXTURE f;
    f.home = &t.clubs[0];
    f.away = &t.clubs[1];
    struct CASE {
        qx3_stadium* stadium;
        qx3_club* club;
        int venue;
    };
    qx3_stadium* own = &t.stadiums[0];
    qx3_stadium* theirs = &t.stadiums[1];
    qx3_stadium* elsewhere = &t.stadiums[2];
    const CASE clubs[] = {
        {nullptr, &t.clubs[0], 1}, {nullptr, &t.clubs[1], 2}, {own, &t.clubs[0], 1},
        {own, &t.clubs[1], 2},     {elsewhere, &t.clubs[0], 3}, {theirs, &t.clubs[0], 2},
    };
    for (const CASE& c : clubs) {
        f.stadium = c.stadium;
        EXPECT_EQ(get_venue_type(c.club, f), c.venue);
    }
    // A shared ground: home for the home side, away for the other.
    t.clubs[1].stadium = own;
    f.stadium = own;
    EXPECT_EQ(get_venue_type(&t.clubs[0], f), 1);
    EXPECT_EQ(get_venue_type(&t.clubs[1], f), 2);
    // National sides go by the nation of the stadium's city.
    FIXTURE n;
    n.home = &t.clubs[2];
    n.away = &t.clubs[1];
    n.stadium = elsewhere;  // in nation 0
    EXPECT_EQ(get_venue_type(&t.clubs[2], n), 1);
    n.stadium = theirs;  // in the opponent's nation
    EXPECT_EQ(get_venue_type(&t.clubs[2], n), 2);
    t.cities[1].nation = nullptr;
    EXPECT_EQ(get_venue_type(&t.clubs[2], n), 3);
}

TEST(HumanControl, HumanManagersRunTheirTeamsAndSecondSidesFollowTheSeniorSide) {
    Tables t;
    qx3_club* club = &t.clubs[0];
    qx3_club* senior = &t.clubs[2];
    qx3_club* second = &t.clubs[3];
    EXPECT_EQ(is_team_human_controlled(club, 0, 1, nullptr, 0), 0);  // no manager
    club->manager = &t.staff[3];                                       // not one of the last sixteen
    EXPECT_EQ(is_team_human_controlled(club, 1, 1, nullptr, 0), 0);
    club->manager = &t.staff[4];
    EXPECT_EQ(is_team_human_controlled(club, 0, 1, nullptr, 0), 1);
    EXPECT_EQ(is_team_human_controlled(club, 0, 1, &t.staff[5], 0), 0);  // another manager asks
    EXPECT_EQ(is_team_human_controlled(club, 0, 0, nullptr, 0), 0);      // reserves need his option
    EXPECT_EQ(is_team_human_controlled(club, 0, 0, nullptr, 1), 1);

    senior->manager = &t.staff[19];
    EXPECT_EQ(is_team_human_controlled(second, 0, 1, nullptr, 0), 0);  // needs all national teams
    EXPECT_EQ(is_team_human_controlled(second, 0, 1, nullptr, 1), 1);
    second->manager = &t.staff[2];  // a manager of its own
    EXPECT_EQ(is_team_human_controlled(second, 0, 1, nullptr, 1), 0);

    testing::internal::CaptureStderr();
    EXPECT_EQ(is_team_human_controlled(nullptr, 0, 1, nullptr, 0), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
}
