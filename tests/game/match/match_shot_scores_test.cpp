// Shot and save scores: the penalty, the type choice, the open goal, the
// distance terms and the keeper's save score.
#include "match_scenario.h"

#include <gtest/gtest.h>

namespace {

class ShotScores : public MATCH_SCENARIO {
protected:
    // A rested side-0 shooter with no challenge bonus, facing the goal he
    // attacks (row 11), the ball at his feet on the ground.
    MATCH_PLAYER* shooter(int x, int y) {
        MATCH_PLAYER* p = put(0, 9, 9, POS_F, x, y);
        p->condition = 10000;
        p->challenge_bonus = 0;
        p->vision_roll = 0;
        p->ball_time = 100;
        p->action = 0;
        p->direction = get_zone_direction(engine.get(), x, y, 4, 11);
        engine->ball_height = 0;
        return p;
    }
};

TEST_F(ShotScores, APenaltyDependsOnlyOnItsOwnScore) {
    MATCH_PLAYER* p = shooter(4, 9);
    p->action_scores[51] = 120;
    p->shot_composure = 77;
    uint8_t type = 51;
    int16_t event = 0;
    script({37});
    EXPECT_EQ(p->get_shot_score(&type, &event), 187);
    EXPECT_EQ(event, 8063);
    EXPECT_EQ(type, 51);
    EXPECT_EQ(draws.asked, std::vector<int32_t>{600});
    EXPECT_EQ(p->shot_composure, 77);
}

TEST_F(ShotScores, NoShotWithoutSightOfGoalOnTheGround) {
    for (int height : {0, 1, 2}) {
        MATCH_PLAYER* p = shooter(4, 7);
        p->direction = static_cast<int16_t>((p->direction + 180) % 360);
        engine->ball_height = static_cast<int8_t>(height);
        uint8_t type = 255;
        int16_t event = 0;
        script({});
        EXPECT_EQ(p->get_shot_score(&type, &event), -1000) << height;
        EXPECT_EQ(type, 22);
        EXPECT_EQ(event, 8065);
    }
}

// The distance terms with no keeper in goal (S + a draw of 500, composure +
// 250): from distance 0 +200, from exactly 1.0 +100, from 1.0-1.5 nothing.
TEST_F(ShotScores, CloseRangeBonusByDistance) {
    struct Case {
        int x, y, bonus;
    };
    for (const Case& c : {Case{4, 11, 200}, Case{4, 10, 100}, Case{3, 10, 0}}) {
        SetUp();
        MATCH_PLAYER* p = shooter(c.x, c.y);
        p->action_scores[22] = 1000;
        uint8_t type = 22;
        int16_t event = 0;
        // The vision draw fails (0 > 0), then ball time, the type's score and
        // the empty goal's 500.
        script({0, 40, 300, 7});
        EXPECT_EQ(p->get_shot_score(&type, &event), 40 + 300 + 7 + c.bonus) << c.x << "," << c.y;
        EXPECT_EQ(type, 22);
        EXPECT_EQ(event, 8070);
        EXPECT_EQ(p->shot_composure, 50 + 250 + c.bonus);
        EXPECT_EQ(draws.asked, (std::vector<int32_t>{3, 100, 1000, 500}));
    }
}

TEST_F(ShotScores, ABusyKeeperLeavesAnOpenGoalInTheBox) {
    MATCH_PLAYER* p = shooter(4, 10);
    p->vision_roll = 2;
    MATCH_PLAYER* keeper = put(1, 0, 0, POS_GK, 4, 11);
    keeper->busy_steps = 2;
    uint8_t type = 22;
    int16_t event = 0;
    script({1}, true);
    p->get_shot_score(&type, &event);
    EXPECT_EQ(type, 58);
    EXPECT_EQ(event, 8093);
}

TEST_F(ShotScores, EqualDrawsKeepTheFirstCandidate) {
    MATCH_PLAYER* p = shooter(4, 9);
    engine->ball_height = 2;
    p->action_scores[27] = 500;
    p->action_scores[24] = 500;
    uint8_t type = 200;
    int16_t event = 0;
    // The vision draw fails; at height 2 the candidates 27 and 24 both draw 250.
    script({0, 250, 250}, true);
    p->get_shot_score(&type, &event);
    EXPECT_EQ(type, 27);
    ASSERT_GE(draws.asked.size(), 3u);
    EXPECT_EQ(draws.asked[1], 500 + 22 * -10);  // the keeper term -2 x (5 + 0)
    EXPECT_EQ(draws.asked[2], 500);
}

TEST_F(ShotScores, SaveScoreOfAKeeperOnHisLine) {
    MATCH_PLAYER* keeper = put(1, 0, 0, POS_GK, 4, 11);
    keeper->action_scores[39] = 600;
    keeper->effective_ability = 100;
    keeper->reflexes = 10;
    engine->ball_x = 4;
    engine->ball_y = 10;
    engine->ball_travel = 3;
    uint8_t reach = 9, parry = 9;
    // The draw of n = 820 is plain (0 > 0 fails), h = 350; the parry draws
    // 5 against 9 and fails.
    script({0, 0, 350, 5, 9});
    EXPECT_EQ(keeper->get_save_score(4, 11, 0, 22, &reach, &parry), 100 + 200 + 20);
    EXPECT_EQ(reach, 0);
    EXPECT_EQ(parry, 0);
    EXPECT_EQ(draws.asked, (std::vector<int32_t>{100, 285, 820, 30, 30}));
}

TEST_F(ShotScores, AKeeperBeyondTheTargetRowHasNoSave) {
    MATCH_PLAYER* keeper = put(1, 0, 0, POS_GK, 4, 10);
    keeper->action_scores[39] = 600;
    keeper->reflexes = 10;
    engine->ball_x = 4;
    engine->ball_y = 9;
    engine->ball_travel = 0;
    uint8_t reach = 0, parry = 0;
    script({});
    EXPECT_EQ(keeper->get_save_score(4, 11, 0, 22, &reach, &parry), 100 + 20);
    EXPECT_EQ(reach, 1);
}

TEST_F(ShotScores, NoSaveScoreOutOfTheKeepersSlotOrWhenBusy) {
    MATCH_PLAYER* outfield = put(1, 1, 1, POS_D, 4, 11);
    MATCH_PLAYER* keeper = put(1, 0, 0, POS_GK, 4, 11);
    keeper->busy_steps = 2;
    uint8_t reach = 0, parry = 0;
    script({});
    EXPECT_EQ(outfield->get_save_score(4, 11, 0, 22, &reach, &parry), 0);
    EXPECT_EQ(keeper->get_save_score(4, 11, 0, 22, &reach, &parry), 0);
    EXPECT_TRUE(draws.asked.empty());
    keeper->busy_steps = 1;
    script({}, true);
    EXPECT_NE(keeper->get_save_score(4, 11, 0, 22, &reach, &parry), 0);
}

}  // namespace
