// Loose balls: scattering a released ball, the ball leaving the pitch, the
// contest of both sides for a loose ball and one player's attempt on a ball
// crossing his zone.
#include "passing_fixture.h"

#include <gtest/gtest.h>

namespace {

class LooseBallTest : public PASSING_SCENARIO {};

TEST_F(LooseBallTest, TheOutOfPlayTableGivesTheRestartBySide) {
    struct CASE {
        int x, y, side;
        int restart, to, event;
    } cases[] = {
        {-1, 5, 0, 2, 1, 8054},   // over a touchline off side 0: throw-in to side 1
        {9, 5, 1, 2, 0, 8054},    // off side 1: throw-in to side 0
        {4, -1, 0, 3, 1, 8053},   // over side 0's goal line off side 0: corner to side 1
        {4, -1, 1, 4, 0, 8055},   // off side 1: goal kick to side 0
        {4, 12, 0, 4, 1, 8055},   // over side 1's goal line off side 0: goal kick to side 1
        {4, 12, 1, 3, 0, 8053},   // off side 1: corner to side 0
        {-1, -1, 1, 2, 0, 8054},  // beyond a corner: the column is tested first
        {9, 5, 255, 2, 0, 8054},  // any other side gives the throw-in to side 0
        {4, -1, 255, 3, 1, 8053}, // and counts as side 0 at the goal lines
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << "ball (" << c.x << ", " << c.y << ") off side " << c.side);
        engine->restart = 0;
        raised_events().clear();
        engine->ball_x = static_cast<int8_t>(c.x);
        engine->ball_y = static_cast<int8_t>(c.y);
        EXPECT_EQ(engine->check_ball_out_of_play(c.side), 1);
        EXPECT_EQ(engine->restart, c.restart);
        EXPECT_EQ(engine->possession_side, c.to);
        ASSERT_EQ(raised_events().size(), 1u);
        EXPECT_EQ(raised_events()[0].id, c.event);
        EXPECT_EQ(raised_events()[0].side, c.to);
    }
}

TEST_F(LooseBallTest, ABallOnTheGridOrAPendingRestartChangesNothing) {
    MATCH_PLAYER* holder = fit(0, 5, 5, POS_M | POS_C, 4, 6);
    give_ball(holder);
    EXPECT_EQ(engine->check_ball_out_of_play(0), 0);
    EXPECT_EQ(engine->restart, 0);
    // The holder loses the ball even when it stays in play.
    EXPECT_EQ(engine->ball_holder, nullptr);
    EXPECT_EQ(engine->possession_side, 255);

    engine->restart = 6;
    engine->ball_x = -1;
    EXPECT_EQ(engine->check_ball_out_of_play(0), 1);
    EXPECT_EQ(engine->restart, 6);
    EXPECT_TRUE(raised_events().empty());
}

TEST_F(LooseBallTest, AReleaseFromAWideColumnCanGoOverTheTouchline) {
    // Column 0, not kept on the pitch: a draw of 2 that is not 0 sends it
    // over the near touchline; the row spreads by two draws.
    script({1, 0, 1, 1, 2});
    EXPECT_EQ(engine->release_ball(0, 5, 1, 0, false, false, nullptr), 1);
    EXPECT_EQ(draws.asked, (std::vector<int32_t>{2, 2, 2, 2, 4}));
    EXPECT_EQ(engine->ball_x, -1);
    EXPECT_EQ(engine->ball_y, 6);
    EXPECT_EQ(engine->ball_travel, 2);
    EXPECT_EQ(engine->ball_height, 2);
    EXPECT_EQ(engine->last_touch_side, 0);
    EXPECT_EQ(engine->restart, 2);
    EXPECT_EQ(engine->possession_side, 1);
}

