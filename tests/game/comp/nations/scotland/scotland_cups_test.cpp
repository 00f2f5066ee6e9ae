// The Scottish cups on the mini world with English clubs lent to Scotland:
// every cup calendar over 28 seasons; the Scottish Cup's rounds, its entry
// order of 1999 and of 2000 with the draws of its shuffles, and a cup short
// of clubs; the league cup's seeds, continental entrants and round sizes
// (1999 and 2000), its wake-up on the European seeding's year and its saved
// byte; the challenge cup's field and rounds; each cup's new season.
#include "../cup_checks.h"
#include "nation_world.h"

#include "comp_records.h"
#include "comp_stats.h"
#include "errors.h"
#include "sco_chal_cup.h"
#include "sco_fa_cup.h"
#include "sco_lge_cup.h"
#include "uefa_seeding.h"
#include "utils.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

using cup_checks::check_cup_calendar;
using cup_checks::draw_of;
using cup_checks::match_of;
using cup_checks::on;
using cup_checks::rounds_of;

namespace {

// Scripted draws: the answers in order, then 0; every n asked kept.
struct DRAWS {
    static inline std::vector<int32_t> answers;
    static inline std::vector<int32_t> asked;
    static int32_t draw(int32_t n) {
        asked.push_back(n);
        if (answers.empty()) return 0;
        const int32_t a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
};

class ScotlandCups : public nation_world::NationLeagues {
protected:
    struct SAVED {
        int32_t europe;
        int16_t reputation;
    };
    std::vector<SAVED> saved;
    std::vector<int16_t> comp_reputations;
    std::vector<qx3_club*> premier, first, second, third, pool;

