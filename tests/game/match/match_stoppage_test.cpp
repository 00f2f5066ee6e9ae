// Stoppages and restarts: the open-play state cleared at a stoppage, time
// wasting, crowd incidents, every restart's line-up and taker, the
// approach's tactical change and the score with first legs and away goals.
#include "challenge_scene.h"
#include "fixture.h"
#include "db_records.h"
#include "formation.h"
#include "match_man.h"
#include "match_stoppage.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class STOPPAGE_SCENE : public CHALLENGE_SCENE {
protected:
    uint8_t tables[2][2 * FORMATION_SLOTS][FORMATION_ZONE_COLUMNS][FORMATION_ZONE_ROWS] = {};
    qx3_staff_player records[40];

    void SetUp() override {
        CHALLENGE_SCENE::SetUp();
        for (int s = 0; s < 2; ++s) engine->position_tables[s] = tables[s];
        script({});
    }
    // Every entry of the slot's table (both phases, every ball zone) points
    // at (x, y).
    void table(int side, int slot, int x, int y) {
        for (int phase = 2 * slot; phase <= 2 * slot + 1; ++phase)
            for (int bx = 0; bx < FORMATION_ZONE_COLUMNS; ++bx)
                for (int by = 0; by < FORMATION_ZONE_ROWS; ++by)
                    tables[side][phase][bx][by] = static_cast<uint8_t>(x | (y << 4));
    }
    // One entry: the slot's position with or without the ball for one ball
    // zone.
    void entry(int side, int slot, bool has_ball, int bx, int by, int x, int y) {
        tables[side][2 * slot + (has_ball ? 1 : 0)][bx][by] = static_cast<uint8_t>(x | (y << 4));
    }
    // A player with a player record (set-piece takers need one).
    MATCH_PLAYER* player(int side, int index, int slot, uint16_t position, int x, int y) {
        MATCH_PLAYER* p = put(side, index, slot, position, x, y);
        p->squad_no = static_cast<uint8_t>(index);
        p->player = &records[side * 20 + index];
        if (position == POS_GK) engine->goalkeeper[side] = p;
        return p;
    }
    // The restart that waits, the side to take it and where the ball went
    // out.
    void stop_at(int restart, int side, int x, int y) {
        engine->restart = static_cast<uint8_t>(restart);
        engine->possession_side = static_cast<uint8_t>(side);
        engine->ball_x = static_cast<int8_t>(x);
        engine->ball_y = static_cast<int8_t>(y);
    }
    static void expect_zone(const MATCH_PLAYER* p, int x, int y) {
        EXPECT_EQ(p->zone_x, x) << "player " << int(p->squad_no) << " of side " << int(p->side);
        EXPECT_EQ(p->zone_y, y) << "player " << int(p->squad_no) << " of side " << int(p->side);
    }
    bool raised(int id) const {
        for (int e : rec.events)
            if (e == id) return true;
        return false;
    }
};

// ---------------------------------------------------------------- the stoppage

TEST_F(STOPPAGE_SCENE, StoppageClearsOpenPlayAndGoldenGoalSetsNothingUp) {
    MATCH_PLAYER* a = player(0, 1, 1, POS_M, 2, 3);
    MATCH_PLAYER* b = player(1, 1, 1, POS_M, 5, 7);
    table(0, 1, 6, 6);
    engine->flight_steps = 4;
    engine->flight_receiver = a;
    engine->attack_build_up = 900;
    engine->attack_danger = 300;
    engine->ball_travel = 3;
    engine->ball_height = 2;
    engine->previous_holder = engine->previous_passer = engine->last_passer = engine->ball_receiver = a;
    engine->last_pass_x = 3;
    engine->last_pass_y = 4;
    engine->last_pass_margin = 7;
    engine->next_actor = b;
    engine->shot_rebound = 1;
    engine->record_pending_foul(40, b, a, 1, 1, 2, 3, 4, 5);
    engine->golden_goal = 1;
    stop_at(2, 0, -1, 3);

    engine->handle_stoppage();

    EXPECT_EQ(engine->flight_steps, 0);
    EXPECT_EQ(engine->flight_receiver, nullptr);
    EXPECT_EQ(engine->attack_build_up, 0);
    EXPECT_EQ(engine->attack_danger, 0);
    EXPECT_EQ(engine->ball_travel, 0);
    EXPECT_EQ(engine->ball_height, 0);
    EXPECT_EQ(engine->previous_holder, nullptr);
    EXPECT_EQ(engine->previous_passer, nullptr);
    EXPECT_EQ(engine->last_passer, nullptr);
    EXPECT_EQ(engine->ball_receiver, nullptr);
    EXPECT_EQ(engine->last_pass_x, 255);
    EXPECT_EQ(engine->last_pass_y, 255);
    EXPECT_EQ(engine->last_pass_margin, 0);
    EXPECT_EQ(engine->next_actor, nullptr);
    EXPECT_EQ(engine->shot_rebound, 0);
    EXPECT_EQ(engine->pending_foul.offender, nullptr);
    EXPECT_EQ(engine->pending_foul.foul_code, -1);
    EXPECT_EQ(engine->pending_foul.foul_x, 255);
    EXPECT_EQ(engine->pending_foul.foul_severity, 255);
    // No throw-in was set up: nobody moved, the restart still waits.
    expect_zone(a, 2, 3);
    EXPECT_EQ(engine->restart, 2);
    EXPECT_EQ(engine->side_stats[0].throw_ins, 0);
    EXPECT_TRUE(draws.asked.empty());
}

