// The ball holder's decision (set pieces, option scores, noise and choice)
// and the small match player services it asks.
#include "Database.h"
#include "Database_attributes.h"
#include "db_records.h"
#include "step_play_scene.h"

#include <gtest/gtest.h>

namespace {

class DecideTest : public STEP_SCENE {
protected:
    MATCH_PLAYER* keeper0 = nullptr;
    MATCH_PLAYER* keeper1 = nullptr;
    void SetUp() override {
        STEP_SCENE::SetUp();
        keeper0 = put(0, 0, 0, POS_GK, 4, 0);
        keeper1 = put(1, 0, 0, POS_GK, 4, 11);
    }
    MATCH_PLAYER* holder_at(int x, int y, uint16_t position = POS_M | POS_C) {
        MATCH_PLAYER* p = put(0, 8, 8, position, x, y);
        give_ball(p);
        return p;
    }
    int count_asked(int n) const { return static_cast<int>(std::count(draws.asked.begin(), draws.asked.end(), n)); }
};

// Set pieces: the restart is cleared and the kick goes to the receiver's
// zone, or without one (or a weak one) to the fallback zone.
TEST_F(DecideTest, SetPiecesArePlayedToTheReceiverOrTheFallbackZone) {
    struct CASE {
        int restart;
        int bx, by;
        int receiver_value;  // 0: no receiver
        std::vector<int32_t> draws;
        int kind, x, y;
    };
    const CASE cases[] = {
        {2, 0, 5, 0, {3}, 54, 3, 6},          // throw-in from column 0: random(4), one row on
        {2, 8, 11, 0, {1}, 54, 7, 11},        // from column 8, the row kept on the grid
        {3, 8, 11, 0, {2}, 52, 3, 11},        // corner: 5 - random(3), the goal row
        {4, 4, 0, 1500, {2, 1}, 90, 5, 7},    // goal kick: a weak receiver is dropped
        {4, 4, 0, 2500, {}, 90, 6, 9},        // a good one is found
        {7, 4, 7, 0, {}, 55, 4, 7},           // indirect free kick: offside row - 2
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.restart * 100 + c.bx);
        TearDown();
        SetUp();
        MATCH_PLAYER* P = holder_at(c.bx, c.by);
        MATCH_PLAYER* R = put(0, 9, 9, POS_F | POS_C, 6, 9);
        engine->restart = static_cast<uint8_t>(c.restart);
        engine->offside_row[0] = 9;
        if (c.receiver_value) {
            fakes.receiver = R;
            fakes.pass.receiver_value = c.receiver_value;
            fakes.pass.x = 6, fakes.pass.y = 9;
        }
        script({});
        draws.values.assign(c.draws.begin(), c.draws.end());
        EXPECT_EQ(P->decide_with_ball(0), 0);
        EXPECT_EQ(engine->restart, 0);
        EXPECT_EQ(fakes.passed_kind, c.kind);
        EXPECT_EQ(P->action, c.kind);
        EXPECT_EQ(fakes.passed_x, c.x);
        EXPECT_EQ(fakes.passed_y, c.y);
        EXPECT_EQ(fakes.passed_to, c.receiver_value >= 2000 ? R : nullptr);
    }
}

TEST_F(DecideTest, PenaltiesAndCloseDirectFreeKicksAreShot) {
    const struct {
        int restart;
        int x, y;
        std::vector<int32_t> draws;
        int type, mode;
    } cases[] = {
        {5, 4, 9, {0}, 51, 5},      // one time in 100 the penalty is of mode 5
        {5, 4, 9, {7}, 51, 1},
        {6, 4, 8, {29, 5}, 53, 1},  // D 3 < (29 + 0) / 3
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type * 10 + c.mode);
        TearDown();
        SetUp();
        MATCH_PLAYER* P = holder_at(c.x, c.y);
        engine->restart = static_cast<uint8_t>(c.restart);
        script({});
        draws.values.assign(c.draws.begin(), c.draws.end());
        P->decide_with_ball(0);
        EXPECT_EQ(fakes.shot_type, c.type);
        EXPECT_EQ(fakes.shot_mode, c.mode);
        EXPECT_EQ(engine->set_piece_shape, c.restart == 6 ? 6 : 0);
    }
    // A free kick too far out is passed.
    TearDown();
    SetUp();
    MATCH_PLAYER* P = holder_at(4, 8);
    engine->restart = 6;
    script({2});
    P->decide_with_ball(0);
    EXPECT_EQ(fakes.passed_kind, 55);
    EXPECT_EQ(fakes.shot_type, -1);
}

