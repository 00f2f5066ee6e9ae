// The daily player update: the walk, the contentment, contract and career
// rules, and the development and re-ranking of players.
#include "Database_attributes.h"
#include "accessor_fixture.h"
#include "career_rules.h"
#include "contract_manager.h"
#include "game.h"
#include "game_state.h"
#include "injury_manager.h"
#include "match_neighbours.h"
#include "match_services.h"
#include "player_development.h"
#include "player_stats.h"
#include "player_update.h"
#include "player_update_services.h"
#include "scripted_draws.h"
#include "transfer_manager.h"
#include "utils.h"
#include "byte_codec.h"
#include "zipdir.h"
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <vector>

namespace {

// Contracts by staff id.
struct FakeContracts : CONTRACT_MANAGER {
    std::map<int32_t, STAFF_CONTRACT> contracts;
    STAFF_CONTRACT* get_club_contract(const qx3_staff* s) const override {
        auto it = contracts.find(s->id);
        return it == contracts.end() ? nullptr : const_cast<STAFF_CONTRACT*>(&it->second);
    }
    STAFF_CONTRACT* get_loan_contract(const qx3_staff*) const override { return nullptr; }
    STAFF_CONTRACT* get_contract_with_club(const qx3_staff* s, const qx3_club* c) const override {
        STAFF_CONTRACT* k = get_club_contract(s);
        return k && c && k->club_id == c->id ? k : nullptr;
    }
};

int calls_wants_to_leave = 0;
int calls_jadedness = 0;
int injury_status_value = 0;

// A transfer manager that has agreed a future move for everyone or no one.
struct FakeTransfers : TRANSFER_MANAGER {
    bool agreed = false;
    int has_agreed_future_transfer(const qx3_staff*, TRANSFER_OFFER**) override { return agreed ? 1 : 0; }
};

// The season's figures of every player: senior-club appearances and
// average rating; every other statistic 0.
struct SeasonFigures : PLAYER_STATS {
    double appearances = 0, average = 6.5;
    double get_stat_value(const qx3_staff_player*, int, int type, float) const override {
        return type == 1 ? appearances : type == 17 ? average : 0.0;
    }
};

// The stories and news of the form rules, counted.
int player_stories = 0;
int comment_stories = 0;
int thanks_news = 0;

struct PlayerUpdate : testing::Test {
    TinyDb db{2, 3, 12};
    FakeContracts contracts;
    std::vector<qx3_staff_preferences> prefs = std::vector<qx3_staff_preferences>(12);