TEST_F(STOPPAGE_SCENE, SideHoldingResultWastesTimeAndAngersAllOutAttackers) {
    MATCH_PLAYER* a = player(0, 1, 1, POS_M, 2, 3);
    MATCH_PLAYER* b = player(1, 1, 1, POS_M, 5, 7);
    MATCH_PLAYER* c = player(1, 2, 2, POS_M, 5, 8);
    give_staff(b, 10, 10);
    (void)a;
    (void)c;  // no staff record: no reaction
    engine->approach[0] = 3;
    engine->approach[1] = 1;
    engine->possession_side = 0;
    engine->clock = 300;
    engine->added_time = 2;
    engine->restart = 1;
    script({8, 3});

    engine->handle_stoppage();

    EXPECT_EQ(engine->clock, 308);
    EXPECT_EQ(engine->added_time, 5);
    EXPECT_EQ(draws.asked, (std::vector<int32_t>{10, 4}));
    ASSERT_EQ(rec.reactions.size(), 1u);
    EXPECT_EQ(rec.reacting[0], b);
    EXPECT_FLOAT_EQ(rec.reactions[0], 8 * 0.11111111f + 1);
    EXPECT_EQ(engine->restart, 1);
}

TEST_F(STOPPAGE_SCENE, TimeIsWastedOnlyByDefendingOrHoldingSide) {
    player(0, 1, 1, POS_M, 2, 3);
    for (int approach : {1, 2, 5}) {
        engine->approach[0] = static_cast<uint8_t>(approach);
        engine->possession_side = 0;
        engine->clock = 300;
        engine->restart = 1;
        script({8, 3});
        engine->handle_stoppage();
        EXPECT_EQ(engine->clock, 300) << approach;
        EXPECT_TRUE(draws.asked.empty()) << approach;
    }
}

// The crowd of a shown match: the home side behind, the away club's region.
struct CROWD_CASE {
    int home_goals, away_goals;
    int region;
    std::vector<int32_t> script;
    std::vector<int32_t> asked;
    int event;  // 0: none
    int side;
};

TEST_F(STOPPAGE_SCENE, CrowdIncidentsInShownMatch) {
    const CROWD_CASE cases[] = {
        // Home behind 0-1: random(10), then random(A - H + 1) not 0 gives
        // the home crowd, about the visitors' region.
        {0, 1, 14, {5, 1}, {10, 2}, 8472, 1},
        {0, 1, 4, {5, 1, 0}, {10, 2, 2}, 8555, 1},
        {0, 1, 12, {5, 1, 1}, {10, 2, 2}, 8554, 1},
        {0, 1, 13, {5, 1, 0}, {10, 2, 2}, 8551, 1},
        {0, 1, 5, {5, 1}, {10, 2}, 0, 0},
        // Home behind but random(2) is 0 and random(H - A + 5) not 0: then
        // the away crowd, whose first draw random(H - A + 1) is random(0),
        // always 0 without a draw, so only random(A - H + 5) is asked.
        {0, 1, 14, {5, 0, 3, 2}, {10, 2, 4, 6}, 0, 0},
        // Home ahead 2-0: random(A - H + 1) is random(-1); then
        // random(H - A + 5); then the away crowd about the home club.
        {2, 0, 14, {0, 4, 2}, {-1, 7, 3}, 8472, 0},
    };
    qx3_nation home_nation, away_nation;
    qx3_club home, away;
    home.nation = &home_nation;
    away.nation = &away_nation;
    FIXTURE fixture;
    fixture.home = &home;
    fixture.away = &away;
    engine->fixture = &fixture;
    engine->live = 1;
    for (const CROWD_CASE& c : cases) {
        rec.events.clear();
        rec.event_sides.clear();
        engine->side_stats[0].goals = static_cast<uint8_t>(c.home_goals);
        engine->side_stats[1].goals = static_cast<uint8_t>(c.away_goals);
        // The club the crowd sings about is the other one.
        home_nation.actual_region = away_nation.actual_region = static_cast<uint8_t>(c.region);
        engine->restart = 1;
        engine->possession_side = 255;
        draws.values.assign(c.script.begin(), c.script.end());
        draws.asked.clear();
        engine->handle_stoppage();
        EXPECT_EQ(draws.asked, c.asked) << c.home_goals << "-" << c.away_goals << " region " << c.region;
        if (c.event) {
            ASSERT_EQ(rec.events.size(), 1u) << c.region;
            EXPECT_EQ(rec.events[0], c.event);
            EXPECT_EQ(rec.event_sides[0], c.side);
        } else {
            EXPECT_TRUE(rec.events.empty()) << c.region;
        }
    }
    // Not at a penalty, and not in a match that is not shown.
    engine->live = 0;
    engine->restart = 1;
    draws.asked.clear();
    engine->handle_stoppage();
    EXPECT_TRUE(draws.asked.empty());
    engine->fixture = nullptr;
}

