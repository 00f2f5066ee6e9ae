// Step play before and round a challenge: the loose ball rolling on, the
// acting order, opponents deep, marking, the space round a player, the
// opposition's challenge and what follows when it beats the ball player.
#include "challenge_scene.h"
#include "llist.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Draws = std::vector<int32_t>;

class StepPlayTest : public CHALLENGE_SCENE {
protected:
    void SetUp() override {
        CHALLENGE_SCENE::SetUp();
        for (int s = 0; s < 2; ++s)
            for (int k = 0; k < FORMATION_SLOTS; ++k) formation[s]->marking_types[k] = 0;
    }
    static void rolls(MATCH_PLAYER* p, int pace, int anticipation, int positioning, int work_rate) {
        p->pace_roll = static_cast<int8_t>(pace);
        p->anticipation_roll = static_cast<int8_t>(anticipation);
        p->positioning_roll = static_cast<int8_t>(positioning);
        p->work_rate_roll = static_cast<int8_t>(work_rate);
        p->condition = 10000;
    }
};

// ---------------------------------------------------------------- loose ball

TEST_F(StepPlayTest, ALooseBallMovesAcrossOrAlongByItsBearing) {
    struct {
        int direction, dx, dy;
    } cases[] = {{135, 1, 0}, {140, 0, -1}, {0, 0, 1},  {45, 1, 0},   {130, 1, 0},
                 {225, -1, 0}, {270, -1, 0}, {315, -1, 0}, {180, 0, -1}, {320, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction);
        engine->ball_x = 4, engine->ball_y = 6;
        engine->ball_travel = 3;
        engine->ball_height = 2;
        engine->ball_direction = static_cast<int16_t>(c.direction);
        script({});
        draws.asked.clear();
        engine->move_loose_ball();
        EXPECT_EQ(engine->ball_x, 4 + c.dx);
        EXPECT_EQ(engine->ball_y, 6 + c.dy);
        EXPECT_EQ(engine->ball_travel, 2);
        EXPECT_EQ(engine->ball_height, 1);
        EXPECT_TRUE(draws.asked.empty());
    }
}

TEST_F(StepPlayTest, ABallWithOneStepLeftMovesOneTimeInTwo) {
    engine->ball_x = 4, engine->ball_y = 6;
    engine->ball_travel = 1;
    engine->ball_direction = 0;
    script({0, 1});
    engine->move_loose_ball();
    EXPECT_EQ(engine->ball_y, 6);
    EXPECT_EQ(engine->ball_travel, 1);
    EXPECT_EQ(asked(), (Draws{1, 2}));
    script({0, 0});
    engine->move_loose_ball();
    EXPECT_EQ(engine->ball_y, 7);
    EXPECT_EQ(engine->ball_travel, 0);
}

TEST_F(StepPlayTest, ALooseBallOverTheGoalLineAsksForTheRestart) {
    engine->ball_x = 4, engine->ball_y = 11;
    engine->ball_travel = 2;
    engine->ball_direction = 0;
    engine->last_touch_side = 0;
    engine->move_loose_ball();
    EXPECT_EQ(engine->ball_y, 12);
    EXPECT_EQ(rec.out_of_play_side, 0);

    // A pending restart stops the ball dead where it is.
    engine->ball_x = 4, engine->ball_y = 6;
    engine->restart = 3;
    engine->ball_travel = 4;
    engine->ball_height = 2;
    engine->move_loose_ball();
    EXPECT_EQ(engine->ball_y, 6);
    EXPECT_EQ(engine->ball_travel, 0);
    EXPECT_EQ(engine->ball_height, 0);

    // A held ball does not roll.
    engine->restart = 0;
    MATCH_PLAYER* h = put(0, 0, 1, POS_M, 4, 6);
    give_ball(h);
    engine->ball_travel = 4;
    engine->move_loose_ball();
    EXPECT_EQ(engine->ball_travel, 4);
}

// ---------------------------------------------------------------- acting order

TEST_F(StepPlayTest, TheActingOrderPutsTheRestartTakerAndTheNextActorFirst) {
    MATCH_PLAYER* fast = put(0, 0, 1, POS_D, 4, 4);
    MATCH_PLAYER* middle = put(1, 0, 1, POS_D, 4, 7);
    MATCH_PLAYER* slow = put(0, 1, 2, POS_M, 4, 5);
    for (MATCH_PLAYER* p : {fast, middle, slow}) p->effective_ability = 100;
    rolls(fast, 10, 10, 0, 0);
    rolls(middle, 5, 5, 0, 0);
    rolls(slow, 1, 1, 0, 0);
    give_ball(slow);
    struct {
        int restart;
        MATCH_PLAYER* next;
        std::vector<MATCH_PLAYER*> order;
    } cases[] = {
        {0, nullptr, {fast, middle, slow}},
        {2, nullptr, {slow, fast, middle}},
        {0, middle, {middle, fast, slow}},
        {8, middle, {slow, middle, fast}},
    };
    for (const auto& c : cases) {
        engine->restart = static_cast<uint8_t>(c.restart);
        engine->next_actor = c.next;
        script({});
        draws.asked.clear();
        engine->build_active_players();
        ASSERT_EQ(engine->active_count, 3);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(engine->active_players[i], c.order[i]) << c.restart << " " << i;
        EXPECT_EQ(asked(), Draws(20, 2));
    }
}