    void SetUp() override {
        player_update_services = player_update_services_defaults;
        match_services = match_services_defaults;
        match_neighbours = match_neighbours_defaults;
        contract_manager = &contracts;
        staff_runtime_table.assign(12, STAFF_STATE{});
        club_runtime_table.assign(database.club_count, CLUB_STATE{});
        current_date = DATE::from_day_of_year(10, 2001);
        game_start_date = current_date;
        calls_wants_to_leave = calls_jadedness = 0;
        injury_status_value = 0;
        for (int i = 0; i < 3; ++i) {
            db.club(i)->nation = db.nation(0);
            db.club(i)->reputation = 5000;
        }
        for (int i = 0; i < 12; ++i) {
            prefs[i].id = i;
            database.staff[i].preferences = &prefs[i];
        }
        seed_random(5);
    }
    void TearDown() override {
        contract_manager = nullptr;
        transfer_manager = nullptr;
        player_stats = nullptr;
        player_update_services = player_update_services_defaults;
        match_services = match_services_defaults;
        match_neighbours = match_neighbours_defaults;
        staff_runtime_table.clear();
        club_runtime_table.clear();
        free_ability_distribution();
    }
    // A contracted player of the club with steady personality.
    qx3_staff* contracted_player(int id, int club, int16_t reputation) {
        qx3_staff* s = db.player(id, 120);
        s->nation = db.nation(0);
        s->club_contracted = db.club(club);
        s->club_job = 11;
        s->year_of_birth = 26;
        s->adaptability = s->ambition = s->determination = s->loyalty = s->pressure = s->sportsmanship =
            s->temperament = 10;
        s->professionalism = 10;
        s->player->current_reputation = reputation;
        s->player->potential_ability = 150;
        s->player->morale = 20;
        s->player->attributes[PA_NATURAL_FITNESS] = 10;
        STAFF_CONTRACT& c = contracts.contracts[id];
        c.staff_id = id;
        c.club_id = club;
        c.start = DATE::from_day_of_year(0, 1999);
        c.end = DATE::from_day_of_year(0, 2004);
        c.type_and_flags = 2;
        c.status = SQUAD_KEY << 4;
        return s;
    }
    // The record as the walk sets it up for today.
    PLAYER_DAY day_of(qx3_staff* s) {
        PLAYER_DAY d;
        d.staff = s;
        d.player = s->player;
        d.state = &staff_runtime_table[static_cast<size_t>(s->id)];
        d.day = current_date.day;
        d.year = current_date.year;
        d.review_day = is_review_day(s->id, d.day);
        d.contract = contracts.get_club_contract(s);
        d.club = d.contract ? db.club(d.contract->club_id) : nullptr;
        d.on_loan = s->club_contracted != d.club;
        return d;
    }
    void run_days(int n) {
        for (int i = 0; i < n; ++i) {
            update_all_players_daily();
            current_date = current_date.add_days(1);
        }
    }
};

TEST(PlayerDevelopmentRules, PeakAgeByPositionRatings) {
    struct Case {
        int gk, sw, def, dm, mid, am, att, peak;
    } cases[] = {
        {0, 0, 0, 0, 0, 0, 0, 31},   {0, 0, 0, 0, 0, 0, 15, 28},  {0, 0, 0, 0, 0, 15, 0, 28},
        {0, 0, 0, 0, 15, 0, 0, 29},  {0, 0, 0, 15, 0, 0, 0, 30},  {20, 0, 0, 0, 0, 0, 20, 33},
        {0, 0, 1, 0, 0, 0, 20, 31},  {0, 15, 0, 0, 15, 0, 0, 31}, {19, 0, 0, 0, 0, 0, 20, 28},
        {20, 0, 5, 0, 0, 0, 0, 33},
    };
    for (const Case& c : cases) {
        qx3_staff_player p;
        p.positions[PP_GOALKEEPER] = static_cast<int8_t>(c.gk);
        p.positions[PP_SWEEPER] = static_cast<int8_t>(c.sw);
        p.positions[PP_DEFENDER] = static_cast<int8_t>(c.def);
        p.positions[PP_DEF_MIDFIELDER] = static_cast<int8_t>(c.dm);
        p.positions[PP_MIDFIELDER] = static_cast<int8_t>(c.mid);
        p.positions[PP_ATT_MIDFIELDER] = static_cast<int8_t>(c.am);
        p.positions[PP_ATTACKER] = static_cast<int8_t>(c.att);
        EXPECT_EQ(peak_age(&p), c.peak) << c.gk << " " << c.def << " " << c.att;
    }
}

TEST(PlayerDevelopmentRules, AbilityStepTable) {
    const int16_t expected[13] = {-15, -13, -11, -9, -8, -6, -4, 5, 8, 10, 12, 13, 14};
    for (int i = 0; i < 13; ++i) EXPECT_EQ(ability_peak_table[i], expected[i]) << i;
}

TEST(PlayerDevelopmentRules, CoachedStepStaysWithinTwoToTwentyFiveAndFiveOfTheStep) {
    struct Case {
        int delta;
        double f;
        int step;
    } cases[] = {{4, 1.0, 4}, {10, 3.0, 15}, {10, 0.1, 5}, {2, 0.1, 2}, {25, 3.0, 25},
                 {1, 1.0, 2}, {14, 1.5, 19}, {8, 0.5, 4}, {5, 0.1, 2}};
    for (const Case& c : cases) EXPECT_EQ(coached_step(c.delta, c.f), c.step) << c.delta << " x " << c.f;
}

TEST_F(PlayerUpdate, CoachingFactorStaysWithinTenthAndThree) {
    // Strong coaches at a club of the highest reputation, weak ones at a
    // poor one: the factor is bounded either way.
    qx3_staff* s = contracted_player(0, 0, 6000);
    for (int strong = 0; strong < 2; ++strong) {
        qx3_club* club = db.club(strong);
        club->reputation = strong ? 10000 : 1;
        club->training = strong ? 20 : 0;
        for (int k = 0; k < 6; ++k) {
            qx3_staff* coach = db.staff(4 + k);
            coach->non_player = database.non_players + 4 + k;
            coach->non_player->current_ability = strong ? 200 : 1;
            std::memset(coach->non_player->attributes, strong ? 20 : 1, sizeof coach->non_player->attributes);
            if (k == 0)
                club->assistant_manager = coach;
            else
                club->coaches[k - 1] = coach;
        }
        for (int seed = 1; seed < 200; ++seed) {
            seed_random(seed);
            double f = coaching_factor(s, club);
            EXPECT_GE(f, 0.1);
            EXPECT_LE(f, 3.0);
        }
    }
}

TEST(PlayerUpdateRules, HappinessStaysWithinBounds) {
    struct Case {
        int start, change, result;
    } cases[] = {{-90, -50, -100}, {90, 50, 100}, {0, -150, -100}, {10, -20, -10}, {100, 1, 100}};
    for (const Case& c : cases) {
        STAFF_CONTRACT k;
        k.happiness = static_cast<int8_t>(c.start);
        add_happiness(&k, c.change);
        EXPECT_EQ(k.happiness, c.result);
    }
}

TEST(PlayerUpdateRules, ReviewDays) {
    struct Case {
        int id, day;
        bool review;
    } cases[] = {{0, 0, true},    {0, 120, true}, {0, 240, true},  {0, 360, false}, {300, 300, true},
                 {300, 55, true}, {300, 175, true}, {300, 56, false}, {730, 0, true}};
    for (const Case& c : cases) EXPECT_EQ(is_review_day(c.id, c.day), c.review) << c.id << " " << c.day;
}

TEST_F(PlayerUpdate, LastRecordAndLeftOutRecordsAreNeverChanged) {
    qx3_staff* last = contracted_player(11, 0, 9000);
    qx3_staff* coded = contracted_player(5, 0, 9000);
    qx3_staff* stateless = contracted_player(6, 0, 9000);
    stateless->nation = nullptr;
    staff_runtime_table[5].interest_flags = 0x20;
    for (qx3_staff* s : {last, coded, stateless}) contracts.contracts[s->id].unhappiness_reasons = 0x8000000 | 0x10;
    const qx3_staff_player before[3] = {*last->player, *coded->player, *stateless->player};
    run_days(400);
    const qx3_staff* after[3] = {last, coded, stateless};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(std::memcmp(&before[i], after[i]->player, sizeof before[i]), 0) << i;
        EXPECT_EQ(contracts.contracts[after[i]->id].unhappiness_reasons, 0x8000010u) << i;
        EXPECT_EQ(contracts.contracts[after[i]->id].happiness, 0) << i;
    }
}