// ---------------------------------------------------------------- restarts

TEST_F(STOPPAGE_SCENE, ThrowIn) {
    MATCH_PLAYER* keeper = player(0, 0, 0, POS_GK, 4, 0);
    MATCH_PLAYER* near = player(0, 1, 1, POS_M, 2, 3);
    MATCH_PLAYER* thrower = player(0, 2, 2, POS_M, 6, 4);
    MATCH_PLAYER* opponent = player(1, 1, 1, POS_D, 3, 7);
    near->throw_ins = 5;
    thrower->throw_ins = 20;
    keeper->throw_ins = 20;  // a keeper never takes a throw-in
    // The ball went out at the left touchline level with row 5: it is
    // brought back to (0, 5).
    entry(0, 0, true, 0, 5, 4, 1);
    entry(0, 1, true, 0, 5, 1, 5);
    entry(0, 2, true, 0, 5, 3, 6);
    entry(1, 1, false, 0, 5, 2, 6);
    entry(1, 1, true, 0, 5, 8, 8);  // the other phase, not used
    near->busy_steps = 3;
    stop_at(2, 0, -1, 5);

    engine->handle_stoppage();

    EXPECT_EQ(engine->side_stats[0].throw_ins, 1);
    expect_zone(keeper, 4, 1);
    expect_zone(near, 1, 5);
    expect_zone(opponent, 2, 6);
    expect_zone(thrower, 0, 5);
    EXPECT_EQ(near->busy_steps, 0);
    EXPECT_EQ(engine->ball_holder, thrower);
    EXPECT_EQ(engine->possession_side, 0);
    EXPECT_EQ(engine->ball_x, 0);
    EXPECT_EQ(engine->ball_y, 5);
    EXPECT_EQ(thrower->challenge_bonus, 200);
    EXPECT_EQ(thrower->direction, 90);  // from column 0 he faces the pitch
    EXPECT_TRUE(draws.asked.empty());

    // From the right touchline the thrower faces 270.
    stop_at(2, 0, 9, 5);
    engine->handle_stoppage();
    EXPECT_EQ(thrower->zone_x, 8);
    EXPECT_EQ(thrower->direction, 270);
    EXPECT_EQ(engine->side_stats[0].throw_ins, 2);
}

TEST_F(STOPPAGE_SCENE, ThrowInWithoutTakerSwitchesToQuickResult) {
    player(0, 0, 0, POS_GK, 4, 0);
    stop_at(2, 0, -1, 5);
    engine->handle_stoppage();
    EXPECT_EQ(engine->quick_result, 1);
}