TEST_F(StepPlayTest, ACoinAtEachIndexDecidesWhichSideIsListedFirst) {
    MATCH_PLAYER* a = put(0, 3, 1, POS_D, 4, 4);
    MATCH_PLAYER* b = put(1, 3, 1, POS_D, 4, 7);
    // Equal keys: the stable order shows the listing order.
    for (int coin : {0, 1}) {
        Draws values(20, 0);
        values[3] = coin;
        draws.values.assign(values.begin(), values.end());
        script({});
        draws.values.assign(values.begin(), values.end());
        engine->build_active_players();
        ASSERT_EQ(engine->active_count, 2);
        EXPECT_EQ(engine->active_players[0], coin == 0 ? a : b);
    }
}

// ---------------------------------------------------------------- opponents deep

TEST_F(StepPlayTest, OpponentsDeepWeighsEachRowByItsDepth) {
    struct {
        int side;
        std::vector<int> rows;  // rows of the opponents placed
        int draw;
        int expected;
    } cases[] = {
        {0, {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1}, 14, 1},
        {0, {5, 5, 5, 5, 5}, 0, 0},
        {0, {0, 0, 0, 0, 0, 5}, 0, 1},   // 31 > 30
        {0, {0, 0, 0, 0, 0, 5}, 1, 0},   // 31 is not above 31
        {1, {11, 11, 11, 11, 11, 11}, 5, 1},
        {1, {6, 6, 6, 6, 6}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows.size());
        SetUp();
        script({});
        const int opp = 1 - c.side;
        for (size_t i = 0; i < c.rows.size(); ++i)
            put(opp, static_cast<int>(i), static_cast<int>(i), POS_M, static_cast<int>(i % 9), c.rows[i]);
        engine->opponents_deep[c.side] = 7;
        script({c.draw});
        engine->check_opponents_deep(c.side);
        EXPECT_EQ(engine->opponents_deep[c.side], c.expected);
        EXPECT_EQ(asked(), (Draws{15}));
        TearDown();
    }
}

// ---------------------------------------------------------------- marking

TEST_F(StepPlayTest, AFourthMarkerKeepsHisTargetButIsNotListed) {
    MATCH_PLAYER* target = put(1, 0, 1, POS_F, 4, 3);
    MATCH_PLAYER* m[4];
    for (int i = 0; i < 4; ++i) m[i] = put(0, i, i + 1, POS_D, 4, 2);
    rec.man_target = target;
    engine->active_count = 4;
    for (int i = 0; i < 4; ++i) engine->active_players[i] = m[i];
    // The target acts too: his count from the last step is cleared first.
    target->marker_count = 2;
    engine->active_players[4] = target;
    engine->active_count = 5;
    engine->reassign_marking();
    EXPECT_EQ(target->marker_count, 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(target->markers[i], m[i]);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(m[i]->marking_target, target);
        EXPECT_EQ(m[i]->list_index, i);
    }
}