    void SetUp() override {
        NationLeagues::SetUp();
        if (IsSkipped()) return;
        for (int32_t i = 0; i < database.club_count; ++i) {
            qx3_club& c = database.clubs[i];
            saved.push_back({c.continental_qualification, c.reputation});
            c.continental_qualification = -1;
        }
        for (int32_t i = 0; i < database.club_comp_count; ++i) comp_reputations.push_back(database.club_comps[i].reputation);
        DRAWS::answers.clear();
        DRAWS::asked.clear();
    }
    void TearDown() override {
        random_hook = nullptr;
        for (size_t i = 0; i < saved.size() && static_cast<int32_t>(i) < database.club_count; ++i) {
            database.clubs[i].continental_qualification = saved[i].europe;
            database.clubs[i].reputation = saved[i].reputation;
        }
        for (size_t i = 0; i < comp_reputations.size(); ++i) database.club_comps[i].reputation = comp_reputations[i];
        NationLeagues::TearDown();
    }
    static qx3_club_comp* rec(int32_t index) { return comp_world::comp(index); }
    // The four divisions of the season and the Scottish clubs of the pool,
    // the pool's reputations rising in club-table order.
    void lend_pyramid(int16_t year, size_t pool_clubs = 14) {
        premier = lent.lend(year == 1999 ? 10 : 12, rec(well_known::SCOTTISH_PREMIER_DIVISION), well_known::SCOTLAND);
        first = lent.lend(10, rec(well_known::SCOTTISH_FIRST_DIVISION), well_known::SCOTLAND);
        second = lent.lend(10, rec(well_known::SCOTTISH_SECOND_DIVISION), well_known::SCOTLAND);
        third = lent.lend(10, rec(well_known::SCOTTISH_THIRD_DIVISION), well_known::SCOTLAND);
        pool = lent.lend(pool_clubs, rec(well_known::A_LOWER_DIVISION), well_known::SCOTLAND);
        for (size_t i = 0; i < pool.size(); ++i) pool[i]->reputation = static_cast<int16_t>(1000 + 10 * i);
    }
    template <class T> T* quiet(int32_t index, int16_t year) {
        testing::internal::CaptureStderr();
        T* c = make<T>(index, year);
        testing::internal::GetCapturedStderr();
        return c;
    }
    static std::vector<qx3_club*> clubs_of(const CUP& c) {
        std::vector<qx3_club*> out;
        for (const CUP_TEAM_ENTRY& e : c.entries) out.push_back(e.club);
        return out;
    }
    static std::string report_of(const char* source) {
        return std::string("Error: v") + get_version_text() + " " + source + " ";
    }
};

}  // namespace

TEST_F(ScotlandCups, EveryCupCalendarIsSoundOver28Seasons) {
    lend_pyramid(2000);
    auto* fa = quiet<SCO_FA_CUP>(well_known::SCOTTISH_CUP, 2000);
    auto* league = quiet<SCO_LGE_CUP>(well_known::SCOTTISH_LEAGUE_CUP, 2000);
    auto* challenge = quiet<SCO_CHAL_CUP>(well_known::SCOTTISH_LEAGUE_CHALLENGE_CUP, 2000);
    for (int16_t year = 1999; year < 1999 + 28; ++year) {
        fa->season_year = league->season_year = challenge->season_year = year;
        check_cup_calendar(rounds_of(*fa), 7, 48, year, "scottish cup");
        for (uint8_t x : {0, 4, 7}) {
            league->continental_entrants = x;
            check_cup_calendar(rounds_of(*league), 6, year == 1999 ? 40 : 42, year,
                               "league cup with " + std::to_string(x));
        }
        check_cup_calendar(rounds_of(*challenge), 5, 30, year, "challenge cup");
    }
    COMP_SCHEDULE none;
    EXPECT_FALSE(fa->get_schedule(0, none));
    EXPECT_FALSE(league->get_schedule(0, none));
    EXPECT_FALSE(challenge->get_schedule(1, none));
}

TEST_F(ScotlandCups, TheScottishCupsRounds) {
    lend_pyramid(2000);
    auto* cup = quiet<SCO_FA_CUP>(well_known::SCOTTISH_CUP, 2000);
    EXPECT_EQ(cup->prize_base, 1000000);
    EXPECT_EQ(cup->marker, 25);
    EXPECT_EQ(cup->substitutes_named, 5);
    EXPECT_EQ(cup->substitutes_used, 3);
    EXPECT_EQ(cup->team_kind, 1);
    EXPECT_EQ(cup->active, 1);
    const std::vector<CUP_ROUND> r = rounds_of(*cup);
    ASSERT_EQ(r.size(), 7u);
    const int16_t codes[7] = {10, 20, 30, 40, 50, 130, 150};
    const int32_t winner_money[7] = {3000, -1, 6000, 10000, 20000, 70000, 150000};
    const int16_t teams[7] = {8, 24, 32, 16, 8, 4, 2}, entrants[7] = {8, 20, 20, 0, 0, 0, 0};
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(r[k].round_code, codes[k]);
        EXPECT_EQ(r[k].team_count, teams[k]);
        EXPECT_EQ(r[k].entrant_count, entrants[k]);
        EXPECT_EQ(r[k].winner_money, winner_money[k]);
        EXPECT_EQ(r[k].loser_money, 0);
        EXPECT_EQ(r[k].match_money, 0);
        EXPECT_EQ(r[k].draw_rules, 0);
        EXPECT_EQ(r[k].time_slot, 1);
        EXPECT_EQ(r[k].fixture_type, k >= 4 ? 6 : 4);
        // A draw stands and is replayed once with extra time and penalties;
        // the final is decided on the day.
        EXPECT_EQ(r[k].match_rules, k == 6 ? 3 : 0);
        EXPECT_EQ(r[k].replay_rules, k == 6 ? 0 : 3);
        EXPECT_EQ(r[k].max_replays, k == 6 ? 0 : 1);
        EXPECT_EQ(r[k].legs, 1);
        EXPECT_EQ(r[k].replay_days, 0);
        EXPECT_EQ(r[k].venue_flags, k == 5 ? 40 : k == 6 ? 4 : 0);
        EXPECT_EQ(r[k].moved_matches[0].notice, -1) << "no television picks";
    }
    EXPECT_EQ(r[1].first_entrant, 8);
    EXPECT_EQ(r[2].first_entrant, 28);
    EXPECT_EQ(draw_of(r[0], 2000), on(5, 10, 2000)) << "the Sunday nearest 8 November";
    EXPECT_EQ(match_of(r[0], 2000), on(2, 11, 2000)) << "the Saturday nearest 5 December";
    EXPECT_EQ(draw_of(r[6], 2000), on(8, 3, 2001)) << "the Sunday nearest 9 April";
    EXPECT_EQ(match_of(r[6], 2000), on(26, 4, 2001)) << "the Saturday nearest 27 May";
    cup->season_year = 1999;
    EXPECT_EQ(draw_of(rounds_of(*cup)[0], 1999), on(7, 10, 1999));
    EXPECT_EQ(match_of(rounds_of(*cup)[0], 1999), on(4, 11, 1999));
}

