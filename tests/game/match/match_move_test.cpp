// A match player's move by one zone (runs with the ball and their outcomes,
// positional moves, arrival), his turn in a play step, and the moves of a
// player whose side has the ball or has not.
#include "step_play_scene.h"

#include <gtest/gtest.h>

namespace {

class MoveTest : public STEP_SCENE {
protected:
    MATCH_PLAYER* H = nullptr;  // side 0's runner
    MATCH_PLAYER* O = nullptr;  // side 1's challenger
    MATCH_PLAYER* back = nullptr;

    void SetUp() override {
        STEP_SCENE::SetUp();
        H = put(0, 9, 9, POS_M | POS_C, 4, 5);
        O = put(1, 6, 6, POS_M | POS_C, 4, 5);
        back = put(1, 2, 2, POS_D | POS_C, 4, 9);
        engine->deepest_outfielder[1] = back;
        H->action_scores[15] = H->action_scores[17] = H->action_scores[18] = 100;
        H->action = 17;  // already running: no run commentary draw
        give_ball(H);
    }
};

// Outcomes of a run: going past with or without a challenger, losing the
// ball, and the challenger winning it (a tie goes to him).
TEST_F(MoveTest, RunOutcomesFollowTheRunValueAndTheChallenge) {
    struct CASE {
        const char* name;
        bool injured;
        bool challenger;
        int strength;
        int16_t act;
        std::vector<int32_t> draws;  // the run, time on the ball, then the rest
        int zone_y;                  // where the runner ends
        char holder;  // 'H' the runner, 'O' the challenger, '-' nobody
        int rating;        // the runner's
        int build_up;
        int O_busy;
        int event;
    };
    const CASE cases[] = {
        {"no challenger", false, false, 0, 17, {50, 0}, 6, 'H', 6109, 36, 0, 8017},
        {"injured", true, false, 0, 17, {50, 0, 0, 1}, 6, '-', 5950, 0, 0, 8002},
        {"tie to the challenger", false, true, 50, 17, {50, 0}, 5, 'O', 6080, 0, 0, 8013},
        {"beaten on a run", false, true, 40, 17, {50, 0, 1, 1}, 6, 'H', 6200, 400, 2, 8010},
        {"beaten on a turn", false, true, 40, 15, {50, 0, 1}, 6, 'H', 6175, 300, 1, 8009},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        H->injury_pending = c.injured;
        fakes.challenger = c.challenger ? O : nullptr;
        fakes.challenge.strength = static_cast<int16_t>(c.strength);
        fakes.challenge.code = 19;
        fakes.challenge.detail2 = 1;
        script({});
        draws.values.assign(c.draws.begin(), c.draws.end());
        H->move_to(4, 6, c.act, 0, 0);
        EXPECT_EQ(H->zone_y, c.zone_y);
        EXPECT_EQ(engine->ball_holder, c.holder == 'H' ? H : c.holder == 'O' ? O : nullptr);
        EXPECT_EQ(H->rating, c.rating);
        EXPECT_EQ(engine->attack_build_up, c.build_up);
        EXPECT_EQ(O->busy_steps, c.O_busy);
        EXPECT_TRUE(raised(c.event));
        // The run value draws come first (a fresh player on the ground draws
        // no noise and no height term): the run, then the time on the ball.
        ASSERT_GE(draws.asked.size(), 2u);
        EXPECT_EQ(draws.asked[0], 100);
        EXPECT_EQ(draws.asked[1], -30);
    }
}

TEST_F(MoveTest, AWinningChallengerTakesTheBallWithHisMargin) {
    fakes.challenger = O;
    fakes.challenge = {60, 19, 2, 3, 0};
    script({50});
    H->move_to(4, 6, 17, 0, 0);
    EXPECT_EQ(engine->ball_holder, O);
    EXPECT_EQ(H->zone_y, 5);  // the beaten runner keeps his zone
    EXPECT_EQ(O->challenge_bonus, -190);  // S - v - 200
    // 400 for a midfielder, x 0.85 in the middle rows.
    EXPECT_EQ(O->rating, 6100 + 340);
    EXPECT_EQ(O->tackles_won, 1);
    EXPECT_EQ(H->busy_steps, 1 + 2);
    EXPECT_EQ((std::vector<std::string>{"challenge", "judge", "credit", "remark", "settle"}), fakes.calls);
}

TEST_F(MoveTest, AFoulGivenEndsTheRun) {
    fakes.challenger = O;
    fakes.challenge = {60, 19, 2, 3, 0};
    fakes.foul_given = true;
    script({50});
    H->move_to(4, 6, 17, 0, 0);
    EXPECT_EQ(H->zone_y, 5);
    EXPECT_EQ((std::vector<std::string>{"challenge", "judge"}), fakes.calls);
}

TEST_F(MoveTest, TheRunValueDrawsFollowPitchHeightAndTimeOnTheBall) {
    H->condition = 9000;  // noise range 1000^2 / 50000 = 20
    engine->pitch_condition = 8;
    engine->ball_height = 2;
    H->ball_time = 300;
    script({3, 80, 0, 0});
    H->move_to(4, 6, 18, 0, 0);
    ASSERT_GE(draws.asked.size(), 4u);
    EXPECT_EQ(draws.asked[0], 20);
    EXPECT_EQ(draws.asked[1], 97);   // bonus 0 - N 3 + score 100
    EXPECT_EQ(draws.asked[2], 5);    // a heavy pitch: 2 + random(5)
    EXPECT_EQ(draws.asked[3], 400);  // height 2: 8 x 50
    // 300 / 10 - 30 = 0: no draw for the time on the ball.
    if (draws.asked.size() > 4) EXPECT_NE(draws.asked[4], -30);
}

TEST_F(MoveTest, ARunValueBelowOneCanLoseTheBallOnTechnique) {
    H->technique = 5;
    H->action_scores[17] = 40;
    script({0, 0, 0, 0, 0});
    H->move_to(4, 6, 17, 0, 0);
    EXPECT_EQ(draws.asked.at(2), 100);  // technique x 5 + 75
    EXPECT_EQ(engine->ball_holder, nullptr);
    EXPECT_EQ(engine->possession_side, 255);
    EXPECT_EQ(engine->ball_y, 6);  // left at his feet in the new zone
}

TEST_F(MoveTest, ABreakawayRaisesTheClearRunEvent) {
    // Alone in the attacking third, nobody near: 8005 (no offside trap).
    H->set_zone(4, 9);
    O->set_zone(4, 2);
    back->set_zone(0, 2);
    give_ball(H);
    script({50});
    H->move_to(4, 10, 18, 1, 0);
    EXPECT_TRUE(raised(8005));
    // + finishing 10 + 20; going past costs min(0, 50 - 250 + 10 x 10) = -100;
    // + 50 for nobody in his zone.
    EXPECT_EQ(H->challenge_bonus, -20);
}

TEST_F(MoveTest, AMoveToHisOwnZoneOnlyLetsMarkersFollow) {
    MATCH_PLAYER* P = put(0, 4, 4, POS_D | POS_C, 2, 3);
    MATCH_PLAYER* M = put(1, 9, 9, POS_F | POS_C, 2, 4);
    M->busy_steps = 2;  // cannot join his zone
    P->markers[0] = M;
    P->marker_count = 1;
    script({});
    P->move_to(2, 3, -1, 0, 0);
    EXPECT_EQ(P->zone_x, 2);
    EXPECT_EQ(P->zone_y, 3);
    EXPECT_EQ(P->busy_steps, 1);
    EXPECT_TRUE(draws.asked.empty());
}

TEST_F(MoveTest, ArrivalTiresByTheDistanceMoved) {
    MATCH_PLAYER* P = put(0, 4, 4, POS_D | POS_C, 2, 3);
    P->stamina = 10;
    P->agility_roll = 1;
    script({});
    P->move_to(3, 4, -1, 0, 0);
    EXPECT_EQ(P->zone_x, 3);
    EXPECT_EQ(P->zone_y, 4);
    // 1.41 x (7 - (10 x 0.5 + 15) / 6), taken at 12/11 of it by a fresh player.
    const double f = 1.41 * (7 - (10 * 0.5 + 15) / 6.0);
    EXPECT_NEAR(10000 - P->condition, f * 12 / 11, 0.05);
    EXPECT_EQ(cell(3, 4).count[0], 1);
    EXPECT_EQ(cell(2, 3).count[0], 0);
    EXPECT_EQ(P->on_pitch_index, 0);
}

TEST_F(MoveTest, AnEmptySideOneFurthestEntryCountsAsRowNine) {
    const struct {
        int from_y, to_y;
        bool becomes;
    } cases[] = {{10, 9, false}, {9, 8, true}};
    int index = 7;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to_y);
        ++index;
        MATCH_PLAYER* P = put(1, index, index, POS_F | POS_C, 6, c.from_y);
        P->agility_roll = 1;
        engine->furthest_outfielder[1] = nullptr;
        script({});
        P->move_to(6, static_cast<int8_t>(c.to_y), -1, 0, 0);
        EXPECT_EQ(engine->furthest_outfielder[1] == P, c.becomes);
        engine->furthest_outfielder[0] = nullptr;
    }
}