TEST_F(StepPlayTest, WhoLooksForAManToMark) {
    MATCH_PLAYER* p = put(0, 0, 1, POS_D, 4, 2);
    // Near his target zone (4, 4), and near (4, 2) where men behind the
    // ball keep him.
    MATCH_PLAYER* c = put(1, 0, 1, POS_F, 4, 3);
    set_target_zone(0, 1, 4, 4);
    rec.man_target = nullptr;
    struct {
        const char* name;
        int marking_type;
        int32_t team;
        uint8_t possession;
        int ball_y;
        bool marks;
    } cases[] = {
        {"no marking, men behind the ball", 1, 0x4000, 1, 5, false},
        {"in possession, ball outside his third", 0, 0, 0, 5, false},
        {"defender, ball in his half", 0, 0, 1, 5, true},
        {"defender, ball in the other half", 0, 0, 1, 7, false},
        {"men behind the ball", 0, 0x4000, 0, 7, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        formation[0]->marking_types[1] = static_cast<uint8_t>(k.marking_type);
        formation[0]->team_instructions = k.team;
        engine->possession_side = k.possession;
        engine->ball_x = 4, engine->ball_y = static_cast<int8_t>(k.ball_y);
        engine->active_count = 1;
        engine->active_players[0] = p;
        script({});
        draws.asked.clear();
        engine->reassign_marking();
        EXPECT_EQ(p->marking_target, k.marks ? c : nullptr);
        // A man is looked for by one score draw (positioning 0: 105) and
        // the aerial draw.
        EXPECT_EQ(asked(), k.marks ? (Draws{105, 30}) : Draws{});
    }
    // A standing man-marking job counts before the goalkeeper test.
    rec.man_target = c;
    formation[0]->positions[1] = POS_GK;
    engine->reassign_marking();
    EXPECT_EQ(p->marking_target, c);
}

TEST_F(StepPlayTest, TheEarlierOfEqualMarkingScoresIsKept) {
    MATCH_PLAYER* p = put(0, 0, 1, POS_D, 4, 2);
    MATCH_PLAYER* c1 = put(1, 0, 1, POS_F, 4, 4);
    MATCH_PLAYER* c2 = put(1, 1, 2, POS_F, 4, 4);
    set_target_zone(0, 1, 4, 4);
    struct {
        int d1, d2;
        MATCH_PLAYER* chosen;
    } cases[] = {{10, 10, c1}, {10, 11, c2}, {11, 10, c1}};
    for (const auto& k : cases) {
        script({k.d1, 0, k.d2, 0});
        EXPECT_EQ(engine->choose_player_to_mark(p), k.chosen);
        EXPECT_EQ(asked(), (Draws{105, 30, 105, 30}));
        draws.asked.clear();
    }
    // A candidate with three markers is passed over without a draw.
    c1->marker_count = 3;
    script({50, 0});
    EXPECT_EQ(engine->choose_player_to_mark(p), c2);
    EXPECT_EQ(asked(), (Draws{105, 30}));
}

TEST_F(StepPlayTest, TheAerialThreatNeedsBothAttributeDraws) {
    MATCH_PLAYER* p = put(0, 0, 1, POS_D, 4, 2);
    MATCH_PLAYER* c = put(1, 0, 1, POS_F, 4, 4);
    set_target_zone(0, 1, 4, 4);
    c->jumping = 12;
    p->jumping = 8;
    struct {
        Draws values, expected_asked;
    } cases[] = {
        {{0, 12}, {105, 30}},     // his jumping 12 is not above 12
        {{0, 11, 8}, {105, 30, 30}},
        {{0, 11, 7}, {105, 30, 30}},
    };
    for (const auto& k : cases) {
        draws.asked.clear();
        script({});
        draws.values.assign(k.values.begin(), k.values.end());
        engine->choose_player_to_mark(p);
        EXPECT_EQ(asked(), k.expected_asked);
    }
}

TEST_F(StepPlayTest, TheHoldersDangerAgainstAForwardThroughOnGoal) {
    // P (side 0) at (4, 1), target zone (4, 1). The holder H at (4, 1):
    // G = 1 + 5, crowd 3 + 1; S = d + 200 + 64 - 64 + 6000 / 200 - 50 =
    // d + 180. The forward Z at (4, 0): G = 5, dz = 1, crowd 3 + 1, through
    // on goal (+175); S = d + 175 + 100 - 0 + 75 - 16 - 50 - 50 = d + 234.
    MATCH_PLAYER* p = put(0, 0, 1, POS_D, 4, 1);
    MATCH_PLAYER* h = put(1, 0, 5, POS_M | POS_C, 4, 1);
    MATCH_PLAYER* z = put(1, 1, 9, POS_F | POS_C, 4, 0);
    h->rating = z->rating = 6000;
    set_target_zone(0, 1, 4, 1);
    give_ball(h);
    struct {
        int holder_draw, forward_draw;
        MATCH_PLAYER* chosen;
    } cases[] = {{54, 0, nullptr}, {53, 0, nullptr}, {100, 46, nullptr}, {100, 47, nullptr}};
    cases[0].chosen = h, cases[1].chosen = z, cases[2].chosen = h, cases[3].chosen = z;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.holder_draw * 1000 + c.forward_draw);
        script({c.holder_draw, 0, c.forward_draw, 0});
        draws.asked.clear();
        EXPECT_EQ(engine->choose_player_to_mark(p), c.chosen);
        EXPECT_EQ(asked(), (Draws{105, 30, 105, 30}));
    }
}

// ---------------------------------------------------------------- space round a player