TEST_F(STOPPAGE_SCENE, CornerLinesUpRolesAndPutsTakerInFarCorner) {
    // Side 0 attacks row 11; roles from the set-piece instructions.
    MATCH_PLAYER* keeper0 = player(0, 0, 0, POS_GK, 4, 0);
    MATCH_PLAYER* forward = player(0, 1, 1, POS_F, 5, 8);
    MATCH_PLAYER* back = player(0, 2, 2, POS_D, 3, 4);
    MATCH_PLAYER* taker = player(0, 3, 3, POS_M, 6, 9);
    MATCH_PLAYER* keeper1 = player(1, 0, 0, POS_GK, 4, 11);
    MATCH_PLAYER* up = player(1, 1, 1, POS_F, 4, 5);
    MATCH_PLAYER* drop = player(1, 2, 2, POS_M, 2, 7);
    formation[0]->set_player_instruction(1, PI_ATTACK_SET_PIECES_FORWARD);
    formation[0]->set_player_instruction(2, PI_ATTACK_SET_PIECES_BACK);
    formation[1]->set_player_instruction(1, PI_DEFENCE_SET_PIECES_FORWARD);
    formation[1]->set_player_instruction(2, PI_DEFENCE_SET_PIECES_BACK);
    taker->corners = 20;
    entry(0, 0, true, 4, 11, 4, 3);
    entry(0, 3, true, 4, 11, 6, 10);
    entry(1, 0, false, 4, 11, 4, 11);
    stop_at(3, 0, 6, 12);
    // forward: near 4 = 4 + 1 - 0, row 11 - 1; back: 4 + 0 - 1, row 5;
    // up: 4 + 0 - 0, row 6; drop: 4 + 1 - 1, row 11 - 0; then the corner
    // column: ball column 6 > 4 - 1.
    script({0, 1, 1, 1, 0, 0, 0, 1, 1, 0, 1});

    engine->handle_stoppage();

    EXPECT_EQ(draws.asked, std::vector<int32_t>(11, 2));
    EXPECT_EQ(engine->side_stats[0].corners, 1);
    expect_zone(keeper0, 4, 3);
    expect_zone(forward, 5, 10);
    expect_zone(back, 3, 5);
    expect_zone(keeper1, 4, 11);
    expect_zone(up, 4, 6);
    expect_zone(drop, 4, 11);
    // A ball out on the right gives the corner from column 0.
    expect_zone(taker, 0, 11);
    EXPECT_EQ(engine->ball_holder, taker);
    EXPECT_EQ(engine->possession_side, 0);
    EXPECT_EQ(taker->challenge_bonus, 200);
    EXPECT_EQ(taker->direction, 270);
    EXPECT_EQ(engine->set_piece_shape, 3);
}

TEST_F(STOPPAGE_SCENE, CornerColumnDependsOnWhereBallWentOut) {
    struct {
        int out_column, draw, column;
    } cases[] = {{5, 0, 0}, {4, 0, 8}, {4, 1, 0}, {3, 1, 8}, {0, 0, 8}};
    player(1, 0, 0, POS_GK, 4, 0);
    MATCH_PLAYER* taker = player(1, 3, 3, POS_M, 6, 3);
    formation[1]->set_player_instruction(0, PI_ATTACK_SET_PIECES_NORMAL);
    formation[1]->set_player_instruction(3, PI_ATTACK_SET_PIECES_NORMAL);
    for (const auto& c : cases) {
        // The ball went out: nobody holds it.
        if (engine->ball_holder) engine->ball_holder->release_ball();
        stop_at(3, 1, static_cast<int8_t>(c.out_column), -1);
        const int16_t facing = taker->direction;
        script({c.draw});
        engine->handle_stoppage();
        EXPECT_EQ(taker->zone_x, c.column) << c.out_column << " " << c.draw;
        EXPECT_EQ(taker->zone_y, 0);
        EXPECT_EQ(engine->ball_holder, taker);
        // Side 1's taker keeps his facing.
        EXPECT_EQ(taker->direction, facing);
    }
}

TEST_F(STOPPAGE_SCENE, FreeKickNearGoalUsesSetPieceShapeAndOffsideRule) {
    MATCH_PLAYER* keeper0 = player(0, 0, 0, POS_GK, 4, 0);
    MATCH_PLAYER* runner = player(0, 1, 1, POS_F, 5, 5);
    MATCH_PLAYER* back = player(0, 2, 2, POS_D, 2, 4);
    MATCH_PLAYER* keeper1 = player(1, 0, 0, POS_GK, 4, 11);
    MATCH_PLAYER* drop = player(1, 1, 1, POS_D, 4, 9);
    MATCH_PLAYER* other = player(1, 2, 2, POS_M, 6, 8);
    formation[0]->set_player_instruction(1, PI_ATTACK_SET_PIECES_FORWARD);
    formation[0]->set_player_instruction(2, PI_ATTACK_SET_PIECES_BACK);
    formation[1]->set_player_instruction(2, PI_DEFENCE_SET_PIECES_NORMAL);
    formation[1]->set_player_instruction(1, PI_DEFENCE_SET_PIECES_BACK);
    records[2].attributes[PA_FREE_KICKS] = 20;  // side 0's player 2 takes it
    // Ball (3, 8) for side 0: shape 7, reference row 8 + 4 cut to 11.
    entry(0, 0, true, 3, 11, 4, 3);
    entry(1, 0, false, 3, 11, 4, 11);
    entry(1, 2, false, 3, 11, 5, 8);
    stop_at(6, 0, 3, 8);
    // c = 4 + 0 - 1 = 3; runner: 3 + 1 - 0, row 11 - 0; back: 4, row 5;
    // drop: 3 + 1 - 1, row 11 - 1.
    script({1, 0, 0, 1, 0, 0, 0, 1, 1, 1});

    engine->handle_stoppage();

    EXPECT_EQ(draws.asked, std::vector<int32_t>(10, 2));
    EXPECT_EQ(engine->side_stats[0].free_kicks, 1);
    EXPECT_EQ(engine->set_piece_shape, 7);
    expect_zone(keeper0, 4, 3);
    // At row 11 he stood beyond the offside row (side 1's deepest outfield
    // player on row 9): back onside to row 9.
    expect_zone(runner, 4, 9);
    expect_zone(keeper1, 4, 11);
    expect_zone(drop, 3, 10);
    expect_zone(other, 5, 8);
    expect_zone(back, 3, 8);  // the taker, on the ball
    EXPECT_EQ(engine->ball_holder, back);
    EXPECT_EQ(back->challenge_bonus, 200);
    EXPECT_EQ(back->direction, get_zone_direction(nullptr, 3, 8, 4, 10));
    EXPECT_EQ(engine->ball_height, 0);
}