// The time on the ball: free of challengers it grows with space; under
// challenge it is drawn in a negative range.
TEST_F(DecideTest, TimeOnTheBallFollowsSpaceAndChallengers) {
    MATCH_PLAYER* P = holder_at(4, 7);
    script({});
    P->decide_with_ball(0);
    EXPECT_EQ(P->ball_time, 337);  // nobody near: 3.5 x 60 + 57 + 70

    TearDown();
    SetUp();
    P = holder_at(4, 7);
    fakes.challenger_count = 1;
    fakes.challenge_total = 30;
    script_by_range({{-58, {-20}}});
    P->decide_with_ball(0);
    EXPECT_EQ(count_asked(-58), 1);  // v = -675: random((v + 500) / 3) - 500
    EXPECT_EQ(P->ball_time, -390 + 70);
}

TEST_F(DecideTest, NoiseShrinksWithDecisions) {
    const struct {
        int decisions, range;
    } cases[] = {{0, 1000}, {10, 500}, {19, 50}, {20, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.decisions);
        TearDown();
        SetUp();
        MATCH_PLAYER* P = holder_at(4, 7);
        P->decisions_roll = static_cast<int8_t>(c.decisions);
        script({});
        P->decide_with_ball(0);
        if (c.range)
            EXPECT_EQ(count_asked(c.range), 4);
        else
            EXPECT_EQ(count_asked(1000), 0);
    }
}

// The pass score, seen in the panic draw of a player crowded in his own box:
// (challengers + blockers + 4) x receiver value / 5, doubled by a lead of
// three goals or by approach 5.
TEST_F(DecideTest, ThePassScoreDoublesWhenFarAheadOrUnderApproachFive) {
    const struct {
        int own, opp, approach, range;
    } cases[] = {{0, 0, 1, 800 + 2000}, {3, 0, 1, 1600 + 2000}, {2, 0, 1, 800 + 2000}, {0, 1, 5, 1600 + 2000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.own * 100 + c.opp * 10 + c.approach);
        TearDown();
        SetUp();
        MATCH_PLAYER* P = holder_at(4, 1);
        put(1, 9, 9, POS_F | POS_C, 4, 1);  // in his zone: space 0
        fakes.receiver = put(0, 7, 7, POS_M | POS_C, 4, 5);
        fakes.pass.receiver_value = 1000;
        engine->side_stats[0].goals = static_cast<uint8_t>(c.own);
        engine->side_stats[1].goals = static_cast<uint8_t>(c.opp);
        engine->approach[0] = static_cast<uint8_t>(c.approach);
        script({});
        P->decide_with_ball(0);
        EXPECT_EQ(count_asked(3000), 1);  // 3000 - space x 1000
        EXPECT_EQ(count_asked(c.range), 1);
    }
}