TEST_F(PlayerUpdate, LowReputationOutsideRunningLeaguesPassesOnlyEverySeventhDay) {
    player_update_services.contract_wants_to_leave = [](STAFF_CONTRACT*) {
        ++calls_wants_to_leave;
        return false;
    };
    player_update_services.injury_update_jadedness = [](qx3_staff*) { ++calls_jadedness; };
    for (int16_t reputation : {int16_t(4749), int16_t(4750)}) {
        contracts.contracts.clear();
        qx3_staff* s = contracted_player(3, 1, reputation);  // review days 3, 123, 243
        (void)s;
        calls_wants_to_leave = calls_jadedness = 0;
        current_date = DATE::from_day_of_year(10, 2001);
        run_days(28);
        EXPECT_EQ(calls_jadedness, 28);
        EXPECT_EQ(calls_wants_to_leave, reputation < 4750 ? 4 : 28) << reputation;
    }
}

TEST_F(PlayerUpdate, DiscontentDoesNotRiseFromFifty) {
    match_services.get_injury_status = [](qx3_staff*) { return 2; };  // no fall either
    qx3_staff* s = contracted_player(2, 0, 8000);
    s->professionalism = 0;
    s->player->morale = 1;
    contracts.contracts[2].unhappiness_reasons = 0x1 | 0x2 | 0x100000 | 0x2000000;
    staff_runtime_table[2].discontent = 50;
    for (int day = 0; day < 200; ++day) {
        run_days(1);
        ASSERT_EQ(staff_runtime_table[2].discontent, 50) << day;
    }
}

TEST_F(PlayerUpdate, RollingContractPastItsEndWantsBetterTerms) {
    qx3_staff* s = contracted_player(2, 0, 8000);
    (void)s;
    STAFF_CONTRACT& c = contracts.contracts[2];
    c.type_and_flags = 1;
    c.end = current_date.subtract_days(150);
    run_days(1);
    EXPECT_TRUE(c.unhappiness_reasons & REASON_CONTRACT);
    EXPECT_EQ(c.happiness, -100);
}

TEST_F(PlayerUpdate, StaffOutOfTheContractRulesLoseFirstTeamAndContractReasons) {
    struct Case {
        int job;
        bool leaving;
        int retirement;
    } cases[] = {{11, true, 0}, {11, false, 1}, {8, false, 0}, {6, false, 0}, {9, false, 0}, {12, false, 0}};
    for (const Case& k : cases) {
        contracts.contracts.clear();
        qx3_staff* s = contracted_player(2, 0, 8000);
        s->club_job = static_cast<int8_t>(k.job);
        STAFF_CONTRACT& c = contracts.contracts[2];
        c.refuses_new_contract = k.leaving ? 1 : 0;
        c.unhappiness_reasons = REASON_FIRST_TEAM | REASON_CONTRACT | 0x400000;
        static int retirement;
        retirement = k.retirement;
        player_update_services.regen_get_retirement_state = [](qx3_staff*) { return retirement; };
        run_days(1);
        EXPECT_EQ(c.unhappiness_reasons & (REASON_FIRST_TEAM | REASON_CONTRACT), 0u) << k.job;
    }
}

TEST_F(PlayerUpdate, DailyReasonAndSameRegionHomesicknessLapse) {
    contracted_player(2, 0, 8000);
    STAFF_CONTRACT& c = contracts.contracts[2];
    c.unhappiness_reasons = REASON_DAILY | REASON_HOMESICK;
    for (int day = 0; day < 30; ++day) {
        c.unhappiness_reasons |= REASON_DAILY;
        run_days(1);
        ASSERT_EQ(c.unhappiness_reasons & (REASON_DAILY | REASON_HOMESICK), 0u) << day;
    }
}

TEST_F(PlayerUpdate, OldPlayersLoseTheirReputationsOnReviewDays) {
    qx3_staff* s = contracted_player(2, 0, 8000);
    s->year_of_birth = 46;
    s->player->home_reputation = s->player->world_reputation = 7000;
    current_date = DATE::from_day_of_year(2, 2001);  // review day of id 2
    run_days(1);
    EXPECT_EQ(s->player->current_reputation, 1);
    EXPECT_EQ(s->player->home_reputation, 1);
    EXPECT_EQ(s->player->world_reputation, 1);
}

