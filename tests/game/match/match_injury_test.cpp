// In-match injuries: the limit by the match's count, what an injury does to
// the player, the checks after a contest, the injured seen to at a stoppage,
// and the fouls punished when play has stopped.
#include "challenge_scene.h"
#include "match_frame.h"
#include "match_incidents.h"
#include "match_services.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Draws = std::vector<int32_t>;

struct INJURY_CALL {
    int kind, severity;
    MATCH_PLAYER* player;
    MATCH_PLAYER* culprit;
};
std::vector<INJURY_CALL>*& injury_calls() {
    static std::vector<INJURY_CALL>* calls = nullptr;
    return calls;
}

class InjuryTest : public CHALLENGE_SCENE {
protected:
    qx3_staff_player records[40];
    std::vector<INJURY_CALL> calls;

    void SetUp() override {
        CHALLENGE_SCENE::SetUp();
        match_step_play = match_step_play_defaults;
        injury_calls() = &calls;
    }
    void TearDown() override {
        match_step_play = match_step_play_defaults;
        injury_calls() = nullptr;
        CHALLENGE_SCENE::TearDown();
    }
    // A player in a slot with staff and player records, injury proneness 10,
    // condition 10000, strength and agility 10.
    MATCH_PLAYER* player(int side, int index, int slot, uint16_t position = POS_M) {
        MATCH_PLAYER* p = put(side, index, slot, position, 4, 6);
        give_staff(p, 10, 10);
        p->player = &records[side * 20 + index];
        p->player->attributes[PA_INJURY_PRONENESS] = 10;
        p->condition = 10000;
        p->strength = p->agility = p->stamina = 10;
        p->squad_no = static_cast<uint8_t>(index);
        return p;
    }
    // The check's injuries are recorded instead of applied.
    void record_injuries() {
        match_step_play.apply_injury = [](QX3_MATCH_ENGINE*, int kind, int severity, MATCH_PLAYER* p,
                                          MATCH_PLAYER* culprit) {
            injury_calls()->push_back({kind, severity, p, culprit});
            return 0;
        };
    }
    void run(const Draws& values) {
        script({});
        draws.asked.clear();
        draws.values.assign(values.begin(), values.end());
    }
};

TEST_F(InjuryTest, FewerStopsTheMoreThereHaveBeen) {
    struct {
        int count;
        Draws values, asked;
        int stops;
    } cases[] = {
        {3, {}, {}, 1},           {4, {0}, {4}, 1},          {4, {1, 0}, {4, 500}, 1},
        {4, {1, 1}, {4, 500}, 0}, {6, {0}, {6}, 1},          {7, {}, {}, 0},
    };
    for (const auto& c : cases) {
        MATCH_PLAYER* p = player(0, 3, 3);
        p->must_go_off = 0;
        p->injury_pending = 0;
        engine->injury_count = static_cast<int16_t>(c.count);
        engine->injury_stop_pending = 0;
        run(c.values);
        // Severity 60: he must go off; no draw of the condition lost.
        EXPECT_EQ(engine->apply_injury(1, 60, p, nullptr), c.stops) << c.count;
        EXPECT_EQ(asked(), c.asked) << c.count;
        EXPECT_EQ(engine->injury_count, c.count + c.stops) << c.count;
        EXPECT_EQ(engine->injury_stop_pending, c.stops) << c.count;
    }
}

