// Passing, the pass played in open play with its offside judgement,
// clearances and long balls, and holding the ball.
#include "passing_fixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

std::vector<std::string>& calls() {
    static std::vector<std::string> c;
    return c;
}

class PassingTest : public PASSING_SCENARIO {
protected:
    MATCH_PLAYER* passer = nullptr;
    void SetUp() override {
        PASSING_SCENARIO::SetUp();
        calls().clear();
        // The walk of the ball's path is the lines' business: nobody on it
        // takes the ball here.
        match_services.contest_loose_ball = [](MATCH_PLAYER*, int, int, float, int) { return false; };
        passing_services.resolve_challenge = [](QX3_MATCH_ENGINE*, MATCH_PLAYER*, MATCH_PLAYER*, int16_t strength,
                                                uint8_t, int attack_kind, int, bool, const CHALLENGE_HOLD* hold) {
            calls().push_back("challenge " + std::to_string(strength) + " " + std::to_string(attack_kind) +
                              (hold ? " holding " + std::to_string(hold->value) : ""));
            return hold && strength < hold->value ? CHALLENGE_OUTCOME::held : CHALLENGE_OUTCOME::ball_won;
        };
        passing_services.take_turn = [](MATCH_PLAYER* p) { calls().push_back("turn " + std::to_string(p->slot)); };
        passing_services.ball_at_attacked_goal_line = [](MATCH_PLAYER*, float d) {
            calls().push_back("attacked goal line " + std::to_string(static_cast<int>(d)));
        };
        passer = fit(0, 5, 5, POS_M | POS_C, 4, 4);
        for (int k : {6, 8, 11, 30, 52, 54, 61}) passer->action_scores[k] = 1000;
    }
    MATCH_PLAYER* receiver_at(int x, int y) { return fit(0, 7, 7, POS_F | POS_C, x, y); }
};

TEST_F(PassingTest, TheDistanceRollIsWorkedOutIn64BitsAndClamped) {
    EXPECT_EQ(pass_distance_range(1.0f, 1.0f), 4);
    EXPECT_EQ(pass_distance_range(2.0f, 16.0f), 4);
    EXPECT_EQ(pass_distance_range(3.0f, 0.5f), 324);  // the passing floor is 1
    EXPECT_EQ(pass_distance_range(1000.0f, 20.0f), INT32_MAX);

    // A pass from row 0 to the goal line at row 12 lies off the distance
    // table (1000): the draw asks for the clamped range, nothing overflows.
    passer->set_zone(4, 0);
    script({});
    passer->pass(4, 0, 11, nullptr, nullptr, 4, 12);
    ASSERT_FALSE(draws.asked.empty());
    EXPECT_EQ(draws.asked[0], INT32_MAX);
    EXPECT_EQ(calls(), (std::vector<std::string>{"attacked goal line 1000"}));
    EXPECT_EQ(engine->restart, 4);  // over side 1's goal line off side 0: goal kick
}

TEST_F(PassingTest, QualityByKindWithTheShortPassAddition) {
    struct CASE {
        int kind, rx, ry;
        int quality;  // the range of the quality draw
        size_t index; // its place among the draws
    } cases[] = {
        {11, 4, 5, 1000 - 125, 1},       // one zone: 250 - 125 x 1 added to the distance term
        {11, 4, 4, 1000 - 250, 0},       // the passer's own zone (a distance range of 0: no draw)
        {61, 4, 5, 1000, 1},             // kind 61 never gets the addition
        {54, 4, 5, 1000 - 2 * 125, 1},   // throw-in: twice the distance term
        {52, 4, 5, 1000 - 25 + 300, 1},  // corner: a fifth of it, plus 300
        {90, 4, 5, 1000 - 125 + 300, 1}, // goal kick: the long-ball score
        {6, 4, 5, 1000 - 125 / 3, 1},    // short rule away from the ends
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind);
        MATCH_PLAYER* r = receiver_at(c.rx, c.ry);
        draws.asked.clear();
        script({});
        passer->pass(4, 4, static_cast<int8_t>(c.kind), nullptr, r, static_cast<int8_t>(c.rx),
                     static_cast<int8_t>(c.ry));
        // Fit passer: no tiredness draw; the distance draw; no weak-foot
        // penalty; then the quality draw.
        ASSERT_GT(draws.asked.size(), c.index);
        EXPECT_EQ(draws.asked[c.index], c.quality);
    }
}

TEST_F(PassingTest, SetPiecesAreNeverChallenged) {
    MATCH_PLAYER* r = receiver_at(4, 6);
    for (int kind : {52, 54, 55, 90, 11}) {
        challenge_calls().clear();
        engine->ball_height = 0;
        script({});
        passer->pass(4, 4, static_cast<int8_t>(kind), nullptr, r, 4, 6);
        EXPECT_EQ(challenge_calls().size(), kind == 11 ? 1u : 0u) << "kind " << kind;
    }
    // Nor is a ball in the air at height 4.
    challenge_calls().clear();
    engine->ball_height = 4;
    passer->pass(4, 4, 11, nullptr, r, 4, 6);
    EXPECT_TRUE(challenge_calls().empty());
}