// Ways the scoring ends the decision early.
TEST_F(DecideTest, ClearancesAndALateHoldEndTheDecisionEarly) {
    struct CASE {
        const char* name;
        int x, y;
        int approach;
        int clock;
        int lead;
        std::map<int32_t, std::vector<int32_t>> by_range;
        const char* call;
        int height_or_late;
        int own_third;
    };
    const CASE cases[] = {
        // In his own third while the side keeps men behind the ball.
        {"clearance", 4, 2, 3, 0, 0, {}, "clear", 0, 1},
        // Crowded in his own box: random(pass + 2000) < random(3000).
        {"panic", 4, 1, 1, 0, 0, {{3000, {2500}}}, "clear", 0, 0},
        // On the byline without a receiver, nine times in ten.
        // (The first draw of 10 is the individual-play test on teamwork.)
        {"byline", 0, 11, 1, 0, 0, {{10, {1, 1}}}, "clear", 0, 0},
        // Minute 90, a one-goal lead, on a wing in the attacking third.
        {"late hold", 0, 9, 3, 990, 1, {{20, {0}}, {10, {0, 5}}}, "hold", 1, -1},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        MATCH_PLAYER* P = holder_at(c.x, c.y);
        P->decisions_roll = 1;
        if (std::string(c.name) == "panic") put(1, 9, 9, POS_F | POS_C, c.x, c.y);
        engine->approach[0] = static_cast<uint8_t>(c.approach);
        engine->clock = static_cast<int16_t>(c.clock);
        engine->side_stats[0].goals = static_cast<uint8_t>(c.lead);
        script_by_range(c.by_range);
        P->decide_with_ball(0);
        ASSERT_EQ(fakes.calls.size(), 1u);
        EXPECT_EQ(fakes.calls[0], c.call);
        if (std::string(c.call) == "clear") {
            EXPECT_EQ(fakes.cleared_height, c.height_or_late);
            EXPECT_EQ(fakes.cleared_own_third, c.own_third);
        } else {
            EXPECT_EQ(fakes.held_late, c.height_or_late);
            EXPECT_EQ(P->action, 16);
        }
        EXPECT_EQ(count_asked(1000), 0);  // no noise: the decision ended
    }
}