TEST_F(LooseBallTest, KeptOnThePitchTheRowIsDrawnAgainUntilItIsOnTheGrid) {
    engine->side_pressure[1] = 5;
    // First try: column 4 - 0 + 0, row 0 - 1 + 0 = -1, so all four draws
    // again: column 4 - 0 + 1, row 0 - 0 + 0.
    script({0, 0, 1, 0, 0, 1, 0, 0, 0, 3});
    EXPECT_EQ(engine->release_ball(4, 0, 1, 1, true, false, nullptr), 0);
    EXPECT_EQ(draws.asked, (std::vector<int32_t>{2, 2, 2, 2, 2, 2, 2, 2, 2, 4}));
    EXPECT_EQ(engine->ball_x, 5);
    EXPECT_EQ(engine->ball_y, 0);
    EXPECT_EQ(engine->ball_travel, 1);
    EXPECT_EQ(engine->ball_height, 3);
    EXPECT_EQ(engine->possession_side, 255);
    EXPECT_EQ(engine->side_pressure[1], 6);
    EXPECT_EQ(engine->restart, 0);
}

TEST_F(LooseBallTest, ABallKnockedStraightAtAGoalGoesOnToThatGoalLine) {
    static std::vector<int> lines;
    lines.clear();
    passing_services.ball_at_attacked_goal_line = [](MATCH_PLAYER*, float s) { lines.push_back(s == 1.0f ? 1 : -1); };
    passing_services.ball_at_own_goal_line = [](MATCH_PLAYER*, float) { lines.push_back(0); };
    MATCH_PLAYER* p = fit(0, 3, 3, POS_D | POS_C, 4, 11);
    // Spread 0: the zone stays (4, 11) unless the draws move it; here the row
    // goes to 12, straight at side 1's goal, which side 0 attacks.
    script({0, 0, 0, 1, 1, 0, 2});
    engine->release_ball(4, 11, 1, 0, false, false, p);
    EXPECT_EQ(engine->ball_x, 4);
    EXPECT_EQ(engine->ball_y, 12);
    EXPECT_EQ(lines, (std::vector<int>{1}));
    // No restart came of it: the ball is off the grid, a goal kick to side 1.
    EXPECT_EQ(engine->restart, 4);
    EXPECT_EQ(engine->possession_side, 1);
}

TEST_F(LooseBallTest, StaggerCostsSlowPlayersAStep) {
    MATCH_PLAYER* slow = fit(0, 1, 1, POS_D | POS_C, 3, 3);
    MATCH_PLAYER* quick = fit(1, 1, 1, POS_D | POS_C, 3, 4);
    slow->anticipation_roll = 0;
    quick->anticipation_roll = 5;
    script({0, 0, 0, 0, 0, 0, 1});
    engine->release_ball(4, 4, 0, 0, true, true, nullptr);
    // Only the slow player is asked for: a draw of 3, then of 2 added.
    EXPECT_EQ(draws.asked, (std::vector<int32_t>{1, 1, 1, 1, 4, 3, 2}));
    EXPECT_EQ(slow->busy_steps, 1);
    EXPECT_EQ(quick->busy_steps, 0);
    EXPECT_EQ(engine->ball_travel, 0);
}

// ---------------------------------------------------------------- both sides' contest

class LooseBallContestTest : public LooseBallTest {
protected:
    MATCH_PLAYER* a = nullptr;  // side 0
    MATCH_PLAYER* b = nullptr;  // side 1
    void SetUp() override {
        LooseBallTest::SetUp();
        a = fit(0, 4, 4, POS_M | POS_C, 4, 5);
        b = fit(1, 4, 4, POS_M | POS_C, 4, 5);
        engine->ball_direction = 0;
        a->direction = b->direction = 0;
    }
    void challengers(int16_t sa, int16_t sb) {
        fake_challenge(1) = {a, sa, 21};
        fake_challenge(0) = {b, sb, 21};
    }
};

TEST_F(LooseBallContestTest, EqualScoresGoToSideOne) {
    challengers(500, 500);
    script({});
    EXPECT_EQ(engine->contest_loose_ball(4, 5), b);
    EXPECT_EQ(engine->ball_holder, b);
    EXPECT_EQ(engine->possession_side, 1);
    // The loser on side 0 challenged for side 1's attack and the other way round.
    EXPECT_EQ(challenge_calls(), (std::vector<int>{21, 21}));
    // Score 500 + 0 - 360 each: the bonus is 140 - 140 - 225, held at -200.
    EXPECT_EQ(b->challenge_bonus, -200);
    EXPECT_EQ(b->action, 21);
    // The header duel: the draw of 6 plus his jumping plus 3 reaches the other's.
    EXPECT_TRUE(raised(8029));
    EXPECT_EQ(b->headers_won, 1);
    EXPECT_EQ(a->headers, 1);
}