TEST_F(PassingTest, AStrongChallengeWinsBeforeTheBallIsPlayed) {
    MATCH_PLAYER* r = receiver_at(4, 6);
    MATCH_PLAYER* o = fit(1, 4, 4, POS_M | POS_C, 4, 4);
    passer->challenge_bonus = 50;
    fake_challenge(0) = {o, 250, 21};
    script({});
    EXPECT_FALSE(passer->pass(4, 4, 11, nullptr, r, 4, 6));
    EXPECT_EQ(calls(), (std::vector<std::string>{"challenge 250 108"}));
    EXPECT_EQ(engine->last_passer, nullptr);
    EXPECT_EQ(passer->passes_made, 0);

    // Just short of the bonus + 200: the pass is played, its margin V - S.
    calls().clear();
    fake_challenge(0) = {o, 249, 21};
    script({});
    EXPECT_TRUE(passer->pass(4, 4, 11, nullptr, r, 4, 6));
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(engine->last_passer, passer);
    EXPECT_EQ(passer->passes_made, 1);
    EXPECT_EQ(engine->last_pass_margin, 50 - 249);
}

TEST_F(PassingTest, StrayPasses) {
    struct CASE {
        const char* what;
        bool keeper;
        int kind;
        std::vector<int32_t> draws;
        int tx, ty;
        int rating_change;
    } cases[] = {
        // The distance draw, the morale chance (1: none), the accuracy draw
        // (5 beats V - S = 0), two column draws, two row draws.
        {"outfield, own half", false, 11, {0, 1, 5, 0, 1, 0, 0}, 5, 5, -110 - 100 - 100 - 72},
        {"outfield, short kind", false, 6, {0, 1, 5, 0, 1, 0, 0}, 5, 5, -110 - 15 - 100 - 20},
        // A goalkeeper's stray pass keeps its row unless the draw of
        // (ball_time + 400) x 50 is 0.
        {"keeper keeps the row", true, 11, {0, 1, 5, 0, 1, 1}, 5, 5, -50 - 100 - 66 - 72},
        {"keeper's row strays", true, 11, {0, 1, 5, 0, 1, 0, 0, 1}, 5, 6, -50 - 100 - 66 - 72},
        // The accuracy draw 0 does not beat V - S = 0: on target.
        {"on target", false, 11, {0, 1, 0}, 4, 5, -100 - 72},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        MATCH_PLAYER* p = fit(0, 2, 2, c.keeper ? POS_GK : POS_D | POS_C, 4, 1);
        p->action_scores[6] = p->action_scores[11] = 0;
        p->rating = 6000;
        MATCH_PLAYER* r = receiver_at(4, 5);
        draws.asked.clear();
        draws.values.assign(c.draws.begin(), c.draws.end());
        script_keep();
        p->pass(4, 1, static_cast<int8_t>(c.kind), nullptr, r, 4, 5);
        EXPECT_EQ(engine->flight_target_x, c.tx);
        EXPECT_EQ(engine->flight_target_y, c.ty);
        EXPECT_EQ(p->rating, 6000 + c.rating_change);
        if (c.keeper && c.ty == 5) {
            ASSERT_GE(draws.asked.size(), 6u);
            EXPECT_EQ(draws.asked[5], 20000);
        }
    }
}

TEST_F(PassingTest, FlightAndArrival) {
    MATCH_PLAYER* r = receiver_at(4, 7);
    // Kind 30: height 4, travel 1-3; a distance of 3 and travel 3 take
    // int(6 / 3.2 + 0.5) = 2 steps. Draws: distance, quality, morale
    // chance, accuracy, travel.
    script({0, 0, 1, 0, 2});
    EXPECT_TRUE(passer->pass(4, 4, 30, nullptr, r, 4, 7));
    EXPECT_EQ(engine->ball_height, 4);
    EXPECT_EQ(engine->ball_travel, 3);
    EXPECT_EQ(engine->flight_steps, 2);
    EXPECT_EQ(engine->flight_from_x, 4);
    EXPECT_EQ(engine->flight_from_y, 4);
    EXPECT_EQ(engine->flight_receiver, r);
    EXPECT_EQ(engine->ball_x, 4);
    EXPECT_EQ(engine->ball_y, 7);
    EXPECT_EQ(engine->last_touch_side, 0);
    EXPECT_EQ(engine->possession_flags[0], 1);
}

TEST_F(PassingTest, APassTheBallHolderPlaysReleasesTheBall) {
    MATCH_PLAYER* r = receiver_at(4, 6);
    give_ball(passer);
    passer->ball_time = 30;
    passer->challenge_bonus = 20;
    engine->good_first_touch = 1;
    script({});
    passer->pass(4, 4, 11, nullptr, r, 4, 6);
    EXPECT_EQ(engine->ball_holder, nullptr);
    EXPECT_EQ(engine->possession_side, 255);
    EXPECT_EQ(engine->good_first_touch, 0);
    EXPECT_EQ(passer->ball_time, 0);
    EXPECT_EQ(passer->challenge_bonus, 0);
    // V = bonus - 0 + 0 + ball time, with no challenger.
    EXPECT_EQ(engine->last_pass_margin, 50);
}

TEST_F(PassingTest, AnUnknownKindEndsTheGame) {
    MATCH_PLAYER* r = receiver_at(4, 6);
    EXPECT_DEATH(passer->pass(4, 4, 10, nullptr, r, 4, 6), "");
}

