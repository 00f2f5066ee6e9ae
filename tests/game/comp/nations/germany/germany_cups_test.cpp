// The German cups: the German Cup's field (last season's relegated from
// the Second Division first, the pool's best by reputation, the two
// divisions), its seeds and the home rule of the seeded pairing, a cup
// short of clubs asleep for the season; the League Cup's six and both of
// its calendars.
#include "nation_world.h"

#include "comp_records.h"
#include "comp_util.h"
#include "ger_cup.h"
#include "ger_lge_cup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using nation_world::on;

namespace {

class GermanyCups : public nation_world::NationLeagues {
protected:
    std::vector<qx3_club*> top, second_clubs, regional, lower;
    std::vector<qx3_club_comp_history*> added;
    qx3_club_comp* rec(int32_t index) { return comp_world::comp(index); }
    void TearDown() override {
        for (qx3_club_comp_history* e : added) e->competition = nullptr;
        NationLeagues::TearDown();
    }
    void lend_world(size_t lower_clubs = 24) {
        qx3_nation* germany = comp_world::nation(well_known::GERMANY);
        const int32_t ordinary = database.club_count - database.national_side_count;
        for (int32_t i = 0; i < ordinary; ++i)
            if (database.clubs[i].nation == germany) database.clubs[i].nation = comp_world::nation(well_known::ENGLAND);
        top = lent.lend(18, rec(well_known::GERMAN_FIRST_DIVISION), well_known::GERMANY);
        second_clubs = lent.lend(18, rec(well_known::GERMAN_SECOND_DIVISION), well_known::GERMANY);
        regional = lent.lend(36, rec(well_known::GERMAN_REGIONAL), well_known::GERMANY,
                             rec(well_known::GERMAN_REGIONAL_DIVISION_NORTH));
        lower = lent.lend(lower_clubs, rec(well_known::A_LOWER_DIVISION), well_known::GERMANY);
        for (size_t k = 0; k < 18; ++k) {
            top[k]->last_division = rec(well_known::GERMAN_FIRST_DIVISION);
            top[k]->last_position = static_cast<int8_t>(k + 1);
            second_clubs[k]->last_division = rec(well_known::GERMAN_SECOND_DIVISION);
        }
        for (qx3_club* c : regional) c->last_division = rec(well_known::GERMAN_REGIONAL);
        for (qx3_club* c : lower) c->last_division = nullptr;
    }
    void cup_season(qx3_club* winner, qx3_club* runner_up, int16_t year) {
        struct HISTORY_COMP : LEAGUE {
            bool is_club_in_comp(const qx3_club*) override { return false; }
            bool update_club_standing(qx3_club*) override { return false; }
        } cup;
        cup.record = rec(well_known::GERMAN_CUP);
        qx3_club_comp_history* e = add_comp_history_entry(&cup, winner, runner_up, nullptr, nullptr);
        ASSERT_TRUE(e);
        e->year = year;
        added.push_back(e);
    }
};

}  // namespace

// The field: four of last season's relegated straight in, 24 more from the
// pool by reputation, the Second Division (a club promoted from below
// seeded as a lower club) and the First Division; seeds 2 and 1.
TEST_F(GermanyCups, TheGermanCupsFieldAndSeeds) {
    lend_world();
    for (size_t k = 0; k < 5; ++k) regional[k]->last_division = rec(well_known::GERMAN_SECOND_DIVISION);
    second_clubs[3]->last_division = rec(well_known::GERMAN_REGIONAL);
    second_clubs[4]->last_division = rec(well_known::GERMAN_FIRST_DIVISION);
    testing::internal::CaptureStderr();
    auto* cup = make<GER_CUP>(well_known::GERMAN_CUP, 2000);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(cup->entries.size(), 64u);
    EXPECT_EQ(cup->marker, 14);
    EXPECT_EQ(cup->substitutes_named, 6);
    EXPECT_EQ(cup->prize_base, 1000000);
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(cup->entries[k].club, regional[k]) << "relegated last season, in club-table order";
        EXPECT_EQ(cup->entries[k].seed, 2);
    }
    // The pool's 24: the best by reputation of the other 57 (the swaps stay
    // within the first five).
    std::vector<qx3_club*> pool(regional.begin() + 4, regional.end());
    pool.insert(pool.end(), lower.begin(), lower.end());
    std::stable_sort(pool.begin(), pool.end(), [](qx3_club* a, qx3_club* b) { return a->reputation > b->reputation; });
    std::set<const qx3_club*> want(pool.begin(), pool.begin() + 24), got;
    for (size_t k = 4; k < 28; ++k) {
        got.insert(cup->entries[k].club);
        EXPECT_EQ(cup->entries[k].seed, 2);
    }
    EXPECT_EQ(got, want);
    for (size_t k = 0; k < 18; ++k) {
        EXPECT_EQ(cup->entries[28 + k].club, second_clubs[k]);
        EXPECT_EQ(cup->entries[28 + k].seed, k == 3 ? 2 : 1) << k;
        EXPECT_EQ(cup->entries[46 + k].club, top[k]);
        EXPECT_EQ(cup->entries[46 + k].seed, 1);
    }
    // The calendar: seeded pairing with the lower club at home to the
    // fourth round, the final at the national stadium.
    ASSERT_EQ(cup->round_table.size(), 6u);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(cup->round_table[static_cast<size_t>(r)].match_rules, 1027);
    EXPECT_EQ(cup->round_table[3].match_rules, 3);
    EXPECT_EQ(cup->round_table[4].draw_rules, 1);
    EXPECT_EQ(cup->round_table[5].draw_rules, 0);
    EXPECT_EQ(cup->round_table[5].venue_flags, 4);
    EXPECT_EQ(cup->match_date(0), on(26, 7, 2000));
    EXPECT_EQ(cup->match_date(5), on(26, 4, 2001)) << "Saturday nearest 26 May 2001";
    EXPECT_EQ(cup->round_table[0].winner_money, -1);
}