// The entry order with scripted draws: the pool's top tenth swap (one pair
// of random(1)), the shuffle of the first two rounds' clubs as 3n swaps of
// positions drawn by random(n) applied to the club list, then twenty swaps
// among the First Division's ten clubs by random(10).
TEST_F(ScotlandCups, TheScottishCupsEntryOrderIn1999And2000) {
    for (int16_t year : {1999, 2000}) {
        SCOPED_TRACE(year);
        lent.put_back();
        lent.next = 0;
        lend_pyramid(year);
        auto* cup = quiet<SCO_FA_CUP>(well_known::SCOTTISH_CUP, year);
        const size_t w = year == 1999 ? 8 : 6, n = w + 20;
        ASSERT_EQ(SCO_FA_CUP::pool_places(year), static_cast<int16_t>(w));
        // The pool's most reputable first, then the two divisions in
        // club-table order; the shuffle's first pair swaps the first two.
        std::vector<qx3_club*> lower;
        for (size_t k = 0; k < w; ++k) lower.push_back(pool[pool.size() - 1 - k]);
        for (qx3_club* c : second) lower.push_back(c);
        for (qx3_club* c : third) lower.push_back(c);
        std::swap(lower[0], lower[1]);
        std::vector<qx3_club*> expected = lower;
        std::vector<qx3_club*> f = first;
        std::swap(f[0], f[9]);
        for (qx3_club* c : f) expected.push_back(c);
        for (qx3_club* c : premier) expected.push_back(c);
        DRAWS::answers = {0, 0, 0, 1};
        DRAWS::answers.resize(2 + 6 * n, 0);
        DRAWS::answers.push_back(0);
        DRAWS::answers.push_back(9);
        DRAWS::asked.clear();
        random_hook = DRAWS::draw;
        ASSERT_EQ(cup->select_clubs(), 1);
        random_hook = nullptr;
        EXPECT_EQ(clubs_of(*cup), expected);
        std::vector<int32_t> asked = {1, 1};
        asked.resize(2 + 6 * n, static_cast<int32_t>(n));
        asked.resize(2 + 6 * n + 40, 10);
        EXPECT_EQ(DRAWS::asked, asked);
        for (const CUP_TEAM_ENTRY& e : cup->entries) {
            EXPECT_EQ(e.seed, 0);
            EXPECT_EQ(e.fate, 0);
        }
        // The second round's last entrants: in 2000 two First Division clubs.
        EXPECT_EQ(cup->entries[27].club->division == rec(well_known::SCOTTISH_FIRST_DIVISION), year == 2000);
        EXPECT_EQ(cup->entries[26].club->division == rec(well_known::SCOTTISH_FIRST_DIVISION), year == 2000);
        EXPECT_EQ(cup->entries[25].club->division == rec(well_known::SCOTTISH_FIRST_DIVISION), false);
    }
}