// A short pass of the general path to the middle of the goal line the side
// attacks becomes kind 92 (a high ball, 61) or 93; the lane kinds, longer
// passes and the other goal line keep their kind.
TEST(GoalMouthKind, ShortPassesIntoTheGoalMouthChangeKind) {
    struct CASE {
        int kind, side, tx, ty;
        float d;
        int expected;
    };
    const CASE cases[] = {
        {61, 0, 4, 12, 1.0f, 92}, {30, 0, 4, 12, 1.5f, 93}, {11, 1, 4, -1, 0.0f, 93}, {61, 1, 4, -1, 1.9f, 92},
        {6, 0, 4, 12, 1.0f, 6},   {7, 0, 4, 12, 1.0f, 7},   {8, 1, 4, -1, 1.0f, 8},   {94, 0, 4, 12, 1.0f, 94},
        {61, 0, 4, 12, 2.0f, 61}, {30, 0, 4, -1, 1.0f, 30}, {30, 1, 4, 12, 1.0f, 30}, {30, 0, 3, 12, 1.0f, 30},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(goal_mouth_kind(c.kind, c.side, c.tx, c.ty, c.d), c.expected)
            << "kind " << c.kind << " side " << c.side << " to (" << c.tx << ", " << c.ty << ") d " << c.d;
}

// ---------------------------------------------------------------- offside

struct OFFSIDE_FAKE {
    MATCH_PLAYER* player = nullptr;
    std::vector<std::vector<int>> asked;
};
OFFSIDE_FAKE offside;

class OffsideTest : public PassingTest {
protected:
    void SetUp() override {
        PassingTest::SetUp();
        offside = {};
        passing_services.find_offside_player = [](QX3_MATCH_ENGINE*, uint8_t side, int8_t ball_row, int8_t target_row,
                                                  MATCH_PLAYER*) {
            offside.asked.push_back({side, ball_row, target_row});
            return offside.player;
        };
    }
};

TEST_F(OffsideTest, TheFlagGoesUpUnlessTheDistanceDrawIsZero) {
    MATCH_PLAYER* o = fit(0, 9, 9, POS_F | POS_C, 4, 9);
    offside.player = o;
    // G = 2 from (4, 11): a draw of 8.
    passer->passes_made = 3;
    script({3});
    EXPECT_TRUE(passer->judge_pass_offside(4, 9, nullptr));
    EXPECT_EQ(draws.asked, (std::vector<int32_t>{8}));
    EXPECT_EQ(engine->restart, 7);
    EXPECT_EQ(engine->possession_side, 1);
    EXPECT_EQ(engine->ball_x, 4);
    EXPECT_EQ(engine->ball_y, 9);
    EXPECT_EQ(engine->side_stats[0].offsides, 1);
    EXPECT_EQ(o->offsides, 1);
    EXPECT_EQ(passer->passes_made, 2);
    EXPECT_EQ(event_ids(), (std::vector<int>{8056}));

    // Draw 0: play goes on with the offside waiting for the next stoppage.
    engine->restart = 0;
    script({0});
    EXPECT_FALSE(passer->judge_pass_offside(4, 9, nullptr));
    EXPECT_EQ(engine->restart, 0);
    EXPECT_EQ(engine->pending_foul.offender, o);
    EXPECT_EQ(engine->pending_foul.foul_kind, 8);
    EXPECT_EQ(engine->pending_foul.foul_x, 4);
    EXPECT_EQ(engine->pending_foul.foul_y, 9);
}

TEST_F(OffsideTest, AThrowInIsNeverOffside) {
    MATCH_PLAYER* r = receiver_at(4, 7);
    script({});
    passer->play_pass(54, r, 0, 4, 7);
    EXPECT_TRUE(offside.asked.empty());
    passer->play_pass(11, r, 0, 4, 7);
    EXPECT_EQ(offside.asked, (std::vector<std::vector<int>>{{0, 4, 7}}));
    EXPECT_EQ(passer->busy_steps, 2);
}

TEST_F(OffsideTest, ABallIntoSpaceCallsTheReceiverOn) {
    MATCH_PLAYER* r = receiver_at(4, 6);
    r->anticipation_roll = 5;
    r->movement_roll = 5;
    script({});
    passer->play_pass(11, r, 1, 5, 7);
    EXPECT_EQ(engine->ball_receiver, r);
    EXPECT_EQ(calls(), (std::vector<std::string>{"turn 7"}));

    // A receiver still busy is not called on.
    calls().clear();
    r->busy_steps = 1;
    passer->play_pass(11, r, 1, 5, 7);
    EXPECT_TRUE(calls().empty());
}

// ---------------------------------------------------------------- clearances

TEST(ClearanceFacing, FlagsByDirectionAndSide) {
    struct CASE {
        int side, direction, flags;
    } cases[] = {
        {0, 0, CLEAR_FORWARD},
        {0, 40, CLEAR_FORWARD},
        {0, 41, CLEAR_FORWARD | CLEAR_HIGH},
        {0, 49, CLEAR_FORWARD | CLEAR_HIGH},
        {0, 50, CLEAR_HIGH},
        {0, 150, CLEAR_HIGH},  // facing his own goal: sideways, never back
        {0, 180, CLEAR_HIGH},
        {0, 181, CLEAR_LOW},
        {0, 200, CLEAR_LOW},
        {0, 310, CLEAR_LOW},
        {0, 311, CLEAR_FORWARD | CLEAR_LOW},
        {0, 319, CLEAR_FORWARD | CLEAR_LOW},
        {0, 320, CLEAR_FORWARD},
        {0, 359, CLEAR_FORWARD},
        {1, 0, CLEAR_HIGH},
        {1, 130, CLEAR_HIGH},
        {1, 131, CLEAR_FORWARD | CLEAR_HIGH},
        {1, 139, CLEAR_FORWARD | CLEAR_HIGH},
        {1, 140, CLEAR_FORWARD},
        {1, 220, CLEAR_FORWARD},
        {1, 221, CLEAR_FORWARD | CLEAR_LOW},
        {1, 229, CLEAR_FORWARD | CLEAR_LOW},
        {1, 230, CLEAR_LOW},
        {1, 359, CLEAR_LOW},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(clearance_facing_flags(c.side, c.direction), c.flags)
            << "side " << c.side << " direction " << c.direction;
}

class ClearanceTest : public PassingTest {};

TEST_F(ClearanceTest, AWidePlayerNearGoalPlaysIntoTheGoalArea) {
    struct CASE {
        int side, x, y, direction;
        std::vector<int32_t> draws;  // row, column, the pull's skip draw
        int tx, ty;
    } cases[] = {
        {0, 1, 9, 0, {1, 2, 0}, 5, 10},
        {0, 8, 10, 0, {0, 0, 0}, 3, 11},
        {1, 7, 2, 180, {1, 0, 0}, 3, 1},
        {1, 0, 1, 180, {0, 1, 0}, 4, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << "side " << c.side << " at (" << c.x << ", " << c.y << ")");
        MATCH_PLAYER* p = fit(c.side, 8, 8, POS_M | POS_L, c.x, c.y);
        p->direction = static_cast<int16_t>(c.direction);
        p->busy_steps = 0;
        p->vision_roll = 0;  // with the draw of 3 at 0, no pull towards a wing
        p->action_scores[8] = 1000;
        engine->ball_x = static_cast<int8_t>(c.x);
        engine->ball_y = static_cast<int8_t>(c.y);
        engine->restart = 0;
        draws.asked.clear();
        draws.values.assign(c.draws.begin(), c.draws.end());
        script_keep();
        p->clear_ball(0, false);
        EXPECT_EQ(engine->flight_target_x, c.tx);
        EXPECT_EQ(engine->flight_target_y, c.ty);
        ASSERT_GE(draws.asked.size(), 5u);
        EXPECT_EQ(draws.asked[0], 2);
        EXPECT_EQ(draws.asked[1], 3);
        EXPECT_EQ(draws.asked[2], 3);
        // Kind 94 in the attacking end: the quality range is score[8] + 25.
        EXPECT_EQ(draws.asked[4], 1025);
        EXPECT_EQ(p->busy_steps, 1);
        p->slot = -1;
        engine->remove_player_from_pitch(p, -1);
    }
}

TEST_F(ClearanceTest, TheWingPullHalvesTowardsZero) {
    // Side 0 in column 0 of his own half facing low (200): kind 9; rows
    // 3 - 0 + 0 + 2 = 5; column 0 - (3 + 1) = -4; the pull to column 1 and
    // row min(10, 3 + 5) = 8 gives (1 - 4) / 2 = -1 and (8 + 5) / 2 = 6.
    MATCH_PLAYER* p = fit(0, 3, 3, POS_D | POS_L, 0, 3);
    p->direction = 200;
    engine->ball_x = 0;
    engine->ball_y = 3;
    script({0, 0, 1});
    p->clear_ball(0, true);
    EXPECT_EQ(draws.asked[0], 3);
    EXPECT_EQ(draws.asked[1], 3);
    EXPECT_EQ(draws.asked[2], 5);
    EXPECT_EQ(engine->flight_target_x, 255);  // column -1
    EXPECT_EQ(engine->flight_target_y, 6);
    // Off the grid: the throw-in goes to the other side.
    EXPECT_EQ(engine->restart, 2);
    EXPECT_EQ(engine->possession_side, 1);
}

TEST_F(ClearanceTest, KindsByHalfAndHeight) {
    struct CASE {
        int side, x, y;
        int h;
        int first_draw;  // the forward step's draw tells the kind
        bool pull;       // whether the pull ran (its column draw)
    } cases[] = {
        {0, 4, 3, 4, 2, true},    // own half, high ball: 91
        {0, 4, 3, 0, 5, true},    // own half: 9
        {0, 4, 3, -1, 5, false},  // own half, dead ball: 62, never pulled
        {0, 4, 8, 4, 2, true},    // attacking half, high ball: 92
        {0, 4, 8, 0, 4, true},    // attacking half: 93
        {1, 4, 8, 0, 5, true},    // side 1's own half: 9
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << "side " << c.side << " row " << c.y << " height " << c.h);
        MATCH_PLAYER* p = fit(c.side, 8, 8, POS_M | POS_C, c.x, c.y);
        p->direction = c.side == 0 ? 0 : 180;  // forward only
        p->vision_roll = 3;
        engine->ball_x = static_cast<int8_t>(c.x);
        engine->ball_y = static_cast<int8_t>(c.y);
        engine->ball_height = static_cast<int8_t>(c.h);
        engine->restart = 0;
        draws.asked.clear();
        script({});
        p->clear_ball(static_cast<int8_t>(c.h), true);
        ASSERT_GE(draws.asked.size(), 3u);
        EXPECT_EQ(draws.asked[0], c.first_draw);
        // No low or high flag: the column spreads by two draws of m; then the
        // pull's wing draw of 2 when it runs.
        if (c.pull) EXPECT_EQ(draws.asked[3], 2);
        p->slot = -1;
        engine->remove_player_from_pitch(p, -1);
    }
}

TEST_F(ClearanceTest, ADefenderOnHisEndRowsKeepsTheUnpulledTarget) {
    MATCH_PLAYER* p = fit(0, 3, 3, POS_D | POS_C, 4, 1);
    p->direction = 0;
    p->vision_roll = 3;
    engine->ball_x = 4;
    engine->ball_y = 1;
    // Kind 9 forward: row 1 + 4 + 2 = 7; column 4 - 1 + 0 = 3.
    script({2, 1, 0});
    p->clear_ball(0, false);
    EXPECT_EQ(engine->flight_target_x, 3);
    EXPECT_EQ(engine->flight_target_y, 7);
}

// ---------------------------------------------------------------- holding the ball

class HoldTest : public PassingTest {
protected:
    MATCH_PLAYER* holder = nullptr;
    void SetUp() override {
        PassingTest::SetUp();
        holder = passer;
        holder->action_scores[16] = 300;
        passing_services.apply_side_reaction = [](QX3_MATCH_ENGINE*, int side, float f) {
            calls().push_back("reaction " + std::to_string(side) + " " + std::to_string(f));
        };
    }
};

TEST_F(HoldTest, OnlyTheBallHolderHolds) {
    holder->condition = 5000;
    script({7});
    holder->hold_ball(0);
    // The tiredness draw comes first, also for a player without the ball.
    EXPECT_EQ(draws.asked, (std::vector<int32_t>{500}));
    EXPECT_TRUE(raised_events().empty());
    EXPECT_TRUE(challenge_calls().empty());
}

TEST_F(HoldTest, LateHoldingWindsTheOpponentsUp) {
    give_ball(holder);
    const int pressure = engine->side_pressure[0];
    script({120});
    holder->hold_ball(1);
    EXPECT_EQ(draws.asked, (std::vector<int32_t>{300}));
    EXPECT_EQ(calls(), (std::vector<std::string>{"reaction 1 2.250000"}));
    EXPECT_EQ(engine->side_pressure[0], pressure + 10 + 1);
    EXPECT_EQ(holder->challenge_bonus, 120);
    EXPECT_EQ(event_ids(), (std::vector<int>{8499}));
    EXPECT_EQ(engine->ball_holder, holder);
}

TEST_F(HoldTest, TheChallengeMustReachTheHoldValue) {
    MATCH_PLAYER* o = fit(1, 4, 4, POS_M | POS_C, 4, 4);
    give_ball(holder);
    fake_challenge(0) = {o, 50, 21, 0, 3};
    script({120});
    holder->hold_ball(0);
    EXPECT_EQ(challenge_calls(), (std::vector<int>{16}));
    EXPECT_EQ(calls(), (std::vector<std::string>{"challenge 50 16 holding 120"}));
    EXPECT_EQ(holder->challenge_bonus, 70);
    EXPECT_EQ(o->busy_steps, 3);
    ASSERT_EQ(raised_events().size(), 1u);
    EXPECT_EQ(raised_events()[0].id, 8557);
    EXPECT_EQ(raised_events()[0].player2, 4);

    // Strength reaching v: the challenge sequence takes over and the hold ends.
    raised_events().clear();
    holder->challenge_bonus = 0;
    holder->action = 0;
    fake_challenge(0) = {o, 120, 21, 0, 3};
    script({120});
    holder->hold_ball(0);
    EXPECT_TRUE(raised_events().empty());
    EXPECT_EQ(holder->challenge_bonus, 0);
}

TEST_F(HoldTest, NoHoldEventForABallInTheHandsOrAHolderAlreadyHolding) {
    give_ball(holder);
    engine->ball_height = -1;
    // The height term asks for a negative range: -50.
    script({0, 100});
    holder->hold_ball(0);
    EXPECT_EQ(draws.asked, (std::vector<int32_t>{-50, 300}));
    EXPECT_TRUE(raised_events().empty());
    EXPECT_EQ(engine->ball_height, -1);

    engine->ball_height = 2;
    holder->action = 16;
    draws.asked.clear();
    script({0, 100});
    holder->hold_ball(0);
    EXPECT_TRUE(raised_events().empty());
    EXPECT_EQ(engine->ball_height, 2);
}


// ---------------------------------------------------------------- receiving

class ReceiveTest : public PassingTest {
protected:
    MATCH_PLAYER* r = nullptr;
    void SetUp() override {
        PassingTest::SetUp();
        r = receiver_at(4, 5);
        for (int k : {12, 13, 21, 46, 59}) r->action_scores[k] = 500;
        engine->ball_travel = 1;
        engine->ball_x = 4;
        engine->ball_y = 5;
        // Quick to face forward: no jitter in the turn.
        r->anticipation_roll = 15;
        r->agility_roll = 15;
    }
};

TEST_F(ReceiveTest, TheAwkwardnessOfTheBallByAngleAndHeight) {
    struct CASE {
        int angle, height;
        int ap;
    } cases[] = {
        {0, 0, 792},   // straight at him: 360 / 5 x 11
        {90, 0, 72},   // from the side: (360 - 180) / 5 x 2
        {120, 1, 60},  // from behind: (360 - 240) / 4 x 2
        {45, 2, 630},  // (360 - 90) / 3 x (11 - 4)
        {170, 3, 20},  // (360 - 340) / 2 x 2
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << c.angle << " height " << c.height);
        engine->ball_holder = nullptr;
        engine->ball_direction = 0;
        engine->ball_height = static_cast<int8_t>(c.height);
        r->direction = static_cast<int16_t>(c.angle);
        draws.asked.clear();
        engine->ball_travel = 1;
        // The turn (forward, no jitter) when the ball comes from in front,
        // the handling chance, the control score; then the awkwardness and
        // the margin.
        if (c.angle < 91)
            script({0, 119, 1, 100, 0, 0});
        else
            script({1, 100, 0, 0});
        r->receive_ball(50, 4, 3);
        std::vector<int32_t> expected;
        if (c.angle < 91) expected = {200, 120};
        expected.insert(expected.end(), {100, 500, c.ap, 50});
        ASSERT_GE(draws.asked.size(), expected.size());
        EXPECT_EQ(std::vector<int32_t>(draws.asked.begin(), draws.asked.begin() + expected.size()), expected);
    }
}