TEST_F(STOPPAGE_SCENE, FreeKickElsewhereTakesTablePositionsForReferenceZone) {
    // Side 1 at row 5 (not its own third, not near goal): shape -1, row
    // 5 - 3, column near 4.
    MATCH_PLAYER* a = player(1, 1, 1, POS_M, 5, 5);
    MATCH_PLAYER* b = player(0, 1, 1, POS_M, 3, 2);
    entry(1, 1, true, 5, 2, 6, 7);
    entry(0, 1, false, 5, 2, 5, 1);
    stop_at(6, 1, 5, 5);
    script({0, 1});
    engine->handle_stoppage();
    EXPECT_EQ(draws.asked, (std::vector<int32_t>{2, 2}));
    EXPECT_EQ(engine->set_piece_shape, 255);
    expect_zone(b, 5, 1);
    expect_zone(a, 5, 5);  // the taker goes back to the ball
    EXPECT_EQ(engine->ball_holder, a);
    EXPECT_EQ(a->direction, get_zone_direction(nullptr, 5, 5, 4, 1));
}

TEST_F(STOPPAGE_SCENE, IndirectFreeKickInOwnThird) {
    // Side 1 in its own third (row 10): every player at his table position
    // for ball (4, 6); side 0's player on the ball zone steps a row back;
    // side 1's player beyond his offside row steps back onside.
    MATCH_PLAYER* keeper1 = player(1, 0, 0, POS_GK, 4, 11);
    MATCH_PLAYER* taker = player(1, 1, 1, POS_M, 3, 5);
    MATCH_PLAYER* high = player(1, 2, 2, POS_F, 4, 4);
    MATCH_PLAYER* keeper0 = player(0, 0, 0, POS_GK, 4, 0);
    MATCH_PLAYER* blocker = player(0, 1, 1, POS_F, 5, 4);
    records[21].attributes[PA_FREE_KICKS] = 20;
    taker->free_kicks = 20;
    entry(1, 0, true, 4, 6, 4, 11);
    entry(1, 1, true, 4, 6, 3, 7);
    entry(1, 2, true, 4, 6, 2, 1);
    entry(0, 0, true, 4, 6, 4, 0);
    entry(0, 1, true, 4, 6, 5, 10);
    stop_at(7, 1, 5, 10);

    engine->handle_stoppage();

    EXPECT_TRUE(draws.asked.empty());
    EXPECT_EQ(engine->side_stats[1].free_kicks, 1);
    expect_zone(keeper0, 4, 0);
    expect_zone(blocker, 5, 9);
    expect_zone(keeper1, 4, 11);
    // Side 0's deepest outfield player is on row 9: side 1's offside row
    // is 4, so row 1 is beyond it; he steps back to row 5.
    expect_zone(high, 2, 5);
    expect_zone(taker, 5, 10);
    EXPECT_EQ(engine->ball_holder, taker);
    EXPECT_EQ(taker->direction, get_zone_direction(nullptr, 5, 10, 4, 1));
}

TEST_F(STOPPAGE_SCENE, GoalKick) {
    MATCH_PLAYER* keeper1 = player(1, 0, 0, POS_GK, 4, 11);
    MATCH_PLAYER* high = player(1, 1, 1, POS_F, 4, 6);
    MATCH_PLAYER* defender = player(0, 1, 1, POS_D, 4, 5);
    table(1, 0, 4, 10);
    table(1, 1, 4, 1);
    table(0, 1, 4, 2);
    stop_at(4, 1, 6, -1);
    engine->ball_height = 3;

    engine->handle_stoppage();

    expect_zone(defender, 4, 2);
    // Side 0's deepest outfield player on row 2 puts side 1's offside row
    // on row 1: the forward steps back to row 2.
    expect_zone(high, 4, 2);
    expect_zone(keeper1, 4, 11);
    EXPECT_EQ(engine->ball_holder, keeper1);
    EXPECT_EQ(engine->ball_x, 4);
    EXPECT_EQ(engine->ball_y, 11);
    // Taken into the keeper's hands in his goal area, the ball is dead.
    EXPECT_EQ(engine->ball_height, -1);
    EXPECT_EQ(keeper1->challenge_bonus, 200);
    EXPECT_EQ(keeper1->direction, 180);
    EXPECT_TRUE(draws.asked.empty());

    // Without a keeper the match goes to the quick result.
    engine->goalkeeper[0] = nullptr;
    engine->restart = 4;
    engine->possession_side = 0;
    engine->handle_stoppage();
    EXPECT_EQ(engine->quick_result, 1);
}