TEST_F(StepPlayTest, AClearRunLooksOnlyAtTheColumnAhead) {
    MATCH_PLAYER* p = put(0, 0, 9, POS_F, 4, 7);
    struct {
        const char* name;
        int x, y;
        uint16_t position;
        bool ignore_own_zone;
        bool clear;
    } cases[] = {
        {"one column to the side, nearer goal", 5, 9, POS_D, false, true},
        {"same column two rows ahead", 4, 9, POS_D, false, false},
        {"same column behind", 4, 5, POS_D, false, true},
        {"keeper ahead in the column", 4, 11, POS_GK, false, true},
        {"keeper in his zone", 4, 7, POS_GK, false, false},
        {"keeper in his zone, own zone ignored", 4, 7, POS_GK, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MATCH_PLAYER* o = put(1, 0, 1, c.position, c.x, c.y);
        EXPECT_EQ(engine->has_clear_run(p, c.ignore_own_zone), c.clear);
        engine->remove_player_from_pitch(o, -1);
        o->slot = -1;
    }
}

TEST_F(StepPlayTest, ChallengersCountMarkersTwiceWithDoubleStrength) {
    MATCH_PLAYER* p = put(0, 0, 9, POS_F, 4, 7);
    p->movement_roll = 2;
    p->challenge_bonus = 40;
    MATCH_PLAYER* marker = put(1, 0, 1, POS_D, 4, 7);
    marker->positioning_roll = 6;
    marker->marking_roll = 6;
    marker->busy_steps = -1;  // a marker counts however busy
    MATCH_PLAYER* near = put(1, 1, 2, POS_D, 4, 7);
    near->positioning_roll = 8;
    near->busy_steps = 1;
    MATCH_PLAYER* resting = put(1, 2, 3, POS_D, 4, 7);
    resting->positioning_roll = 9;
    resting->busy_steps = -1;
    MATCH_PLAYER* keeper = put(1, 3, 0, POS_GK, 4, 7);
    keeper->positioning_roll = 9;
    p->markers[0] = marker;
    p->marker_count = 1;
    int16_t total = -1;
    LLIST list;
    // Marker: trunc((6 + 6 - 2 - 2) x 1.7) = 13, twice; the other:
    // trunc((8 - 2 - 2) x 1.7 / 2) = 3.
    EXPECT_EQ(engine->get_challengers(p, &total, &list), 3);
    EXPECT_EQ(total, 16);
    ASSERT_EQ(list.count, 1);  // a strength of 3 is not listed
    list.rewind();
    auto* first = static_cast<MATCH_PLAYER*>(list.get_next());
    EXPECT_EQ(first->squad_no, marker->squad_no);
    EXPECT_EQ(first->side, 1);
}

TEST_F(StepPlayTest, RunTargetChoices) {
    MATCH_PLAYER* p = put(0, 0, 9, POS_F, 4, 6);
    // Without movement and anticipation there is no run, and x, y stay.
    int8_t x = 3, y = 3;
    script({});
    EXPECT_FALSE(engine->find_run_target(p, &x, &y, 0));
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 3);
    EXPECT_TRUE(draws.asked.empty());

    // Open space: the central zone ahead (+4 ahead, +3 central).
    p->movement_roll = 2;
    p->anticipation_roll = 3;
    EXPECT_TRUE(engine->find_run_target(p, &x, &y, 0));
    EXPECT_EQ(x, 4);
    EXPECT_EQ(y, 7);

    // Three rows beyond the offside line, keeping to it: only the row
    // behind is looked at; its zones score alike and the last one wins.
    engine->offside_row[0] = 3;
    x = 4, y = 6;
    EXPECT_TRUE(engine->find_run_target(p, &x, &y, 4));
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 5);
    EXPECT_TRUE(draws.asked.empty());

    // A slow mover's line is blurred by two draws per row.
    p->movement_roll = 1;
    draws.asked.clear();
    script({0, 0, 0, 0, 0, 0});
    engine->find_run_target(p, &x, &y, 4);
    EXPECT_EQ(asked(), (Draws{3, 3, 3, 3, 3, 3}));
}

// Running with the ball, the crowd in a zone thins by two when a draw of
// the player record's dribbling rating (1-20) beats a draw of 3; the record
// keeps dribbling relative to the ability, so the draw is of the rating.
TEST_F(StepPlayTest, ARunWithTheBallDrawsTheDribblingRating) {
    qx3_staff_player record;
    for (int8_t& a : record.attributes) a = 10;
    record.current_ability = 140;
    record.attributes[PA_DRIBBLING] = -10;  // rated (16 + 25.6) / 3 + 0.5: 14
    MATCH_PLAYER* p = put(0, 0, 9, POS_F, 4, 6);
    p->player = &record;
    p->direction = 0;
    p->movement_roll = 2;
    put(1, 0, 2, POS_D, 4, 7);
    int8_t x = 4, y = 6;
    script({});
    engine->find_run_target(p, &x, &y, 2);
    const Draws a = asked();
    bool rated = false;
    for (size_t i = 0; i + 1 < a.size(); ++i)
        if (a[i] == 14 && a[i + 1] == 3) rated = true;
    EXPECT_TRUE(rated);
    for (int32_t n : a) EXPECT_NE(n, -10);
}

TEST_F(StepPlayTest, NobodyJoinsAZoneWhileARestartIsPending) {
    MATCH_PLAYER* p = put(0, 0, 9, POS_F, 4, 6);
    p->marking_roll = 4;
    p->positioning_roll = 4;
    EXPECT_TRUE(engine->can_join_zone(p, 4, 7));
    EXPECT_FALSE(engine->can_join_zone(p, 4, 6));
    engine->restart = 6;
    EXPECT_FALSE(engine->can_join_zone(p, 4, 7));
    engine->restart = 0;
    p->busy_steps = 2;
    EXPECT_FALSE(engine->can_join_zone(p, 4, 7));
}

// ---------------------------------------------------------------- through on goal