TEST_F(ReceiveTest, TheTravelOfTheBallCostsMargin) {
    struct CASE {
        int travel, pitch;
        std::vector<int32_t> pitch_draws;
        int margin;
    } cases[] = {
        {1, 2, {}, 500},           // a travel of 1 leaves it
        {3, 0, {}, 500 - 160},     // (3 - 1)^3 x 20
        {3, 2, {3}, 500 - 160 - 2 * (1 + 1)},   // the pitch draw 1
        {2, 32, {8}, 500 - 20 - 1 * (1 + 3)},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << "travel " << c.travel << " pitch " << c.pitch);
        engine->ball_holder = nullptr;
        engine->ball_travel = static_cast<int16_t>(c.travel);
        engine->pitch_condition = static_cast<uint8_t>(c.pitch);
        engine->ball_direction = 0;
        r->direction = 180;  // the ball from behind: no turn, no awkwardness
        draws.asked.clear();
        script({1, 2, 3});
        r->receive_ball(500, 4, 3);
        std::vector<int32_t> expected = c.pitch_draws;
        expected.insert(expected.end(), {100, 500, c.margin});
        ASSERT_GE(draws.asked.size(), expected.size());
        EXPECT_EQ(std::vector<int32_t>(draws.asked.begin(), draws.asked.begin() + expected.size()), expected);
    }
}