TEST_F(MoveTest, AChaserReachingALooseBallTakesIt) {
    engine->ball_holder->release_ball();
    engine->ball_holder = nullptr;
    MATCH_PLAYER* P = put(0, 10, 10, POS_F | POS_C, 4, 9);
    P->agility_roll = 1;
    engine->ball_x = 4, engine->ball_y = 10;
    engine->shot_rebound = 1;
    script({});
    P->move_to(4, 10, 256, 0, 0);
    EXPECT_EQ(engine->ball_holder, P);
    EXPECT_TRUE(raised(8467));  // a rebound in front of goal
    EXPECT_EQ(P->rating, 6104);
}

TEST_F(MoveTest, APassToAnOpponentIsCutOffByAPlayerReachingItsZone) {
    engine->ball_holder->release_ball();
    MATCH_PLAYER* R = put(1, 10, 10, POS_F | POS_C, 4, 3);
    engine->ball_receiver = R;
    MATCH_PLAYER* P = put(0, 10, 10, POS_D | POS_C, 3, 2);
    P->agility_roll = 1;
    engine->ball_x = 4, engine->ball_y = 3;
    script({});
    P->move_to(4, 3, -1, 0, 0);
    EXPECT_EQ(engine->ball_holder, P);
    EXPECT_TRUE(raised(8032));
    EXPECT_EQ(P->rating, 6128);
    // A ball travelling to a team-mate is left alone.
    engine->ball_holder->release_ball();
    MATCH_PLAYER* Q = put(1, 11, 11, POS_M | POS_C, 5, 4);
    Q->agility_roll = 1;
    engine->ball_receiver = R;
    engine->ball_x = 4, engine->ball_y = 4;
    Q->move_to(4, 4, -1, 0, 0);
    EXPECT_EQ(engine->ball_holder, nullptr);
}