// The choice among the four options.
TEST_F(DecideTest, TheChoiceFollowsTheScoresAndTheBall) {
    struct CASE {
        const char* name;
        int x, y;
        uint16_t position;
        int height;
        int receiver_value;
        bool run_found;
        bool opponent_near;
        uint8_t mode;
        const char* call;  // "pass", "hold", "shoot", "clear", "run", "none"
        int action;
    };
    const CASE cases[] = {
        {"a strong pass", 4, 6, POS_M | POS_C, 0, 10000000, false, true, 0, "pass", 108},
        {"alone in his box he shields it", 4, 1, POS_M | POS_C, 0, 0, false, false, 0, "hold", 16},
        {"free space ahead: a run", 4, 7, POS_M | POS_C, 0, 0, true, false, 0, "run", 17},
        {"facing his own goal he turns on the ball", 4, 7, POS_M | POS_C, 0, 0, false, false, 0, "turn", 15},
        {"close in: a shot", 4, 10, POS_F | POS_C, 0, 0, false, true, 0, "shoot", 0},
        {"at the goal mouth he never runs", 4, 11, POS_F | POS_C, 0, 0, true, false, 0, "shoot", 0},
        {"a header at the goal mouth", 4, 11, POS_F | POS_C, 4, 0, false, false, 0, "shoot", 0},
        {"a header one column off the centre", 3, 11, POS_F | POS_C, 4, 0, false, false, 0, "shoot", 0},
        {"a high ball further out is hoofed", 4, 9, POS_F | POS_C, 4, 0, false, false, 0, "clear", 0},
        {"shoot-out: a pass becomes a shot", 4, 6, POS_M | POS_C, 0, 10000000, false, true, 4, "none", 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        MATCH_PLAYER* P = holder_at(c.x, c.y, c.position);
        engine->ball_height = static_cast<int8_t>(c.height);
        if (c.opponent_near) put(1, 9, 9, POS_D | POS_C, c.x < 6 ? c.x + 2 : c.x - 2, c.y);
        if (c.receiver_value) {
            fakes.receiver = put(0, 7, 7, POS_F | POS_C, 4, 8);
            fakes.pass.receiver_value = c.receiver_value;
            fakes.pass.kind = 1;
            fakes.pass.x = 4, fakes.pass.y = 8;
        }
        fakes.run_found = c.run_found;
        fakes.run_x = static_cast<int8_t>(c.x), fakes.run_y = static_cast<int8_t>(c.y + 1);
        P->agility_roll = 1;
        script({});
        if (std::string(c.call) == "turn") {
            P->direction = 180;
            P->action_scores[15] = 137;  // his run value on the turn is drawn from 137
            script_by_range({{137, {60}}});
        }
        const uint8_t result = P->decide_with_ball(c.mode);
        const std::string call = c.call;
        if (call == "turn") {
            EXPECT_EQ(P->action, 15);
            EXPECT_EQ(P->zone_x, c.x);
            EXPECT_EQ(P->zone_y, c.y);
            EXPECT_TRUE(raised(8008));  // turned with nobody to beat
        } else if (call == "run") {
            EXPECT_EQ(P->action, 17);
            EXPECT_EQ(P->zone_y, c.y + 1);
            EXPECT_TRUE(fakes.calls.empty() || fakes.calls[0] == "challenge");
        } else if (call == "none") {
            EXPECT_EQ(result, 1);
            EXPECT_FALSE(called("pass"));
            EXPECT_FALSE(called("shoot"));
        } else {
            EXPECT_TRUE(called(call));
            for (const char* other : {"pass", "hold", "shoot", "clear"})
                if (call != other) EXPECT_FALSE(called(other)) << other;
            if (c.action) EXPECT_EQ(P->action, c.action);
        }
        if (call == "shoot") {
            EXPECT_EQ(fakes.shot_mode, 1);
            EXPECT_EQ(fakes.shot_type, 255);
        }
        if (call == "pass") EXPECT_EQ(fakes.passed_to, fakes.receiver);
    }
}

TEST_F(DecideTest, AKeeperWithTheBallInHisHandsFirstHoldsIt) {
    MATCH_PLAYER* K = keeper0;
    put(0, 7, 7, POS_M | POS_C, 4, 5);  // a team-mate ahead
    give_ball(K);
    ASSERT_EQ(engine->ball_height, -1);
    script({});
    K->decide_with_ball(0);
    EXPECT_EQ(fakes.calls, std::vector<std::string>{"hold"});
    EXPECT_EQ(K->action, 16);
    EXPECT_EQ(K->ball_time, 270);
    // Next time the scores decide; running and holding cannot be chosen.
    K->decide_with_ball(0);
    ASSERT_EQ(fakes.calls.size(), 2u);
    EXPECT_EQ(fakes.calls[1], "clear");
}

// -------------------------------------------------------------- services

class ServicesTest : public STEP_SCENE {
protected:
    qx3_staff_player record;
    MATCH_PLAYER* P = nullptr;
    void SetUp() override {
        STEP_SCENE::SetUp();
        P = put(0, 5, 5, POS_M, 4, 5);
        P->player = &record;
    }
};

TEST_F(ServicesTest, TheLaneIsTheAverageOfTheThreeDrifts) {
    record.sides[PS_LEFT] = 15, record.sides[PS_CENTRAL] = 15, record.sides[PS_RIGHT] = 15;
    const struct {
        int side;
        uint16_t position;
        int positioning_roll;
        std::vector<int32_t> draws;
        int x, lane;
    } cases[] = {
        {0, POS_M, 0, {1, 10, 5, 3, 5, 12, 0}, 6, 4},  // left 1, centre kept 6, right 7
        {1, POS_M, 0, {1, 10, 5, 3, 5, 12, 0}, 6, 4},  // side 1: left 7, right 1
        {0, POS_M, 5, {10}, 6, 6},                     // 5 x 2 >= random(21): kept
        {0, POS_M | POS_L | POS_C | POS_R, 0, {1}, 2, 2},
        {0, POS_GK, 0, {}, 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side * 10000 + c.position);
        P->side = static_cast<uint8_t>(c.side);
        formation[0]->positions[5] = c.position;
        formation[1]->positions[5] = c.position;
        P->positioning_roll = static_cast<int8_t>(c.positioning_roll);
        script({});
        draws.values.assign(c.draws.begin(), c.draws.end());
        EXPECT_EQ(P->choose_lane(static_cast<int8_t>(c.x)), c.lane);
    }
}

TEST_F(ServicesTest, TheKickFootFollowsTheTurnNeeded) {
    record.attributes[PA_LEFT_FOOT] = 8;
    record.attributes[PA_RIGHT_FOOT] = 15;
    P->technique = 10;
    P->preferred_foot = 1;
    const struct {
        int16_t kind;
        int direction;
        int to_x, to_y;
        int foot, difficulty;
    } cases[] = {
        {52, 0, 8, 5, 2, 0},     // a corner needs no particular foot
        {22, 0, 8, 5, 0, 144},   // 90 degrees to his right beyond L = 82: left foot
        {22, 90, 4, 11, 1, 60},  // 90 degrees to his left: right foot
        {22, 0, 4, 11, 1, 0},    // straight on: his preferred foot
        {22, 300, 8, 5, 1, 60},  // 90 - 300 = -210, folded to -150
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind * 1000 + c.direction + c.to_x);
        P->direction = static_cast<int16_t>(c.direction);
        int16_t difficulty = -1;
        EXPECT_EQ(P->get_kick_foot(c.kind, 4, 5, static_cast<int8_t>(c.to_x), static_cast<int8_t>(c.to_y), 1.0f,
                                   &difficulty),
                  c.foot);
        EXPECT_EQ(difficulty, c.difficulty);
    }
}