TEST_F(ReceiveTest, AGoalkeeperInHisAreaNeverHandlesIt) {
    MATCH_PLAYER* k = fit(0, 0, 0, POS_GK, 4, 0);
    k->action_scores[13] = 500;
    k->direction = 180;
    engine->ball_direction = 0;
    script({100});
    k->receive_ball(0, 4, 3);
    EXPECT_EQ(draws.asked.front(), 500);
    EXPECT_EQ(engine->ball_holder, k);
    EXPECT_EQ(k->action, 13);

    // An outfield player in his own area: 500 + 100.
    MATCH_PLAYER* d = fit(0, 2, 2, POS_D | POS_C, 3, 1);
    d->direction = 180;
    draws.asked.clear();
    script({1});
    d->receive_ball(0, 4, 3);
    EXPECT_EQ(draws.asked.front(), 600);
}

TEST_F(ReceiveTest, UnchallengedAGoodControlRaisesTheBonusAndTheFirstTouch) {
    r->direction = 180;
    engine->ball_direction = 0;
    engine->ball_receiver = r;
    // Handling chance, control 450, then the first-touch draws 150 >= 100.
    script({1, 450, 150, 100});
    r->receive_ball(0, 4, 3);
    EXPECT_EQ(engine->ball_holder, r);
    EXPECT_EQ(r->action, 13);
    EXPECT_EQ(r->challenge_bonus, 200);  // 450 - 0 - 200, held at 200
    EXPECT_EQ(engine->good_first_touch, 1);
    EXPECT_EQ(engine->attack_build_up, 450 * 2 / 11 + 100);
    EXPECT_EQ(calls(), (std::vector<std::string>{"turn 7"}));
}