TEST_F(LooseBallContestTest, WhoGetsTheBallWithOneOrNoChallenger) {
    struct CASE {
        bool with_a, with_b;
        int16_t strength;
        int winner;  // 0 side 0, 1 side 1, -1 nobody
    } cases[] = {
        {false, false, 0, -1},
        {true, false, 360, -1},  // a lone side-0 challenger scoring exactly 0
        {true, false, 361, 0},
        {false, true, 360, 1},   // a lone side-1 challenger scoring exactly 0
        {false, true, 359, -1},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.with_a << c.with_b << " strength " << c.strength);
        engine->ball_holder = nullptr;
        engine->last_passer = a;
        engine->ball_x = engine->ball_y = 0;
        fake_challenge(1) = {c.with_a ? a : nullptr, c.strength, 21};
        fake_challenge(0) = {c.with_b ? b : nullptr, c.strength, 21};
        script({});
        MATCH_PLAYER* w = engine->contest_loose_ball(4, 5);
        EXPECT_EQ(w, c.winner == 0 ? a : c.winner == 1 ? b : nullptr);
        if (!w) {
            EXPECT_EQ(engine->ball_x, 4);
            EXPECT_EQ(engine->ball_y, 5);
            EXPECT_EQ(engine->last_passer, nullptr);
        }
    }
}

TEST_F(LooseBallContestTest, FacingIntoTheBallsPathScoresMost) {
    // b faces the ball's path (180 degrees off): 300 + 360 - 360 = 300;
    // a faces with it: 400 - 360 = 40.
    b->direction = 180;
    challengers(400, 300);
    script({});
    EXPECT_EQ(engine->contest_loose_ball(4, 5), b);
    EXPECT_EQ(b->challenge_bonus, 35);  // 300 - 40 - 225
}

TEST_F(LooseBallContestTest, AContestOffTheGridIsTheBallLeavingThePitch) {
    challengers(500, 500);
    engine->last_touch_side = 1;
    engine->ball_x = 9;
    engine->ball_y = 3;
    EXPECT_EQ(engine->contest_loose_ball(9, 3), nullptr);
    EXPECT_TRUE(challenge_calls().empty());
    EXPECT_EQ(engine->restart, 2);
    EXPECT_EQ(engine->possession_side, 0);
}

// The referee's answers for the contest tests.
struct REFEREE_SCRIPT {
    uint8_t value[2] = {};     // judge_challenge result for side 0's and side 1's challenger
    uint8_t card[2] = {};      // the card decision's result (0: keep the value)
    bool contact[2] = {};      // judge_contact_foul
    uint8_t foul_class = 0;
    int8_t severity = 0;
};
REFEREE_SCRIPT referee;

class LooseBallFoulTest : public LooseBallContestTest {
protected:
    void SetUp() override {
        LooseBallContestTest::SetUp();
        referee = {};
        passing_services.judge_challenge = [](QX3_MATCH_ENGINE*, MATCH_PLAYER* c, MATCH_PLAYER*, uint8_t, char,
                                              uint8_t* cls, int8_t* sev, uint8_t* dived) -> uint8_t {
            *cls = referee.foul_class;
            *sev = referee.severity;
            *dived = 0;
            return referee.value[c->side & 1];
        };
        passing_services.judge_contact_foul = [](QX3_MATCH_ENGINE*, MATCH_PLAYER* p, int16_t, uint8_t* cls,
                                                 int8_t* sev) {
            *cls = referee.foul_class;
            *sev = referee.severity;
            return referee.contact[p->side & 1];
        };
        passing_services.decide_card_at_challenge = [](QX3_MATCH_ENGINE*, MATCH_PLAYER* o, MATCH_PLAYER*,
                                                       uint8_t* result, uint8_t, int8_t, bool, float* w) -> uint8_t {
            if (referee.card[o->side & 1]) *result = referee.card[o->side & 1];
            *w = 1.5f;
            return *result;
        };
        passing_services.decide_card = [](QX3_MATCH_ENGINE*, MATCH_PLAYER* o, uint8_t* result, uint8_t, int8_t, bool,
                                          float* w) {
            if (referee.card[o->side & 1]) *result = referee.card[o->side & 1];
            *w = 1.5f;
        };
    }
};