TEST_F(ServicesTest, AKeeperReachesShotsOnHisLineOfSight) {
    MATCH_PLAYER* K = put(0, 0, 0, POS_GK, 4, 0);
    K->agility_roll = 0;
    EXPECT_TRUE(K->can_reach_shot(4, 0));   // his own zone
    EXPECT_TRUE(K->can_reach_shot(4, 2));   // straight out in front of him
    K->set_zone(4, 3);
    EXPECT_FALSE(K->can_reach_shot(4, 1));  // behind him, between him and the goal
}

TEST_F(ServicesTest, ChallengeStrengthByCode) {
    struct CASE {
        const char* name;
        int x, y;
        uint16_t position;
        bool holder;  // someone else holds the ball
        int travel;
        uint8_t code;
        std::vector<int32_t> draws;
        int strength;
        uint8_t final_code, detail1, detail2;
    };
    const CASE cases[] = {
        {"not committed", 4, 5, POS_D, true, 0, 19, {0, 5}, -20, 19, 0, 0},
        {"weak block becomes a rash foul", 4, 1, POS_D, true, 0, 19, {1}, 300, 45, 2, 2},
        {"keeper in his box claims", 4, 1, POS_GK, true, 0, 19, {1}, 410, 41, 1, 3},
        {"keeper, a high ball", 4, 1, POS_GK, true, 0, 19, {1}, 10, 1, 1, 3},
        {"tackle less the travel", 4, 1, POS_D, true, 3, 12, {}, 500 - 160, 12, 0, 0},
        {"loose ball at an angle", 4, 1, POS_D, false, 0, 21, {10}, 210 + 20 - 10, 21, 1, 2},
        {"cynical foul", 4, 1, POS_D, true, 0, 44, {}, 440, 44, 5, 2},
        {"a code without strength", 4, 1, POS_D, true, 0, 36, {}, 0, 36, 0, 2},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        MATCH_PLAYER* C = put(1, 3, 3, c.position, c.x, 11 - c.y);
        C->action_scores[19] = 1;
        C->action_scores[45] = 300;
        C->action_scores[41] = 410;
        C->action_scores[1] = 10;
        C->action_scores[12] = 500;
        C->action_scores[21] = 210;
        C->action_scores[44] = 440;
        C->aggression = 10;
        C->direction = 0;
        engine->ball_direction = 90;
        if (c.holder) give_ball(P);
        engine->ball_travel = static_cast<int16_t>(c.travel);
        if (std::string(c.name) == "keeper, a high ball") engine->ball_height = 4;
        script({});
        draws.values.assign(c.draws.begin(), c.draws.end());
        uint8_t code = c.code, d1 = 9, d2 = 9;
        EXPECT_EQ(C->get_challenge_strength(&code, &d1, &d2), c.strength);
        EXPECT_EQ(code, c.final_code);
        EXPECT_EQ(d1, c.detail1);
        EXPECT_EQ(d2, c.detail2);
    }
}

