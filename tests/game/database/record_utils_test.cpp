// A club's compact record of a fixture, the venue of a fixture for a club,
// the test whether a human manager runs a team, the comparisons of match
// records, their packing into news items, venue letters and durations.
#include "Database.h"
#include "byte_codec.h"
#include "comp.h"
#include "comp_util.h"
#include "fix_man.h"
#include "human_manager.h"
#include "news.h"
#include "record_utils.h"
#include "../lib/language_fixture.h"

#include <gtest/gtest.h>

#include <string>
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
        {0, 0, 0, 0, 0, 1, 1},      // a goalless extra time
        {0, 200, 200, 1, 1, 1, 1},  // negative as signed bytes: none played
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

namespace {

DATED_RECORD score(int goals_for, int goals_against) {
    DATED_RECORD r;
    r.comp_id = 1;
    r.goals_for = static_cast<int8_t>(goals_for);
    r.goals_against = static_cast<int8_t>(goals_against);
    return r;
}

// Runs f with the error box's output captured; true when a box was shown.
template <typename F>
bool shows_box(F f) {
    testing::internal::CaptureStderr();
    f();
    return !testing::internal::GetCapturedStderr().empty();
}

}  // namespace

TEST(MatchComparisons, BiggestWinDefeatHighestScoringAndForm) {
    struct CASE {
        int a_for, a_against, b_for, b_against;
        int win, defeat, higher;
    };
    const CASE cases[] = {
        {4, 0, 5, 1, 0, 0, 0},  // equal margins, fewer goals
        {6, 2, 5, 1, 1, 0, 1},  // same margin, more goals
        {3, 0, 4, 2, 1, 0, 0},  // wider margin
        {0, 5, 1, 5, 0, 1, 0},  // wider losing margin
        {2, 6, 1, 5, 0, 1, 1},  // same margin, more conceded
        {1, 5, 0, 5, 0, 0, 1},  // a narrower defeat, more goals in all
        {0, 5, 3, 0, 0, 1, 1},  // five goals against three
        {0, 0, 0, 0, 0, 0, 0},
        {2, 2, 1, 0, 0, 0, 1},  // a draw is neither a win nor a defeat
        {1, 0, 0, 3, 1, 0, 0},  // b's own result is not examined
    };
    for (const CASE& c : cases) {
        DATED_RECORD a = score(c.a_for, c.a_against), b = score(c.b_for, c.b_against);
        EXPECT_EQ(is_bigger_win(&a, &b), c.win) << c.a_for << "-" << c.a_against;
        EXPECT_EQ(is_bigger_defeat(&a, &b), c.defeat) << c.a_for << "-" << c.a_against;
        EXPECT_EQ(is_higher_scoring_match(&a, &b), c.higher) << c.a_for << "-" << c.a_against;
    }
    // A goalless draw never beats a stored record, even one of no goals.
    DATED_RECORD none = score(0, 0), below = score(-1, 0);
    EXPECT_EQ(is_higher_scoring_match(&none, &below), 0);

    const int codes[][3] = {{2, 1, 3}, {1, 1, 2}, {0, 0, 1}, {0, 2, -3}};
    for (auto& c : codes) {
        DATED_RECORD r = score(c[0], c[1]);
        EXPECT_EQ(get_match_result_code(&r), c[2]);
    }
    DATED_RECORD r = score(5, 0);
    EXPECT_TRUE(shows_box([&] { EXPECT_EQ(is_bigger_win(nullptr, &r), 0); }));
    EXPECT_TRUE(shows_box([&] { EXPECT_EQ(is_bigger_defeat(&r, nullptr), 0); }));
    EXPECT_TRUE(shows_box([&] { EXPECT_EQ(is_higher_scoring_match(nullptr, &r), 0); }));
    EXPECT_TRUE(shows_box([&] { EXPECT_EQ(get_match_result_code(nullptr), 0); }));
}