TEST_F(LooseBallFoulTest, TheRestartAfterAPunishedFoul) {
    struct CASE {
        const char* what;
        int ay;          // a's row (side 0 defends row 0)
        uint8_t value;   // the foul value given against a
        uint8_t card;    // the card decision
        // The distance draw (not 0: the foul is given), the draw of 7 for a
        // word from the referee when there is no card, the penalty remark's
        // draw of 4, the card remarks' draw of 4, the draw of 9.
        std::vector<int32_t> draws;
        int restart;
        std::vector<int> events;
    } cases[] = {
        // In his own penalty area: a penalty, even for a clean-coded
        // challenge; no card, so the draw of 4 (0) adds 8425.
        {"penalty", 1, 1, 0, {1, 6, 0, 1}, 5, {8176, 8425, 8058}},
        // Outside it: a direct free kick.
        {"direct free kick", 5, 1, 0, {1, 6, 1}, 6, {8176, 8057}},
        // A foul value of 7 is an indirect free kick, never a penalty.
        {"indirect free kick", 1, 7, 0, {1, 6, 1}, 7, {8176, 8057}},
        // A booking: the card event, then the restart event; one time in
        // nine the crowd remark.
        {"booked", 5, 1, 2, {1, 1, 0, 1}, 6, {8176, 8185, 8057, 8415}},
        // A straight red in his own area: a penalty with the card event, and
        // he is sent off.
        {"sent off", 1, 1, 4, {1, 1, 1}, 5, {8176, 8058, 8184}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        engine->restart = 0;
        engine->penalty_victim = nullptr;
        raised_events().clear();
        a->set_zone(4, static_cast<int8_t>(c.ay));
        b->set_zone(4, static_cast<int8_t>(c.ay));
        a->rating = 6000;
        challengers(700, 400);
        referee.value[0] = c.value;
        referee.card[0] = c.card;
        draws.values.assign(c.draws.begin(), c.draws.end());
        script_keep();
        EXPECT_EQ(engine->contest_loose_ball(4, c.ay), nullptr);
        EXPECT_EQ(engine->restart, c.restart);
        EXPECT_EQ(engine->possession_side, 1);
        EXPECT_EQ(engine->ball_holder, nullptr);
        EXPECT_EQ(engine->ball_x, 4);
        EXPECT_EQ(engine->ball_y, c.ay);
        EXPECT_EQ(event_ids(), c.events);
        EXPECT_EQ(a->sendings_off, c.card == 4 ? 1 : 0);
        if (c.restart == 5) {
            EXPECT_EQ(engine->penalty_victim, b);
            EXPECT_EQ(a->rating, 6000 + 4 - 500);
        } else {
            EXPECT_EQ(engine->penalty_victim, nullptr);
        }
    }
}

TEST_F(LooseBallFoulTest, ALoneOffenceIsAlways8168) {
    fake_challenge(1) = {a, 700, 21};
    a->set_zone(4, 5);
    referee.contact[0] = true;
    // Not deferred (draw of 10 not 0), no word from the referee.
    script({1, 6, 1});
    EXPECT_EQ(engine->contest_loose_ball(4, 5), nullptr);
    EXPECT_EQ(event_ids(), (std::vector<int>{8168, 8057}));
    EXPECT_EQ(engine->restart, 6);
    EXPECT_EQ(engine->possession_side, 1);
}

TEST_F(LooseBallFoulTest, AdvantageKeepsTheFirstFoulAndTheWinnerGetsTheBall) {
    challengers(700, 400);
    referee.value[0] = 1;
    referee.value[1] = 1;
    // Both distance draws 0: advantage for each foul; only the first is kept.
    script({0, 0});
    EXPECT_EQ(engine->contest_loose_ball(4, 5), a);
    EXPECT_EQ(engine->pending_foul.offender, a);
    EXPECT_EQ(engine->pending_foul.victim, b);
    EXPECT_EQ(engine->pending_foul.foul_kind, 1);
    EXPECT_EQ(engine->pending_foul.foul_x, 4);
    EXPECT_EQ(engine->restart, 0);
    EXPECT_EQ(engine->ball_holder, a);
}

TEST_F(LooseBallFoulTest, AKeeperClaimingTheBallMustHoldIt) {
    static int16_t margin;
    static bool holds;
    passing_services.goalkeeper_catch = [](MATCH_PLAYER*, int16_t m) {
        margin = m;
        return holds;
    };
    fake_challenge(1) = {a, 500, 1};
    for (bool h : {false, true}) {
        holds = h;
        script({});
        EXPECT_EQ(engine->contest_loose_ball(4, 5), h ? a : nullptr);
        EXPECT_EQ(margin, 140 + 17);
    }
}

// ---------------------------------------------------------------- one player's attempt

class BallCrossingZoneTest : public LooseBallTest {
protected:
    MATCH_PLAYER* p = nullptr;
    void SetUp() override {
        LooseBallTest::SetUp();
        p = fit(1, 6, 6, POS_M | POS_C, 4, 6);
        engine->possession_side = 1;
        engine->last_touch_side = 1;
        p->action_scores[36] = 2000;
        p->action_scores[21] = 2000;
    }
};

TEST_F(BallCrossingZoneTest, TheLastPasserAndAnUnkeenPlayerLeaveIt) {
    engine->last_passer = p;
    script({});
    EXPECT_FALSE(p->contest_loose_ball(0, 0, 2.0f, 1));
    EXPECT_TRUE(draws.asked.empty());

    engine->last_passer = nullptr;
    engine->possession_side = 0;  // the other side has the ball; row 6 is not its attacking third
    p->work_rate_roll = 1;
    script({3});
    EXPECT_FALSE(p->contest_loose_ball(0, 0, 2.0f, 1));
    EXPECT_EQ(draws.asked, (std::vector<int32_t>{6}));
}

TEST_F(BallCrossingZoneTest, ACleanTakeNeedsTheMarginDistanceAndTravel) {
    // Type 0: difficulty from 500, scaled by (travel + 1) / (b + 1); the
    // side touched the ball last, so no handling draw.
    script({300, 1800});
    EXPECT_TRUE(p->contest_loose_ball(0, 0, 2.0f, 1));
    EXPECT_EQ(draws.asked, (std::vector<int32_t>{500, 2000}));
    // v = 1800 - 100 >= 1500 - 400 + 0, b 2 > travel + 1.
    EXPECT_EQ(engine->ball_holder, p);
    EXPECT_EQ(p->interceptions, 1);
    EXPECT_EQ(p->action, 36);
    EXPECT_EQ(event_ids(), (std::vector<int>{8031}));
}

TEST_F(BallCrossingZoneTest, WithoutTheDistanceOnlyATouch) {
    // b = 1 is not above travel + 1: however good v is, the ball is knocked on.
    engine->ball_travel = 1;
    script({0, 1999, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_TRUE(p->contest_loose_ball(0, 1, 1.0f, 0));
    EXPECT_NE(engine->ball_holder, p);
    EXPECT_EQ(p->interceptions, 0);
    EXPECT_EQ(engine->attack_build_up, -300);
    EXPECT_EQ(event_ids().front(), 8510);
    EXPECT_EQ(engine->possession_side, 255);
    EXPECT_EQ(engine->last_touch_side, 1);
}

TEST_F(BallCrossingZoneTest, APlayerWhoFailsToReachItStillKnocksItOn) {
    // Type 0 at b = 2 with travel 0: P = trunc(499 x 1 / 3) = 166, v = 0 - 0 -
    // 166 < -100: a step lost (the first draw of 2), and since such a value
    // never passes the clean take, the touch without control follows.
    engine->ball_travel = 0;
    script({499, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_TRUE(p->contest_loose_ball(0, 0, 2.0f, 1));
    EXPECT_EQ((std::vector<int32_t>(draws.asked.begin(), draws.asked.begin() + 3)),
              (std::vector<int32_t>{500, 2000, 2}));
    EXPECT_NE(engine->ball_holder, p);
    EXPECT_EQ(p->interceptions, 1);
    EXPECT_EQ(p->busy_steps, 1);
    EXPECT_EQ(engine->attack_build_up, -300);
    EXPECT_EQ(event_ids().front(), 8510);
}

TEST_F(BallCrossingZoneTest, TypeFiveIsAlmostNeverWonCleanly) {
    // 0 + 200 scaled by (0 + 1) / (3 + 1) = 50 ... with the 500000 range.
    script({0, 2000}, false);
    p->action_scores[21] = 2001;
    EXPECT_TRUE(p->contest_loose_ball(0, 5, 3.0f, 1));
    EXPECT_EQ(draws.asked[0], 500000);
    // Played as type 4 (action 21 for an outfield player); v = 2000 - 50 is
    // short of max(1500 - 900, 160)? No: 1950 >= 600 and b 3 > 1, a clean take.
    EXPECT_EQ(draws.asked[1], 2001);
    EXPECT_EQ(p->action, 21);
    EXPECT_EQ(engine->ball_holder, p);

    engine->ball_holder = nullptr;
    raised_events().clear();
    draws.asked.clear();
    script({499999, 2000});
    EXPECT_TRUE(p->contest_loose_ball(0, 5, 3.0f, 1));
    EXPECT_NE(engine->ball_holder, p);
    EXPECT_EQ(event_ids().front(), 8049);
}

TEST_F(BallCrossingZoneTest, OnlyAPlayerOfTheOtherSideCanHandleIt) {
    p->staff = nullptr;  // sportsmanship 0: one time in 100 outside his area
    // The side touched it last: no handling draw.
    script({300, 1800});
    p->contest_loose_ball(0, 0, 2.0f, 0);
    EXPECT_EQ(draws.asked, (std::vector<int32_t>{500, 2000}));

    // The other side touched it: the handling draw comes after the difficulty.
    engine->ball_holder = nullptr;
    engine->last_touch_side = 0;
    p->action_scores[37] = 0;
    draws.asked.clear();
    script({300, 0, 0, 0, 0, 0, 0, 0});
    p->contest_loose_ball(0, 0, 2.0f, 0);
    EXPECT_EQ(draws.asked[0], 500);
    EXPECT_EQ(draws.asked[1], 100);
    EXPECT_EQ(p->action, 37);
}

TEST_F(BallCrossingZoneTest, AnOffenceInPlayingItIsPunishedOrWaits) {
    static int punished;
    punished = 0;
    passing_services.judge_contact_foul = [](QX3_MATCH_ENGINE*, MATCH_PLAYER*, int16_t, uint8_t* cls, int8_t* sev) {
        *cls = 4;
        *sev = 3;
        return true;
    };
    passing_services.resolve_own_offence = [](QX3_MATCH_ENGINE*, MATCH_PLAYER*, uint8_t, uint8_t, int8_t) {
        ++punished;
    };
    script({0, 500, 1});
    EXPECT_TRUE(p->contest_loose_ball(0, 0, 2.0f, 0));
    EXPECT_EQ(punished, 1);
    EXPECT_EQ(engine->pending_foul.offender, nullptr);

    script({0, 500, 0});
    EXPECT_TRUE(p->contest_loose_ball(0, 0, 2.0f, 0));
    EXPECT_EQ(punished, 1);
    EXPECT_EQ(engine->pending_foul.offender, p);
    EXPECT_EQ(engine->pending_foul.foul_code, 36);
}

TEST_F(BallCrossingZoneTest, AKeeperInHisAreaUsesHisHandling) {
    MATCH_PLAYER* k = fit(1, 0, 0, POS_GK, 4, 11);
    k->handling = 10;
    k->action_scores[41] = 3000;
    script({0, 2000});
    EXPECT_TRUE(k->contest_loose_ball(0, 1, 2.0f, 0));
    // 2000 - 40 x 10; then a type below 3 gives action 41 without a draw.
    EXPECT_EQ(draws.asked, (std::vector<int32_t>{1600, 3000}));
    EXPECT_EQ(event_ids(), (std::vector<int>{8162}));
    EXPECT_EQ(engine->ball_holder, k);
}

TEST_F(BallCrossingZoneTest, AnUnknownTypeIsAnError) {
    script({});
    EXPECT_FALSE(p->contest_loose_ball(0, 6, 2.0f, 0));
    EXPECT_EQ(engine->ball_holder, nullptr);
}

}  // namespace