// Without enough clubs in the pool the cup is short: it stays dormant for
// the season with no entry left empty, and the change-over starts it again.
TEST_F(ScotlandCups, AScottishCupShortOfClubsSleepsTheSeason) {
    lend_pyramid(2000, 5);
    auto* cup = quiet<SCO_FA_CUP>(well_known::SCOTTISH_CUP, 2000);
    EXPECT_EQ(cup->active, 0);
    EXPECT_TRUE(cup->entries.empty());
    EXPECT_TRUE(cup->is_finished(1, 1));
    EXPECT_TRUE(cup->is_season_over());
    for (qx3_club* c : lent.lend(3, rec(well_known::A_LOWER_DIVISION), well_known::SCOTLAND)) (void)c;
    testing::internal::CaptureStderr();
    cup->start_new_season();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(cup->season_year, 2001);
    EXPECT_EQ(cup->active, 1);
    EXPECT_EQ(cup->finished, 0);
    ASSERT_EQ(cup->entries.size(), 48u);
    for (const CUP_TEAM_ENTRY& e : cup->entries) EXPECT_NE(e.club, nullptr);
}

TEST_F(ScotlandCups, TheLeagueCupsSeedsAndContinentalEntrants) {
    lend_pyramid(2000);
    qx3_club_comp* p = rec(well_known::SCOTTISH_PREMIER_DIVISION);
    qx3_club_comp* f = rec(well_known::SCOTTISH_FIRST_DIVISION);
    for (size_t i = 0; i < 10; ++i) {
        third[i]->last_division = rec(well_known::SCOTTISH_THIRD_DIVISION);
        third[i]->last_position = static_cast<uint8_t>(i + 1);
        second[i]->last_division = rec(well_known::SCOTTISH_SECOND_DIVISION);
        second[i]->last_position = static_cast<uint8_t>(i + 1);
        first[i]->last_division = f;
        first[i]->last_position = static_cast<uint8_t>(i + 1);
    }
    // Relegated from the Premier Division in 11th place: 40, after every
    // First Division club of last season (41 to 50).
    first[4]->last_division = p;
    first[4]->last_position = 11;
    for (size_t i = 0; i < premier.size(); ++i) premier[i]->last_position = static_cast<uint8_t>(i + 1);
    EXPECT_EQ(SCO_LGE_CUP::seed_of(third[2], well_known::SCOTTISH_THIRD_DIVISION), 83);
    EXPECT_EQ(SCO_LGE_CUP::seed_of(second[4], well_known::SCOTTISH_SECOND_DIVISION), 65);
    EXPECT_EQ(SCO_LGE_CUP::seed_of(first[4], well_known::SCOTTISH_FIRST_DIVISION), 40);
    EXPECT_EQ(SCO_LGE_CUP::seed_of(first[0], well_known::SCOTTISH_FIRST_DIVISION), 41);
    EXPECT_EQ(SCO_LGE_CUP::seed_of(premier[0], well_known::SCOTTISH_PREMIER_DIVISION), 21);
    // Equal seeds: the less reputable first.
    third[7]->last_position = 9;
    third[7]->reputation = 5;
    third[8]->reputation = 9000;
    auto* cup = quiet<SCO_LGE_CUP>(well_known::SCOTTISH_LEAGUE_CUP, 2000);
    // A new game: dormant, 40 entries waiting.
    EXPECT_EQ(cup->active, 0);
    EXPECT_EQ(cup->entries.size(), 40u);
    for (const CUP_TEAM_ENTRY& e : cup->entries) EXPECT_EQ(e.club, nullptr);
    EXPECT_EQ(cup->prize_base, 1000000);
    EXPECT_EQ(cup->marker, 25);
    // None abroad: 20, 22 and 0 entrants.
    ASSERT_EQ(cup->select_clubs(), 1);
    ASSERT_EQ(cup->entries.size(), 42u);
    EXPECT_EQ(cup->continental_entrants, 0);
    for (size_t i = 0; i + 1 < cup->entries.size(); ++i) EXPECT_GE(cup->entries[i].seed, cup->entries[i + 1].seed) << i;
    EXPECT_EQ(cup->entries[0].club, third[9]);
    EXPECT_EQ(cup->entries[1].club, third[7]) << "seed 89, the less reputable";
    EXPECT_EQ(cup->entries[2].club, third[8]);
    EXPECT_EQ(cup->entries[29].club, first[4]) << "40: the last of the First Division";
    EXPECT_EQ(cup->entries[30].seed, 32);
    // Four abroad: the last four in club-table order with seed 0.
    const int32_t champions = rec(well_known::EUROPEAN_CHAMPIONS_CUP)->id, uefa = rec(well_known::UEFA_CUP)->id;
    premier[1]->continental_qualification = champions;
    premier[0]->continental_qualification = champions;
    premier[5]->continental_qualification = uefa;
    first[2]->continental_qualification = rec(well_known::INTER_TOTO_CUP)->id;
    // A national competition in the field is no continental place.
    premier[7]->continental_qualification = rec(well_known::SCOTTISH_CUP)->id;
    ASSERT_EQ(cup->select_clubs(), 1);
    EXPECT_EQ(cup->continental_entrants, 4);
    ASSERT_EQ(cup->entries.size(), 42u);
    const std::vector<qx3_club*> abroad = {premier[0], premier[1], premier[5], first[2]};
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(cup->entries[38 + k].club, abroad[k]);
        EXPECT_EQ(cup->entries[38 + k].seed, 0);
    }
    struct CASE {
        uint8_t x;
        int16_t year;
        int16_t r0[3], r1[4], r2[2];
    } cases[] = {{0, 2000, {20, 10, 20}, {32, 16, 22, 20}, {0, 42}},
                 {4, 2000, {28, 14, 28}, {24, 12, 10, 28}, {4, 38}},
                 {7, 2000, {34, 17, 34}, {18, 9, 1, 34}, {7, 35}},
                 {0, 1999, {16, 8, 16}, {32, 16, 24, 16}, {0, 40}},
                 {4, 1999, {24, 12, 24}, {24, 12, 12, 24}, {4, 36}}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.x) << " in " << c.year);
        cup->continental_entrants = c.x;
        cup->season_year = c.year;
        const std::vector<CUP_ROUND> r = rounds_of(*cup);
        ASSERT_EQ(r.size(), 6u);
        EXPECT_EQ(r[0].team_count, c.r0[0]);
        EXPECT_EQ(r[0].tie_count, c.r0[1]);
        EXPECT_EQ(r[0].entrant_count, c.r0[2]);
        EXPECT_EQ(r[0].first_entrant, 0);
        EXPECT_EQ(r[1].team_count, c.r1[0]);
        EXPECT_EQ(r[1].tie_count, c.r1[1]);
        EXPECT_EQ(r[1].entrant_count, c.r1[2]);
        EXPECT_EQ(r[1].first_entrant, c.r1[3]);
        EXPECT_EQ(r[2].entrant_count, c.r2[0]);
        EXPECT_EQ(r[2].first_entrant, c.r2[1]);
    }
    cup->season_year = 2000;
    // Nine abroad: the two of the least reputable competition become the
    // last ordinary entrants, seven enter in the third round.
    rec(well_known::EUROPEAN_CHAMPIONS_CUP)->reputation = 200;
    rec(well_known::UEFA_CUP)->reputation = 150;
    rec(well_known::INTER_TOTO_CUP)->reputation = 50;
    premier[7]->continental_qualification = -1;
    for (size_t k : {2u, 3u, 4u}) premier[k]->continental_qualification = uefa;
    first[3]->continental_qualification = rec(well_known::INTER_TOTO_CUP)->id;
    premier[6]->continental_qualification = champions;
    ASSERT_EQ(cup->select_clubs(), 1);
    EXPECT_EQ(cup->continental_entrants, 7);
    const std::set<qx3_club*> ordinary = {cup->entries[33].club, cup->entries[34].club};
    EXPECT_EQ(ordinary, (std::set<qx3_club*>{first[2], first[3]}));
    std::set<qx3_club*> third_round;
    for (size_t k = 35; k < 42; ++k) third_round.insert(cup->entries[k].club);
    EXPECT_EQ(third_round, (std::set<qx3_club*>{premier[0], premier[1], premier[2], premier[3], premier[4], premier[5],
                                                premier[6]}));
    const std::vector<CUP_ROUND> r = rounds_of(*cup);
    EXPECT_EQ(r[1].match_rules, 0x403) << "the second round by seed";
    for (int k : {0, 2, 3, 4, 5}) EXPECT_EQ(r[k].match_rules, 3) << k;
    EXPECT_EQ(r[3].replay_days, 4);
    EXPECT_EQ(r[4].venue_flags, 40);
    EXPECT_EQ(r[5].venue_flags, 4);
    EXPECT_EQ(match_of(r[5], 2000), on(18, 2, 2001)) << "the Sunday nearest 19 March";
    EXPECT_EQ(r[5].time_slot, 1);
    EXPECT_EQ(r[1].time_slot, 2);
    EXPECT_EQ(draw_of(r[0], 2000), on(9, 6, 2000)) << "the Sunday nearest 10 July";
    for (int k = 0; k < 6; ++k) EXPECT_EQ(r[k].winner_money, k < 2 ? 0 : -1) << k;
}