TEST_F(STOPPAGE_SCENE, Penalty) {
    MATCH_PLAYER* keeper0 = player(0, 0, 0, POS_GK, 3, 1);
    MATCH_PLAYER* taker = player(0, 1, 1, POS_F, 6, 9);
    MATCH_PLAYER* deep = player(0, 2, 2, POS_D, 2, 1);
    MATCH_PLAYER* mid = player(0, 3, 3, POS_M, 5, 5);
    MATCH_PLAYER* keeper1 = player(1, 0, 0, POS_GK, 5, 10);
    MATCH_PLAYER* box = player(1, 1, 1, POS_D, 3, 10);
    MATCH_PLAYER* line = player(1, 2, 2, POS_D, 4, 11);
    taker->penalties = 20;
    keeper0->penalties = 20;  // keepers are never chosen
    mid->busy_steps = 4;
    stop_at(5, 0, 6, 10);

    engine->handle_stoppage();

    expect_zone(taker, 4, 10);
    EXPECT_EQ(engine->ball_holder, taker);
    EXPECT_EQ(engine->ball_x, 4);
    EXPECT_EQ(engine->ball_y, 10);
    expect_zone(keeper0, 4, 0);
    expect_zone(keeper1, 4, 11);
    expect_zone(deep, 2, 2);
    expect_zone(mid, 5, 5);
    expect_zone(box, 3, 9);
    expect_zone(line, 4, 9);
    EXPECT_EQ(mid->busy_steps, 0);
    EXPECT_TRUE(draws.asked.empty());
}

TEST_F(STOPPAGE_SCENE, KickOff) {
    MATCH_PLAYER* a = player(0, 1, 1, POS_M, 3, 2);
    MATCH_PLAYER* b = player(0, 2, 2, POS_F, 7, 3);
    MATCH_PLAYER* kicker = player(1, 1, 1, POS_F, 2, 9);
    MATCH_PLAYER* c = player(1, 2, 2, POS_M, 6, 10);
    entry(0, 1, true, 4, 2, 3, 7);  // cut to row 5
    entry(0, 2, true, 4, 2, 5, 4);
    entry(1, 1, true, 4, 10, 4, 3);  // raised to row 6
    entry(1, 2, true, 4, 10, 2, 8);
    engine->restart = 8;
    engine->possession_side = 1;
    engine->approach_value[0] = engine->approach_value[1] = 3.0f;
    engine->ball_direction = 77;

    engine->handle_stoppage();

    expect_zone(a, 3, 5);
    expect_zone(b, 5, 4);
    expect_zone(kicker, 4, 6);
    expect_zone(c, 2, 8);
    EXPECT_EQ(a->direction, get_zone_direction(nullptr, 3, 5, 4, 8));
    EXPECT_EQ(b->direction, get_zone_direction(nullptr, 5, 4, 4, 7));
    EXPECT_EQ(c->direction, get_zone_direction(nullptr, 2, 8, 4, 5));
    EXPECT_EQ(engine->ball_holder, kicker);
    EXPECT_EQ(engine->possession_side, 1);
    EXPECT_EQ(engine->ball_x, 4);
    EXPECT_EQ(engine->ball_y, 6);
    // In column 4 the kicker faces straight down the pitch.
    EXPECT_EQ(kicker->direction, 180);
    EXPECT_FLOAT_EQ(engine->approach_value[0], -1000.0f);
    EXPECT_FLOAT_EQ(engine->approach_value[1], -1000.0f);
    EXPECT_TRUE(draws.asked.empty());
}

TEST_F(STOPPAGE_SCENE, KickOffWithoutKickerSwitchesToQuickResult) {
    player(0, 1, 1, POS_M, 3, 2);
    engine->restart = 8;
    engine->possession_side = 1;
    engine->handle_stoppage();
    EXPECT_EQ(engine->quick_result, 1);
}

// ---------------------------------------------------------------- tactical change

struct TACTICS_CASE {
    int approach;
    bool manager;
    int attacking, directness;
    int crowd_factor;
    float value;
    const char* formation_name;
    int clock;
    int old_approach;
    bool may_announce;
    int goals_for, goals_against;
    int32_t mentality;
    bool counter, behind_ball;
    int event;
};

