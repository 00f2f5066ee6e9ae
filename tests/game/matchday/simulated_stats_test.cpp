// The simulated statistics: the groups of clubs without a running
// competition, the days each group plays, which clubs can play, the matches
// and their consumers, and the saved groups.
#include "../lib/TempFolder.h"
#include "comp_world.h"
#include "Database.h"
#include "byte_codec.h"
#include "comp.h"
#include "db_records.h"
#include "fixture.h"
#include "game_state.h"
#include "match_scenario.h"
#include "match_services.h"
#include "national_teams.h"
#include "simulated_stats.h"
#include "tactics.h"
#include "utils.h"
#include "zipdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// n ordinary clubs (no nations, so none is a national side) in the game's
// database for one test, reputations falling with the index.
class CLUB_LIST {
public:
    std::vector<qx3_club> clubs;
    std::vector<qx3_nation> nation = std::vector<qx3_nation>(1);
    explicit CLUB_LIST(int32_t n) : clubs(static_cast<size_t>(n)), saved_clubs_(database.clubs),
                                    saved_count_(database.club_count), saved_nations_(database.nations),
                                    saved_nation_count_(database.nation_count) {
        for (int32_t i = 0; i < n; ++i) {
            clubs[static_cast<size_t>(i)].id = i;
            clubs[static_cast<size_t>(i)].reputation = static_cast<int16_t>(9000 - i);
            clubs[static_cast<size_t>(i)].nation = nation.data();
        }
        database.clubs = clubs.data();
        database.club_count = n;
        database.nations = nation.data();
        database.nation_count = 0;
    }
    ~CLUB_LIST() {
        database.clubs = saved_clubs_;
        database.club_count = saved_count_;
        database.nations = saved_nations_;
        database.nation_count = saved_nation_count_;
    }

private:
    qx3_club* saved_clubs_;
    int32_t saved_count_;
    qx3_nation* saved_nations_;
    int32_t saved_nation_count_;
};

// A running competition for the competition table.
class RUNNING_COMP : public COMP {
public:
    bool is_club_in_comp(const qx3_club*) override { return false; }
    bool update_club_standing(qx3_club*) override { return false; }
};

class SimulatedStatsTest : public ::testing::Test {
protected:
    SCRIPTED_DRAWS draws;
    void SetUp() override {
        match_neighbours = match_neighbours_defaults;
        match_services = match_services_defaults;
        seed_random(5);
    }
    void TearDown() override {
        random_hook = nullptr;
        scripted_draws() = nullptr;
        match_neighbours = match_neighbours_defaults;
        match_services = match_services_defaults;
    }
    void script(std::initializer_list<int32_t> values) {
        draws.values.assign(values.begin(), values.end());
        scripted_draws() = &draws;
        random_hook = scripted_draw;
    }
};

TEST_F(SimulatedStatsTest, GroupsAreSizedFromTheClubCount) {
    struct CASE {
        int32_t clubs, groups, first_size, first_count, second_size;
    };
    const CASE cases[] = {
        {1000, 63, 15, 8, 16},  // 8 groups of 15, 55 of 16
        {241, 16, 15, 15, 16},
        {240, 15, 16, 15, 16},
        {32, 2, 16, 2, 16},
        {20, 2, 10, 2, 10},     // too few clubs for groups of 15: shared evenly
        {17, 2, 8, 1, 9},
        {5, 1, 5, 1, 5},
    };
    for (const CASE& c : cases) {
        CLUB_LIST list(c.clubs);
        SIMULATED_STATS stats(nullptr);
        ASSERT_EQ(stats.group_count, c.groups) << c.clubs;
        ASSERT_EQ(stats.groups.size(), static_cast<size_t>(c.groups)) << c.clubs;
        std::set<int32_t> seen;
        int32_t total = 0;
        for (int32_t g = 0; g < stats.group_count; ++g) {
            const SIMULATED_GROUP& group = stats.groups[static_cast<size_t>(g)];
            const int32_t want = g < c.first_count ? c.first_size : c.second_size;
            EXPECT_EQ(group.club_count, want) << c.clubs << " group " << g;
            for (int32_t k = 0; k < group.club_count; ++k) seen.insert(group.club_ids[k]);
            total += group.club_count;
        }
        EXPECT_EQ(total, c.clubs);
        EXPECT_EQ(seen.size(), static_cast<size_t>(c.clubs)) << "every club once";
    }
    CLUB_LIST none(0);
    SIMULATED_STATS empty(nullptr);
    EXPECT_EQ(empty.group_count, 0);
}