TEST_F(InjuryTest, WhatAnInjuryDoesToThePlayer) {
    struct {
        float condition;
        int severity;
        Draws values, asked;
        float condition_after, fatigue;
        int stops, must_go_off;
    } cases[] = {
        // d 20: c = random(200) 150, fatigue random(75) 30; 9850 is above
        // 10 x 20 + 7100: a knock, play goes on.
        {10000, 20, {150, 30}, {200, 75}, 9850, 30, 0, 0},
        // 6850 is below 7300: play stops for him.
        {7000, 20, {150, 30}, {200, 75}, 6850, 30, 1, 0},
        // Below 5000 afterwards: he must go off.
        {5100, 20, {150, 30}, {200, 75}, 4950, 30, 1, 1},
        // d 51: 2601 lost, no draw; he must go off, and play stops for it.
        {10000, 51, {}, {}, 7399, 0, 1, 1},
        // The condition stays at 1 or more.
        {2000, 60, {}, {}, 1, 0, 1, 1},
    };
    for (const auto& c : cases) {
        MATCH_PLAYER* p = player(0, 3, 3);
        p->condition = c.condition;
        p->fatigue = 0;
        p->must_go_off = p->injury_pending = 0;
        engine->injury_count = 0;
        run(c.values);
        EXPECT_EQ(engine->apply_injury(3, static_cast<uint8_t>(c.severity), p, nullptr), c.stops) << c.condition;
        EXPECT_EQ(asked(), c.asked);
        EXPECT_FLOAT_EQ(p->condition, c.condition_after);
        EXPECT_FLOAT_EQ(p->fatigue, c.fatigue);
        EXPECT_EQ(p->injury_pending, c.stops);
        EXPECT_EQ(p->must_go_off, c.must_go_off);
    }
    // A light injury halves his stamina; the culprit is remembered and
    // loses 10 points of feeling.
    MATCH_PLAYER* p = player(0, 4, 4);
    MATCH_PLAYER* o = player(1, 4, 4);
    o->opponent_feeling = 5;
    run({0, 0});
    engine->apply_injury(5, 10, p, o);
    EXPECT_FLOAT_EQ(p->stamina, 5);
    EXPECT_EQ(p->culprit, o);
    EXPECT_EQ(o->opponent_feeling, -5);
}

TEST_F(InjuryTest, ExhaustedPlayerGoesOff) {
    MATCH_PLAYER* p = player(0, 3, 3);
    p->condition = 3999;
    run({0});
    engine->check_injury(p, 12, nullptr, -1, false);
    // Only his severity draw (random(102) 0, so no second draw); then he is
    // exhausted: off, without an injury roll.
    EXPECT_EQ(asked(), (Draws{102}));
    EXPECT_EQ(p->must_go_off, 1);
    EXPECT_EQ(p->injury_pending, 1);
    EXPECT_EQ(engine->injury_count, 1);
}

TEST_F(InjuryTest, SinglePlayerCheckKinds) {
    record_injuries();
    // Risk 4 at full condition and proneness 10: injured when random(50000)
    // is below 40. Severity random(102) 30, then random(30) 10.
    struct {
        int draw, kind;
    } cases[] = {{0, 1}, {2, 1}, {3, 3}, {5, 3}, {6, 4}, {7, 4}, {8, 2}, {9, 2}, {10, 5}};
    MATCH_PLAYER* p = player(0, 3, 3);
    for (const auto& c : cases) {
        calls.clear();
        run({30, 10, 39, c.draw});
        engine->check_injury(p, 12, nullptr, -1, true);
        EXPECT_EQ(asked(), (Draws{102, 30, 50000, 11}));
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].kind, c.kind) << c.draw;
        EXPECT_EQ(calls[0].severity, 10);
        EXPECT_EQ(calls[0].culprit, nullptr);
    }
    calls.clear();
    run({30, 10, 40});
    engine->check_injury(p, 12, nullptr, -1, true);
    EXPECT_TRUE(calls.empty());
    // A player carrying an injury: risk 6 (below 60) and his severity
    // doubled unless random(25) is 0.
    match_services.get_current_injury = [](qx3_staff*) {
        static const INJURY_RECORD record;
        return &record;
    };
    run({30, 10, 1, 59, 0});
    engine->check_injury(p, 12, nullptr, -1, true);
    EXPECT_EQ(asked(), (Draws{102, 30, 25, 50000, 11}));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].severity, 20);
}