TEST_F(ReceiveTest, AnOffenceInControllingItEndsTheReception) {
    static int punished;
    punished = 0;
    passing_services.judge_contact_foul = [](QX3_MATCH_ENGINE*, MATCH_PLAYER*, int16_t, uint8_t* cls, int8_t* sev) {
        *cls = 4;
        *sev = 2;
        return true;
    };
    passing_services.resolve_own_offence = [](QX3_MATCH_ENGINE*, MATCH_PLAYER*, uint8_t, uint8_t, int8_t) {
        ++punished;
    };
    r->direction = 180;
    engine->ball_direction = 0;
    // G from (4, 5) to (4, 11) is 6: a draw of 32; not 0, punished.
    script({1, 300, 5});
    r->receive_ball(0, 4, 3);
    EXPECT_EQ(draws.asked.back(), 32);
    EXPECT_EQ(punished, 1);
    EXPECT_EQ(engine->ball_holder, nullptr);
    EXPECT_TRUE(challenge_calls().empty());
}

TEST_F(ReceiveTest, TheChallengerWinsWhenHisStrengthReachesTheControl) {
    MATCH_PLAYER* o = fit(1, 4, 4, POS_M | POS_C, 4, 5);
    o->rating = 6000;
    fake_challenge(0) = {o, 900, 21, 2, 0};
    r->direction = 180;
    engine->ball_direction = 0;
    // Handling chance, control 300; S >= C so the challenger's challenge is
    // judged (clean); C is not above S and the draw of 5 is not 0.
    script({1, 300, 1});
    r->receive_ball(0, 4, 3);
    EXPECT_EQ(challenge_calls(), (std::vector<int>{13}));
    EXPECT_EQ(engine->ball_holder, o);
    EXPECT_EQ(o->challenge_bonus, 200);  // 900 - 300 - 200, held at 200
    EXPECT_EQ(o->tackles, 1);
    EXPECT_EQ(o->tackles_won, 1);
    EXPECT_EQ(o->rating, 6000 - 70 + 200 + 400);
    EXPECT_EQ(r->busy_steps, 2);
    EXPECT_EQ(o->action, 21);
}