// A run off the end of the pitch takes the ball out of play; the runner
// himself stays on the grid.
TEST_F(MoveTest, ARunOffThePitchSendsTheBallOutAndKeepsTheRunnerOnTheGrid) {
    static int out_side;
    out_side = -1;
    turn_services.check_ball_out_of_play = [](QX3_MATCH_ENGINE*, int side) {
        out_side = side;
        return 4;
    };
    H->set_zone(4, 11);
    give_ball(H);
    script({50});
    H->move_to(4, 12, 17, 0, 0);
    EXPECT_EQ(out_side, 0);
    EXPECT_EQ(engine->ball_y, 12);
    EXPECT_EQ(H->zone_y, 11);
    EXPECT_EQ(cell(4, 11).count[0], 1);
}

TEST_F(MoveTest, AnUnknownHolderActionIsReportedAndTheMoveCompletes) {
    script({50});
    H->move_to(4, 6, 12, 0, 0);
    EXPECT_EQ(H->zone_y, 6);
    EXPECT_STREQ(get_error_detail(), "MATCH_PLAYER::move_to() - unknown action 12");
}

// ---------------------------------------------------------------- the turn

class TurnTest : public STEP_SCENE {};

// A quick, mobile player shakes his markers off: a marker follows only while
// movement x pace is at most random(900) + 50.
TEST_F(TurnTest, MarkersFollowUnlessThePlayerShakesThemOff) {
    const struct {
        int draw;
        bool follows;
    } cases[] = {{49, false}, {50, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.draw);
        TearDown();
        SetUp();
        MATCH_PLAYER* P = put(0, 7, 7, POS_F | POS_C, 4, 6);
        MATCH_PLAYER* M = put(1, 3, 3, POS_D | POS_C, 4, 7);
        M->marking_roll = 1;  // a defending roll: he can join the zone
        M->action = 0;
        P->markers[0] = M;
        P->marker_count = 1;
        P->movement_roll = 10;
        P->pace_roll = 10;
        script_by_range({{900, {c.draw}}});
        P->shadow_markers();
        EXPECT_EQ(draws.asked.at(0), 900);
        EXPECT_EQ(M->action != 0, c.follows);
    }
}