TEST_F(InjuryTest, ContestBetweenTwoPlayers) {
    record_injuries();
    MATCH_PLAYER* a = player(0, 3, 3);
    MATCH_PLAYER* b = player(1, 3, 3);
    give_ball(a);
    // a holds the ball against b's action 44: risk 4 x 10 x 5/9 (x 10 =
    // 222.2) and his severity doubled (20 -> 40). b's risk stays 4.
    run({40, 20, 0, 222, 3, 40});
    engine->check_injury(a, 19, b, 44, false);
    EXPECT_EQ(asked(), (Draws{102, 40, 102, 50000, 9, 50000}));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].player, a);
    EXPECT_EQ(calls[0].kind, 4);
    EXPECT_EQ(calls[0].severity, 40);
    EXPECT_EQ(calls[0].culprit, b);
    // A high ball: kind 11, no kind draw.
    calls.clear();
    engine->ball_height = 4;
    run({40, 20, 0, 222, 40});
    engine->check_injury(a, 19, b, 44, false);
    EXPECT_EQ(asked(), (Draws{102, 40, 102, 50000, 50000}));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, 11);
    EXPECT_EQ(calls[0].culprit, b);
    engine->ball_height = 0;
    // His own action 5 (agility 10: risk x 1): kinds 9, 6, 10, no culprit.
    for (auto [draw, kind] : {std::pair{2, 9}, std::pair{3, 6}, std::pair{4, 10}}) {
        calls.clear();
        run({0, 0, 39, draw, 80});
        engine->check_injury(b, 5, a, 12, false);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].player, b);
        EXPECT_EQ(calls[0].kind, kind);
        EXPECT_EQ(calls[0].culprit, nullptr);
    }
}

TEST_F(InjuryTest, AloneInAContestTwoInjuriesForDrawSix) {
    record_injuries();
    MATCH_PLAYER* a = player(0, 3, 3);
    run({0, 39, 6});
    engine->check_injury(a, 12, nullptr, -1, false);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].kind, 2);
    EXPECT_EQ(calls[1].kind, 5);
    struct {
        int draw, kind;
    } cases[] = {{0, 1}, {9, 1}, {10, 1}, {1, 3}, {3, 3}, {4, 4}, {5, 4}, {8, 5}};
    for (const auto& c : cases) {
        calls.clear();
        run({0, 39, c.draw});
        engine->check_injury(a, 12, nullptr, -1, false);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].kind, c.kind) << c.draw;
    }
}

TEST_F(InjuryTest, InjuredSeenToAtTheStoppage) {
    MATCH_PLAYER* off = player(0, 3, 4);
    MATCH_PLAYER* plays_on = player(0, 5, 5);
    MATCH_PLAYER* hurt = player(0, 6, 6);
    MATCH_PLAYER* culprit = player(1, 2, 2);
    off->injury_pending = off->must_go_off = 1;
    off->culprit = culprit;
    plays_on->injury_pending = 1;
    hurt->injury_pending = 1;
    hurt->culprit = culprit;
    engine->injury_stop_pending = 1;
    engine->clock = 1000;
    engine->period_end = 990;
    // plays_on: random(4) 1, no word; hurt: random(4) 1 but a culprit.
    run({1, 1});
    engine->handle_injuries();
    EXPECT_EQ(rec.events, (std::vector<int>{8022, 8438, 8024, 8438}));
    EXPECT_EQ(rec.event_players, (std::vector<int>{off->squad_no, off->squad_no, hurt->squad_no, hurt->squad_no}));
    EXPECT_EQ(off->slot, -2);
    EXPECT_EQ(off->slot_to_take, 4);
    EXPECT_EQ(off->minute_injured, 90);  // minute 90, capped by the period
    EXPECT_EQ(cell(4, 6).count[0], 2);
    for (MATCH_PLAYER* p : {off, plays_on, hurt}) EXPECT_EQ(p->injury_pending, 0);
    EXPECT_EQ(plays_on->slot, 5);
    EXPECT_EQ(engine->injury_stop_pending, 0);
    EXPECT_EQ(engine->last_substitution_check[0], 1000);
    EXPECT_EQ(engine->last_substitution_check[1], 0);
}