TEST_F(STOPPAGE_SCENE, ApproachSetsTeamInstructionsAndAnnouncesChange) {
    const int32_t N = TI_MENTALITY_NORMAL, A = TI_MENTALITY_ATTACKING, D = TI_MENTALITY_DEFENSIVE;
    const TACTICS_CASE cases[] = {
        {1, true, 5, 10, 0, 2.0f, "4-4-2", 0, 255, true, 0, 0, N, false, false, 8503},
        {1, true, 10, 10, 0, 2.0f, "4-4-2", 500, 2, true, 0, 0, A, false, false, 8505},
        {1, true, 10, 10, 0, 2.0f, "3-4-3", 500, 2, false, 0, 0, N, false, false, 0},
        {2, false, 0, 0, 0, 0.0f, "4-4-2", 500, 4, false, 0, 0, N, false, false, 8504},
        {2, true, 16, 10, 0, 0.0f, "4-4-2", 500, 1, true, 0, 0, A, false, false, 8506},
        {2, true, 19, 10, 0, 0.0f, "3-5-2 Attacking", 500, 1, false, 0, 0, N, false, false, 0},
        {2, true, 16, 10, 1, 0.0f, "4-4-2", 0, 255, true, 0, 0, N, false, false, 0},
        {2, true, 3, 6, 1, 0.5f, "4-4-2", 500, 2, true, 0, 0, D, true, false, 0},
        {2, true, 3, 7, 1, 0.5f, "4-4-2", 500, 2, true, 0, 0, D, false, false, 0},
        {3, true, 16, 9, 0, 0.0f, "4-4-2", 500, 1, true, 1, 0, D, true, false, 8507},
        {3, true, 17, 10, 0, 0.0f, "4-4-2", 500, 2, true, 0, 0, N, false, false, 8509},
        {3, false, 0, 0, 0, 0.0f, "4-4-2", 0, 255, true, 0, 0, D, true, false, 8502},
        {4, true, 19, 1, 0, 0.0f, "4-4-2", 500, 2, true, 1, 1, N, false, true, 8509},
        {4, true, 18, 1, 0, 0.0f, "4-4-2", 1, 255, false, 0, 0, D, false, true, 8501},
        {4, true, 18, 1, 0, 0.0f, "4-4-2", 500, 3, true, 0, 0, D, false, true, 0},
        {5, true, 17, 12, 1, 0.0f, "4-4-2", 500, 2, true, 0, 0, A, true, false, 8508},
        {5, true, 17, 13, 1, 0.0f, "3-4-3", 500, 2, true, 0, 0, N, false, false, 8508},
        {5, true, 12, 10, 0, 0.0f, "4-4-2", 500, 2, false, 0, 0, D, false, false, 0},
        {5, false, 0, 0, 0, 0.0f, "4-4-2", 500, 2, false, 0, 0, N, true, false, 0},
    };
    MATCH_PLAYER* p = player(0, 1, 1, POS_M, 3, 3);
    (void)p;
    qx3_staff_non_player manager;
    MATCH_MAN man;
    man.formation = formation[0].get();
    engine->match_man[0] = &man;
    int n = 0;
    for (const TACTICS_CASE& c : cases) {
        SCOPED_TRACE(n++);
        manager.attributes[NPA_ATTACKING] = static_cast<int8_t>(c.attacking);
        manager.attributes[NPA_DIRECTNESS] = static_cast<int8_t>(c.directness);
        man.manager_non_player = c.manager ? &manager : nullptr;
        std::strcpy(formation[0]->name, c.formation_name);
        formation[0]->team_instructions = 0;
        formation[0]->set_player_instruction(1, PI_FORWARD_RUNS_YES);
        engine->crowd_factor[0] = static_cast<int8_t>(c.crowd_factor);
        engine->approach_value[0] = c.value;
        engine->approach[0] = static_cast<uint8_t>(c.approach);
        engine->clock = static_cast<int16_t>(c.clock);
        engine->approach_announced_at[0] = 10000;
        engine->side_stats[0].goals = static_cast<uint8_t>(c.goals_for);
        engine->side_stats[1].goals = static_cast<uint8_t>(c.goals_against);
        rec.events.clear();
        rec.event_sides.clear();

        change_side_tactics(engine.get(), 0, c.old_approach, c.may_announce);

        const int32_t t = formation[0]->team_instructions;
        EXPECT_EQ(t & (TI_MENTALITY_NORMAL | TI_MENTALITY_ATTACKING | TI_MENTALITY_DEFENSIVE), c.mentality);
        EXPECT_EQ(t & (TI_COUNTER_ATTACK_YES | TI_COUNTER_ATTACK_NO),
                  c.counter ? TI_COUNTER_ATTACK_YES : TI_COUNTER_ATTACK_NO);
        EXPECT_EQ(t & (TI_MEN_BEHIND_BALL_YES | TI_MEN_BEHIND_BALL_NO),
                  c.behind_ball ? TI_MEN_BEHIND_BALL_YES : TI_MEN_BEHIND_BALL_NO);
        if (c.event) {
            ASSERT_EQ(rec.events.size(), 1u);
            EXPECT_EQ(rec.events[0], c.event);
            EXPECT_EQ(rec.event_sides[0], 0);
        } else {
            EXPECT_TRUE(rec.events.empty());
        }
        // Announcing a change in play starts the quiet period.
        const bool announced = c.event >= 8505 && c.event <= 8509;
        EXPECT_EQ(engine->approach_announced_at[0], announced ? c.clock : 10000);
        // Every approach but all-out attack stops the forward runs.
        if (c.approach != 1) {
            EXPECT_EQ(formation[0]->get_player_instructions(1) & (PI_FORWARD_RUNS_YES | PI_FORWARD_RUNS_NO),
                      PI_FORWARD_RUNS_NO);
        }
    }
    engine->match_man[0] = nullptr;
}

