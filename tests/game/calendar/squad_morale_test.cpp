// The squads' social life: the leaders' pull on morale, the pairs of
// team-mates, grudges on each player's fortnightly turn, absences without
// leave, and the small shared routines.
#include "accessor_fixture.h"
#include "Database_preferences.h"
#include "awol_manager.h"
#include "contract_manager.h"
#include "game_state.h"
#include "news.h"
#include "scripted_draws.h"
#include "squad_morale.h"
#include "training_manager.h"
#include "utils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <vector>

namespace {

struct FakeContracts : CONTRACT_MANAGER {
    std::map<int32_t, STAFF_CONTRACT> club;
    STAFF_CONTRACT* get_club_contract(const qx3_staff* s) const override {
        auto it = club.find(s->id);
        return it == club.end() ? nullptr : const_cast<STAFF_CONTRACT*>(&it->second);
    }
    STAFF_CONTRACT* get_contract_with_club(const qx3_staff* s, const qx3_club* c) const override {
        STAFF_CONTRACT* k = get_club_contract(s);
        return k && c && k->club_id == c->id ? k : nullptr;
    }
};

struct FakeAwol : AWOL_MANAGER {
    std::vector<int32_t> started;
    bool is_awol(const qx3_staff*, int) override { return false; }
    void set_awol(qx3_staff* s, qx3_club*, int) override { started.push_back(s->id); }
};

struct FakeTraining : TRAINING_MANAGER {
    TRAINING_SCHEDULE schedule{1};
    const TRAINING_SCHEDULE* get_player_schedule(const qx3_staff*) override { return &schedule; }
};

struct NEWS_SEEN {
    int32_t type, player, colleague, kind;
    bool operator==(const NEWS_SEEN&) const = default;
};

class SquadLife : public testing::Test {
protected:
    TinyDb db{1, 4, 600};
    std::vector<qx3_staff_preferences> prefs = std::vector<qx3_staff_preferences>(600);
    FakeContracts contracts;
    std::vector<NEWS_SEEN> news;