// 1999: forty clubs, the ten of the Premier Division among them.
TEST_F(ScotlandCups, TheLeagueCupOf1999HasFortyClubs) {
    lend_pyramid(1999);
    auto* cup = quiet<SCO_LGE_CUP>(well_known::SCOTTISH_LEAGUE_CUP, 1999);
    ASSERT_EQ(cup->select_clubs(), 1);
    EXPECT_EQ(cup->entries.size(), 40u);
    const std::vector<qx3_club*> chosen = clubs_of(*cup);
    std::set<qx3_club*> got(chosen.begin(), chosen.end());
    std::set<qx3_club*> want;
    for (auto* v : {&premier, &first, &second, &third}) want.insert(v->begin(), v->end());
    EXPECT_EQ(got, want);
    // A division short of a club: too few, and the cup says so.
    third[0]->division = nullptr;
    EXPECT_EQ(cup->select_clubs(), 0);
}

// The clubs are chosen on the first end of day of a season whose European
// places are known, once; a field short of clubs leaves the cup dormant.
TEST_F(ScotlandCups, TheLeagueCupWakesOnTheEuropeanSeedingsYear) {
    lend_pyramid(2000);
    auto* cup = quiet<SCO_LGE_CUP>(well_known::SCOTTISH_LEAGUE_CUP, 2000);
    UEFA_SEEDING seeding;
    UEFA_SEEDING* saved_seeding = uefa_seeding;
    uefa_seeding = &seeding;
    premier[3]->continental_qualification = rec(well_known::UEFA_CUP)->id;
    const DATE today = on(25, 5, 2000);
    current_date = today;
    seeding.season_year = 1999;
    cup->process_day(&today, 1);
    EXPECT_EQ(cup->active, 0) << "last season's places";
    seeding.season_year = 2000;
    cup->process_day(&today, 0);
    EXPECT_EQ(cup->active, 0) << "only at an end of day";
    testing::internal::CaptureStderr();
    cup->process_day(&today, 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(cup->active, 1);
    ASSERT_EQ(cup->entries.size(), 42u);
    EXPECT_EQ(cup->continental_entrants, 1);
    EXPECT_EQ(cup->entries.back().club, premier[3]);
    EXPECT_EQ(cup->round_table[0].team_count, 22);
    EXPECT_EQ(cup->tie_table.size(), 6u);
    ASSERT_NE(cup->stats, nullptr);
    EXPECT_NE(cup->stats->find_team_row(premier[0])->ranking_position, 0) << "ranked";
    // Once: a later day chooses nothing anew.
    premier[3]->continental_qualification = -1;
    cup->process_day(&today, 1);
    EXPECT_EQ(cup->continental_entrants, 1);
    EXPECT_EQ(cup->entries.back().club, premier[3]);
    // The next season sleeps again with forty empty entries until its own
    // year's places are known.
    cup->finished = 1;
    testing::internal::CaptureStderr();
    cup->start_new_season();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(cup->season_year, 2001);
    EXPECT_EQ(cup->active, 0);
    EXPECT_EQ(cup->finished, 0);
    EXPECT_EQ(cup->entries.size(), 40u);
    for (const CUP_TEAM_ENTRY& e : cup->entries) EXPECT_EQ(e.club, nullptr);
    EXPECT_EQ(cup->continental_entrants, 1) << "kept until the clubs are chosen";
    cup->process_day(&today, 1);
    EXPECT_EQ(cup->active, 0);
    // A field short of clubs: dormant for the season, no empty entry.
    seeding.season_year = 2001;
    third[0]->division = nullptr;
    testing::internal::CaptureStderr();
    cup->process_day(&today, 1);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(cup->active, 0);
    EXPECT_TRUE(cup->entries.empty());
    EXPECT_TRUE(cup->is_finished(1, 1));
    // The sleeping season is saved whole and comes back with a load.
    testing::internal::CaptureStderr();
    EXPECT_EQ(cup->save_cup_to_disk(1), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    for (COMP*& entry : comp_table)
        if (entry == cup) entry = nullptr;
    testing::internal::CaptureStderr();
    auto* loaded = make<SCO_LGE_CUP>(well_known::SCOTTISH_LEAGUE_CUP, 2002);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(loaded->season_year, 2001);
    EXPECT_EQ(loaded->active, 0);
    EXPECT_TRUE(loaded->entries.empty());
    EXPECT_TRUE(loaded->is_season_over());
    uefa_seeding = saved_seeding;
}

TEST_F(ScotlandCups, TheLeagueCupsByteIsSavedAndLoaded) {
    lend_pyramid(2000);
    auto* cup = quiet<SCO_LGE_CUP>(well_known::SCOTTISH_LEAGUE_CUP, 2000);
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    cup->continental_entrants = 5;
    cup->save_extra(f);
    cup->continental_entrants = 13;
    std::fputc(13, f);
    std::rewind(f);
    uint8_t bytes[2] = {};
    ASSERT_EQ(std::fread(bytes, 1, 2, f), 2u);
    EXPECT_EQ(bytes[0], 5);
    std::rewind(f);
    cup->continental_entrants = 0;
    EXPECT_EQ(cup->load_extra(f), 1);
    EXPECT_EQ(cup->continental_entrants, 5);
    // A damaged byte and a short file: the error box and 0.
    for (int attempt = 0; attempt < 2; ++attempt) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(cup->load_extra(f), 0);
        const std::string out = testing::internal::GetCapturedStderr();
        EXPECT_EQ(out.rfind(report_of("sco_lge_cup.cpp"), 0), 0u) << out;
        EXPECT_EQ(out.back(), '\n');
        EXPECT_EQ(cup->continental_entrants, 5);
    }
    std::fclose(f);
    // The working file carries the byte: a new object reads it back.
    ASSERT_EQ(cup->select_clubs(), 1);
    cup->active = 1;
    cup->continental_entrants = 3;
    ASSERT_EQ(cup->save_cup_to_disk(1), 1);
    for (COMP*& entry : comp_table)
        if (entry == cup) entry = nullptr;
    auto* loaded = quiet<SCO_LGE_CUP>(well_known::SCOTTISH_LEAGUE_CUP, 2000);
    EXPECT_EQ(loaded->continental_entrants, 3);
    EXPECT_EQ(loaded->active, 1);
    EXPECT_EQ(clubs_of(*loaded), clubs_of(*cup));
}

TEST_F(ScotlandCups, TheChallengeCupsFieldAndRounds) {
    lend_pyramid(2000);
    auto* cup = quiet<SCO_CHAL_CUP>(well_known::SCOTTISH_LEAGUE_CHALLENGE_CUP, 2000);
    std::vector<qx3_club*> expected = first;
    for (qx3_club* c : second) expected.push_back(c);
    for (qx3_club* c : third) expected.push_back(c);
    EXPECT_EQ(clubs_of(*cup), expected) << "club-table order";
    EXPECT_EQ(cup->prize_base, 200000);
    EXPECT_EQ(cup->marker, 25);
    const std::vector<CUP_ROUND> r = rounds_of(*cup);
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[0].entrant_count, 28);
    EXPECT_EQ(r[1].entrant_count, 2);
    EXPECT_EQ(r[1].first_entrant, 28);
    const int16_t codes[5] = {10, 20, 120, 130, 150};
    const uint8_t slots[5] = {2, 2, 1, 2, 1};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(r[k].round_code, codes[k]) << k;
        EXPECT_EQ(r[k].time_slot, slots[k]) << k;
        EXPECT_EQ(r[k].match_rules, 3) << k;
        EXPECT_EQ(r[k].max_replays, 0) << k;
        EXPECT_EQ(r[k].winner_money, -1) << k;
        EXPECT_EQ(r[k].replay_days, k == 3 ? 4 : 0) << k;
        EXPECT_EQ(r[k].fixture_type, k >= 2 ? 6 : 4) << k;
    }
    EXPECT_EQ(r[4].venue_flags, 40);
    EXPECT_EQ(draw_of(r[0], 2000), on(25, 5, 2000)) << "the Sunday nearest 28 June";
    EXPECT_EQ(match_of(r[0], 2000), on(8, 7, 2000)) << "the Tuesday nearest 10 August";
    EXPECT_EQ(match_of(r[4], 2000), on(5, 10, 2000)) << "the Sunday nearest 7 November";
    // Short of a club: dormant for the season, no empty entry.
    third[9]->division = nullptr;
    cup->finished = 1;
    testing::internal::CaptureStderr();
    cup->start_new_season();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(cup->season_year, 2001);
    EXPECT_TRUE(cup->entries.empty());
    EXPECT_EQ(cup->active, 0);
    EXPECT_TRUE(cup->is_season_over());
}

// The change-over starts each cup by itself: a finished cup is over for
// the season and its new season chooses its clubs afresh.
TEST_F(ScotlandCups, EachCupStartsItsNewSeasonByItself) {
    lend_pyramid(2000);
    auto* fa = quiet<SCO_FA_CUP>(well_known::SCOTTISH_CUP, 2000);
    auto* challenge = quiet<SCO_CHAL_CUP>(well_known::SCOTTISH_LEAGUE_CHALLENGE_CUP, 2000);
    for (CUP* c : std::vector<CUP*>{fa, challenge}) {
        EXPECT_FALSE(c->is_season_over());
        c->finished = 1;
        EXPECT_TRUE(c->is_season_over());
        c->entries[0].fate = CUP_FATE_WINNER;
        testing::internal::CaptureStderr();
        c->start_new_season();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(c->season_year, 2001);
        EXPECT_EQ(c->finished, 0);
        EXPECT_EQ(c->current_round, 0);
        EXPECT_EQ(c->entries.size(), static_cast<size_t>(c->team_count));
        for (const CUP_TEAM_ENTRY& e : c->entries) EXPECT_EQ(e.fate, 0);
        EXPECT_EQ(c->tie_table.size(), c->round_table.size());
    }
}