TEST_F(PlayerUpdate, RerankingKeepsTheRecordedSpread) {
    for (int i = 0; i < 10; ++i) {
        db.player(i, static_cast<int16_t>(20 + 10 * i));
        database.players[i].potential_ability = 200;
    }
    database.players[9].potential_ability = 100;  // below his share (110)
    build_ability_distribution();
    // Every ability moves; the order changes.
    const int16_t moved[10] = {150, 10, 80, 81, 30, 190, 5, 60, 61, 40};
    for (int i = 0; i < 10; ++i) database.players[i].current_ability = moved[i];
    rerank_abilities();
    // Ranks by the moved values: 6,1,4,9,7,8,2,3,0,5.
    const int order[10] = {6, 1, 4, 9, 7, 8, 2, 3, 0, 5};
    for (int r = 0; r < 10; ++r) {
        int expected = 20 + 10 * r;
        if (order[r] == 9) expected = std::min(expected, 100);
        EXPECT_EQ(database.players[order[r]].current_ability, expected) << r;
    }
}

TEST_F(PlayerUpdate, DistributionIsRebuiltWhenThePlayerTableChanges) {
    for (int i = 0; i < 10; ++i) db.player(i, static_cast<int16_t>(50 + i))->player->potential_ability = 200;
    build_ability_distribution();
    ASSERT_EQ(ability_distribution->records.size(), 12u);
    database.player_count = 13;  // a new player generated
    database.players[12].current_ability = 77;
    database.players[12].potential_ability = 200;
    rerank_abilities();
    EXPECT_EQ(ability_distribution->records.size(), 13u);
    EXPECT_EQ(database.players[12].current_ability, 77);
    database.player_count = 12;
}