    void SetUp() override {
        contract_manager = &contracts;
        news_delivery_observer = [this](const NEWS_ITEM& item, NEWS_DELIVERY, const void*) {
            news.push_back({item.type, item.arguments[0], item.arguments[1], item.arguments[2]});
        };
        for (int i = 0; i < 4; ++i) db.club(i)->nation = db.nation(0);
    }
    void TearDown() override {
        contract_manager = nullptr;
        awol_manager = nullptr;
        training_manager = nullptr;
        news_delivery_observer = nullptr;
        current_date = DATE::from_day_of_year(0, 2000);
    }
    // A player of the club with a contract and preferences, in squad slot.
    qx3_staff* member(int id, int club, int slot, uint32_t reasons = 0) {
        qx3_staff* p = db.player(id);
        p->preferences = &prefs[static_cast<size_t>(id)];
        p->club_contracted = db.club(club);
        p->club_job = 11;
        db.club(club)->squad[slot] = p;
        STAFF_CONTRACT k;
        k.club_id = club;
        k.unhappiness_reasons = reasons;
        contracts.club[id] = k;
        return p;
    }
    // A squad member with the traits the absence test reads, who joined his
    // club the given number of days ago.
    qx3_staff* member_joined(int id, int club, int slot, uint32_t reasons, int8_t professionalism, int8_t leadership,
                             int8_t work_rate, int16_t joined_days_ago) {
        qx3_staff* p = member(id, club, slot, reasons);
        p->professionalism = professionalism;
        p->player->attributes[20] = leadership;
        p->player->attributes[41] = work_rate;
        const DATE joined = current_date.subtract_days(joined_days_ago);
        p->club_date_joined.day = joined.day;
        p->club_date_joined.year = joined.year;
        return p;
    }
};

// The absence tests: the absence and training managers are fakes, and today
// is day 200 of 2001.
class SquadAbsence : public SquadLife {
protected:
    FakeAwol awol;
    FakeTraining training;
    void SetUp() override {
        SquadLife::SetUp();
        awol_manager = &awol;
        training_manager = &training;
        current_date = DATE::from_day_of_year(200, 2001);
    }
};

TEST(SquadRoutines, ClampByteSumAndTheSortOrders) {
    struct CASE {
        int8_t a, b, result;
    } cases[] = {{100, 50, 125}, {-100, -50, -125}, {60, -20, 40}, {125, 0, 125}, {-126, 0, -125}};
    for (const CASE& c : cases) EXPECT_EQ(clamp_byte_sum(c.a, c.b, -125, 125), c.result) << int(c.a) << int(c.b);

    int16_t values[] = {5, -3, 200, 0};
    std::qsort(values, 4, sizeof values[0], compare_int16);
    EXPECT_EQ(std::vector<int16_t>(values, values + 4), (std::vector<int16_t>{-3, 0, 5, 200}));

    qx3_staff_player p[3];
    p[0].current_ability = 80;
    p[0].potential_ability = 150;
    p[1].current_ability = 80;
    p[1].potential_ability = 90;
    p[2].current_ability = 40;
    p[2].potential_ability = 190;
    qx3_staff_player* order[] = {&p[0], &p[1], &p[2]};
    std::qsort(order, 3, sizeof order[0], compare_two_int16_keys);
    EXPECT_EQ(order[0], &p[2]);
    EXPECT_EQ(order[1], &p[1]);
    EXPECT_EQ(order[2], &p[0]);
}

TEST_F(SquadLife, GrudgesAreReportedOnlyOnThePlayersFortnightlyTurn) {
    qx3_club* club = db.club(1);
    qx3_staff* twenty = member(20, 1, 4);
    qx3_staff* zero = member(0, 1, 7);
    qx3_staff* mate = member(30, 1, 9);
    club->manager = db.staff(40);
    db.player(40);
    club->squad[2] = db.staff(40);  // a player-manager
    staff_add_disliked_staff(twenty, mate, 1);
    staff_add_disliked_staff(zero, db.staff(40), 1);
    struct CASE {
        int16_t day;
        bool twenty_reports, zero_reports;
    } cases[] = {{8, true, false}, {22, true, false}, {36, true, false}, {0, false, true},
                 {14, false, true}, {28, false, true}, {9, false, false}, {21, false, false}};
    for (const CASE& c : cases) {
        news.clear();
        contracts.club[20].unhappiness_reasons = 0;
        contracts.club[0].unhappiness_reasons = 0;
        current_date = DATE::from_day_of_year(c.day, 2001);
        check_squad_grudges(club);
        std::vector<NEWS_SEEN> want;
        if (c.twenty_reports) want.push_back({NEWS_UNHAPPY_WITH_COLLEAGUE, 20, 30, 2});
        if (c.zero_reports) want.push_back({NEWS_UNHAPPY_WITH_COLLEAGUE, 0, 40, 0});
        // Squad order: the manager's slot 2 first, then 4, 7, 9.
        EXPECT_EQ(news, want) << c.day;
        EXPECT_EQ(contracts.club[20].unhappiness_reasons, c.twenty_reports ? UNHAPPY_WITH_TEAM_MATE : 0u) << c.day;
        EXPECT_EQ(contracts.club[0].unhappiness_reasons, c.zero_reports ? UNHAPPY_WITH_MANAGER : 0u) << c.day;
    }
}

TEST_F(SquadLife, AnAssistantManagerGrudgeAndOnlyTheFirstDislikedTeamMateCounts) {
    qx3_club* club = db.club(2);
    qx3_staff* p = member(14, 2, 10);
    qx3_staff* assistant = member(50, 2, 3);
    qx3_staff* other = member(51, 2, 20);
    club->assistant_manager = assistant;
    staff_add_disliked_staff(p, other, 1);
    staff_add_disliked_staff(p, assistant, 1);
    current_date = DATE::from_day_of_year(0, 2001);  // (0 + 14) mod 14 = 0
    check_squad_grudges(club);
    EXPECT_EQ(news, (std::vector<NEWS_SEEN>{{NEWS_UNHAPPY_WITH_COLLEAGUE, 14, 50, 1}}));
    EXPECT_EQ(contracts.club[14].unhappiness_reasons, UNHAPPY_WITH_ASSISTANT);
}

TEST_F(SquadLife, OnTheFiftiethDayOnlyPairsAndGrudgesOfRandomClubsRun) {
    // With fewer than 100 clubs no club's grudges are checked, and the staff
    // pass does not run: nothing is reported whatever the dislikes.
    for (int i = 0; i < 10; ++i) {
        qx3_staff* p = member(i, 0, i);
        p->professionalism = 0;
        p->temperament = 0;
        p->pressure = 0;
    }
    for (int i = 0; i < 10; ++i) staff_add_disliked_staff(db.staff(i), db.staff((i + 1) % 10), 1);
    for (int16_t day : {100, 150}) {
        current_date = DATE::from_day_of_year(day, 2001);
        seed_random(9);
        update_squad_relationships();
        EXPECT_TRUE(news.empty()) << day;
    }
    // On day 108 the staff pass runs, and player 4 is on his turn
    // ((108 + 4) mod 14 = 0): with every personality value 0 every test lets
    // him through to his first disliked team-mate.
    current_date = DATE::from_day_of_year(108, 2001);
    seed_random(9);
    update_squad_relationships();
    EXPECT_EQ(news, (std::vector<NEWS_SEEN>{{NEWS_UNHAPPY_WITH_COLLEAGUE, 4, 5, 2}}));
}

TEST_F(SquadLife, ThePairStepEndsAnExistingDislikeAndReportsTheReconciliation) {
    // One club holding the only two players, who fill every squad slot pair:
    // A (professionalism 0 always acts) dislikes B and is unhappy with a
    // team-mate.
    TinyDb small{1, 1, 30};
    std::vector<qx3_staff_preferences> p(30);
    FakeContracts k;
    contract_manager = &k;
    small.club(0)->nation = small.nation(0);
    qx3_staff* a = small.player(0);
    qx3_staff* b = small.player(1);
    a->preferences = &p[0];
    b->preferences = &p[1];
    a->professionalism = 0;
    b->professionalism = 20;
    for (int s = 0; s < 50; ++s) small.club(0)->squad[s] = s % 2 ? b : a;
    k.club[0].club_id = 0;
    k.club[0].unhappiness_reasons = UNHAPPY_WITH_TEAM_MATE;
    k.club[1].club_id = 0;
    staff_add_disliked_staff(a, b, 1);
    current_date = DATE::from_day_of_year(50, 2001);
    // Draw until A meets B in the first of the ten pairs.
    bool met = false;
    for (uint32_t seed = 1; seed < 400 && !met; ++seed) {
        seed_random(seed);
        const int32_t club = get_random(database.club_count);
        const int32_t x = get_random(50), y = get_random(50);
        if (club == 0 && x % 2 == 0 && y % 2 == 1) {
            met = true;
            seed_random(seed);
            news.clear();
            update_squad_relationships();
            EXPECT_FALSE(staff_dislikes_staff(b, a));
            ASSERT_FALSE(news.empty());
            EXPECT_EQ(news.front(), (NEWS_SEEN{NEWS_COLLEAGUES_RECONCILED, 0, 1, 0}));
        }
    }
    EXPECT_TRUE(met);
    contract_manager = &contracts;
}

TEST_F(SquadLife, MoraleOfAClubWithoutLeadershipIsNotDrawnAndNationalSidesDrawNothing) {
    // Sixteen players of leadership 0: W = 0, so only the one-in-seven draw
    // of each ordinary club is made.
    for (int i = 0; i < 16; ++i) member(i, 1, i);
    seed_random(4);
    const int before = get_random_index();
    update_club_squad_morale();
    EXPECT_EQ(get_random_index() - before, 4);  // four ordinary clubs, two national sides
}

// The ranges asked of the random numbers, while every draw answers 0.
std::vector<int32_t> asked;
int32_t answer_zero(int32_t n) {
    asked.push_back(n);
    return 0;
}

TEST_F(SquadLife, TheLeadersPullIsWeightedAndASmallSquadIsPaddedToSixteen) {
    // Every draw is 0, so each ordinary club (ids 0-3) passes its one in
    // seven and each player of club 1 draws his two terms and nothing more:
    // rnd(2 x S / (W + L)) and rnd(h / 6), truncated towards zero. Clubs 0, 2
    // and 3 have nobody, so their padded weight draws nothing.
    struct CASE {
        const char* name;
        int players, leadership, happiness;
        std::vector<int32_t> per_player;  // the two ranges (rnd(0) asks nothing)
    } cases[] = {
        // W = 20 + 15 x 10 = 170, S = 2000: 4000 / 190 = 21; 100 / 6 = 16.
        {"one leader", 1, 20, 100, {21, 16}},
        // W = 320, S = 32000: 64000 / 340 = 188.
        {"a full squad", 16, 20, 100, {188, 16}},
        // W = 10 + 150 = 160, S = -600: -1200 / 170 = -7; -60 / 6 = -10.
        {"an unhappy leader", 1, 10, -60, {-7, -10}},
        // Leadership 0: W is the padding alone (10), S = 0, so only h / 6.
        {"fifteen without leadership", 15, 0, 30, {5}},
        // Sixteen without leadership: W = 0 and nobody draws.
        {"sixteen without leadership", 16, 0, 30, {}},
    };
    for (const CASE& c : cases) {
        contracts.club.clear();
        for (int s = 0; s < 50; ++s) db.club(1)->squad[s] = nullptr;
        for (int i = 0; i < c.players; ++i) {
            qx3_staff* p = member(i, 1, i);
            p->player->attributes[20] = static_cast<int8_t>(c.leadership);  // leadership
            contracts.club[i].happiness = static_cast<int8_t>(c.happiness);
        }
        std::vector<int32_t> want = {7, 7};
        for (int i = 0; i < c.players; ++i) want.insert(want.end(), c.per_player.begin(), c.per_player.end());
        want.insert(want.end(), {7, 7});
        asked.clear();
        random_hook = answer_zero;
        update_club_squad_morale();
        random_hook = nullptr;
        EXPECT_EQ(asked, want) << c.name;
    }
}

TEST_F(SquadLife, HappyLeadersNeverLowerMoraleAndUnhappyOnesNeverRaiseIt) {
    // Happiness of 30 keeps the pull within a signed byte (the sum of the two
    // draws is taken as one, so a stronger pull wraps round).
    for (int8_t happiness : {int8_t{30}, int8_t{-30}}) {
        for (int i = 0; i < 20; ++i) {
            qx3_staff* p = member(i, 0, i);
            p->player->attributes[20] = 15;  // leadership
            p->player->morale = 10;
            contracts.club[i].happiness = happiness;
        }
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            seed_random(seed);
            update_club_squad_morale();
        }
        bool moved = false;
        for (int i = 0; i < 20; ++i) {
            const int m = db.staff(i)->player->morale;
            if (happiness > 0) EXPECT_GE(m, 10);
            else EXPECT_LE(m, 10);
            moved = moved || m != 10;
        }
        EXPECT_TRUE(moved) << int(happiness);
    }
}