TEST_F(GermanyCups, TheLowerClubPlaysAtHome) {
    lend_world();
    auto* cup = make<GER_CUP>(well_known::GERMAN_CUP, 2000);
    EXPECT_EQ(cup->pick_lesser_club(top[0], regional[0]), regional[0]);
    EXPECT_EQ(cup->pick_lesser_club(lower[0], second_clubs[0]), lower[0]);
    EXPECT_EQ(cup->pick_lesser_club(top[0], second_clubs[0]), nullptr) << "both professional: the draw's order";
    EXPECT_EQ(cup->pick_lesser_club(regional[0], lower[0]), nullptr);
}

// Too few clubs: reported, and the cup sleeps for the season without an
// empty place.
TEST_F(GermanyCups, AGermanCupShortOfClubsSleepsForTheSeason) {
    lend_world(0);
    for (size_t k = 10; k < regional.size(); ++k) regional[k]->division = nullptr;
    testing::internal::CaptureStderr();
    auto* cup = make<GER_CUP>(well_known::GERMAN_CUP, 2000);
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(cup->entries.empty());
    EXPECT_TRUE(cup->finished);
}

// The League Cup: the cup's runners-up first and holders last, the best
// four other league clubs between them; both calendars.
TEST_F(GermanyCups, TheLeagueCupsSixAndItsTwoCalendars) {
    lend_world();
    cup_season(top[0], top[9], 2100);
    auto* cup = make<GER_LGE_CUP>(well_known::GERMAN_LEAGUE_CUP, 2000);
    ASSERT_EQ(cup->entries.size(), 6u);
    EXPECT_EQ(cup->marker, 13);
    EXPECT_EQ(cup->prize_base, 500000);
    const qx3_club* want[6] = {top[9], top[4], top[3], top[2], top[1], top[0]};
    for (size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(cup->entries[k].club, want[k]) << k;
        EXPECT_EQ(cup->entries[k].seed, 0);
    }
    // Even years: Monday 24 July to Tuesday 1 August; the semi-finals add
    // entries 4 and 5; one Thursday pick in the first round.
    ASSERT_EQ(cup->round_table.size(), 3u);
    EXPECT_EQ(cup->match_date(0), on(24, 6, 2000));
    EXPECT_EQ(cup->match_date(1), on(29, 6, 2000));
    EXPECT_EQ(cup->match_date(2), on(1, 7, 2000));
    EXPECT_EQ(cup->round_table[1].entrant_count, 2);
    EXPECT_EQ(cup->round_table[1].first_entrant, 4);
    EXPECT_EQ(cup->round_table[0].match_rules, 257);
    EXPECT_EQ(cup->round_table[0].venue_flags, 8);
    EXPECT_EQ(cup->round_table[2].venue_flags, 4);
    EXPECT_EQ(cup->round_table[0].moved_matches[0].weekday, 3);
    EXPECT_EQ(cup->round_table[0].moved_matches[0].notice, 3);
    EXPECT_EQ(cup->round_table[0].moved_matches[1].notice, -1);
    EXPECT_EQ(cup->round_table[2].moved_matches[0].notice, -1);
    // Odd years: from Friday 6 July to Friday 13 July 2001, a Saturday pick.
    cup->season_year = 2001;
    cup->setup_season();
    EXPECT_EQ(cup->match_date(0), on(6, 6, 2001));
    EXPECT_EQ(cup->match_date(1), on(9, 6, 2001)) << "Monday nearest 12 July 2001";
    EXPECT_EQ(cup->match_date(2), on(13, 6, 2001));
    EXPECT_EQ(cup->round_table[0].moved_matches[0].weekday, 5);
    EXPECT_EQ(cup->round_table[1].moved_matches[0].weekday, 1);
    // The holders top of the league: the league's fifth comes in.
    cup_season(top[1], top[0], 2101);
    EXPECT_EQ(cup->select_clubs(), 1);
    EXPECT_EQ(cup->entries[5].club, top[1]);
    EXPECT_EQ(cup->entries[0].club, top[0]);
    EXPECT_EQ(cup->entries[4].club, top[2]);
    EXPECT_EQ(cup->entries[1].club, top[5]);
}