// The spread travels in the saved game: read back it ranks as before; an
// absent member leaves it to be taken afresh; a damaged one is refused.
TEST_F(PlayerUpdate, TheSpreadIsSavedAndADamagedMemberIsRefused) {
    for (int i = 0; i < 12; ++i) db.player(i, static_cast<int16_t>(90 - 5 * i))->player->potential_ability = 200;
    build_ability_distribution();
    const std::vector<int16_t> abilities = ability_distribution->abilities;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("qx_spread_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string saved = (dir / "saved.sav").string();
    ASSERT_TRUE(save_ability_distribution(saved.c_str(), ZIP_KIND_SAVED_GAME, ZIP_FORMAT_RLE));
    free_ability_distribution();
    std::string error;
    ASSERT_EQ(load_ability_distribution(saved.c_str(), &error), 1) << error;
    ASSERT_TRUE(ability_distribution);
    EXPECT_EQ(ability_distribution->abilities, abilities);
    EXPECT_EQ(ability_distribution->abilities.front(), 35);
    EXPECT_EQ(ability_distribution->abilities.back(), 90);

    // Another member only: nothing held, no error.
    const std::string other = (dir / "other.sav").string();
    {
        ZFILE* z = zopen(other.c_str(), "general.dat", 1, ZIP_KIND_SAVED_GAME, ZIP_FORMAT_RLE);
        ASSERT_TRUE(z);
        const uint8_t b[4] = {};
        zwrite(b, 1, 4, z);
        ASSERT_TRUE(zclose(&z));
    }
    EXPECT_EQ(load_ability_distribution(other.c_str(), &error), 0);
    EXPECT_FALSE(ability_distribution);
    EXPECT_EQ(error, "");

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    auto member = [](int32_t n, std::vector<int16_t> a, std::vector<int32_t> r) {
        std::vector<uint8_t> out(4 + a.size() * 2 + r.size() * 4);
        uint8_t* b = out.data();
        le::put_i32(b, n);
        b += 4;
        for (int16_t v : a) le::put_i16(b, v), b += 2;
        for (int32_t v : r) le::put_i32(b, v), b += 4;
        return out;
    };
    std::vector<int16_t> sorted(12), unsorted(12);
    std::vector<int32_t> order(12), twice(12);
    for (int i = 0; i < 12; ++i) {
        sorted[i] = static_cast<int16_t>(i);
        unsorted[i] = static_cast<int16_t>(12 - i);
        order[i] = twice[i] = i;
    }
    twice[11] = 0;
    std::vector<int32_t> outside = order;
    outside[3] = 12;
    const Case cases[] = {
        {"cut short", {1, 0}},
        {"another player count", member(11, {sorted.begin(), sorted.end() - 1}, {order.begin(), order.end() - 1})},
        {"a count beyond its bytes", member(12, sorted, {order.begin(), order.end() - 1})},
        {"abilities out of order", member(12, unsorted, order)},
        {"a player twice", member(12, sorted, twice)},
        {"a player outside the table", member(12, sorted, outside)},
        {"a negative count", member(-1, {}, {})},
    };
    for (const Case& c : cases) {
        const std::string path = (dir / "bad.sav").string();
        std::filesystem::remove(path);
        ZFILE* z = zopen(path.c_str(), ability_distribution_member, 1, ZIP_KIND_SAVED_GAME, ZIP_FORMAT_RLE);
        ASSERT_TRUE(z) << c.name;
        zwrite(c.bytes.data(), 1, c.bytes.size(), z);
        ASSERT_TRUE(zclose(&z)) << c.name;
        EXPECT_EQ(load_ability_distribution(path.c_str(), &error), -1) << c.name;
        EXPECT_FALSE(ability_distribution) << c.name;
        EXPECT_NE(error.find("ability spread.dat"), std::string::npos) << c.name;
    }

    // A spread taken before the player table grew is not kept: the saved
    // game loads and the spread is taken afresh, as the game would.
    build_ability_distribution();
    database.player_count = 11;
    const std::string stale = (dir / "stale.sav").string();
    ASSERT_TRUE(save_ability_distribution(stale.c_str(), ZIP_KIND_SAVED_GAME, ZIP_FORMAT_RLE));
    EXPECT_EQ(load_ability_distribution(stale.c_str(), &error), 0) << error;
    EXPECT_FALSE(ability_distribution);
    database.player_count = 12;
    std::filesystem::remove_all(dir);
}

TEST_F(PlayerUpdate, OldNonPlayersChangeAbilityAboutOneDayInTwenty) {
    qx3_staff* s = db.staff(3);
    s->nation = db.nation(0);
    s->non_player = database.non_players + 3;
    s->non_player->current_ability = 100;
    s->non_player->potential_ability = 200;
    s->year_of_birth = 45;
    s->club_job = 8;
    PLAYER_DAY d;
    d.staff = s;
    d.club = db.club(0);
    int changed = 0;
    for (int i = 0; i < 3000; ++i) {
        int16_t before = s->non_player->current_ability;
        develop_non_player_daily(d);
        if (s->non_player->current_ability != before) ++changed;
        s->non_player->current_ability = 100;
    }
    // 1 in 20 days, of which 5 in 6 move: about 125 of 3000.
    EXPECT_GT(changed, 75);
    EXPECT_LT(changed, 180);
}

TEST_F(PlayerUpdate, NoSquadStatusCostsHappinessOnceTheManagerHasHadHisDays) {
    // Club reputation 5000 against his 8000: r^6 x 50 + 10 = 12.98, plus
    // id 2 mod 33 gives 14 days.
    struct Case {
        int manager_days;
        int happiness;
    } cases[] = {{13, 0}, {14, -20}, {400, -20}};
    for (const Case& k : cases) {
        contracts.contracts.clear();
        current_date = DATE::from_day_of_year(100, 2001);
        contracted_player(2, 0, 8000);
        qx3_staff* manager = db.staff(7);
        db.club(0)->manager = manager;
        DATE joined = current_date.subtract_days(static_cast<int16_t>(k.manager_days));
        manager->club_date_joined.day = joined.day;
        manager->club_date_joined.year = joined.year;
        STAFF_CONTRACT& c = contracts.contracts[2];
        c.status = SQUAD_UNDEFINED << 4;
        run_days(1);
        EXPECT_EQ(c.happiness, k.happiness) << k.manager_days;
    }
}

TEST_F(PlayerUpdate, TheGameLoopStepRunsThePass) {
    bind_default_game_steps();
    contracted_player(2, 0, 8000);
    contracts.contracts[2].unhappiness_reasons = REASON_DAILY;
    game_steps.update_all_players_daily();
    EXPECT_EQ(contracts.contracts[2].unhappiness_reasons & REASON_DAILY, 0u);
}

TEST_F(PlayerUpdate, WithoutAClubAPositiveAbilityStepIsCutToAFifth) {
    // Age 30 with no position ratings: peak age 31, so y = 1 x 0.25. With no
    // match this season the rating is A - 0.25 (dev = -1.125) and with no
    // noise the step index is truncate(150^2 x 0.000075 + 0.25 - 1.125 + 7)
    // = 7, a step of 5. A jadedness of 2000 passes both tests of match
    // practice, which take rnd(truncate(0.25 x 25)) = rnd(6) off the step.
    match_services.get_jadedness = [](qx3_staff*) -> int16_t { return 2000; };
    struct Case {
        int cut;         // taken off the step of 5
        bool club;
        int next_draw;   // the draw after match practice: rnd(step), or rnd(20) when the step is 0
        bool changed;    // the day's ability-changed flag
    } cases[] = {
        {1, false, 20, false},  // 4 / 5 truncates to 0
        {2, false, 20, false},  // 3 gives 0
        {4, false, 20, false},  // 1 gives 0
        {0, false, 1, true},    // 5 gives 1
        {1, true, 5, true},     // at a club the coached step is at least 2; the next draw is coaching's 1 in 5
    };
    for (const Case& k : cases) {
        contracts.contracts.clear();
        free_ability_distribution();
        qx3_staff* s = contracted_player(2, 0, 8000);
        s->year_of_birth = 30;
        s->club_contracted = k.club ? db.club(0) : nullptr;
        if (!k.club) contracts.contracts.erase(2);
        PLAYER_DAY d = day_of(s);
        SCRIPTED_DRAWS draws;
        // No personality drift; no boost from appearances; no noise; match
        // practice: not rested (rnd(1000)), jaded (rnd(750), rnd(200)), the
        // cut, no loss of boost.
        draws.values = {1, 0, 0, 0, 0, 0, 0, k.cut, 0};
        {
            SCRIPTED_DRAWS_IN_PLACE in_place(draws);
            develop_on_review_day(d);
        }
        const std::vector<int32_t> practice = {10, 10, 10, 10, 1000, 750, 200, 6, 3};
        ASSERT_GT(draws.asked.size(), practice.size()) << k.cut;
        EXPECT_EQ(std::vector<int32_t>(draws.asked.begin(), draws.asked.begin() + 9), practice) << k.cut;
        EXPECT_EQ(draws.asked[9], k.next_draw) << k.cut << " " << k.club;
        EXPECT_EQ(d.ability_changed, k.changed) << k.cut << " " << k.club;
        EXPECT_EQ(s->player->current_ability, 120) << k.cut;
    }
}

TEST_F(PlayerUpdate, NoFormStoryAtTheClubBelowTwoAppearances) {
    // Past the gate of the club trigger, a poor run (form 5.0, average 5.0,
    // last rating 5) and a good one (8.5, 8.5, 8) against the overall 6.8.
    // With every draw 0 each test of the form "rnd(x) + k < appearances" is
    // as easy as it gets: the poor run tells from 6 appearances, the good one
    // from 4, and neither with 0 or 1.
    SeasonFigures figures;
    player_stats = &figures;
    static float form;
    static int last_rating;
    match_neighbours.get_form = [](qx3_staff*) { return form; };
    player_update_services.stats_get_last_rating = [](qx3_staff*) { return last_rating; };
    player_update_services.media_create_player_story = [](qx3_staff*, qx3_club*, int) { ++player_stories; };
    player_update_services.media_create_player_comment_story = [](qx3_staff*, qx3_club*, int kind) {
        EXPECT_EQ(kind, 43);
        ++comment_stories;
    };
    player_update_services.news_post_player_thanks_manager_news = [](qx3_staff*, qx3_club*) { ++thanks_news; };
    qx3_staff* s = contracted_player(2, 0, 8000);
    db.club(0)->manager = db.staff(7);
    struct Case {
        double appearances;
        bool good;
        int stories, comments;
    } cases[] = {
        {0, false, 0, 0}, {1, false, 0, 0}, {0, true, 0, 0}, {1, true, 0, 0},
        {6, false, 1, 0}, {4, true, 0, 1},
    };
    for (const Case& k : cases) {
        figures.appearances = k.appearances;
        figures.average = k.good ? 8.5 : 5.0;
        form = k.good ? 42.5f : 25.0f;
        last_rating = k.good ? 8 : 5;
        // Every draw 0, then the seeded table.
        player_stories = comment_stories = thanks_news = 0;
        {
            SCRIPTED_DRAWS draws;
            SCRIPTED_DRAWS_IN_PLACE in_place(draws);
            PLAYER_DAY d = day_of(s);
            run_club_form_story(d, overall_average_rating());
        }
        EXPECT_EQ(player_stories, k.stories) << k.appearances << " " << k.good;
        EXPECT_EQ(comment_stories, k.comments) << k.appearances << " " << k.good;
        if (k.appearances >= 2) continue;
        for (uint32_t seed = 1; seed <= 200; ++seed) {
            seed_random(seed);
            PLAYER_DAY d = day_of(s);
            run_club_form_story(d, overall_average_rating());
        }
        EXPECT_EQ(player_stories + comment_stories + thanks_news, 0) << k.appearances << " " << k.good;
    }
}

TEST_F(PlayerUpdate, TheDailyReasonLapsesAtFiveHappinessAndMostlyGivesFifteenBack) {
    // Id 0 is a multiple of 14 (the rnd(temperament + 5) test applies), id 2
    // is not.
    FakeTransfers transfers;
    transfer_manager = &transfers;
    struct Case {
        int id;
        bool agreed;
        int draw;  // the answer to rnd(temperament + 5) where it is drawn
        int happiness, result;
    } cases[] = {
        {2, false, 0, 0, 10},     {2, true, 0, 0, -5},      {0, false, 0, 0, -5},   {0, false, 1, 0, 10},
        {0, true, 1, 0, -5},      {2, false, 0, 95, 100},   {2, false, 0, -100, -85}, {2, true, 0, -98, -100},
    };
    for (const Case& k : cases) {
        contracts.contracts.clear();
        qx3_staff* s = contracted_player(k.id, 0, 8000);
        STAFF_CONTRACT& c = contracts.contracts[k.id];
        c.unhappiness_reasons = REASON_DAILY;
        c.happiness = static_cast<int8_t>(k.happiness);
        transfers.agreed = k.agreed;
        PLAYER_DAY d = day_of(s);
        SCRIPTED_DRAWS draws;
        draws.values = {k.draw};
        {
            SCRIPTED_DRAWS_IN_PLACE in_place(draws);
            run_contract_rules(d, 14);
        }
        EXPECT_EQ(c.unhappiness_reasons & REASON_DAILY, 0u) << k.id;
        EXPECT_EQ(c.happiness, k.result) << k.id << " " << k.agreed << " " << k.draw << " " << k.happiness;
        // The temperament test is drawn first, and only for id 0 without an
        // agreed move.
        const bool drawn = k.id % 14 == 0 && !k.agreed;
        ASSERT_FALSE(draws.asked.empty());
        EXPECT_EQ(draws.asked[0] == 15, drawn) << k.id << " " << k.agreed;
    }
}

TEST_F(PlayerUpdate, TheDailyReasonNeverOutlivesADayOnWhichTheLapsingReasonsRun) {
    // Whichever way the day's record comes to the lapsing reasons (out of the
    // contract rules, no squad status, not needed, a long injury, the career
    // rules), the reason is gone; a player left at the activity filter keeps
    // it for that day.
    static INJURY_RECORD long_injury;
    long_injury.full_recovery_days = 40;
    struct Case {
        const char* way;
        int job, status;
        bool injured;
        int16_t reputation;
    } cases[] = {
        {"coach", 8, SQUAD_KEY, false, 8000},           {"no squad status", 11, SQUAD_UNDEFINED, false, 8000},
        {"not needed", 11, SQUAD_NOT_NEEDED, false, 8000}, {"injured", 11, SQUAD_KEY, true, 8000},
        {"career rules", 11, SQUAD_ROTATION, false, 8000}, {"low reputation", 11, SQUAD_KEY, false, 4749},
    };
    for (const Case& k : cases) {
        contracts.contracts.clear();
        match_services.get_current_injury = k.injured ? [](qx3_staff*) -> const INJURY_RECORD* { return &long_injury; }
                                                      : match_services_defaults.get_current_injury;
        qx3_staff* s = contracted_player(2, 0, k.reputation);
        s->club_job = static_cast<int8_t>(k.job);
        db.club(0)->manager = db.staff(7);
        STAFF_CONTRACT& c = contracts.contracts[2];
        c.status = static_cast<uint8_t>(k.status << 4);
        current_date = DATE::from_day_of_year(10, 2001);
        for (int day = 0; day < 28; ++day) {
            c.unhappiness_reasons |= REASON_DAILY;
            const int today = current_date.day;
            run_days(1);
            // Below 4750 outside the running leagues the record gets past the
            // activity filter on review days (2, 122, 242) and every seventh.
            const bool runs = k.reputation >= 4750 || (today + 2) % 7 == 0 || is_review_day(2, today);
            EXPECT_EQ((c.unhappiness_reasons & REASON_DAILY) != 0, !runs) << k.way << " day " << today;
        }
    }
    match_services.get_current_injury = match_services_defaults.get_current_injury;
}

TEST_F(PlayerUpdate, TheBigClubTestNeverFiresFromThirtyOneNorBelowTwoHundredAndFiftyDays) {
    // Reputation 9000, morale 10, loyalty 10: X = 9000 + 2d - 500 - 1000 -
    // 1100, above the club's 5000 for any d from 250. The chance of 1 in 50
    // is scripted to pass.
    current_date = DATE::from_day_of_year(300, 2001);
    struct Case {
        int age;
        int days_at_contract;
        int caps;  // international appearances as a player of a national side
        bool fires;
    } cases[] = {
        {25, 650, 0, true},  {30, 650, 0, true},  {31, 650, 0, false}, {32, 650, 0, false}, {36, 650, 0, false},
        {25, 250, 0, true},  {25, 249, 0, false}, {25, 120, 5, true},  {25, 119, 5, false}, {31, 400, 5, false},
    };
    for (const Case& k : cases) {
        contracts.contracts.clear();
        qx3_staff* s = contracted_player(2, 0, 9000);
        s->year_of_birth = static_cast<int16_t>(k.age);
        s->player->morale = 10;
        s->int_apps = static_cast<uint8_t>(k.caps);
        s->nation_contracted = k.caps ? db.senior_side(0) : nullptr;
        s->nation_job = static_cast<int8_t>(k.caps ? 11 : 0);
        STAFF_CONTRACT& c = contracts.contracts[2];
        c.unhappiness_reasons = REASON_CONTRACT;
        // Days counted at 365 a year.
        const int back = k.days_at_contract;
        c.start = back <= 300 ? DATE::from_day_of_year(static_cast<int16_t>(300 - back), 2001)
                              : DATE::from_day_of_year(static_cast<int16_t>(665 - back), 2000);
        PLAYER_DAY d = day_of(s);
        SCRIPTED_DRAWS draws;
        draws.values = {0};
        {
            SCRIPTED_DRAWS_IN_PLACE in_place(draws);
            run_contract_rules(d, 9);
        }
        ASSERT_FALSE(draws.asked.empty());
        EXPECT_EQ(draws.asked[0], 50) << k.age;
        EXPECT_EQ((c.unhappiness_reasons & REASON_BIGGER_CLUB) != 0, k.fires) << k.age << " " << k.days_at_contract;
        EXPECT_EQ((c.unhappiness_reasons & REASON_CONTRACT) != 0, !k.fires) << k.age << " " << k.days_at_contract;
        EXPECT_EQ(c.happiness, k.fires ? -50 : 0) << k.age << " " << k.days_at_contract;
    }
}

// A season over the mini world with every contracted staff member given a
// contract: the same seed gives the same world, and the invariants hold.
struct SeasonRun {
    std::vector<qx3_staff_player> players;
    std::vector<STAFF_CONTRACT> contracts;
    std::vector<uint8_t> discontent;
};

SeasonRun run_season(FakeContracts& fake, uint32_t seed) {
    SeasonRun out;
    testing::internal::CaptureStderr();
    const int loaded = load_database_from_folder(QX_MINI_WORLD_DIR, 1);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(loaded, 1);
    if (loaded != 1) return out;
    current_date = DATE::from_day_of_year(200, 2000);
    game_start_date = current_date;
    for (int32_t i = 0; i < database.staff_count; ++i)
        if (database.staff[i].year_of_birth > 1000)
            database.staff[i].year_of_birth = static_cast<int16_t>(current_date.year - database.staff[i].year_of_birth);
    staff_runtime_table.assign(database.staff_count, STAFF_STATE{});
    club_runtime_table.assign(database.club_count, CLUB_STATE{});
    fake.contracts.clear();
    for (int32_t i = 0; i < database.staff_count; ++i) {
        qx3_staff& s = database.staff[i];
        if (!s.club_contracted) continue;
        STAFF_CONTRACT& c = fake.contracts[s.id];
        c.staff_id = s.id;
        c.club_id = s.club_contracted->id;
        c.start = DATE::from_day_of_year(s.club_date_joined.day, s.club_date_joined.year);
        c.end = DATE::from_day_of_year(s.club_contract_expires.day, s.club_contract_expires.year);
        c.type_and_flags = 2;
        c.status = static_cast<uint8_t>((1 + s.id % 7) << 4);
        c.unhappiness_reasons = static_cast<uint32_t>(s.id % 5 == 0 ? 0x8000000 | 0x20 | 0x1 : 0);
    }
    contract_manager = &fake;
    free_ability_distribution();
    seed_random(seed);
    const qx3_staff last_before = database.staff[database.staff_count - 1];
    qx3_staff_player last_player_before{};
    if (last_before.player) last_player_before = *last_before.player;
    for (int day = 0; day < 365; ++day) {
        update_all_players_daily();
        for (auto& [id, c] : fake.contracts) {
            EXPECT_GE(c.happiness, -100);
            EXPECT_LE(c.happiness, 100);
        }
        current_date = current_date.add_days(1);
        // A birthday half-way for all but the last record.
        for (int32_t i = 0; i + 1 < database.staff_count; ++i) database.staff[i].year_of_birth += day == 180 ? 1 : 0;
    }
    const qx3_staff& last = database.staff[database.staff_count - 1];
    EXPECT_EQ(std::memcmp(&last_before, &last, sizeof last), 0);
    if (last.player) EXPECT_EQ(std::memcmp(&last_player_before, last.player, sizeof last_player_before), 0);
    // The abilities as re-ranked: each player holds his rank's recorded value
    // (or his potential when lower).
    if (ability_distribution) {
        rerank_abilities();
        std::vector<int32_t> records = ability_distribution->records;
        for (size_t r = 0; r < records.size(); ++r) {
            const qx3_staff_player& p = database.players[records[r]];
            EXPECT_EQ(p.current_ability, std::min(ability_distribution->abilities[r], p.potential_ability));
        }
    }
    out.players.assign(database.players, database.players + database.player_count);
    for (auto& [id, c] : fake.contracts) out.contracts.push_back(c);
    for (const STAFF_STATE& st : staff_runtime_table) out.discontent.push_back(st.discontent);
    contract_manager = nullptr;
    return out;
}

TEST_F(PlayerUpdate, SeededSeasonOverTheMiniWorldIsRepeatable) {
    if (!std::filesystem::exists(std::filesystem::path(QX_MINI_WORLD_DIR) / "index.dat"))
        GTEST_SKIP() << "no mini world";
    FakeContracts fake;
    SeasonRun first = run_season(fake, 1234);
    SeasonRun second = run_season(fake, 1234);
    ASSERT_FALSE(first.players.empty());
    ASSERT_EQ(first.players.size(), second.players.size());
    EXPECT_EQ(std::memcmp(first.players.data(), second.players.data(), first.players.size() * sizeof first.players[0]),
              0);
    ASSERT_EQ(first.contracts.size(), second.contracts.size());
    for (size_t i = 0; i < first.contracts.size(); ++i) {
        EXPECT_EQ(first.contracts[i].happiness, second.contracts[i].happiness);
        EXPECT_EQ(first.contracts[i].unhappiness_reasons, second.contracts[i].unhappiness_reasons);
    }
    EXPECT_EQ(first.discontent, second.discontent);
    // Something happened over the season.
    int changed_reasons = 0;
    for (const STAFF_CONTRACT& c : first.contracts) changed_reasons += c.unhappiness_reasons != 0;
    EXPECT_GT(changed_reasons, 0);
    free_database();
}

}  // namespace