TEST_F(SquadAbsence, PlayersGoMissingByProfessionalismAndReasons) {
    struct CASE {
        int8_t professionalism, leadership;
        uint32_t reasons;
        int16_t joined_days_ago;
        bool absent;
    } cases[] = {
        {0, 20, 0x8000, 400, true},     // rnd(0) is 0: one of the reasons is enough
        {0, 20, 0x10000, 400, true},
        {0, 20, 0x800, 400, true},      // below 5 with a bit of 0x7800
        {0, 20, 0, 400, false},         // no reason
        {10, 1, 0x8000, 400, false},    // professionalism 10 or more
        {0, 1, 0, 20, true},            // a newcomer: rnd(0 + 100)... or the reasons
    };
    for (const CASE& c : cases) {
        awol.started.clear();
        // Every staff record of the window is such a player: the window of
        // 600 / 250 = 2 records starts at rnd(600 - 2 - 1).
        for (int i = 0; i < 600; ++i)
            member_joined(i, 1 + i % 3, i % 50, c.reasons, c.professionalism, c.leadership, 20, c.joined_days_ago);
        seed_random(11);
        const int32_t first = get_random(597);
        seed_random(11);
        check_players_going_missing();
        if (c.joined_days_ago == 20) {
            // The newcomer goes with odds of 1 in 100 through step 3, else not at all.
            for (int32_t id : awol.started) EXPECT_TRUE(id == first || id == first + 1);
            continue;
        }
        const std::vector<int32_t> want =
            c.absent ? std::vector<int32_t>{first, first + 1} : std::vector<int32_t>{};
        EXPECT_EQ(awol.started, want) << int(c.professionalism) << " " << c.reasons;
    }
    // Without a schedule flag nobody is tested.
    training.schedule.flag_21 = 0;
    awol.started.clear();
    check_players_going_missing();
    EXPECT_TRUE(awol.started.empty());
}