TEST_F(ReceiveTest, KeepingAHighBallWinsTheAerialDuel) {
    MATCH_PLAYER* o = fit(1, 4, 4, POS_M | POS_C, 4, 5);
    fake_challenge(0) = {o, 100, 21, 0, 2};
    engine->ball_height = 4;
    engine->ball_direction = 0;
    r->direction = 180;
    r->jumping = 10;
    o->jumping = 12;
    // Handling chance; 21 (0 not above 0); control 400; the draw of 5 for
    // the challenger's judgement (1: none); the duel's draw of 6.
    script({1, 0, 0, 400, 1, 0});
    r->receive_ball(0, 4, 3);
    EXPECT_EQ(engine->ball_holder, r);
    EXPECT_EQ(r->action, 123);
    EXPECT_EQ(event_ids(), (std::vector<int>{8029}));
    EXPECT_EQ(r->headers_won, 1);
    EXPECT_EQ(o->headers, 1);
    EXPECT_EQ(o->busy_steps, 2);
    EXPECT_EQ(r->challenge_bonus, 100);  // 0 + 400 - 100 - 200
    EXPECT_EQ(calls(), (std::vector<std::string>{"turn 7"}));
}


// A high ball taken on the chest drops to height 2, but what follows goes by
// the height it came in at: with a challenger it is still an aerial duel, and
// without one the chest event is made and no first touch in stride is given.
TEST_F(ReceiveTest, AHighBallTakenOnTheChestStillCameInHigh) {
    struct CASE {
        const char* name;
        bool challenger;
        std::vector<int> events;
        int action, bonus, build_up;
    };
    const std::vector<CASE> cases = {
        // C = 400 (margin 100 leaves the chest open: 100 > 7 x (20 - 15)).
        {"challenged", true, {8029}, 123, 100, 400 * 2 / 11},   // 0 + 400 - 100 - 200
        {"unchallenged", false, {8558}, 12, 0, 400 * 2 / 11},  // bonus left as it was
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        raised_events().clear();
        calls().clear();
        r->action = 0;
        r->challenge_bonus = 0;
        r->headers_won = 0;
        engine->ball_holder = nullptr;
        engine->good_first_touch = 0;
        engine->attack_build_up = 0;
        engine->ball_height = 4;
        engine->ball_direction = 0;
        r->direction = 180;
        r->jumping = 10;
        MATCH_PLAYER* o = fit(1, 4, 4, POS_M | POS_C, 3, 5);
        o->jumping = 12;
        fake_challenge(0) = c.challenger ? FAKE_CHALLENGE{o, 100, 21, 0, 0} : FAKE_CHALLENGE{};
        // Handling chance; chest control 400; the margin draw; then with a
        // challenger the draw of 5 (1: his challenge is not judged) and the
        // duel's draw of 6, without one the first-touch draw of 200.
        if (c.challenger)
            script({1, 400, 0, 1, 0});
        else
            script({1, 400, 0, 0});
        r->receive_ball(100, 4, 3);
        EXPECT_EQ(engine->ball_holder, r);
        EXPECT_EQ(engine->ball_height, 2);
        EXPECT_EQ(event_ids(), c.events);
        EXPECT_EQ(r->action, c.action);
        EXPECT_EQ(r->challenge_bonus, c.bonus);
        EXPECT_EQ(r->headers_won, c.challenger ? 1 : 0);
        EXPECT_EQ(engine->good_first_touch, 0);
        EXPECT_EQ(engine->attack_build_up, c.build_up);
        EXPECT_EQ(calls(), (std::vector<std::string>{"turn 7"}));
    }
}

TEST_F(ReceiveTest, AFoulByTheChallengerIsGivenOrWaitsForAdvantage) {
    static std::vector<std::string> fouls;
    fouls.clear();
    passing_services.judge_challenge = [](QX3_MATCH_ENGINE*, MATCH_PLAYER* c, MATCH_PLAYER*, uint8_t, char,
                                          uint8_t* cls, int8_t* sev, uint8_t* dived) -> uint8_t {
        *cls = 4;
        *sev = 2;
        *dived = 0;
        return c->side == 1 ? 1 : 0;  // only the challenger fouls
    };
    passing_services.give_challenge_foul = [](QX3_MATCH_ENGINE*, MATCH_PLAYER* o, MATCH_PLAYER* v, uint8_t code,
                                              uint8_t kind, uint8_t, int8_t, uint8_t, uint8_t) {
        fouls.push_back(std::to_string(o->side) + " on " + std::to_string(v->side) + " code " +
                        std::to_string(code) + " kind " + std::to_string(kind));
    };
    MATCH_PLAYER* o = fit(1, 4, 4, POS_M | POS_C, 4, 5);
    fake_challenge(0) = {o, 100, 21, 0, 0};
    r->direction = 180;
    engine->ball_direction = 0;
    // Handling chance, control 400; C > S, yet one time in five (0) the
    // challenger is judged; the draw of 30 is not 0: the foul is given.
    script({1, 400, 0, 1});
    r->receive_ball(0, 4, 3);
    EXPECT_EQ(fouls, (std::vector<std::string>{"1 on 0 code 21 kind 1"}));
    EXPECT_NE(engine->ball_holder, r);

    // The draw of 30 at 0: advantage; the receiver keeps the ball with the
    // foul waiting.
    fouls.clear();
    script({1, 400, 0, 0});
    r->receive_ball(0, 4, 3);
    EXPECT_TRUE(fouls.empty());
    EXPECT_EQ(engine->pending_foul.offender, o);
    EXPECT_EQ(engine->pending_foul.victim, r);
    EXPECT_EQ(engine->ball_holder, r);
}

// ---------------------------------------------------------------- choice of pass and receiver

class PassChoiceTest : public PassingTest {
protected:
    uint8_t type = 0, into_space = 0;
    int8_t tx = -9, ty = -9;
    int32_t best = 0;
    MATCH_PLAYER* choose(int requested) {
        return engine->choose_pass(engine->ball_holder->zone_x, engine->ball_holder->zone_y, &type, &into_space, &tx,
                                   &ty, &best, requested);
    }
};