TEST_F(StepPlayTest, ThroughOnGoal) {
    struct {
        const char* name;
        int ax, ay;
        int ox, oy;
        uint16_t opp_position;
        int mx, my;  // a team-mate (-1: none)
        int expected;
    } cases[] = {
        {"in his own half", 4, 5, 8, 0, POS_D, -1, -1, 0},
        {"an opponent in his zone", 4, 8, 4, 8, POS_D, -1, -1, 0},
        {"a defender nearer the goal", 4, 8, 4, 10, POS_D, -1, -1, 0},
        {"only the keeper ahead", 4, 8, 4, 11, POS_GK, -1, -1, 1},
        {"a team-mate nearer the goal", 4, 8, 4, 11, POS_GK, 4, 10, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        MATCH_PLAYER* a = put(0, 0, 9, POS_F, c.ax, c.ay);
        a->direction = 0;
        put(1, 0, 1, c.opp_position, c.ox, c.oy);
        if (c.mx >= 0) put(0, 1, 10, POS_F, c.mx, c.my);
        EXPECT_EQ(engine->is_through_on_goal(a), c.expected);
        TearDown();
    }
}

// ---------------------------------------------------------------- opposition challenge

class OppositionChallengeTest : public StepPlayTest {
protected:
    MATCH_PLAYER* attacker = nullptr;
    MATCH_PLAYER* defender = nullptr;
    uint8_t d1 = 0, d2 = 0, code = 0, denies = 9;
    int16_t strength = -999;

    void SetUp() override {
        StepPlayTest::SetUp();
        // The ball at (4, 10), attacked by side 0: G = 1.5 -> 2.3125.
        attacker = put(0, 0, 9, POS_F, 4, 10);
        give_ball(attacker);
        defender = add_defender(0, 1);
        rec.strength = 50;
        rec.detail1 = 7;
        rec.detail2 = 9;
    }
    MATCH_PLAYER* add_defender(int index, int slot) {
        MATCH_PLAYER* d = put(1, index, slot, POS_D, 4, 10);
        rolls(d, 0, 0, 5, 5);
        d->aggression = 10;  // x 1.25
        return d;
    }
    MATCH_PLAYER* challenge(int type, uint8_t keeper_flag = 0) {
        return engine->get_opposition_challenge(attacker, 0, type, &d1, &d2, &strength, &code, &denies, keeper_flag);
    }
};

TEST_F(OppositionChallengeTest, TheCodeComesFromTheRashAndCynicalDraws) {
    // Weight 2 x (1 + 0.0025 x 18) x 1.25 = 2.6125; S 10 -> random(3) < 7.6875.
    // Foul urge random(2); his area gives a = 0, so random(20) is the rash
    // test and random(10000) the cynical one.
    struct {
        Draws tail;
        int code;
        Draws asked_tail;
    } cases[] = {
        {{0, 0}, 42, {20, 4}}, {{0, 1}, 45, {20, 4}}, {{0, 2}, 43, {20, 4}},
        {{0, 3}, 46, {20, 4}}, {{5, 0}, 44, {20, 10000}}, {{5, 1}, 33, {20, 10000}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.code);
        defender->condition = 10000;
        Draws values = {2, 5, 2, 1};
        values.insert(values.end(), k.tail.begin(), k.tail.end());
        values.push_back(30);
        script({});
        draws.asked.clear();
        draws.values.assign(values.begin(), values.end());
        rec.strength_codes.clear();
        EXPECT_EQ(challenge(15), defender);
        EXPECT_EQ(code, k.code);
        EXPECT_EQ(strength, 30);
        EXPECT_EQ(d1, 7);
        EXPECT_EQ(d2, 9);
        EXPECT_EQ(denies, 0);
        ASSERT_EQ(rec.strength_codes.size(), 1u);
        EXPECT_EQ(rec.strength_codes[0], k.code);
        Draws expected = {30, 30, 3, 2};
        expected.insert(expected.end(), k.asked_tail.begin(), k.asked_tail.end());
        expected.push_back(50);
        EXPECT_EQ(asked(), expected);
    }
}

TEST_F(OppositionChallengeTest, WillingnessDrawScalesWithTheWeight) {
    struct {
        int approach;
        float condition;
        int n;
    } cases[] = {{255, 10000, 3}, {5, 10000, 15}, {255, 100, 200}};
    // With no positioning or work rate v is below 0: every draw refuses.
    defender->positioning_roll = defender->work_rate_roll = 0;
    for (const auto& k : cases) {
        engine->approach[1] = static_cast<uint8_t>(k.approach);
        defender->condition = k.condition;
        script({2, 5, 1});
        draws.asked.clear();
        EXPECT_EQ(challenge(15), nullptr);
        EXPECT_EQ(asked(), (Draws{30, 30, k.n}));
        EXPECT_EQ(strength, -999);
    }
}

TEST_F(OppositionChallengeTest, TheStrongestChallengerWinsAndTheFirstKeepsATie) {
    MATCH_PLAYER* second = add_defender(1, 2);
    struct {
        int z1, z2;
        MATCH_PLAYER* winner;
    } cases[] = {{30, 30, nullptr}, {30, 31, nullptr}, {31, 30, nullptr}};
    cases[0].winner = defender, cases[1].winner = second, cases[2].winner = defender;
    for (const auto& k : cases) {
        // Each: two weight draws, willingness, urge, rash test (20 -> 5 no),
        // cynical (10000 -> 1 no), strength.
        script({2, 5, 2, 1, 5, 1, k.z1, 2, 5, 2, 1, 5, 1, k.z2});
        EXPECT_EQ(challenge(15), k.winner);
        EXPECT_EQ(strength, std::max(k.z1, k.z2));
        EXPECT_EQ(code, 33);
    }
    // A defender busy for two steps is never chosen.
    defender->busy_steps = 2;
    script({2, 5, 2, 1, 5, 1, 1});
    draws.asked.clear();
    EXPECT_EQ(challenge(15), second);
    EXPECT_EQ(strength, 1);
}

TEST_F(OppositionChallengeTest, RunningChallengesAddPace) {
    defender->pace_roll = 3;
    defender->acceleration = 4;
    attacker->pace_roll = 0;
    struct {
        int type;
        int strength_code;  // what the strength rule turns the code into
        Draws tail;
        int expected;
    } cases[] = {
        {18, -1, {30}, 39},          // + pace_roll squared
        {17, -1, {30, 11}, 41},      // + random(3 x 4)
        {18, 41, {30}, 30},          // a keeper's claim gets nothing more
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.type);
        rec.strength_code = k.strength_code;
        Draws values = {2, 5, 0, 1, 5, 1};
        values.insert(values.end(), k.tail.begin(), k.tail.end());
        script({});
        draws.values.assign(values.begin(), values.end());
        EXPECT_EQ(challenge(k.type), defender);
        EXPECT_EQ(strength, k.expected);
    }
}