TEST(NewsPacking, RecordsGoIntoArgumentsInOrderAndComeBack) {
    DATED_RECORD m;
    m.date = DATE::from_day_of_year(59, 2000);  // 29 February
    m.comp_id = 312;
    m.stage_code = -2;
    m.round_code = 7;
    m.venue = 3;
    m.club_id = 44;
    m.opponent_id = 45;
    m.goals_for = -1;  // signed bytes are sign-extended
    m.goals_against = 4;
    m.match_id = 9001;
    NEWS_ITEM item(5);
    uint8_t index = 0;
    ASSERT_EQ(match_record_to_news(&m, &item, &index), 1);
    EXPECT_EQ(index, 11);
    const int32_t args[11] = {59, 2000, 312, -2, 7, 3, 44, 45, -1, 4, 9001};
    for (int i = 0; i < 11; ++i) EXPECT_EQ(item.arguments[i], args[i]) << i;

    RECORD_TALLY who;
    who.first_name_id = 10;
    who.second_name_id = 11;
    who.common_name_id = -1;
    who.staff_id = 300;
    who.date_of_birth = DATE::from_day_of_year(366 - 1, 1976);  // 31 December of a leap year
    ASSERT_EQ(staff_identity_to_news(&who, &item, &index), 1);
    RECORD_SPAN run;
    run.value = 12;
    run.first = DATE::from_day_of_year(300, 2001);
    run.last = DATE::from_day_of_year(40, 2004);
    ASSERT_EQ(store_dated_record_in_news(&run, &item, &index), 1);
    EXPECT_EQ(index, 22);
    const int32_t more[11] = {10, 11, -1, 300, 365, 1976, 12, 300, 2001, 40, 2004};
    for (int i = 0; i < 11; ++i) EXPECT_EQ(item.arguments[11 + i], more[i]) << i;

    index = 0;
    DATED_RECORD m2;
    RECORD_TALLY who2;
    RECORD_SPAN run2;
    ASSERT_EQ(match_record_from_news(&item, &index, &m2), 1);
    ASSERT_EQ(staff_identity_from_news(&item, &index, &who2), 1);
    ASSERT_EQ(load_dated_record_from_news(&item, &index, &run2), 1);
    EXPECT_EQ(index, 22);
    uint8_t a[DATED_RECORD_SIZE], b[DATED_RECORD_SIZE];
    encode_dated_record(m, a);
    encode_dated_record(m2, b);
    EXPECT_EQ(std::string(a, a + sizeof a), std::string(b, b + sizeof b));
    EXPECT_EQ(m2.date.leap, 1);
    uint8_t t1[RECORD_TALLY_SIZE], t2[RECORD_TALLY_SIZE];
    encode_record_tally(who, t1);
    encode_record_tally(who2, t2);
    EXPECT_EQ(std::string(t1, t1 + sizeof t1), std::string(t2, t2 + sizeof t2));
    EXPECT_EQ(who2.date_of_birth.leap, 1);
    uint8_t s1[RECORD_SPAN_SIZE], s2[RECORD_SPAN_SIZE];
    encode_record_span(run, s1);
    encode_record_span(run2, s2);
    EXPECT_EQ(std::string(s1, s1 + sizeof s1), std::string(s2, s2 + sizeof s2));
    EXPECT_EQ(run2.first.leap, 0);
    EXPECT_EQ(run2.last.leap, 1);

    // From index 45 the record runs past argument 49: the rest are refused
    // with the box, the first five are stored.
    NEWS_ITEM late(5);
    index = 45;
    EXPECT_TRUE(shows_box([&] { EXPECT_EQ(match_record_to_news(&m, &late, &index), 1); }));
    EXPECT_EQ(index, 56);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(late.arguments[45 + i], args[i]) << i;
    EXPECT_TRUE(shows_box([&] { EXPECT_EQ(late.get_argument(50), 0); }));

    EXPECT_TRUE(shows_box([&] { EXPECT_EQ(match_record_to_news(nullptr, &item, &index), 0); }));
    EXPECT_TRUE(shows_box([&] { EXPECT_EQ(match_record_from_news(&item, nullptr, &m2), 0); }));
    EXPECT_TRUE(shows_box([&] { EXPECT_EQ(staff_identity_to_news(&who, nullptr, &index), 0); }));
    EXPECT_TRUE(shows_box([&] { EXPECT_EQ(staff_identity_from_news(&item, &index, nullptr), 0); }));
    EXPECT_TRUE(shows_box([&] { EXPECT_EQ(store_dated_record_in_news(nullptr, &item, &index), 0); }));
    EXPECT_TRUE(shows_box([&] { EXPECT_EQ(load_dated_record_from_news(nullptr, &index, &run2), 0); }));
}

TEST(StaffIdentity, NameLinksIdAndBirthDateInTheirBytes) {
    qx3_name first, second;
    first.id = 77;
    second.id = 78;
    qx3_staff staff;
    staff.id = 1234;
    staff.first_name = &first;
    staff.second_name = &second;
    staff.date_of_birth.day = 100;
    staff.date_of_birth.year = 1980;
    staff.date_of_birth.leap = 1;
    RECORD_TALLY who;
    ASSERT_EQ(fill_staff_identity(&staff, &who), 1);
    uint8_t bytes[RECORD_TALLY_SIZE];
    encode_record_tally(who, bytes);
    const uint8_t golden[RECORD_TALLY_SIZE] = {77, 0, 0, 0, 78, 0, 0, 0, 0xff, 0xff, 0xff, 0xff,
                                               0xd2, 4, 0, 0, 100, 0, 0xbc, 7, 1, 0, 0, 0};
    EXPECT_EQ(std::string(bytes, bytes + sizeof bytes), std::string(golden, golden + sizeof golden));
    EXPECT_TRUE(shows_box([&] { EXPECT_EQ(fill_staff_identity(nullptr, &who), 0); }));

    RECORD_SPAN run;
    run.value = -2;
    run.first = DATE::from_day_of_year(1, 2001);
    run.last = DATE::from_day_of_year(2, 2004);
    uint8_t span[RECORD_SPAN_SIZE];
    encode_record_span(run, span);
    const uint8_t span_golden[RECORD_SPAN_SIZE] = {0xfe, 0xff, 0xff, 0xff, 1, 0, 0xd1, 7, 0, 0, 0, 0,
                                                   2, 0, 0xd4, 7, 1, 0, 0, 0};
    EXPECT_EQ(std::string(span, span + sizeof span), std::string(span_golden, span_golden + sizeof span_golden));
}