TEST_F(InjuryTest, StoppageFoulsWaitForTheNextCall) {
    MATCH_PLAYER* e = player(0, 3, 3);
    MATCH_PLAYER* v = player(1, 3, 3);
    v->set_zone(4, 8);
    // Nobody to provoke and no fouls: nothing waits.
    run({});
    engine->handle_stoppage_fouls(e);
    EXPECT_EQ(engine->stoppage_incident, 0);
    // A foul already waiting starts the incident, dealt with on the next call.
    engine->add_stoppage_foul(e, v, 3, 95, 5);
    engine->add_stoppage_foul(e, v, 4, 95, 5);
    EXPECT_EQ(engine->stoppage_foul_count, 1);
    EXPECT_EQ(engine->stoppage_fouls[0].severity, 7);
    engine->handle_stoppage_fouls(e);
    EXPECT_EQ(engine->stoppage_incident, 1);
}

TEST_F(InjuryTest, StoppageFoulsPunished) {
    struct {
        bool keeper;
        int cautions, severity, code;
        Draws values;
        std::vector<int> events, sides;
        int slot_after, lost;
        std::vector<float> reactions;
    } cases[] = {
        // A keeper booked a second time in a confrontation: 8183 and off;
        // his side goes through the substitution step. The crowd joins in
        // (random(20) 0 < random(10) 5).
        {true, 1, 10, 96, {14, 0, 0, 5}, {8437, 8457, 8183}, {1, 0, 0}, -3, 1, {}},
        // Booked for code 95 (not a provoking code): the remarks 8415 and
        // 8416, and the side's reaction to the booking's weight 2 (the
        // keeper a team-mate on the pitch).
        {false, 0, 3, 95, {14, 0, 5, 0, 0, 0}, {8457, 8185, 8415, 8416}, {0, 0, 0, 0}, 3, 0, {1.5f, 2.0f}},
        // No card; random(7) 0 + 2 < 3: a word from the referee.
        {false, 0, 3, 95, {14, 5, 0, 19, 0, 1}, {8457, 8458}, {0, 0}, 3, 0, {1.25f, 1.5f}},
        // No card and no word: nothing raised, nobody reacts.
        {false, 0, 3, 95, {14, 5, 1}, {}, {}, 3, 0, {}},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        MATCH_PLAYER* keeper = player(0, 0, 0, POS_GK);
        MATCH_PLAYER* o = c.keeper ? keeper : player(0, 3, 3);
        if (c.keeper) player(0, 3, 3);
        MATCH_PLAYER* v = player(1, 3, 3);
        engine->get_goalkeeper(0);
        o->caution_count = static_cast<uint8_t>(c.cautions);
        engine->add_stoppage_foul(o, v, c.severity, static_cast<uint8_t>(c.code), 5);
        engine->stoppage_incident = 1;
        engine->clock = 300;
        run(c.values);
        engine->handle_stoppage_fouls(nullptr);
        EXPECT_EQ(rec.events, c.events) << c.code << " " << c.severity;
        EXPECT_EQ(rec.event_sides, c.sides);
        EXPECT_EQ(o->slot, c.slot_after);
        EXPECT_EQ(rec.reactions, c.reactions);
        EXPECT_EQ(engine->stoppage_foul_count, 0);
        EXPECT_EQ(engine->stoppage_incident, 2);
        EXPECT_EQ(engine->lost_player[0], 0);  // dealt with
        EXPECT_EQ(engine->last_substitution_check[0], c.lost ? 300 : 0);
    }
}

}  // namespace