TEST_F(SimulatedStatsTest, GroupsHoldClubsOfSimilarReputationWithoutRunningCompetitions) {
    CLUB_LIST list(48);
    std::vector<qx3_club_comp> comps(2);
    comps[0].id = 0;
    comps[1].id = 1;
    RUNNING_COMP running;
    std::vector<COMP*> saved = comp_table;
    comp_table.assign(2, nullptr);
    comp_table[1] = &running;
    list.clubs[3].division = &comps[1];          // plays in a running league
    list.clubs[4].reserve_division = &comps[1];  // its reserves do
    list.clubs[5].division = &comps[0];          // a league that does not run
    // The best club is last in the database.
    list.clubs[47].reputation = 9999;
    SIMULATED_STATS stats(nullptr);
    comp_table = saved;
    ASSERT_EQ(stats.group_count, 3);
    std::set<int32_t> seen;
    for (const SIMULATED_GROUP& g : stats.groups)
        for (int32_t k = 0; k < g.club_count; ++k) seen.insert(g.club_ids[k]);
    EXPECT_EQ(seen.count(3), 0u);
    EXPECT_EQ(seen.count(4), 0u);
    EXPECT_EQ(seen.count(5), 1u);
    EXPECT_EQ(seen.size(), 46u);
    // 46 clubs: 2 groups of 15 then one of 16; with fewer than 150 clubs the
    // mix moves nobody, so the order is the reputation order.
    EXPECT_EQ(stats.groups[0].club_count, 15);
    EXPECT_EQ(stats.groups[0].club_ids[0], 47);
    EXPECT_EQ(stats.groups[0].club_ids[1], 0);
    EXPECT_EQ(stats.groups[2].club_ids[15], 46);
}