namespace {

class RecordTexts : public LanguageFiles {
protected:
    void english() {
        LDB_CONTENTS c;
        c.languages = {0};
        ASSERT_EQ(open_file(write_file(c), LANGUAGE_ENGLISH), 1);
    }
};

std::string duration(int days, int rough, int length = 40) {
    char out[40] = "x";
    EXPECT_EQ(format_duration(days, out, length, rough), 1) << days;
    return out;
}

}  // namespace

TEST_F(RecordTexts, RoughAndExactDurations) {
    english();
    struct CASE {
        int days, rough;
        const char* expected;
    };
    const CASE cases[] = {
        {0, 1, ""},
        {-3, 1, ""},
        {1, 1, "one day"},
        {2, 1, "a few days"},
        {5, 1, "a few days"},
        {6, 1, "about a week"},
        {8, 1, "about a week"},
        {9, 1, "about ten days"},
        {13, 1, "about ten days"},
        {14, 1, "about 2 weeks"},
        {27, 1, "about 3 weeks"},
        {28, 1, "about a month"},
        {39, 1, "about a month"},
        {40, 1, "about 2 months"},
        {364, 1, "about 13 months"},
        {365, 1, "about a year"},
        {449, 1, "about a year"},
        {450, 1, "about 18 months"},
        {629, 1, "about 18 months"},
        {630, 1, "about 2 years"},
        {909, 1, "about 2 years"},
        {910, 1, "about 2 years"},
        {1094, 1, "about 2 years"},
        {1095, 1, "about 3 years"},
        {0, 0, ""},
        {1, 0, "1 day"},
        {2, 0, "2 days"},
        {7, 0, "7 days"},
        {13, 0, "13 days"},
        {14, 0, "2 weeks"},
        {42, 0, "6 weeks"},
        {43, 0, "1 month"},
        {44, 0, "1 month"},
        {45, 0, "2 months"},
        {400, 0, "13 months"},
    };
    for (const CASE& c : cases) EXPECT_EQ(duration(c.days, c.rough), c.expected) << c.days << " rough " << c.rough;

    // The length bounds the text; below 12 the call is refused.
    EXPECT_EQ(duration(450, 1, 12), "about 18 mo");
    char out[40];
    EXPECT_TRUE(shows_box([&] { EXPECT_EQ(format_duration(5, out, 11, 1), 0); }));
    EXPECT_TRUE(shows_box([&] { EXPECT_EQ(format_duration(5, nullptr, 40, 1), 0); }));
}

TEST_F(RecordTexts, VenueLetters) {
    english();
    char out[8];
    const char* expected[4] = {"", "H", "A", "N"};
    for (int venue : {1, 2, 3, 0x102, -253}) {  // the low byte names the venue
        std::memset(out, 'x', sizeof out);
        ASSERT_EQ(get_venue_letter(venue, out, 5), 1) << venue;
        EXPECT_STREQ(out, expected[venue & 0xff]);
    }
    for (int venue : {0, 4, 0x100}) {
        EXPECT_TRUE(shows_box([&] { EXPECT_EQ(get_venue_letter(venue, out, 5), 0); })) << venue;
    }
    EXPECT_TRUE(shows_box([&] { EXPECT_EQ(get_venue_letter(1, out, 4), 0); }));
    EXPECT_TRUE(shows_box([&] { EXPECT_EQ(get_venue_letter(1, nullptr, 5), 0); }));
}

TEST_F(RecordTexts, InTheCurrentLanguage) {
    LDB_CONTENTS c;
    c.languages = {0, LANGUAGE_FRENCH};
    c.records = {make_record("H<%s - COMMENT - home>", "%s", {make_translation("D\b", {0})}),
                 make_record("about <%d - number> weeks", "%d", {make_translation("environ \b semaines", {0})}),
                 make_record("1 month", "", {make_translation("1 mois")})};
    ASSERT_EQ(open_file(write_file(c), LANGUAGE_FRENCH), 1);
    char out[40];
    ASSERT_EQ(get_venue_letter(1, out, 5), 1);
    EXPECT_STREQ(out, "D");
    EXPECT_EQ(duration(27, 1), "environ 3 semaines");
    EXPECT_EQ(duration(44, 0), "1 mois");
    EXPECT_EQ(duration(6, 1), "about a week");  // no translation: the English text
    // A translation longer than the length is cut.
    EXPECT_EQ(duration(27, 1, 12), "environ 3 s");
}