TEST_F(PassChoiceTest, TheThresholdRisesWithTheTimeOnTheBall) {
    give_ball(passer);
    passer->ball_time = 100;
    engine->restart = 3;
    script({30, 70});
    EXPECT_EQ(choose(-1), nullptr);  // nobody to pass to
    EXPECT_EQ(best, 3 * (100 - 1000) - 30 + 70);
    EXPECT_EQ(engine->restart, 0);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(tx, -9);
}

TEST_F(PassChoiceTest, AHolderThroughOnGoalAndSeeingItDoesNotPass) {
    passing_services.is_through_on_goal = [](QX3_MATCH_ENGINE*, MATCH_PLAYER* p) { return p->zone_y >= 6 ? 1 : 0; };
    receiver_at(3, 9);
    passer->set_zone(4, 8);
    passer->direction = 0;
    give_ball(passer);
    script({});
    EXPECT_EQ(choose(-1), nullptr);
    EXPECT_EQ(draws.asked, (std::vector<int32_t>{500, 500}));
}

TEST_F(PassChoiceTest, AKeeperNeverConsidersTeamMatesBehindHisRow) {
    passer->slot = -1;
    engine->remove_player_from_pitch(passer, -1);
    MATCH_PLAYER* k = fit(0, 0, 0, POS_GK, 4, 1);
    k->direction = 0;
    give_ball(k);
    // Behind him (row 0) and in view: not considered.
    MATCH_PLAYER* behind = fit(0, 2, 2, POS_D | POS_L, 2, 0);
    script({});
    EXPECT_EQ(choose(-1), nullptr);

    // On his own row: chosen, a short pass to his feet.
    behind->set_zone(2, 1);
    script({0, 0, 1});
    EXPECT_EQ(choose(-1), behind);
    EXPECT_EQ(type, 11);
    EXPECT_EQ(into_space, 0);
    EXPECT_EQ(tx, 2);
    EXPECT_EQ(ty, 1);
}

TEST_F(PassChoiceTest, AReceiverBeyondTheOffsideRowIsCharged) {
    // No opponent on the pitch: every space is 5000; the offside row moves
    // while the receiver stays, margin 2: m = (2 + 1)^2 + 1 = 10.
    passer->direction = 0;
    passer->vision_roll = 0;
    give_ball(passer);
    passer->ball_time = -32000;  // a threshold low enough for the charged score
    MATCH_PLAYER* r = receiver_at(4, 7);
    fit(1, 8, 8, POS_D | POS_C, 0, 0);  // far away, so that the scores stay in range
    r->movement_roll = 5;
    engine->offside_row[0] = 5;
    int32_t scores[2];
    for (int fails = 0; fails < 2; ++fails) {
        draws.asked.clear();
        // Threshold draws, the target draw (not 0: his zone), the offside
        // draw: 6 beats his movement roll, 5 does not.
        script({0, 0, 1, fails ? 6 : 5});
        ASSERT_EQ(choose(12), r);
        ASSERT_GE(draws.asked.size(), 4u);
        EXPECT_EQ(draws.asked[3], 10 * 10 + 10);
        scores[fails] = best;
    }
    EXPECT_EQ(static_cast<int64_t>(scores[0]) - scores[1], 4 * (100 * 0 + 125) * 100);
}

TEST_F(PassChoiceTest, AThrowInSkipsTheLaneAndTheOffsideCharge) {
    passer->direction = 180;  // facing away from the receiver
    passer->throw_ins = 20;   // a throw reaching 20 x 0.1 + 1 = 3 zones
    give_ball(passer);
    MATCH_PLAYER* r = receiver_at(4, 7);
    fit(1, 8, 8, POS_D | POS_C, 4, 9);
    engine->offside_row[0] = 5;
    script({0, 0, 1});
    EXPECT_EQ(choose(11), nullptr);  // he cannot see him
    draws.asked.clear();
    script({0, 0, 1});
    EXPECT_EQ(choose(54), r);
    EXPECT_EQ(type, 54);
    for (int32_t n : draws.asked) EXPECT_NE(n, 110);
}

TEST_F(PassChoiceTest, ARequestedTypeOutOfRangeCostsOneHundredThousand) {
    passer->direction = 0;
    give_ball(passer);
    MATCH_PLAYER* r = receiver_at(4, 7);  // three zones away
    fit(1, 8, 8, POS_D | POS_C, 4, 8);    // so that the spaces stay small
    // The out-of-range score can only win against a threshold lower still.
    passer->ball_time = -32000;
    int32_t scores[2];
    const int requested[2] = {12, 11};  // any type (no range), then a short pass
    for (int i = 0; i < 2; ++i) {
        script({0, 0, 1});
        ASSERT_EQ(choose(requested[i]), r);
        EXPECT_EQ(type, requested[i]);
        scores[i] = best;
    }
    EXPECT_EQ(scores[0] - scores[1], 100000);
}

TEST_F(PassChoiceTest, ARunIntoSpaceIsTargeted) {
    passing_services.find_run_target = [](QX3_MATCH_ENGINE*, MATCH_PLAYER*, int8_t* x, int8_t* y, uint8_t) {
        *x = 5;
        *y = 13;  // clamped to the grid
        return true;
    };
    passer->direction = 0;
    give_ball(passer);
    MATCH_PLAYER* r = receiver_at(4, 7);
    fit(1, 8, 8, POS_D | POS_C, 4, 8);
    script({0, 0, 0});  // the target draw 0 does not beat m x 0.1 = 0
    ASSERT_EQ(choose(12), r);
    EXPECT_EQ(into_space, 1);
    EXPECT_EQ(tx, 5);
    EXPECT_EQ(ty, 11);
}

}  // namespace
