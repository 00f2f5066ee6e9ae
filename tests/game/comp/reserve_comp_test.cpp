#include "Database_names.h"
#include "Database_staff.h"
#include "comp_records.h"
#include "comp_text.h"
#include "comp_world.h"
#include "human_manager.h"
#include "news.h"
#include "record_utils.h"
#include "reserve_comp.h"
#include "stadium.h"

#include "league.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using comp_world::make_fixture;

namespace {

using comp_records::comp_at;
using comp_records::nation_at;

// A human manager for one club only.
struct OneHumanClub : HUMAN_MANAGER {
    const qx3_club* club = nullptr;
    int is_team_human_controlled(const qx3_club* team, int, int, const qx3_staff*, int) const override {
        return team && team == club;
    }
};

class ReserveCompTest : public CompWorldTest {
protected:
    std::vector<qx3_club> saved_clubs;
    std::vector<qx3_nation> saved_nations;
    std::vector<std::unique_ptr<qx3_staff>> people;
    std::vector<qx3_club*> clubs;
    RESERVE_COMP* r = nullptr;
    qx3_club_comp* premier = nullptr;
    LEAGUE league;

    void SetUp() override {
        CompWorldTest::SetUp();
        if (IsSkipped()) return;
        saved_clubs.assign(database.clubs, database.clubs + database.club_count);
        saved_nations.assign(database.nations, database.nations + database.nation_count);
        premier = comp_world::comp(well_known::ENGLISH_PREMIER_DIVISION);
        clubs = comp_world::clubs_of(premier);
        ASSERT_GE(clubs.size(), 4u);
        build_competition_table();
        // The Premier Division runs: its first row's club plays in it.
        league.record = premier;
        league.team_count = static_cast<int16_t>(clubs.size());
        league.rows.assign(clubs.size(), {});
        for (size_t i = 0; i < clubs.size(); ++i) league.rows[i].club = clubs[i];
        comp_table[static_cast<size_t>(premier->id)] = &league;
        r = new RESERVE_COMP();
        r->create_companions();
        make_manager(2001);
    }
    void TearDown() override {
        delete r;
        if (premier && static_cast<size_t>(premier->id) < comp_table.size())
            comp_table[static_cast<size_t>(premier->id)] = nullptr;
        if (!saved_clubs.empty()) std::copy(saved_clubs.begin(), saved_clubs.end(), database.clubs);
        if (!saved_nations.empty()) std::copy(saved_nations.begin(), saved_nations.end(), database.nations);
        CompWorldTest::TearDown();
    }
    // Replaces the club's squad: reserves and first-team players of its own,
    // born in 1970 or, when young, in 1985; the rest of the places empty.
    void squad(qx3_club* c, int reserves, int first_team, int empty, int young = 0) {
        for (qx3_staff*& s : c->squad) s = nullptr;
        int place = 0;
        auto add = [&](bool reserve, bool is_young) {
            auto s = std::make_unique<qx3_staff>();
            s->id = 1;  // a real player
            s->club_contracted = c;
            s->playing_squad = reserve ? 2 : 1;
            s->date_of_birth.year = is_young ? 1985 : 1970;
            s->date_of_birth.day = 0;
            c->squad[place++] = s.get();
            people.push_back(std::move(s));
        };
        for (int i = 0; i < reserves; ++i) add(true, i < young);
        for (int i = 0; i < first_team; ++i) add(false, false);
        // Places past those given stay empty; fill the others with away players.
        int filled = 50 - empty;
        while (place < filled) {
            auto s = std::make_unique<qx3_staff>();
            s->id = 1;
            c->squad[place++] = s.get();  // contracted elsewhere: not counted
            people.push_back(std::move(s));
        }
    }
};

TEST_F(ReserveCompTest, CompanionsStandInTheTable) {
    EXPECT_EQ(get_comp(well_known::RESERVE), r);
    ASSERT_NE(r->b_international, nullptr);
    EXPECT_EQ(get_comp(well_known::_B__INTERNATIONAL), r->b_international);
    EXPECT_EQ(get_comp(well_known::UNDER_21_INTERNATIONAL), r->under_21_international);
    FIXTURE f;
    EXPECT_EQ(r->allows_rearrangement(f), 1);
    EXPECT_EQ(r->b_international->allows_rearrangement(f), 0);
    EXPECT_FALSE(r->is_finished(1, 1));
    EXPECT_EQ(r->load_from_disk(0), 1);
    for (int32_t i : {well_known::_B__INTERNATIONAL, well_known::RESERVE, well_known::UNDER_21_INTERNATIONAL,
                      well_known::SPANISH_LOWER_DIVISION, well_known::FRENCH_CFA, well_known::FRENCH_LOWER_DIVISION})
        EXPECT_TRUE(is_reserve_team_comp(comp_at(i))) << i;
    EXPECT_FALSE(is_reserve_team_comp(premier));
    EXPECT_FALSE(is_reserve_team_comp(nullptr));
}

TEST_F(ReserveCompTest, SquadTest) {
    qx3_club* a = clubs[0];
    qx3_club* b = clubs[1];
    FIXTURE f = make_fixture(premier, a, b, 10, 2, 2001, FIXTURE_LEAGUE);
    squad(b, 11, 15, 24);
    struct Row {
        int reserves, first_team, empty;
        int expected;
    };
    // Eleven reserves pass; fewer need room for fill-ins: 14 - n empty places.
    for (Row x : {Row{11, 20, 19, 1}, Row{8, 20, 6, 1}, Row{8, 20, 5, 0}, Row{0, 30, 14, 1}, Row{0, 37, 13, 0},
                  Row{8, 29, 6, 0}}) {
        squad(a, x.reserves, x.first_team, x.empty);
        EXPECT_EQ(r->has_enough_players(f, 0), x.expected) << x.reserves << " " << x.first_team << " " << x.empty;
    }
    // A human-managed club needs eleven fit reserves of its own, room or not.
    OneHumanClub human;
    human.club = a;
    human_manager = &human;
    squad(a, 10, 10, 30);
    EXPECT_EQ(r->has_enough_players(f, 0), 0);
    squad(a, 11, 10, 29);
    EXPECT_EQ(r->has_enough_players(f, 0), 1);
    human_manager = nullptr;
    // Creating refuses cup rounds, some stages and Boxing Day.
    FIXTURE cup = f;
    cup.round_code = 30;
    EXPECT_EQ(r->has_enough_players(cup, 1), 0);
    EXPECT_EQ(r->has_enough_players(cup, 0), 1);
    FIXTURE stage = f;
    stage.stage_code = 1048;
    EXPECT_EQ(r->has_enough_players(stage, 1), 0);
    FIXTURE boxing = make_fixture(premier, a, b, 26, 11, 2001, FIXTURE_LEAGUE);
    EXPECT_EQ(r->has_enough_players(boxing, 1), 0);
}

TEST_F(ReserveCompTest, ScottishPremierClubsNeedFifteenYoungPlayers) {
    qx3_club* a = clubs[0];
    qx3_club* b = clubs[1];
    a->division = comp_at(well_known::SCOTTISH_PREMIER_DIVISION);
    FIXTURE f = make_fixture(premier, a, b, 10, 2, 2001, FIXTURE_LEAGUE);
    squad(a, 20, 10, 20, 15);
    squad(b, 20, 10, 20, 15);
    EXPECT_EQ(r->has_enough_players(f, 0), 1);
    squad(b, 20, 10, 20, 14);
    EXPECT_EQ(r->has_enough_players(f, 0), 0);
}

TEST_F(ReserveCompTest, ReserveFixturesFromTheWeekendsLeagueFixtures) {
    qx3_club* a = clubs[0];
    qx3_club* b = clubs[1];
    qx3_club* c = clubs[2];
    qx3_club* d = clubs[3];
    for (qx3_club* x : {a, b, c, d}) squad(x, 12, 20, 18);
    ASSERT_TRUE(b->stadium && d->stadium);
    // Saturday 17 February 2001 and Friday 16 February.
    FIXTURE saturday = make_fixture(premier, a, b, 17, 1, 2001, FIXTURE_LEAGUE, 1);
    FIXTURE friday = make_fixture(premier, c, d, 16, 1, 2001, FIXTURE_LEAGUE, 2);
    ASSERT_EQ(saturday.get_date().get_day_of_week(), 5);
    saturday.stadium = a->stadium;
    friday.stadium = c->stadium;
    ASSERT_TRUE(fix_man->schedule_fixture(saturday, 1));
    ASSERT_TRUE(fix_man->schedule_fixture(friday, 1));
    r->create_reserve_fixtures(saturday.get_date());
    r->create_reserve_fixtures(friday.get_date());
    std::vector<FIXTURE> found;
    for (qx3_club* x : {b, d}) fix_man->get_fixtures(0, 2001, 60, 2001, x->id, &found, well_known::RESERVE, -2, -1);
    ASSERT_EQ(found.size(), 2u);
    for (const FIXTURE& x : found) {
        EXPECT_EQ(x.home_first_team, 0);
        EXPECT_EQ(x.away_first_team, 0);
        EXPECT_EQ(x.type, FIXTURE_RESERVE_OR_FRIENDLY);
        if (x.home == b) {
            // Saturday's match: the Thursday before, the away club at home.
            EXPECT_EQ(x.away, a);
            EXPECT_EQ(x.get_date(), DATE::from_day_month_year(15, 1, 2001));
            EXPECT_EQ(x.stadium, b->reserve_stadium ? b->reserve_stadium : b->stadium);
            EXPECT_EQ(x.time_slot, 1);
        } else {
            // Friday's match: the Sunday after.
            EXPECT_EQ(x.home, d);
            EXPECT_EQ(x.get_date(), DATE::from_day_month_year(18, 1, 2001));
        }
    }
    // No reserve fixture for a cup match.
    FIXTURE cup = make_fixture(comp_at(well_known::ENGLISH_FA_CUP), a, c, 24, 1, 2001, 5, 1);
    cup.round_code = 40;
    fix_man->schedule_fixture(cup, 1);
    r->create_reserve_fixtures(cup.get_date());
    found.clear();
    for (qx3_club* x : {a, c}) fix_man->get_fixtures(0, 2001, 60, 2001, x->id, &found, well_known::RESERVE, -2, -1);
    EXPECT_EQ(found.size(), 2u);
}

TEST_F(ReserveCompTest, UnfitReserveFixturesAreWithdrawn) {
    qx3_club* a = clubs[0];
    qx3_club* b = clubs[1];
    squad(a, 12, 20, 18);
    squad(b, 12, 20, 18);
    current_date = DATE::from_day_month_year(15, 1, 2001);
    FIXTURE f = make_fixture(comp_at(well_known::RESERVE), a, b, 15, 1, 2001, FIXTURE_RESERVE_OR_FRIENDLY, 2);
    f.home_first_team = f.away_first_team = 0;
    f.stadium = a->stadium;
    ASSERT_TRUE(fix_man->schedule_fixture(f, 1));
    auto stored = [&] {
        std::vector<FIXTURE> found;
        fix_man->get_fixtures(0, 2001, 100, 2001, a->id, &found, well_known::RESERVE, -2, -1);
        return found;
    };
    ASSERT_EQ(stored().size(), 1u);
    // The scheduler may have moved it: its match day is the one it keeps.
    current_date = stored()[0].get_date();
    const int slot = stored()[0].time_slot;
    r->cancel_unfit_reserve_fixtures(slot);
    EXPECT_EQ(stored().size(), 1u);
    squad(b, 5, 20, 5);
    r->cancel_unfit_reserve_fixtures((slot + 1) % 3);  // another slot's fixtures only
    EXPECT_EQ(stored().size(), 1u);
    EXPECT_EQ(r->has_enough_players(stored()[0], 0), 0);
    r->cancel_unfit_reserve_fixtures(slot);
    EXPECT_TRUE(stored().empty());
}

TEST_F(ReserveCompTest, SecondTeamBesideAnInternational) {
    qx3_nation* england = nation_at(well_known::ENGLAND);
    qx3_nation* wales = nation_at(well_known::WALES);
    qx3_club* e = get_national_team(england);
    qx3_club* w = get_national_team(wales);
    ASSERT_TRUE(e && w);
    e->reputation = w->reputation = 3000;
    england->number_staff = wales->number_staff = 100;
    testing::internal::CaptureStderr();
    STADIUM venues;
    testing::internal::GetCapturedStderr();
    stadium_manager = &venues;
    struct Row {
        int day, month, year;
        int32_t comp;
        int32_t expected;  // the second-team competition, -1 none
    };
    const Row rows[] = {
        {14, 1, 2002, well_known::FRIENDLY, well_known::_B__INTERNATIONAL},        // even year, before late June
        {14, 7, 2002, well_known::FRIENDLY, well_known::UNDER_21_INTERNATIONAL},   // after 20 June
        {14, 1, 2001, well_known::FRIENDLY, well_known::UNDER_21_INTERNATIONAL},   // odd year
        {14, 4, 2004, well_known::FRIENDLY, well_known::_B__INTERNATIONAL},        // May of a leap year: 'B'
        {14, 6, 2004, well_known::FRIENDLY, -1},  // July of a leap year: no 'B', and no under-21 side either
        {14, 10, 2004, well_known::FRIENDLY, well_known::UNDER_21_INTERNATIONAL},
    };
    for (const Row& x : rows) {
        make_manager(x.year);
        FIXTURE f = make_fixture(comp_at(x.comp), e, w, x.day, x.month, x.year, FIXTURE_NATIONAL_FRIENDLY);
        f.stadium = england->national_stadium;
        r->arrange_second_team_fixture(f);
        std::vector<FIXTURE> found;
        DATE before = f.get_date().subtract_days(1);
        fix_man->get_fixtures(before.day, before.year, before.day, before.year, e->id, &found,
                              well_known::_B__INTERNATIONAL, -2, -1);
        fix_man->get_fixtures(before.day, before.year, before.day, before.year, get_second_national_team(england)->id,
                              &found, well_known::UNDER_21_INTERNATIONAL, -2, -1);
        if (x.expected == -1) {
            EXPECT_TRUE(found.empty()) << x.day << "/" << x.month << "/" << x.year;
            EXPECT_EQ(f.bits & 0x300, 0);
            continue;
        }
        ASSERT_EQ(found.size(), 1u) << x.day << "/" << x.month << "/" << x.year;
        EXPECT_EQ(found[0].comp_id, x.expected);
        if (x.expected == well_known::_B__INTERNATIONAL) {
            EXPECT_EQ(found[0].home, e);
            EXPECT_EQ(found[0].home_first_team, 0);
            EXPECT_EQ(f.bits & 0x300, 0x100);
        } else {
            EXPECT_EQ(found[0].home, get_second_national_team(england));
            EXPECT_EQ(f.bits & 0x300, 0x200);
        }
        EXPECT_NE(found[0].stadium, nullptr);
    }
    // Weak sides get no second-team match.
    w->reputation = 2400;
    FIXTURE f = make_fixture(comp_at(well_known::FRIENDLY), e, w, 14, 1, 2002, FIXTURE_NATIONAL_FRIENDLY);
    make_manager(2002);
    r->arrange_second_team_fixture(f);
    EXPECT_EQ(f.bits & 0x300, 0);
    stadium_manager = nullptr;
}

TEST_F(ReserveCompTest, ResultNewsText) {
    qx3_club* a = clubs[0];
    qx3_club* b = clubs[1];
    FIXTURE f = make_fixture(comp_at(well_known::RESERVE), a, b, 15, 1, 2001, FIXTURE_RESERVE_OR_FRIENDLY);
    f.home_goals = 1;
    f.away_goals = 3;
    DATED_RECORD rec;
    ASSERT_EQ(fill_match_record(&f, a, rec), 1);
    NEWS_ITEM item(NEWS_RESERVE_RESULT, 0);
    uint8_t index = 0;
    match_record_to_news(&rec, &item, &index);
    item.set_argument(index, 1);
    item.set_argument(index + 1, 1);
    item.set_argument(index + 2, -1);
    char na[200], nb[200];
    get_club_name(a, 1, na, sizeof na, 1, 0);
    get_club_name(b, 1, nb, sizeof nb, 1, 0);
    COMP_TEXT text;
    RESERVE_COMP::build_reserve_result_text(item, 0, &text);
    EXPECT_EQ(std::string(text.text), std::string(na) + " lose");
    RESERVE_COMP::build_reserve_result_text(item, 1, &text);
    EXPECT_EQ(std::string(text.text), std::string(na) + " have lost 3-1 to " + nb + ".");
    ASSERT_NE(a->stadium, nullptr);
    item.set_argument(index + 2, a->stadium->id);
    RESERVE_COMP::build_reserve_result_text(item, 1, &text);
    EXPECT_EQ(std::string(text.text), std::string(na) + " have lost 3-1 to " + nb + " at " + a->stadium->name + ".");
    // A played reserve fixture of a computer-run club with no human partner
    // club reports nothing.
    std::vector<NEWS_ITEM> got;
    news_delivery_observer = [&](const NEWS_ITEM& i, NEWS_DELIVERY, const void*) { got.push_back(i); };
    f.home_first_team = f.away_first_team = 0;
    EXPECT_EQ(r->process_fixture(f, nullptr), 1);
    news_delivery_observer = nullptr;
    EXPECT_TRUE(got.empty());
}

}  // namespace