TEST_F(ServicesTest, PlayerLinesOfTheCommentary) {
    qx3_staff staff{};
    P->staff = &staff;
    engine->clock = 60 * 11;
    P->minute_on = 0;
    P->morale = 5;
    const struct {
        int16_t id;
        int rating;
        uint8_t first;
        uint8_t goals;
        std::vector<int32_t> draws;
        bool result;
    } cases[] = {
        {8629, 9500, 1, 0, {999}, true},   // 9500 > 999 + 8000
        {8629, 9500, 0, 0, {0}, false},    // not his first appearance
        {8631, 5000, 1, 0, {}, true},      // quiet, on 60 minutes, below par 5980
        {8631, 6200, 1, 0, {}, false},     // above par
        {8630, 9500, 1, 1, {0}, false},    // not yet 65 minutes
        {8500, 6000, 0, 0, {}, true},      // any other line
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id * 10 + c.first);
        P->rating = static_cast<int16_t>(c.rating);
        P->first_appearance = c.first;
        P->goals = c.goals;
        script({});
        draws.values.assign(c.draws.begin(), c.draws.end());
        EXPECT_EQ(P->can_raise_event(c.id), c.result);
    }
    engine->clock = 70 * 11;
    script({0});
    P->goals = 1;
    P->first_appearance = 1;
    P->rating = 9500;
    EXPECT_TRUE(P->can_raise_event(8630));
    EXPECT_EQ(engine->event_raised[0][629], 1);
}

TEST_F(ServicesTest, MarkersAreRemovedByTakingTheLastPlace) {
    MATCH_PLAYER* a = put(1, 1, 1, POS_D, 4, 5);
    MATCH_PLAYER* b = put(1, 2, 2, POS_D, 4, 5);
    MATCH_PLAYER* c = put(1, 3, 3, POS_D, 4, 5);
    P->markers[0] = a, P->markers[1] = b, P->markers[2] = c;
    P->marker_count = 3;
    P->remove_marker(a);
    EXPECT_EQ(P->marker_count, 2);
    EXPECT_EQ(P->markers[0], c);
    EXPECT_EQ(P->markers[1], b);
    EXPECT_FALSE(P->is_marked_by(a));
    EXPECT_TRUE(P->is_marked_by(b));
}

TEST_F(ServicesTest, AStandingManMarkingAssignmentNamesTheOpponent) {
    // The formation names the target by its place in the staff table.
    qx3_staff table[2] = {};
    qx3_staff* const saved_staff = database.staff;
    const auto saved_count = database.staff_count;
    database.staff = table;
    database.staff_count = 2;
    MATCH_PLAYER* C = put(1, 9, 9, POS_F | POS_C, 4, 6);
    C->staff = &table[1];
    formation[0]->marking_types[5] = 4;
    formation[0]->set_marking_target(5, &table[1]);
    EXPECT_EQ(P->get_man_marking_target(), C);
    // With the second rule a man whose second position differs and is not a
    // forward's is let go by a player who reads the game.
    formation[0]->marking_types[5] = 4 | 16;
    formation[1]->extra_positions[9] = POS_M | POS_C;
    P->decisions_roll = 1;
    EXPECT_EQ(P->get_man_marking_target(), nullptr);
    P->decisions_roll = 0;
    EXPECT_EQ(P->get_man_marking_target(), C);
    formation[0]->marking_types[5] = 0;
    EXPECT_EQ(P->get_man_marking_target(), nullptr);
    database.staff = saved_staff;
    database.staff_count = saved_count;
}

}  // namespace