TEST_F(OppositionChallengeTest, NoDefenderInTheZoneLeavesTheOutputs) {
    engine->remove_player_from_pitch(defender, -1);
    defender->slot = -1;
    script({});
    EXPECT_EQ(challenge(15), nullptr);
    EXPECT_EQ(strength, -999);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(denies, 0);
    EXPECT_TRUE(draws.asked.empty());
}

TEST_F(OppositionChallengeTest, ALooseBallContestCanBeACode37Foul) {
    // No attacker: the defending side is side 1 for attacking side 0. The
    // at-once draw 5 > 2.3125; urge random(2); the foul draw
    // random(0 x 200 + 1500 + 250) in his own area.
    script({5, 0, 0, 40});
    MATCH_PLAYER* w = engine->get_opposition_challenge(nullptr, 0, 21, &d1, &d2, &strength, &code, &denies, 0);
    EXPECT_EQ(w, defender);
    EXPECT_EQ(code, 37);
    EXPECT_EQ(denies, 0);
    EXPECT_EQ(asked(), (Draws{10, 2, 1750, 50}));
}

TEST_F(OppositionChallengeTest, ADefenderInHisAreaCountsEvenWithoutStrength) {
    rec.strength = 0;
    script({2, 5, 2, 1, 5, 1});
    EXPECT_EQ(challenge(15), defender);
    EXPECT_EQ(strength, 0);
    // Outside his area a zero strength needs the work-rate draw.
    SetUp();
    attacker->set_zone(4, 7);
    defender->set_zone(4, 7);
    give_ball(attacker);
    defender->decisions_roll = 0;
    rec.strength = 0;
    // Out of his attacking third the attacker may provoke: random(12) 5 is
    // not below random(10) 1.
    script({2, 5, 0, 1, 5, 1, 5, 1, 6});
    draws.asked.clear();
    EXPECT_EQ(challenge(15), nullptr);
    ASSERT_FALSE(draws.asked.empty());
    EXPECT_EQ(draws.asked.back(), 100);
}

TEST_F(OppositionChallengeTest, AKeeperOnADeadBallAndUnknownTypes) {
    formation[0]->positions[9] = POS_GK;
    engine->goalkeeper[0] = attacker;
    engine->ball_height = -1;
    script({});
    EXPECT_EQ(challenge(15), nullptr);
    EXPECT_TRUE(draws.asked.empty());
    // An unknown attack type is reported and the defender passed over.
    engine->goalkeeper[0] = nullptr;
    engine->ball_height = 0;
    EXPECT_EQ(challenge(99), nullptr);
    EXPECT_EQ(strength, -999);
}

TEST_F(OppositionChallengeTest, APassIsChallengedOnlyBelowHeadHeight) {
    // In the defenders' area S = 1000 + 1300; 2300 / 2.6125 -> random(880)
    // against v = (10.5 - 2.3125) x 10 + 10.
    script({2, 5, 100});
    EXPECT_EQ(challenge(108), nullptr);
    EXPECT_EQ(asked(), (Draws{30, 30, 880}));
    draws.asked.clear();
    engine->ball_height = 4;
    EXPECT_EQ(challenge(108), nullptr);
    EXPECT_TRUE(draws.asked.empty());
}

