// The players' temper: reactions within the floor and the cap, losing one's
// temper by level, the temper value, dissent after a foul (with the free
// kick moved back in English competitions), going down without a foul, and
// the chain of confrontations at a stoppage.
#include "challenge_scene.h"
#include "fixture.h"
#include "match_incidents.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using Draws = std::vector<int32_t>;

class TemperTest : public CHALLENGE_SCENE {
protected:
    qx3_staff_player records[40];
    qx3_nation england, elsewhere, eight;
    qx3_club_comp league;
    qx3_club home, away;
    FIXTURE fixture;

    void SetUp() override {
        CHALLENGE_SCENE::SetUp();
        // The temper rules themselves, not the recording fakes.
        challenge_services.apply_reaction = temper::apply_reaction;
        challenge_services.react_to_foul = temper::react_to_foul;
        challenge_services.check_went_down = temper::check_went_down;
        std::strcpy(england.name, "England");
        std::strcpy(elsewhere.name, "Scotland");
        eight.first_language = 8;
        league.nation = &england;
        home.nation = &elsewhere;
        away.nation = &elsewhere;
        fixture.comp = &league;
        fixture.home = &home;
        fixture.away = &away;
        engine->fixture = &fixture;
    }
    // A player in a slot with staff and player records.
    MATCH_PLAYER* player(int side, int index, int slot, int x, int y, int temperament, float frustration) {
        MATCH_PLAYER* p = put(side, index, slot, slot == 0 ? POS_GK : POS_M, x, y);
        qx3_staff* s = give_staff(p, 10, 10);
        s->temperament = static_cast<int8_t>(temperament);
        p->player = &records[side * 20 + index];
        p->frustration = frustration;
        return p;
    }
    void run(const Draws& values) {
        script({});
        draws.asked.clear();
        draws.values.assign(values.begin(), values.end());
    }
};

TEST_F(TemperTest, ReactionKeepsFrustrationBetweenFloorAndCap) {
    struct {
        int temperament;
        float frustration, factor, expected;
    } cases[] = {
        {20, 12, 0.5f, 10},   // the floor (25 - 20) x 2, not 6
        {20, 60, 2.0f, 100},  // the cap
        {5, 50, 0.9f, 45},    // floor 40
        {5, 50, 0.7f, 40},
        {1, 50, 1.25f, 62.5f},
    };
    MATCH_PLAYER* p = player(0, 3, 3, 4, 4, 10, 0);
    for (const auto& c : cases) {
        p->staff->temperament = static_cast<int8_t>(c.temperament);
        p->frustration = c.frustration;
        p->apply_reaction(c.factor);
        EXPECT_FLOAT_EQ(p->frustration, c.expected) << c.temperament << " " << c.frustration;
    }
    // Without a staff record the floor is 50.
    MATCH_PLAYER* q = put(0, 4, 4, POS_M, 4, 4);
    q->frustration = 60;
    q->apply_reaction(0.5f);
    EXPECT_FLOAT_EQ(q->frustration, 50);
}

TEST_F(TemperTest, LosingTemperByLevel) {
    MATCH_PLAYER* p = player(0, 3, 3, 4, 4, 10, 100);
    MATCH_PLAYER* rival = player(1, 3, 3, 4, 4, 10, 30);
    struct {
        float frustration;
        int level;
        bool against_nemesis;
        int32_t asked;  // 0: no draw
        int32_t value;
        bool loses;
    } cases[] = {
        {100, 1, false, 10, 0, true},   {100, 1, false, 10, 1, false},  {100, 2, false, 40, 0, true},
        {100, 3, false, 200, 0, true},  {100, 4, false, 400, 0, true},  {100, 5, false, 800, 0, true},
        {100, 5, false, 800, 1, false}, {100, 5, true, 800, 7, true},   {100, 5, true, 800, 8, false},
        {50, 2, false, 160, 0, true},   {50, 5, false, 3200, 0, true},  {10, 5, false, 80000, 0, true},
        {10, 5, false, 80000, 1, false}, {100, 6, false, 0, 0, false},  {100, 0, false, 0, 0, false},
    };
    for (const auto& c : cases) {
        p->frustration = c.frustration;
        p->nemesis = c.against_nemesis ? rival : nullptr;
        run({c.value});
        EXPECT_EQ(p->loses_temper(static_cast<uint8_t>(c.level), rival), c.loses) << c.frustration << " " << c.level;
        EXPECT_EQ(asked(), c.asked ? Draws{c.asked} : Draws{}) << c.frustration << " " << c.level;
    }
}