TEST_F(SimulatedStatsTest, GroupsPlayOnTheirWeekdayOutsideJuneAndJuly) {
    struct CASE {
        int32_t group;
        int day, month;
        bool plays;
    };
    const CASE cases[] = {
        {0, 7, 0, true},   {7, 14, 1, true},  {3, 10, 4, true},   {3, 11, 4, false},
        {3, 157, 5, false}, {4, 186, 6, false}, {6, 216, 7, true}, {1, 351, 11, true},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(SIMULATED_STATS::group_plays_today(c.group, c.day, c.month), c.plays)
            << c.group << " " << c.day << " " << c.month;
}

class ScopedDate {
public:
    explicit ScopedDate(const DATE& d) : old_(current_date) { current_date = d; }
    ~ScopedDate() { current_date = old_; }

private:
    DATE old_;
};

class AWAY_WITH_NATION : public NATIONAL_TEAMS {
public:
    qx3_staff* away = nullptr;
    qx3_club side;
    qx3_club* get_international_duty(const qx3_staff* p, const DATE&, const qx3_club*) override {
        return p == away ? &side : nullptr;
    }
};

// Four clubs of one group: available players counted from their squads.
class SimulatedMatchTest : public SimulatedStatsTest {
protected:
    std::unique_ptr<CLUB_LIST> list;
    std::vector<qx3_staff> staff = std::vector<qx3_staff>(40);
    std::vector<qx3_staff_player> players = std::vector<qx3_staff_player>(40);
    std::unique_ptr<ScopedDate> date;
    static std::vector<std::string>* calls;
    static std::vector<FIXTURE>* fixtures;
    std::vector<std::string> call_log;
    std::vector<FIXTURE> fixture_log;
    // The matches pick their teams with the shipped formations.
    std::unique_ptr<TACTICS> tactics_store;

    void SetUp() override {
        SimulatedStatsTest::SetUp();
        list = std::make_unique<CLUB_LIST>(4);
        {
            ScopedEnv folder("QX3_TACTICS", (std::string(QX_BUILD_DIR) + "/install/data").c_str());
            testing::internal::CaptureStderr();
            tactics_store = std::make_unique<TACTICS>(nullptr);
            testing::internal::GetCapturedStderr();
            tactics = tactics_store.get();
        }
        for (int i = 0; i < 40; ++i) staff[static_cast<size_t>(i)].id = i;
        date = std::make_unique<ScopedDate>(DATE::from_day_of_year(7, 2001));  // day 7 of January: group 0
        calls = &call_log;
        fixtures = &fixture_log;
        match_neighbours.add_player_stats = [](FIXTURE* f, const uint8_t*) {
            calls->push_back("player stats");
            fixtures->push_back(*f);
        };
        match_neighbours.process_contract_result = [](FIXTURE*, const uint8_t*) { calls->push_back("contracts"); };
        match_neighbours.process_injuries = [](FIXTURE*, const uint8_t*) { calls->push_back("injuries"); };
        match_neighbours.add_award_result = [](FIXTURE*, const uint8_t*) { calls->push_back("awards"); };
        match_neighbours.process_transfer_result = [](FIXTURE*, const uint8_t*) { calls->push_back("transfers"); };
        match_neighbours.release_fixture_fillers = [](FIXTURE*) { calls->push_back("release"); };
    }
    void TearDown() override {
        tactics = nullptr;
        tactics_store.reset();
        SimulatedStatsTest::TearDown();
    }
    // Gives the club n players with player records.
    void squad(int club, int n) {
        for (int k = 0; k < n; ++k) {
            qx3_staff* s = &staff[static_cast<size_t>(club * 10 + k)];
            s->player = &players[static_cast<size_t>(club * 10 + k)];
            list->clubs[static_cast<size_t>(club)].squad[k] = s;
        }
    }
    // The four clubs as the one group.
    static void one_group(SIMULATED_STATS& stats) {
        stats.groups.assign(1, SIMULATED_GROUP{});
        stats.group_count = 1;
        stats.groups[0].club_count = 4;
        for (int k = 0; k < 4; ++k) stats.groups[0].club_ids[k] = k;
    }
};
std::vector<std::string>* SimulatedMatchTest::calls = nullptr;
std::vector<FIXTURE>* SimulatedMatchTest::fixtures = nullptr;

TEST_F(SimulatedMatchTest, AvailablePlayersLeaveOutTheInjuredAndThoseAway) {
    squad(0, 5);
    match_services.get_injury_status = [](qx3_staff* s) { return s->id == 1 ? 2 : (s->id == 2 ? 1 : 0); };
    AWAY_WITH_NATION away;
    away.away = &staff[3];
    NATIONAL_TEAMS* saved = national_teams;
    national_teams = &away;
    EXPECT_EQ(SIMULATED_STATS::count_available_players(&list->clubs[0]), 3);
    national_teams = saved;
    list->clubs[1].nation = nullptr;
    EXPECT_EQ(SIMULATED_STATS::count_available_players(&list->clubs[1]), -1);
    EXPECT_EQ(SIMULATED_STATS::count_available_players(&list->clubs[2]), 0);
}

TEST_F(SimulatedMatchTest, TwoClubsWithPlayersPlayOneMatchWithoutShuffling) {
    squad(1, 3);
    squad(3, 5);
    SIMULATED_STATS stats(nullptr);
        one_group(stats);
    // The group mix: a = 0 (the partner's draws of random(0) are 0 without
    // a draw), then a club of each group.
    script({0, 2, 1});
    stats.daily_update();
    // The mix's draws, then no shuffle draws: the match's own draws follow.
    ASSERT_GE(draws.asked.size(), 3u);
    EXPECT_EQ((std::vector<int32_t>{1, 4, 4}), std::vector<int32_t>(draws.asked.begin(), draws.asked.begin() + 3));
    if (draws.asked.size() > 3) EXPECT_NE(draws.asked[3], 4);
    // The mix swapped clubs 2 and 1 within the group.
    EXPECT_EQ(stats.groups[0].club_ids[1], 2);
    EXPECT_EQ(stats.groups[0].club_ids[2], 1);
    const std::vector<std::string> want = {"player stats", "contracts", "injuries", "awards", "transfers",
                                           "release"};
    EXPECT_EQ(call_log, want);
    ASSERT_EQ(fixture_log.size(), 1u);
    const FIXTURE& f = fixture_log[0];
    EXPECT_EQ(f.comp_id, -2);
    EXPECT_EQ(f.home_id, 3);  // more players: first, at home
    EXPECT_EQ(f.away_id, 1);
    EXPECT_EQ(f.comp, nullptr);
    EXPECT_EQ(f.stadium, nullptr);
    EXPECT_EQ(f.type, 2);
    EXPECT_EQ(f.home_first_team, 1);
    EXPECT_EQ(f.away_first_team, 1);
    EXPECT_EQ(f.year, 2001);
    EXPECT_EQ(f.day, 7);
}

TEST_F(SimulatedMatchTest, ThreeOrMoreClubsAreShuffledAndPairedInOrder) {
    squad(0, 2);
    squad(1, 3);
    squad(2, 4);
    squad(3, 5);
    SIMULATED_STATS stats(nullptr);
        one_group(stats);
    // Mix: a = 0, clubs 0 and 0 (a swap with itself). Then 16 shuffle
    // swaps of the four clubs ordered 3, 2, 1, 0: the first swaps places 0
    // and 3, the rest swap a place with itself.
    script({0, 0, 0, 0, 3});
    stats.daily_update();
    // The mix's three draws and the 16 swaps' 32, before the matches' own.
    ASSERT_GE(draws.asked.size(), 3u + 32u);
    for (size_t i = 3; i < 3u + 32u; ++i) EXPECT_EQ(draws.asked[i], 4) << i;
    ASSERT_EQ(fixture_log.size(), 2u);
    EXPECT_EQ(fixture_log[0].home_id, 0);
    EXPECT_EQ(fixture_log[0].away_id, 2);
    EXPECT_EQ(fixture_log[1].home_id, 1);
    EXPECT_EQ(fixture_log[1].away_id, 3);
}

TEST_F(SimulatedMatchTest, NoMatchesInJuneOrJulyNorForClubsWithoutPlayers) {
    squad(0, 3);
    squad(1, 3);
    {
        ScopedDate june(DATE::from_day_of_year(154, 2001));  // 4 June, day 154: 154 mod 7 = 0
        SIMULATED_STATS stats(nullptr);
        one_group(stats);
        stats.daily_update();
        EXPECT_TRUE(call_log.empty());
    }
    {
        // Only club 0 can field players: it plays a club with none (which
        // is still available), and the next pair, whose first club has
        // none, stops the group.
        list->clubs[1].squad[0] = list->clubs[1].squad[1] = list->clubs[1].squad[2] = nullptr;
        SIMULATED_STATS stats(nullptr);
        one_group(stats);
        stats.daily_update();
        ASSERT_EQ(fixture_log.size(), 1u);
        EXPECT_EQ(fixture_log[0].home_id, 0);
    }
}

TEST_F(SimulatedStatsTest, TheGroupsRoundTripAndADamagedMemberIsRefused) {
    CLUB_LIST list(40);
    TempFolder folder;
    SIMULATED_STATS stats(nullptr);
    ASSERT_EQ(stats.group_count, 3);
    const std::string path = folder.file("game.sav");
    ASSERT_TRUE(stats.save_to_disk(path.c_str()));
    ZFILE* z = zopen(path.c_str(), "simulated_stats.dat", 0, ZIP_KIND_SAVED_GAME, ZIP_FORMAT_RLE);
    ASSERT_NE(z, nullptr);
    std::vector<uint8_t> bytes(4 + 3 * 68 + 1);
    EXPECT_EQ(zread(bytes.data(), 1, bytes.size(), z), 4u + 3u * 68u);
    zclose(&z);
    EXPECT_EQ(le::get_i32(bytes.data()), 3);
    EXPECT_EQ(le::get_i32(bytes.data() + 4), stats.groups[0].club_count);
    EXPECT_EQ(le::get_i32(bytes.data() + 8), stats.groups[0].club_ids[0]);
    EXPECT_EQ(le::get_i32(bytes.data() + 4 + 68 + 4), stats.groups[1].club_ids[0]);

    SIMULATED_STATS loaded(path.c_str());
    ASSERT_EQ(loaded.group_count, 3);
    for (int g = 0; g < 3; ++g) {
        EXPECT_EQ(loaded.groups[g].club_count, stats.groups[g].club_count);
        for (int k = 0; k < stats.groups[g].club_count; ++k)
            EXPECT_EQ(loaded.groups[g].club_ids[k], stats.groups[g].club_ids[k]);
    }

    struct CASE {
        const char* name;
        size_t at;
        int32_t value;
    };
    const CASE cases[] = {
        {"huge group count", 0, 1 << 30},
        {"negative group count", 0, -1},
        {"club count over 16", 4 + 68, 17},
        {"club id out of the database", 4 + 68 + 8, 40},
    };
    int number = 0;
    for (const CASE& c : cases) {
        std::vector<uint8_t> damaged(bytes.begin(), bytes.begin() + 4 + 3 * 68);
        le::put_i32(damaged.data() + c.at, c.value);
        const std::string bad = folder.file("bad_" + std::to_string(number++) + ".sav");
        ZFILE* w = zopen(bad.c_str(), "simulated_stats.dat", 1, ZIP_KIND_SAVED_GAME, ZIP_FORMAT_RLE);
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(zwrite(damaged.data(), 1, damaged.size(), w), damaged.size());
        ASSERT_EQ(zclose(&w), 1);
        testing::internal::CaptureStderr();
        SIMULATED_STATS broken(bad.c_str());
        EXPECT_NE(testing::internal::GetCapturedStderr(), "") << c.name;
        EXPECT_LE(broken.group_count, 1) << c.name;  // the groups before the damage
        for (const SIMULATED_GROUP& g : broken.groups)
            for (int k = 0; k < g.club_count; ++k) EXPECT_LT(g.club_ids[k], 40) << c.name;
    }
    EXPECT_FALSE(stats.load_from_disk(nullptr));
    EXPECT_FALSE(stats.save_to_disk(nullptr));
}

}  // namespace