TEST_F(OppositionChallengeTest, AKeepersChallengeCanDenyAClearChance) {
    formation[1]->positions[1] = POS_GK;
    struct {
        bool mate_ahead;
        int keeper_draw;
        int denies;
    } cases[] = {{false, 0, 1}, {false, 1, 0}, {true, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mate_ahead * 10 + c.keeper_draw);
        MATCH_PLAYER* mate = engine->get_player(0, 1);
        if (c.mate_ahead) {
            put(0, 1, 10, POS_F, 3, 11);
        } else if (mate->slot >= 0) {
            engine->remove_player_from_pitch(mate, -1);
            mate->slot = -1;
        }
        // Weight draws, willingness, the keeper's draw (2), the urge, the
        // rash test (20) and the cynical one (10000), strength.
        script({2, 5, 2, c.keeper_draw, 1, 5, 1, 30});
        draws.asked.clear();
        EXPECT_EQ(challenge(15), defender);
        EXPECT_EQ(denies, c.denies);
        EXPECT_EQ(asked(), (Draws{30, 30, 3, 2, 2, 20, 10000, 50}));
    }
}

// ---------------------------------------------------------------- challenge outcome

class ChallengeOutcomeTest : public StepPlayTest {
protected:
    MATCH_PLAYER* victim = nullptr;
    MATCH_PLAYER* challenger = nullptr;

    void place(int vx, int vy) {
        victim = put(0, 0, 9, POS_F, vx, vy);
        challenger = put(1, 0, 2, POS_D, vx, vy);
        give_staff(victim, 4, 5);       // dive range 20 x 4^1.5 = 160
        give_staff(challenger, 4, 5);
        victim->rating = challenger->rating = 6000;
        give_ball(victim);
    }
};

TEST_F(ChallengeOutcomeTest, TheWinnersBonusDecidesWhetherTheBallRunsLoose) {
    struct {
        int code;
        int strength;
        int bonus;
        bool loose;
        int remark;
    } cases[] = {
        {34, 600, 200, false, 8528}, {34, 500, 100, false, 8528}, {34, 499, 99, true, 8528},
        {34, 150, -200, true, 8528}, {19, 600, 200, true, 8034},  {33, 640, 200, true, 8034},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.strength);
        SetUp();
        place(4, 6);
        // The referee sees no foul: no dive, random(75) and random(6) not 0.
        script({1, 1, 1});
        const CHALLENGE_OUTCOME r = engine->resolve_challenge(victim, challenger, static_cast<int16_t>(k.strength),
                                                              static_cast<uint8_t>(k.code), 108, 2, false);
        EXPECT_EQ(r, k.loose ? CHALLENGE_OUTCOME::ball_loose : CHALLENGE_OUTCOME::ball_won);
        EXPECT_EQ(challenger->challenge_bonus, k.bonus);
        EXPECT_EQ(rec.released, k.loose ? 1 : 0);
        EXPECT_EQ(challenger->tackles, 1);
        EXPECT_EQ(challenger->tackles_won, 1);
        // A defender: -70 for the attempt; +200 for a win in hand, +120 loose.
        EXPECT_EQ(challenger->rating, 6000 - 70 + (k.loose ? 120 : 200));
        EXPECT_EQ(victim->busy_steps, 2);
        ASSERT_FALSE(rec.events.empty());
        EXPECT_EQ(rec.events[0], k.remark);
        EXPECT_EQ(engine->restart, 0);
        TearDown();
    }
}