TEST_F(TemperTest, TemperValueAgainstNemesisAndOthers) {
    MATCH_PLAYER* p = player(0, 3, 3, 4, 4, 10, 50);
    MATCH_PLAYER* rival = player(1, 3, 3, 4, 4, 10, 30);
    MATCH_PLAYER* other = player(1, 4, 4, 4, 4, 10, 30);
    p->aggression_level = 10;
    p->nemesis = rival;
    // f = 0.5 + 0.75 = 1.25: trunc(1.25 x 15 x 2.5) = 46; trunc((12.5 + 5) x 0.5) = 8.
    EXPECT_EQ(p->get_temper_value(rival), 46);
    EXPECT_EQ(p->get_temper_value(other), 8);
    EXPECT_EQ(p->get_temper_value(nullptr), 8);
}

TEST_F(TemperTest, NoReactionToAFoulRaisesAndMovesNothing) {
    MATCH_PLAYER* p = player(1, 3, 3, 4, 10, 20, 10);
    engine->possession_side = 0;
    engine->restart = 6;
    engine->ball_x = 4, engine->ball_y = 10;
    run({1, 1, 1, 1, 1});
    p->react_to_foul(false);
    EXPECT_EQ(asked(), (Draws{80000, 40000, 4000, 4000, 100}));
    EXPECT_TRUE(rec.events.empty());
    EXPECT_EQ(engine->ball_y, 10);
    EXPECT_EQ(engine->restart, 6);
}

TEST_F(TemperTest, DissentBookedMovesTheFreeKickIntoTheArea) {
    // A side-1 offender on row 10: the kick moves to row 11, inside his own
    // area, so a direct free kick there becomes indirect.
    struct {
        qx3_nation* competition_nation;
        int restart;
        std::vector<int> events;
        int row, restart_after;
    } cases[] = {
        {&england, 6, {8408, 8185, 8633, 8634}, 11, 7},
        {&england, 7, {8408, 8185, 8633}, 11, 7},
        {&elsewhere, 6, {8408, 8185}, 10, 6},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        MATCH_PLAYER* p = player(1, 3, 3, 4, 10, 1, 100);
        MATCH_PLAYER* mate = player(1, 4, 4, 4, 9, 10, 40);
        league.nation = c.competition_nation;
        engine->possession_side = 0;
        engine->restart = static_cast<uint8_t>(c.restart);
        engine->ball_x = 4, engine->ball_y = 10;
        // Levels 5, 4 and 2 fail, the second level 2 holds (a word, offence
        // type 2); the referee books him: fouls 0, random(15) 14, random(5)
        // 0; then random(8).
        run({1, 1, 1, 0, 14, 0, 1});
        p->react_to_foul(false);
        EXPECT_EQ(asked(), (Draws{800, 400, 40, 40, 15, 5, 8}));
        EXPECT_EQ(rec.events, c.events);
        EXPECT_EQ(engine->ball_y, c.row);
        EXPECT_EQ(engine->restart, c.restart_after);
        EXPECT_EQ(p->caution_count, 1);
        // The booking's reaction: 0.85 for him, (0.85 + 1) / 2 for a team-mate
        // on the pitch.
        EXPECT_FLOAT_EQ(p->frustration, 85);
        EXPECT_FLOAT_EQ(mate->frustration, 37);
    }
}

TEST_F(TemperTest, WentDownWithoutAFoul) {
    struct {
        qx3_nation* opposing_nation;
        Draws values;
        std::vector<int> events;
    } cases[] = {
        // Booked (random(15) 14, random(5) 0); random(8) and random(3) not 0
        // with the opponents' nation value 8: the crowd, the row, the card.
        {&eight, {14, 0, 1, 1}, {8413, 8437, 8457, 8185}},
        {&elsewhere, {14, 0, 1, 1}, {8413, 8457, 8185}},
        {&eight, {14, 0, 0}, {8413, 8185}},
        // Not booked: random(5) 4 gives 6, not below 4: a warning, the word
        // from the referee.
        {&elsewhere, {14, 4, 0}, {8413, 8458}},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        MATCH_PLAYER* p = player(0, 3, 3, 4, 4, 10, 30);
        away.nation = c.opposing_nation;
        run(c.values);
        p->check_went_down();
        EXPECT_EQ(rec.events, c.events);
    }
}