TEST_F(TurnTest, AFitOutfielderNeverPausesForTiredness) {
    MATCH_PLAYER* P = put(0, 7, 7, POS_M | POS_C, 4, 4);
    P->busy_steps = 1;
    // a = 64 (the largest draw of 65), b = 0: 0 + 78.125 > 64.
    script({64, 0, 1});
    P->take_turn();
    EXPECT_EQ(P->action, 103);  // still busy: step 4
    EXPECT_EQ(draws.asked[0], 65);
    EXPECT_EQ(draws.asked[1], 10);
}

TEST_F(TurnTest, ATiredOutfielderPausesWithoutRecovery) {
    MATCH_PLAYER* P = put(0, 7, 7, POS_M | POS_C, 4, 4);
    P->condition = 1280;  // 10 per 128
    script({20, 5});
    P->take_turn();
    EXPECT_EQ(P->action, 103);
    EXPECT_EQ(P->busy_steps, 0);
    EXPECT_EQ(P->condition, 1280);
}

TEST_F(TurnTest, AGoalkeeperSkipsTheRestingRulesButPausesWhenBusy) {
    MATCH_PLAYER* K = put(0, 0, 0, POS_GK, 4, 0);
    K->busy_steps = 2;
    script({});
    K->take_turn();
    EXPECT_EQ(K->action, 103);
    EXPECT_TRUE(draws.asked.empty());
}

// A holder whose decision leaves him busy decides once; otherwise he may act
// again when his anticipation draw beats the second draw.
TEST_F(TurnTest, AHolderDecidesThenActsAgainOnlyByAnticipation) {
    for (int busy : {1, 0}) {
        SCOPED_TRACE(busy);
        TearDown();
        SetUp();
        // A clearance from his own third (the side keeps men behind the
        // ball) ends his decision and the ball leaves him.
        turn_services.clear_ball = [](MATCH_PLAYER* p, int, int) {
            step_fakes()->calls.push_back("clear");
            p->release_ball();
        };
        engine->approach[0] = 3;
        put(0, 0, 0, POS_GK, 4, 0);
        put(1, 0, 0, POS_GK, 4, 11);
        MATCH_PLAYER* P = put(0, 7, 7, POS_M | POS_C, 4, 1);
        give_ball(P);
        P->decisions_roll = 1;
        P->movement_roll = 3;
        P->busy_steps = static_cast<int8_t>(busy);
        script_by_range({{10, {9}}});  // anticipation 10 draws 9; the draw of 5 gives 0
        P->take_turn();
        EXPECT_EQ(std::count(fakes.calls.begin(), fakes.calls.end(), "clear"), 1);
        const long rounds_off_the_ball = std::count(draws.asked.begin(), draws.asked.end(), 65);
        EXPECT_EQ(rounds_off_the_ball, busy ? 0 : 1) << ::testing::PrintToString(draws.asked);
    }
}

