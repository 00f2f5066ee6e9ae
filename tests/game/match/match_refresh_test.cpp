// Every action of a match player starts from fresh match values: his
// effective attributes, position fit and action scores are worked out
// before he moves, passes, clears, holds, shoots, receives or challenges.
// A goalkeeper who has not acted since kick-off still faces a shot with his
// own save value, not with empty scores.
#include "step_play_scene.h"

#include "db_records.h"
#include "match_challenge.h"
#include "match_passing.h"
#include "match_shot.h"

#include <gtest/gtest.h>


namespace {

class RefreshTest : public STEP_SCENE {
protected:
    qx3_staff staff[2];
    qx3_staff_player record[2];
    MATCH_PLAYER* P = nullptr;  // side 0, the player who acts
    MATCH_PLAYER* A = nullptr;  // side 1, in P's zone

    void SetUp() override {
        STEP_SCENE::SetUp();
        passing_services = passing_services_quiet;
        // Two players with records: current and potential ability 200; the
        // captain's place (player 0) has none, so no captain term applies.
        P = put(0, 5, 5, POS_M | POS_C, 4, 5);
        A = put(1, 7, 7, POS_M | POS_C, 4, 5);
        MATCH_PLAYER* who[2] = {P, A};
        for (int k = 0; k < 2; ++k) {
            record[k] = qx3_staff_player{};
            record[k].current_ability = record[k].potential_ability = 200;
            staff[k] = qx3_staff{};
            staff[k].player = &record[k];
            who[k]->staff = &staff[k];
            who[k]->player = &record[k];
            who[k]->effective_ability = 0;
            for (int16_t& s : who[k]->action_scores) s = 0;
        }
        engine->ball_x = 4;
        engine->ball_y = 5;
    }
    void TearDown() override {
        passing_services = passing_services_defaults;
        STEP_SCENE::TearDown();
    }
    // The values the refresh gives a player of ability 200 with no captain,
    // no crowd and morale 10: effective ability 180; action code 44 has the
    // raw score 400, so its final score is (fit + 45) x 5 + 200.
    void expect_fresh(const MATCH_PLAYER* p) {
        EXPECT_EQ(p->effective_ability, 180);
        EXPECT_EQ(p->action_scores[44], (p->position_fit + 45) * 5 + 200);
    }
};

TEST_F(RefreshTest, EveryActionStartsFromFreshMatchValues) {
    enum ACTION { MOVE, PASS, CLEARANCE, HOLD, SHOT, RECEPTION, CHALLENGE };
    const struct {
        const char* name;
        ACTION action;
    } cases[] = {
        {"move", MOVE},           {"pass", PASS},           {"clearance", CLEARANCE}, {"hold", HOLD},
        {"shot", SHOT},           {"reception", RECEPTION}, {"challenge", CHALLENGE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        switch (c.action) {
        case MOVE: P->move_to(4, 6, -1, 0, 0); break;
        case PASS: {
            MATCH_PLAYER* R = put(0, 6, 6, POS_M | POS_C, 4, 7);
            give_ball(P);
            P->play_pass(8, R, 0, 4, 7);
            break;
        }
        case CLEARANCE:
            give_ball(P);
            P->clear_ball(0, false);
            break;
        case HOLD:
            give_ball(P);
            P->hold_ball(0);
            break;
        case SHOT:
            give_ball(P);
            P->shoot(22, 100, 8070, 1, 0, nullptr);
            break;
        case RECEPTION: P->receive_ball(0, 4, 4); break;
        case CHALLENGE: {
            // P defends the zone in which A holds the ball.
            give_ball(A);
            uint8_t d1 = 0, d2 = 0, code = 0, denies = 0;
            int16_t strength = 0;
            engine->get_opposition_challenge(A, 1, 13, &d1, &d2, &strength, &code, &denies, 0);
            break;
        }
        }
        expect_fresh(P);
    }
}

// A goalkeeper who has not acted yet saves with his own scores: his save
// value against a shot from the edge of his area is at least his score for
// code 39 over six plus 20 (the rest of the value is a draw that cannot be
// negative when he is on his line and can reach the shot).
TEST_F(RefreshTest, AKeeperWhoHasNotActedSavesWithHisOwnScores) {
    MATCH_PLAYER* K = put(1, 1, 0, POS_GK, 4, 11);
    qx3_staff_player keeper_record;
    keeper_record.current_ability = keeper_record.potential_ability = 200;
    keeper_record.positions[PP_GOALKEEPER] = 20;
    qx3_staff keeper_staff;
    keeper_staff.player = &keeper_record;
    K->player = &keeper_record;
    K->staff = &keeper_staff;
    for (int16_t& s : K->action_scores) s = 0;
    engine->goalkeeper[1] = K;
    // Before any action his scores are empty.
    EXPECT_EQ(K->action_scores[39], 0);
    // He takes up his position: the move is an action.
    K->move_to(4, 11, -1, 0, 0);
    EXPECT_GT(K->action_scores[39], 0);
    uint8_t reach = 0, parry = 0;
    const int16_t value = K->get_save_score(4, 10, 0, 22, &reach, &parry);
    EXPECT_GE(value, K->action_scores[39] / 6 + 20);
}

}  // namespace