// ---------------------------------------------------------------- the score

struct SCORE_CASE {
    int word;
    int first_leg0, first_leg1;
    int goals0, goals1;
    int side, extra;
    int period_end;
    int own, other, away, aggregate, result;
};

TEST_F(STOPPAGE_SCENE, ScoreWithFirstLegAndAwayGoals) {
    const SCORE_CASE cases[] = {
        // One match: no aggregate, the extra goal is not in the goals.
        {0, 255, 255, 2, 1, 0, 0, 990, 2, 1, 0, 0, 1},
        {0, 255, 255, 2, 1, 1, 1, 990, 1, 2, 0, 0, -1},
        // 1-0 after losing 1-2 away: 2-2, side 0 scored one away goal in
        // the first leg and side 1 none here.
        {0, 1, 2, 1, 0, 0, 0, 990, 2, 2, 1, 1, 1},
        {0, 1, 2, 1, 0, 1, 0, 990, 2, 2, 0, 1, 0},
        // Side 1 level on aggregate with more away goals (2 here against
        // side 0's 1 in the first leg).
        {0, 1, 2, 3, 2, 1, 0, 990, 4, 4, 1, 1, 1},
        // No away-goals rule, or not before extra time.
        {0x04, 1, 2, 1, 0, 0, 0, 990, 2, 2, 0, 1, 0},
        {0x4000, 1, 2, 1, 0, 0, 0, 990, 2, 2, 0, 1, 0},
        {0x4000, 1, 2, 1, 0, 0, 0, 1155, 2, 2, 1, 1, 1},
        // Level away goals: nobody leads.
        {0, 1, 1, 1, 1, 0, 0, 990, 2, 2, 0, 1, 0},
        // The hypothetical goal of side 1 makes the tie level and is an
        // away goal: 1 (this match) + 1 > 0.
        {0, 0, 1, 2, 0, 1, 1, 990, 1, 2, 1, 1, 1},
        // Side 0's hypothetical goal levels the tie; it is no away goal, and
        // side 1 has none here against side 0's one away.
        {0, 1, 2, 0, 0, 0, 1, 990, 1, 2, 1, 1, 1},
        // Not level even with the hypothetical goal.
        {0, 1, 2, 0, 1, 0, 1, 990, 1, 3, 0, 1, -2},
    };
    FIXTURE fixture;
    engine->fixture = &fixture;
    int n = 0;
    for (const SCORE_CASE& c : cases) {
        SCOPED_TRACE(n++);
        fixture.comp_value_2 = static_cast<int16_t>(c.word);
        fixture.home_first_leg_goals = static_cast<uint8_t>(c.first_leg0);
        fixture.away_first_leg_goals = static_cast<uint8_t>(c.first_leg1);
        engine->side_stats[0].goals = static_cast<uint8_t>(c.goals0);
        engine->side_stats[1].goals = static_cast<uint8_t>(c.goals1);
        engine->period_end = static_cast<int16_t>(c.period_end);
        int8_t own = -9, other = -9;
        uint8_t away = 9, aggregate = 9, variant = 9;
        const int r = engine->get_score(c.side, own, other, away, aggregate, variant, c.extra);
        EXPECT_EQ(own, c.own);
        EXPECT_EQ(other, c.other);
        EXPECT_EQ(away, c.away);
        EXPECT_EQ(aggregate, c.aggregate);
        EXPECT_EQ(variant, 0);
        EXPECT_EQ(r, c.result);
    }
    // A round code of variant 3 is flagged.
    fixture.round_code = 43;
    int8_t own = 0, other = 0;
    uint8_t away = 0, aggregate = 0, variant = 0;
    engine->get_score(0, own, other, away, aggregate, variant, 0);
    EXPECT_EQ(variant, 1);
    engine->fixture = nullptr;
}

}  // namespace