// ------------------------------------------------------ in possession

class InPossessionTest : public STEP_SCENE {
protected:
    MATCH_PLAYER* holder = nullptr;
    void SetUp() override {
        STEP_SCENE::SetUp();
        holder = put(0, 5, 5, POS_M | POS_C, 4, 5);
        give_ball(holder);
    }
};

TEST_F(InPossessionTest, AForwardWithTwoMarkersRunsWheneverARunZoneExists) {
    MATCH_PLAYER* F = put(0, 10, 10, POS_F | POS_C, 4, 9);
    F->agility_roll = 1;
    F->marker_count = 2;
    F->markers[0] = put(1, 3, 3, POS_D | POS_C, 4, 9);
    F->markers[1] = put(1, 4, 4, POS_D | POS_C, 3, 9);
    F->markers[0]->busy_steps = F->markers[1]->busy_steps = 5;
    F->movement_roll = 10;
    fakes.run_found = true;
    fakes.run_x = 5, fakes.run_y = 10;
    script({19});  // the largest draw of 20 still beats f = 25.6
    F->move_in_possession();
    EXPECT_EQ(F->action, 106);
    EXPECT_EQ(F->rating, 6107);
    EXPECT_EQ(fakes.run_flags, std::vector<int>{4});
    EXPECT_EQ(F->zone_x, 5);
    EXPECT_EQ(F->zone_y, 10);
}

TEST_F(InPossessionTest, WithoutMarkersTheRunCheckNeverFires) {
    MATCH_PLAYER* F = put(0, 10, 10, POS_F | POS_C, 4, 9);
    F->movement_roll = 10;
    fakes.run_found = true;
    script({0});
    F->move_in_possession();
    EXPECT_NE(F->action, 106);
    EXPECT_EQ(F->rating, 6100);
}

// Counter-attacking sides push up only while the opponents are deep.
TEST_F(InPossessionTest, ACounterAttackingSidePushesUpWhileOpponentsAreDeep) {
    for (int deep : {1, 0}) {
        SCOPED_TRACE(deep);
        TearDown();
        SetUp();
        formation[0]->team_instructions |= 0x1000;
        formation[0]->player_instructions[8][0] |= 0x800000;  // forward runs: ignored under counter attack
        MATCH_PLAYER* P = put(0, 8, 8, POS_M | POS_C, 4, 4);
        P->agility_roll = 1;
        P->movement_roll = 5;
        P->positioning_roll = 20;  // keeps his lane
        engine->opponents_deep[0] = static_cast<uint8_t>(deep);
        engine->offside_row[0] = 11;
        script({0, 0, 0, 0});  // lane kept, the push draw of 16
        P->move_in_possession();
        if (deep) {
            EXPECT_TRUE(asked(16));
            EXPECT_EQ(P->action, 104);
            EXPECT_GT(P->zone_y, 4);  // heading for the goal row
        } else {
            EXPECT_FALSE(asked(16));
        }
    }
}

TEST_F(InPossessionTest, TheAssignedManIsFollowedGoalSide) {
    MATCH_PLAYER* P = put(0, 3, 3, POS_D | POS_C, 4, 4);
    MATCH_PLAYER* man = put(1, 9, 9, POS_F | POS_L, 1, 6);
    man->jumping = 5;
    P->marking_target = man;
    P->positioning_roll = 3;
    P->agility_roll = 1;
    // run check (50), lane kept (positioning x 2 >= random(21)), then
    // random(21) = 10 > jumping.
    script({0, 0, 10});
    P->move_in_possession();
    EXPECT_EQ(P->action, 261);
    // Target (2, 5): one row back towards his goal, one column in; one step.
    EXPECT_EQ(P->zone_x, 3);
    EXPECT_EQ(P->zone_y, 5);
}