TEST_F(TemperTest, ConfrontationChainAddsAFoulAndEnds) {
    MATCH_PLAYER* e = player(0, 3, 3, 4, 6, 10, 100);
    MATCH_PLAYER* p = player(1, 3, 3, 4, 6, 10, 30);
    // E loses his temper at level 4 against p: code 49, event 8419; p's side
    // reacts by 2.25 (67.5), then p by 4 - 1.6 (162, cut to 100). Nobody
    // joins (p: random(10) 5). The referee sees no dive (random(632) 1) and
    // gives the foul (random(1000) 1, severity 20 + random(10) 3, class 11).
    // The provocation winds p up (random(10) 1: no more). p then rises to
    // nobody.
    run({0, 5, 1, 1, 3, 1, 1, 1, 1});
    EXPECT_TRUE(e->provoke_incident(0));
    EXPECT_EQ(asked(), (Draws{400, 10, 632, 1000, 10, 10, 400, 200, 40}));
    EXPECT_EQ(rec.events, (std::vector<int>{8419}));
    EXPECT_EQ(e->action, 49);
    EXPECT_FLOAT_EQ(p->frustration, 100);
    ASSERT_EQ(engine->stoppage_foul_count, 1);
    EXPECT_EQ(engine->stoppage_fouls[0].offender, e);
    EXPECT_EQ(engine->stoppage_fouls[0].victim, p);
    EXPECT_EQ(engine->stoppage_fouls[0].severity, 23);
    EXPECT_EQ(engine->stoppage_fouls[0].code, 49);
    EXPECT_EQ(engine->stoppage_fouls[0].reason, 11);
}

TEST_F(TemperTest, ConfrontationNeedsAnOpponentWithRecords) {
    MATCH_PLAYER* e = player(0, 3, 3, 4, 6, 10, 100);
    MATCH_PLAYER* bare = put(1, 3, 3, POS_M, 4, 6);  // no staff record
    bare->frustration = 50;
    player(1, 4, 4, 4, 7, 10, 30);  // another zone
    run({0, 0, 0});
    EXPECT_FALSE(e->provoke_incident(0));
    EXPECT_TRUE(asked().empty());
    EXPECT_EQ(engine->stoppage_foul_count, 0);
}

TEST_F(TemperTest, CrowdSceneOnlyFromTheSecondLinkOn) {
    MATCH_PLAYER* e = player(0, 3, 3, 4, 6, 10, 100);
    MATCH_PLAYER* p = player(1, 3, 3, 4, 6, 10, 30);
    engine->add_stoppage_foul(player(0, 5, 5, 1, 1, 10, 30), p, 5, 96, 5);
    engine->add_stoppage_foul(player(0, 6, 6, 1, 1, 10, 30), p, 5, 96, 5);
    engine->add_stoppage_foul(player(0, 7, 7, 1, 1, 10, 30), p, 5, 96, 5);
    // Depth 2, three entries: random(5) 1 and 3 >= random(3) 0 + 2: the
    // crowd scene 8460 replaces the reaction event. Nobody joins (random(80)
    // for the three team-mates, random(10) for p), the foul is not given
    // (no dive, random(1000) 0) and with depth -50 the chain goes on
    // silently through p, who rises to nobody.
    run({0, 1, 0, 5, 5, 5, 5, 1, 0, 1, 1, 1, 1});
    EXPECT_TRUE(e->provoke_incident(2));
    EXPECT_EQ(rec.events, (std::vector<int>{8460}));
    EXPECT_EQ(rec.event_sides, (std::vector<int>{0}));
    EXPECT_EQ(engine->stoppage_foul_count, 3);
    EXPECT_EQ(asked(), (Draws{400, 5, 3, 80, 80, 80, 10, 632, 1000, 10, 400, 200, 40}));
}

}  // namespace