TEST_F(ChallengeOutcomeTest, AFoulGivenSetsTheRestart) {
    struct {
        const char* name;
        int vx, vy;
        int code;
        Draws values;
        int restart;
        std::vector<int> events;
    } cases[] = {
        // 42 outside the areas: foul (random(6) 1), no temper (110); no
        // advantage (10); severity 4: no red (15), no booking (6 -> 5),
        // no 8458 (7).
        {"free kick", 4, 6, 42, {1, 1, 1, 1, 0, 5, 5}, 6, {8171, 8057}},
        {"booked", 4, 6, 42, {1, 1, 1, 1, 0, 0, 1}, 6, {8171, 8185, 8057}},
        // In the victim's attacking area code 42 needs random(3) = 0 first;
        // the penalty without a card: random(4) 1 -> 8428.
        {"penalty", 4, 10, 42, {0, 1, 1, 1, 1, 0, 5, 5, 1, 1}, 5, {8171, 8428, 8058}},
        // Code 43 gives an indirect free kick even in the area.
        {"indirect in the area", 4, 10, 43, {1, 1, 1, 1, 5}, 7, {8172, 8057}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        place(k.vx, k.vy);
        script({});
        draws.values.assign(k.values.begin(), k.values.end());
        const CHALLENGE_OUTCOME r =
            engine->resolve_challenge(victim, challenger, 500, static_cast<uint8_t>(k.code), 108, 0, false);
        EXPECT_EQ(r, CHALLENGE_OUTCOME::foul_given);
        EXPECT_EQ(engine->restart, k.restart);
        EXPECT_EQ(rec.events, k.events);
        EXPECT_EQ(engine->ball_holder, nullptr);
        EXPECT_EQ(engine->possession_side, 0);
        EXPECT_EQ(engine->ball_x, k.vx);
        EXPECT_EQ(engine->ball_y, k.vy);
        EXPECT_EQ(engine->penalty_victim, k.restart == 5 ? victim : nullptr);
        EXPECT_EQ(engine->side_stats[1].fouls, 1);
        TearDown();
    }
}

TEST_F(ChallengeOutcomeTest, TheRefereeMayWaitToPlayTheAdvantage) {
    place(4, 6);
    // Foul 42 seen, then random(10) = 0: the foul waits.
    script({1, 1, 1, 0});
    const CHALLENGE_OUTCOME r = engine->resolve_challenge(victim, challenger, 600, 42, 108, 0, false);
    EXPECT_EQ(r, CHALLENGE_OUTCOME::ball_won);
    EXPECT_EQ(engine->pending_foul.offender, challenger);
    EXPECT_EQ(engine->pending_foul.victim, victim);
    EXPECT_EQ(engine->pending_foul.foul_kind, 1);
    EXPECT_EQ(engine->pending_foul.foul_code, 42);
    EXPECT_EQ(engine->pending_foul.foul_x, 4);
    EXPECT_EQ(engine->pending_foul.foul_y, 6);
    EXPECT_EQ(engine->pending_foul.foul_arg, 4);       // class
    EXPECT_EQ(engine->pending_foul.foul_severity, 4);  // 0 + 4
    EXPECT_EQ(engine->restart, 0);
    EXPECT_EQ(engine->ball_holder, challenger);
}

TEST_F(ChallengeOutcomeTest, AVictimWhoWentDownAppeals) {
    struct {
        int appeal_draw, remark_draw;
        std::vector<int> events;
    } cases[] = {
        {1, -1, {8528}},  // no appeal in the area: the challenge remark
        {0, 1, {8178, 8426}}, {0, 0, {8178, 8427}}, {0, 5, {8178, 8427}},
        {0, 6, {8178, 8424}}, {0, 49, {8178, 8424}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remark_draw);
        SetUp();
        place(4, 10);  // the challenger in his own area
        rec.release_restart = 3;
        // A dive (40 -> 0), no foul (75, 2), then the appeal draw (2) and
        // the remark draw (50).
        Draws values = {0, 1, 1, c.appeal_draw};
        if (c.remark_draw >= 0) values.push_back(c.remark_draw);
        script({});
        draws.values.assign(values.begin(), values.end());
        EXPECT_EQ(engine->resolve_challenge(victim, challenger, 400, 34, 108, 0, false), CHALLENGE_OUTCOME::ball_won);
        EXPECT_EQ(rec.events, c.events);
        EXPECT_EQ(victim->opponent_feeling, -4);
        // The ball ran loose into a restart: the fall is looked at.
        EXPECT_EQ(rec.released, 1);
        EXPECT_EQ(rec.went_down, 1);
        TearDown();
    }
}

TEST_F(ChallengeOutcomeTest, AKeepersClaimThatIsDroppedEndsTheSequence) {
    place(4, 6);
    rec.catch_holds = false;
    // Code 1: no dive, random(10000) not 0.
    script({1, 1});
    EXPECT_EQ(engine->resolve_challenge(victim, challenger, 500, 1, 108, 0, false),
              CHALLENGE_OUTCOME::catch_dropped);
    EXPECT_EQ(challenger->tackles, 1);
    EXPECT_EQ(challenger->tackles_won, 0);
    EXPECT_EQ(engine->ball_holder, victim);
}

TEST_F(ChallengeOutcomeTest, AnOwnOffenceInTheAreaIsAPenalty) {
    // Side 1 handles in his own area; decide_card with severity 0: no red
    // (15), no card (5), no 8458 (7); no remark (4 -> 2); his morale holds
    // (pressure 5 -> 1); no 8415 (9), no 8409 (2).
    victim = put(1, 0, 2, POS_D, 4, 10);
    give_staff(victim, 10, 5);
    victim->rating = 6000;
    give_ball(victim);
    script({0, 0, 5, 2, 1, 1, 1});
    engine->resolve_own_offence(victim, 1, 4, 0);
    EXPECT_EQ(engine->restart, 5);
    EXPECT_EQ(engine->penalty_victim, nullptr);
    EXPECT_EQ(engine->possession_side, 0);
    EXPECT_EQ(engine->ball_holder, nullptr);
    EXPECT_EQ(rec.events, (std::vector<int>{8168, 8058}));
    EXPECT_EQ(victim->rating, 6000 - 25 - 500 - 25);
    EXPECT_EQ(rec.fouls_reacted, 1);
}

}  // namespace