// ---------------------------------------------------- out of possession

class OutOfPossessionTest : public STEP_SCENE {
protected:
    MATCH_PLAYER* holder = nullptr;
    void SetUp() override {
        STEP_SCENE::SetUp();
        holder = put(1, 9, 9, POS_F | POS_C, 4, 4);
        give_ball(holder);
    }
};

TEST_F(OutOfPossessionTest, ADefenderWithNoRollsNeverSpringsTheTrap) {
    formation[0]->team_instructions |= 0x400;
    MATCH_PLAYER* D = put(0, 3, 3, POS_D | POS_C, 4, 2);
    MATCH_PLAYER* front = put(1, 10, 10, POS_F | POS_C, 6, 2);
    engine->furthest_outfielder[1] = front;
    engine->offside_row[1] = 2;
    D->agility_roll = 1;
    script({});
    D->move_out_of_possession();
    EXPECT_NE(D->action, 122);
    EXPECT_EQ(draws.asked.at(0), 25);
    D->set_zone(4, 2);
    D->busy_steps = 0;
    D->anticipation_roll = D->decisions_roll = D->positioning_roll = 1;
    script({0});
    D->move_out_of_possession();
    EXPECT_EQ(D->action, 122);
    EXPECT_EQ(D->zone_y, 3);  // one step towards the line + 2
}

TEST_F(OutOfPossessionTest, APlayerWithLittleTeamworkNeverPresses) {
    formation[0]->player_instructions[4][0] |= 0x8000;  // pressing: yes
    MATCH_PLAYER* P = put(0, 4, 4, POS_M | POS_C, 4, 5);
    P->teamwork = 0.4f;
    P->positioning_roll = 20;
    P->agility_roll = 1;
    script({});
    P->move_out_of_possession();
    EXPECT_NE(P->action, 256);
    // random(trunc(0.4 + 0.5)) is random(0): x = 0 without the draw of 10.
    EXPECT_EQ(draws.asked.at(1), 150);
    P->teamwork = 10;
    P->set_zone(4, 5);
    P->busy_steps = 0;
    // trap 25, teamwork 10 (1: not 0), 10 (9), frustration 150.
    script({0, 1, 9, 0});
    P->move_out_of_possession();
    EXPECT_EQ(P->action, 256);
    EXPECT_EQ(P->zone_y, 4);  // pressed into the ball's zone
}

TEST_F(OutOfPossessionTest, AKeeperInHisZoneGathersALooseLowBall) {
    holder->release_ball();
    engine->ball_holder = nullptr;
    MATCH_PLAYER* K = put(0, 0, 0, POS_GK, 4, 0);
    // Put the keeper and the ball where his role wants him with the ball there.
    for (int i = 0; i < 3; ++i) {
        engine->ball_x = K->zone_x, engine->ball_y = K->zone_y;
        int tx, ty;
        engine->get_target_zone(K, tx, ty);
        K->set_zone(static_cast<int8_t>(tx), static_cast<int8_t>(ty));
    }
    engine->ball_x = K->zone_x, engine->ball_y = K->zone_y;
    const int x = K->zone_x, y = K->zone_y;
    script({});
    K->move_out_of_possession();
    EXPECT_EQ(engine->ball_holder, K);
    EXPECT_EQ(K->action, 259);
    EXPECT_TRUE(raised(8006));
    EXPECT_EQ(K->zone_x, x);
    EXPECT_EQ(K->zone_y, y);
}

TEST_F(OutOfPossessionTest, TheBallChaserGoesForTheBall) {
    MATCH_PLAYER* P = put(0, 4, 4, POS_D | POS_C, 4, 2);
    engine->offside_row[1] = 4;  // the holder stands on the line
    fakes.cover = P;
    P->agility_roll = 1;
    script({});
    P->move_out_of_possession();
    EXPECT_EQ(P->action, 256);
    EXPECT_EQ(P->zone_y, 3);
}

}  // namespace