TEST_F(SquadAbsence, ANewcomersChanceOfGoingMissingIsOneInProfessionalismPlusHisNewness) {
    // The odds of an unsettled player (professionalism and leadership below
    // 8, score below 43): professionalism, plus 100 within 30 days of
    // joining, 50 within 90, 25 within 180. The window of 600 / 250 = 2
    // records is scripted to start at record 10.
    struct CASE {
        int8_t professionalism, leadership;
        int16_t joined_days_ago;
        int32_t odds;  // 0: the test is not drawn
    } cases[] = {
        {3, 5, 20, 103}, {3, 5, 0, 103},  {3, 5, 29, 103}, {3, 5, 30, 53}, {3, 5, 89, 53}, {3, 5, 90, 28},
        {3, 5, 179, 28}, {3, 5, 180, 3},  {0, 5, 20, 100}, {7, 7, 20, 107}, {3, 8, 20, 0},
    };
    for (const CASE& c : cases) {
        for (int i = 10; i < 12; ++i) {
            // Work rate 5: the score is 20 + professionalism + 5 + leadership.
            qx3_staff* p = member_joined(i, 1, i, 0, c.professionalism, c.leadership, 5, c.joined_days_ago);
            p->year_of_birth = 20;
        }
        // The lowest and the highest answer of the newcomer's test.
        for (int32_t answer : {0, c.odds - 1}) {
            awol.started.clear();
            SCRIPTED_DRAWS draws;
            draws.values = {10, answer, answer};
            {
                SCRIPTED_DRAWS_IN_PLACE in_place(draws);
                check_players_going_missing();
            }
            const std::vector<int32_t> asked =
                c.odds ? std::vector<int32_t>{597, c.odds, c.odds} : std::vector<int32_t>{597};
            EXPECT_EQ(draws.asked, asked) << int(c.professionalism) << " " << c.joined_days_ago;
            const bool gone = c.odds && answer == 0;
            const std::vector<int32_t> absent = gone ? std::vector<int32_t>{10, 11} : std::vector<int32_t>{};
            EXPECT_EQ(awol.started, absent)
                << int(c.professionalism) << " " << c.joined_days_ago << " answer " << answer;
        }
    }
}

}  // namespace