namespace {

// On the mini world: a fixture from two days before to three days after
// today keeps a club from a simulated match.
class SimulatedFixtureWindowTest : public CompWorldTest {};

TEST_F(SimulatedFixtureWindowTest, AFixtureNearTodayMakesAClubUnavailable) {
    make_manager(2000);
    qx3_club_comp* premier = comp_world::comp(well_known::ENGLISH_PREMIER_DIVISION);
    ASSERT_NE(premier, nullptr);
    std::vector<qx3_club*> clubs = comp_world::clubs_of(premier);
    ASSERT_GE(clubs.size(), 10u);
    current_date = DATE::from_day_month_year(10, 9, 2000);
    struct CASE {
        int offset;
        bool unavailable;
    };
    const CASE cases[] = {{-3, false}, {-2, true}, {0, true}, {3, true}, {4, false}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const DATE d = current_date.add_days(static_cast<int16_t>(cases[i].offset));
        FIXTURE f = comp_world::make_fixture(premier, clubs[2 * i], clubs[2 * i + 1], d.get_day_of_month(),
                                             d.get_month(), d.year, FIXTURE_LEAGUE, 1);
        ASSERT_EQ(fix_man->insert_fixture(f), 1);
    }
    for (size_t i = 0; i < std::size(cases); ++i) {
        for (qx3_club* c : {clubs[2 * i], clubs[2 * i + 1]}) {
            const int32_t n = SIMULATED_STATS::count_available_players(c);
            if (cases[i].unavailable) EXPECT_EQ(n, -1) << cases[i].offset;
            else EXPECT_GE(n, 0) << cases[i].offset;
        }
    }
}

}  // namespace
