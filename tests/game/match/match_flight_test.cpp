// A shot-like ball passing a player's zone, a ball reaching a goal line
// between the posts, and the keeper holding or fumbling what he claimed.
#include "challenge_scene.h"
#include "fixture.h"
#include "db_records.h"
#include "formation.h"
#include "match_stoppage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct RELEASE {
    int x = 0, y = 0, spread = 0, side = 0;
    bool keep_on_pitch = false, stagger = false;
    MATCH_PLAYER* player = nullptr;
};
struct FLIGHT_RECORD {
    std::vector<RELEASE> releases;
    std::vector<int> values;  // the value of each event, in order
};
FLIGHT_RECORD*& flight_record() {
    static FLIGHT_RECORD* r = nullptr;
    return r;
}

class FLIGHT_SCENE : public CHALLENGE_SCENE {
protected:
    FLIGHT_RECORD frec;
    qx3_staff_player records[40];

    void SetUp() override {
        CHALLENGE_SCENE::SetUp();
        flight_record() = &frec;
        challenge_services.raise_event = [](QX3_MATCH_ENGINE*, int16_t id, int8_t player, int8_t side, int8_t,
                                            int8_t, int32_t value) {
            challenge_record()->events.push_back(id);
            challenge_record()->event_players.push_back(player);
            challenge_record()->event_sides.push_back(side);
            flight_record()->values.push_back(value);
        };
        challenge_services.release_ball = [](QX3_MATCH_ENGINE* e, int8_t x, int8_t y, int spread, int side,
                                             bool keep, bool stagger, MATCH_PLAYER* player) {
            flight_record()->releases.push_back({x, y, spread, side, keep, stagger, player});
            e->ball_holder = nullptr;
            e->possession_side = 255;
            return e->restart != 0 ? 1 : 0;
        };
        // The keeper's own catch rules, not the scene's fake.
        challenge_services.goalkeeper_catch = challenge_services_defaults.goalkeeper_catch;
        script({});
    }
    void TearDown() override {
        flight_record() = nullptr;
        CHALLENGE_SCENE::TearDown();
    }
    MATCH_PLAYER* player(int side, int index, int slot, uint16_t position, int x, int y) {
        MATCH_PLAYER* p = put(side, index, slot, position, x, y);
        p->squad_no = static_cast<uint8_t>(index);
        p->player = &records[side * 20 + index];
        if (position == POS_GK) engine->goalkeeper[side] = p;
        return p;
    }
    bool raised(int id) const {
        for (int e : rec.events)
            if (e == id) return true;
        return false;
    }
    std::vector<int32_t> first_asked(size_t n) const {
        return std::vector<int32_t>(draws.asked.begin(), draws.asked.begin() + std::min(n, draws.asked.size()));
    }
};

// ---------------------------------------------------------------- interception

class INTERCEPT_SCENE : public FLIGHT_SCENE {
protected:
    MATCH_PLAYER* shooter = nullptr;
    MATCH_PLAYER* defender = nullptr;
    void SetUp() override {
        FLIGHT_SCENE::SetUp();
        player(0, 0, 0, POS_GK, 4, 0);
        player(1, 0, 0, POS_GK, 4, 11);
        shooter = player(1, 9, 9, POS_F, 4, 7);
        defender = player(0, 1, 1, POS_D, 4, 5);
        give_staff(defender, 2, 10);
        give_ball(shooter);
        engine->ball_holder = nullptr;  // the shot is on its way
        defender->work_rate_roll = 5;
        defender->action_scores[36] = 900;
        defender->action_scores[37] = 500;
        defender->action_scores[21] = 700;
        engine->ball_height = 0;
    }
};

TEST_F(INTERCEPT_SCENE, CleanInterceptionTakesTheBall) {
    // S = 100 / (1 + 1); no handball (random(2 x 200 + 100) = 7); code 36;
    // Z = 800 - 150 / 3 - 50 = 700; no_advantage: 10 + 200 < 150 is false;
    // the referee's contact test (random(155) not 0).
    script({100, 7, 800, 10, 5});
    const int r = defender->intercept_ball(150, 1.0f, 6);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(first_asked(5), (std::vector<int32_t>{300, 500, 900, 150, 155}));
    EXPECT_EQ(draws.asked.size(), 5u);
    EXPECT_EQ(defender->interceptions, 1);
    EXPECT_EQ(defender->rating, 6100 + 30);
    EXPECT_EQ(defender->busy_steps, 1);
    EXPECT_EQ(defender->action, 36);
    EXPECT_EQ(engine->ball_holder, defender);
    ASSERT_EQ(rec.events.size(), 1u);
    EXPECT_EQ(rec.events[0], 8037);
    EXPECT_EQ(frec.values[0], 6);
}

TEST_F(INTERCEPT_SCENE, ShotLikeKickAndGoalMouthNameOtherEvents) {
    script({100, 7, 800, 10, 5});
    defender->intercept_ball(150, 1.0f, 5);
    ASSERT_EQ(rec.events.size(), 1u);
    EXPECT_EQ(rec.events[0], 8038);
    EXPECT_EQ(frec.values[0], 5);

    // On the goal line in the middle (4, 0): he is in his own area, so the
    // handball draw has the area's 500.
    rec.events.clear();
    frec.values.clear();
    defender->set_zone(4, 0);
    engine->ball_holder = nullptr;
    engine->possession_side = 1;
    engine->last_touch_side = 1;
    script({100, 7, 800, 10, 1, 5});
    defender->intercept_ball(150, 1.0f, 5);
    EXPECT_EQ(first_asked(2), (std::vector<int32_t>{300, 1000}));
    ASSERT_FALSE(rec.events.empty());
    EXPECT_EQ(rec.events.back(), 8190);
    EXPECT_EQ(frec.values.back(), 0);
}

struct DEFLECTION_CASE {
    int zone_x, zone_y;
    int z_draw;  // random(900): Z = draw - 50 - 50
    int event;
    bool names_player;
};

TEST_F(INTERCEPT_SCENE, DeflectionRunsLooseOffHim) {
    const DEFLECTION_CASE cases[] = {
        {4, 5, 100, 8068, true},   // Z = 0
        {4, 5, 499, 8068, true},   // Z = 399
        {4, 0, 300, 8068, true},   // goal mouth, Z = 200
        {4, 0, 301, 8189, false},  // goal mouth, Z = 201
    };
    for (const DEFLECTION_CASE& c : cases) {
        SCOPED_TRACE(c.z_draw);
        rec.events.clear();
        frec.releases.clear();
        defender->set_zone(static_cast<int8_t>(c.zone_x), static_cast<int8_t>(c.zone_y));
        defender->busy_steps = 0;
        defender->rating = 6100;
        defender->interceptions = 0;
        engine->attack_build_up = 1000;
        engine->possession_side = 1;
        engine->ball_holder = nullptr;
        const bool area = c.zone_y == 0;
        // The referee's contact test in his own area: he escapes 3 times in
        // 4 (random(4) = 1).
        if (area)
            script({100, 7, c.z_draw, 10, 1, 2, 1});
        else
            script({100, 7, c.z_draw, 10, 5, 2, 1});
        EXPECT_EQ(defender->intercept_ball(150, 1.0f, 6), 1);
        EXPECT_EQ(draws.asked[1], area ? 1000 : 500);
        ASSERT_EQ(rec.events.size(), 1u);
        EXPECT_EQ(rec.events[0], c.event);
        ASSERT_EQ(frec.releases.size(), 1u);
        EXPECT_EQ(frec.releases[0].x, c.zone_x);
        EXPECT_EQ(frec.releases[0].y, c.zone_y);
        EXPECT_EQ(frec.releases[0].spread, 2);
        EXPECT_EQ(frec.releases[0].side, 0);
        EXPECT_FALSE(frec.releases[0].keep_on_pitch);
        EXPECT_TRUE(frec.releases[0].stagger);
        EXPECT_EQ(frec.releases[0].player, c.names_player ? defender : nullptr);
        EXPECT_EQ(engine->attack_build_up, 700);
        EXPECT_EQ(defender->rating, 6120);
        EXPECT_EQ(defender->action, 36);
        EXPECT_EQ(defender->busy_steps, 2);  // random(2) + 1
        EXPECT_EQ(defender->interceptions, 1);
    }
}

TEST_F(INTERCEPT_SCENE, MissesChangeNothingOrCostAStep) {
    // Z = -1: nothing at all.
    script({100, 7, 99});
    EXPECT_EQ(defender->intercept_ball(150, 1.0f, 6), 0);
    EXPECT_EQ(defender->busy_steps, 0);
    EXPECT_EQ(draws.asked.size(), 3u);
    // Z = -101: he loses a step (random(2) = 1).
    script({100, 7, 0, 1});
    defender->action_scores[36] = 900;
    EXPECT_EQ(defender->intercept_ball(150 + 3, 1.0f, 6), 0);
    EXPECT_EQ(draws.asked, (std::vector<int32_t>{300, 500, 900, 2}));
    EXPECT_EQ(defender->busy_steps, 1);
    EXPECT_EQ(defender->interceptions, 0);
    EXPECT_TRUE(rec.events.empty());
}

TEST_F(INTERCEPT_SCENE, WhoNeverTries) {
    // Out of possession with no work-rate roll: no draw at all.
    defender->work_rate_roll = 0;
    EXPECT_EQ(defender->intercept_ball(150, 1.0f, 6), 0);
    EXPECT_TRUE(draws.asked.empty());
    // His side's goalkeeper, and the ball holder.
    defender->work_rate_roll = 5;
    EXPECT_EQ(engine->get_goalkeeper(0)->intercept_ball(150, 1.0f, 6), 0);
    engine->ball_holder = defender;
    EXPECT_EQ(defender->intercept_ball(150, 1.0f, 6), 0);
    EXPECT_TRUE(draws.asked.empty());
}

TEST_F(INTERCEPT_SCENE, HeightSetsTheReachAndDistanceDividesIt) {
    struct {
        int height, range;
    } cases[] = {{0, 300}, {1, 400}, {2, 500}, {3, 1000}, {4, 1800}};
    for (const auto& c : cases) {
        engine->ball_height = static_cast<int8_t>(c.height);
        // S = 999 / (1000 + 1) = 0; a miss: random(w) = 0, Z = -50.
        script({999, 7, 0});
        defender->intercept_ball(150, 1000.0f, 6);
        EXPECT_EQ(draws.asked[0], c.range) << c.height;
    }
    // A high ball: a header (code 21) for an outfield player.
    engine->ball_height = 4;
    script({0, 7, 0});
    defender->intercept_ball(150, 1000.0f, 6);
    EXPECT_EQ(draws.asked[2], 700);
    // No such height: an internal error, not fatal; nothing happens.
    engine->ball_height = 5;
    script({});
    EXPECT_EQ(defender->intercept_ball(150, 1.0f, 6), 0);
    EXPECT_TRUE(draws.asked.empty());
}

TEST_F(INTERCEPT_SCENE, TeamMateDeflectsOwnShotByAccident) {
    MATCH_PLAYER* mate = player(1, 8, 8, POS_F, 4, 6);
    mate->work_rate_roll = 0;  // his side has the ball: the roll does not matter
    engine->possession_side = 1;
    engine->ball_travel = 4;
    engine->attack_build_up = 1000;
    // S = 150 / 2 = 75; random(175) = 0; spread random(4) + 1.
    script({150, 0, 2});
    EXPECT_EQ(mate->intercept_ball(150, 1.0f, 6), 1);
    EXPECT_EQ(draws.asked, (std::vector<int32_t>{300, 175, 4}));
    ASSERT_EQ(rec.events.size(), 1u);
    EXPECT_EQ(rec.events[0], 8030);
    EXPECT_EQ(engine->attack_build_up, 700);
    ASSERT_EQ(frec.releases.size(), 1u);
    EXPECT_EQ(frec.releases[0].spread, 3);
    EXPECT_EQ(frec.releases[0].side, 1);
    EXPECT_EQ(frec.releases[0].player, mate);
    EXPECT_FALSE(frec.releases[0].keep_on_pitch);
    // Otherwise he lets it pass.
    engine->possession_side = 1;
    script({150, 3});
    EXPECT_EQ(mate->intercept_ball(150, 1.0f, 6), 0);
    EXPECT_EQ(draws.asked.size(), 2u);
}

TEST_F(INTERCEPT_SCENE, HandballInOwnAreaIsPenaltyWithoutMoraleOrClosingCost) {
    defender->set_zone(4, 1);
    defender->staff->sportsmanship = 0;
    // S = 0 (distance 1000); handball: random(0 + 500 + 100) = 0, w = 2 x
    // 500; Z = 500 - 30 - 0; no advantage draw; the referee: random(4) = 0
    // (no escape in the area), random(20) = 3 (handball given); random(5)
    // not 0: punished.
    script({200, 0, 500, 0, 0, 3, 1});
    EXPECT_EQ(defender->intercept_ball(90, 1000.0f, 6), 1);
    EXPECT_EQ(first_asked(7), (std::vector<int32_t>{300, 600, 1000, 150, 4, 20, 5}));
    EXPECT_EQ(engine->restart, 5);
    EXPECT_EQ(engine->possession_side, 1);
    // The penalty's 500 and the booking rule's 25 (no card), not the
    // closing 25 of the sequence.
    EXPECT_EQ(defender->rating, 6100 - 25 - 500);
    EXPECT_EQ(defender->interceptions, 0);
    EXPECT_TRUE(raised(8058));
}

TEST_F(INTERCEPT_SCENE, RefereePlaysAdvantageAndTheTouchStands) {
    defender->set_zone(4, 1);
    defender->staff->sportsmanship = 0;
    // As above, but random(5) = 0 and the ball is not too strong: the foul
    // waits and the interception is clean.
    script({200, 0, 500, 0, 0, 3, 0});
    EXPECT_EQ(defender->intercept_ball(90, 1000.0f, 6), 1);
    EXPECT_EQ(engine->pending_foul.offender, defender);
    EXPECT_EQ(engine->pending_foul.foul_code, 37);
    EXPECT_EQ(engine->pending_foul.victim, nullptr);
    EXPECT_EQ(engine->pending_foul.foul_x, 4);
    EXPECT_EQ(engine->pending_foul.foul_y, 1);
    EXPECT_EQ(engine->restart, 0);
    EXPECT_EQ(defender->interceptions, 1);
    EXPECT_EQ(engine->ball_holder, defender);
    EXPECT_EQ(defender->action, 37);
    // A ball struck hard enough gives no advantage: random(150) + 200 < 400.
    engine->clear_pending_foul();
    engine->ball_holder = nullptr;
    engine->possession_side = 1;
    engine->last_touch_side = 1;
    engine->restart = 0;
    script({200, 0, 999, 0, 0, 3, 0});
    EXPECT_EQ(defender->intercept_ball(400, 1000.0f, 6), 1);
    EXPECT_EQ(engine->restart, 5);
}

// ---------------------------------------------------------------- goal line

// Side 1 plays towards row 0; the ball comes off P at (4, 2) and reaches
// (4, -1). Side 0's keeper stands outside his area at (4, 3), so his save
// value is his score / 6 + 20 and only the parry check draws: random(10)
// with reflexes 0 (not 0: no parry).
class GOAL_LINE_SCENE : public FLIGHT_SCENE {
protected:
    MATCH_PLAYER* P = nullptr;
    MATCH_PLAYER* K = nullptr;
    MATCH_PLAYER* own_keeper = nullptr;
    void SetUp() override {
        FLIGHT_SCENE::SetUp();
        K = player(0, 0, 0, POS_GK, 4, 3);
        own_keeper = player(1, 0, 0, POS_GK, 4, 11);
        P = player(1, 9, 9, POS_F, 4, 2);
        engine->ball_x = 4;
        engine->ball_y = -1;
        engine->ball_travel = 0;
        engine->ball_height = 0;
        engine->clock = 330;
        engine->period_end = 990;
    }
    // The keeper's save value v (a multiple of 6 plus 20 keeps it exact).
    void keeper_value(int v) { K->action_scores[39] = static_cast<int16_t>((v - 20) * 6); }
};

TEST(GoalLineFormulas, OutcomeClassByTAndHeight) {
    struct {
        int t;
        bool high;
        int draw;  // random(4), when one is made (-1: none)
        int c;
    } cases[] = {
        {999, false, -1, 1},  {241, true, -1, 1},  {240, true, -1, 13}, {240, false, -1, 12},
        {234, true, -1, 13},  {233, true, -1, 11}, {233, false, -1, 10}, {230, true, -1, 11},
        {229, true, -1, 9},   {190, false, -1, 8}, {189, false, -1, 5},  {189, true, 0, 7},
        {10, true, 3, 6},     {9, true, 0, 4},     {9, true, 1, 3},      {9, false, -1, 2},
        {-1999, false, -1, 2},
    };
    SCRIPTED_DRAWS d;
    scripted_draws() = &d;
    random_hook = scripted_draw;
    for (const auto& c : cases) {
        d.values.clear();
        d.asked.clear();
        if (c.draw >= 0) d.values.push_back(c.draw);
        EXPECT_EQ(goal_line_outcome_class(c.t, c.high), c.c) << c.t << " " << c.high;
        EXPECT_EQ(d.asked.size(), c.draw >= 0 ? 1u : 0u) << c.t;
    }
    random_hook = nullptr;
    scripted_draws() = nullptr;
}

TEST(GoalLineFormulas, ShareBands) {
    struct {
        int t, kv, share;
    } cases[] = {{309, 120, 72}, {308, 120, 71}, {305, 195, 61}, {255, 245, 51},
                 {241, 0, 100},  {0, 0, 0},      {300, -300, 0}, {241, -500, -93}};
    for (const auto& c : cases) EXPECT_EQ(goal_line_share(c.t, c.kv), c.share) << c.t << " " << c.kv;
}

TEST_F(GOAL_LINE_SCENE, ParriedBackIntoPlay) {
    keeper_value(120);
    // random(2000) first: T = 300 - 0; the parry check; busy random(3) + 1.
    script({0, 300, 5, 1});
    P->ball_at_attacked_goal_line(1.0f);
    EXPECT_EQ(draws.asked, (std::vector<int32_t>{2000, 1000, 10, 3}));
    EXPECT_EQ(P->shots, 1);
    EXPECT_EQ(P->shots_on_target, 1);
    EXPECT_EQ(rec.events, (std::vector<int>{8166, 8476}));
    EXPECT_EQ(rec.event_players[0], 0);
    EXPECT_EQ(rec.event_players[1], 9);
    EXPECT_EQ(K->rating, 6100 + 140);
    EXPECT_EQ(K->busy_steps, 2);
    ASSERT_EQ(frec.releases.size(), 1u);
    EXPECT_EQ(frec.releases[0].spread, 0);
    EXPECT_EQ(frec.releases[0].side, 0);
    EXPECT_FALSE(frec.releases[0].keep_on_pitch);
    EXPECT_TRUE(frec.releases[0].stagger);
    EXPECT_EQ(frec.releases[0].player, nullptr);
    EXPECT_EQ(engine->shot_rebound, 1);
    EXPECT_EQ(engine->side_stats[1].goals, 0);
}

TEST_F(GOAL_LINE_SCENE, TippedAwayForCorner) {
    keeper_value(195);
    script({0, 305, 5});
    P->ball_at_attacked_goal_line(1.0f);
    EXPECT_EQ(rec.events, (std::vector<int>{8164, 8476, 8053}));
    EXPECT_EQ(rec.event_sides[2], 1);
    EXPECT_EQ(engine->restart, 3);
    EXPECT_EQ(engine->possession_side, 1);
    EXPECT_EQ(engine->ball_y, -1);
    EXPECT_EQ(engine->ball_holder, nullptr);
    EXPECT_EQ(K->rating, 6100);
}

TEST_F(GOAL_LINE_SCENE, HeldByKeeperWithRewardByClass) {
    struct {
        int kv, t;
        int reward;
        int remark;
    } cases[] = {{245, 255, 0, 8165}, {300, 312, 350, 8464}, {400, 416, 600, 8466}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kv);
        keeper_value(c.kv);
        K->rating = 6100;
        K->busy_steps = 0;
        K->set_zone(4, 3);
        rec.events.clear();
        engine->ball_holder = nullptr;
        engine->ball_x = 4;
        engine->ball_y = -1;
        // A good or great keeper's morale draw (not 0), then busy random(3).
        if (c.reward)
            script({0, c.t, 5, 7, 2});
        else
            script({0, c.t, 5, 2});
        P->ball_at_attacked_goal_line(1.0f);
        EXPECT_EQ(K->rating, 6100 + c.reward + 200);
        EXPECT_EQ(K->busy_steps, 2);
        ASSERT_EQ(rec.events.size(), 2u);
        EXPECT_EQ(rec.events[0], c.remark);
        EXPECT_EQ(rec.events[1], 8476);
        EXPECT_EQ(engine->ball_holder, K);
    }
}

TEST_F(GOAL_LINE_SCENE, GoalIsCreditedAndKickOffGoesToSideThatConceded) {
    keeper_value(120);
    P->club_goals = P->career_goals = P->season_goals = 4;
    P->international_goals = -1000;  // not counted
    // T = 309: share 72; random(50) for the keeper's remark; three check
    // point draws; the crowd remark's random(5), then random(120) and
    // random(minute 30).
    script({0, 309, 5, 7, 1, 1, 4, 1, 2});
    P->ball_at_attacked_goal_line(1.0f);
    EXPECT_EQ(draws.asked, (std::vector<int32_t>{2000, 1000, 10, 50, 3, 3, 5, 120, 30}));
    EXPECT_EQ(P->goals, 1);
    EXPECT_EQ(P->club_goals, 5);
    EXPECT_EQ(P->career_goals, 5);
    EXPECT_EQ(P->season_goals, 5);
    EXPECT_EQ(P->international_goals, -1000);
    EXPECT_EQ(P->league_season_goals, 1);
    EXPECT_EQ(P->rating, 6100 + 137);
    EXPECT_EQ(K->goals_conceded, 1);
    EXPECT_EQ(K->rating, 6100 - 500);
    EXPECT_EQ(engine->side_stats[1].goals, 1);
    // 8191, 8468, the season milestone (5 goals), the keeper's reach (he
    // stood in front of the ball: reach 1), and no late remark at 30
    // minutes.
    EXPECT_EQ(rec.events, (std::vector<int>{8191, 8468, 8206, 8161}));
    EXPECT_EQ(frec.values[3], 1);
    EXPECT_EQ(frec.values[2], 5);
    EXPECT_EQ(engine->restart, 8);
    EXPECT_EQ(engine->possession_side, 0);
    EXPECT_EQ(engine->ball_holder, nullptr);
    EXPECT_EQ(engine->kickoff_announced, 0);
}

TEST_F(GOAL_LINE_SCENE, ALineWithNobodyOfItsSideOnThePitchGoesToTheQuickResult) {
    // The defending side's only player leaves the pitch: there is no keeper
    // to face the ball, which is reported, draws nothing and hands the rest
    // of the match to the quick result.
    K->slot = -1;
    engine->goalkeeper[0] = nullptr;
    testing::internal::CaptureStderr();
    P->ball_at_attacked_goal_line(1.0f);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("match_pl.cpp"), std::string::npos) << err;
    EXPECT_TRUE(draws.asked.empty());
    EXPECT_TRUE(rec.events.empty());
    EXPECT_EQ(engine->quick_result, 1);
    EXPECT_EQ(P->shots, 0);
}

TEST_F(GOAL_LINE_SCENE, GoalWithRecordPendingIsAlwaysAnnulled) {
    // The check point that annuls: the first (random(3) not 0), the second,
    // or the third (no draw).
    const std::vector<int32_t> checks[] = {{1}, {0, 2}, {0, 0}};
    MATCH_PLAYER* defender = player(0, 1, 1, POS_D, 3, 4);
    for (const auto& c : checks) {
        SCOPED_TRACE(c.size());
        keeper_value(120);
        K->set_zone(4, 3);
        P->set_zone(4, 2);
        P->goals = P->shots = 0;
        P->club_goals = 0;
        engine->side_stats[1].goals = 0;
        engine->restart = 0;
        engine->ball_holder = nullptr;
        engine->ball_x = 4;
        engine->ball_y = -1;
        rec.events.clear();
        // A foul of side 0 waits for the referee: side 1 benefits.
        engine->record_pending_foul(40, defender, P, 0, 1, 3, 4, 4, 1);
        std::vector<int32_t> s = {0, 309, 5, 7};
        s.insert(s.end(), c.begin(), c.end());
        draws.values.assign(s.begin(), s.end());
        draws.asked.clear();
        P->ball_at_attacked_goal_line(1.0f);
        EXPECT_EQ(P->goals, 0);
        EXPECT_EQ(P->club_goals, 0);
        EXPECT_EQ(P->shots, 0);  // no shot counted while a record waits
        EXPECT_EQ(engine->side_stats[1].goals, 0);
        EXPECT_NE(engine->restart, 8);
        EXPECT_NE(engine->restart, 0);  // the pending decision was given
        EXPECT_TRUE(raised(8429));
        // The record was in P's side's favour: 8415 for his side.
        EXPECT_TRUE(raised(8415));
        EXPECT_EQ(raised(8469), c.size() >= 2);
        EXPECT_EQ(engine->pending_foul.offender, nullptr);
    }
}

TEST_F(GOAL_LINE_SCENE, WideAndWoodwork) {
    // Keeper too busy to save: no draws for his value.
    K->busy_steps = 2;
    engine->ball_height = 4;
    // T = 240, high: class 13, event 8139, the ball comes back (spread 2,
    // kept on the pitch); the keeper loses random(3) steps.
    script({0, 240, 1});
    P->ball_at_attacked_goal_line(1.0f);
    EXPECT_EQ(rec.events, (std::vector<int>{8139, 8476}));
    ASSERT_EQ(frec.releases.size(), 1u);
    EXPECT_EQ(frec.releases[0].spread, 2);
    EXPECT_TRUE(frec.releases[0].keep_on_pitch);
    EXPECT_EQ(frec.releases[0].side, 1);
    EXPECT_EQ(K->busy_steps, 3);
    EXPECT_EQ(engine->shot_rebound, 1);
    EXPECT_EQ(P->shots, 1);
    EXPECT_EQ(P->shots_on_target, 0);
    // T = 233, high: class 11, event 8137 and nothing more.
    rec.events.clear();
    frec.releases.clear();
    engine->shot_rebound = 0;
    script({0, 233});
    P->ball_at_attacked_goal_line(1.0f);
    EXPECT_EQ(rec.events, (std::vector<int>{8137}));
    EXPECT_TRUE(frec.releases.empty());
    EXPECT_EQ(engine->shot_rebound, 0);
    // At his own line class 11 raises nothing, class 12 raises 8138 for the
    // other side.
    MATCH_PLAYER* D = player(0, 1, 1, POS_D, 4, 1);
    engine->ball_y = -1;
    rec.events.clear();
    script({0, 233});
    D->ball_at_own_goal_line(1.0f);
    EXPECT_TRUE(rec.events.empty());
    EXPECT_EQ(D->shots, 0);
    engine->ball_height = 0;
    script({0, 240, 1});
    D->ball_at_own_goal_line(1.0f);
    EXPECT_EQ(rec.events, (std::vector<int>{8138, 8475}));
    EXPECT_EQ(rec.event_sides[0], 1);
}

TEST_F(GOAL_LINE_SCENE, KeeperTurningBallIntoOwnGoalAlwaysConcedes) {
    // Side 0's keeper on his own line: no save value (0), so any T >= 241
    // is a share of 100.
    K->set_zone(4, 0);
    K->action_scores[39] = 3000;
    script({0, 241, 1, 4, 1, 2});
    K->ball_at_own_goal_line(1.0f);
    EXPECT_EQ(draws.asked[0], 2000);
    EXPECT_EQ(draws.asked[1], 1000);
    EXPECT_EQ(draws.asked[2], 3);  // the first check point: no save-score draws
    EXPECT_EQ(engine->side_stats[1].goals, 1);
    EXPECT_EQ(engine->side_stats[0].goals, 0);
    EXPECT_EQ(K->goals, 0);
    EXPECT_EQ(K->goals_conceded, 1);
    EXPECT_EQ(K->rating, 6100 - 500);
    ASSERT_GE(rec.events.size(), 2u);
    EXPECT_EQ(rec.events[0], 8191);
    EXPECT_EQ(rec.event_sides[0], 1);
    EXPECT_EQ(rec.events[1], 8141);
    EXPECT_EQ(engine->restart, 8);
    EXPECT_EQ(engine->possession_side, 0);
}

TEST_F(GOAL_LINE_SCENE, LateGoalRemarks) {
    struct {
        int clock;
        int own_before, opp;
        int event;
    } cases[] = {
        {88 * 11, 1, 0, 8144},  // 2-0 in the 88th minute
        {85 * 11, 0, 0, 8145},  // 1-0 from minute 80
        {75 * 11, 0, 1, 8150},  // an equaliser, not late, level numbers
        {86 * 11, 0, 1, 8152},  // a late equaliser
        {82 * 11, 0, 2, 8154},  // pulling one back, not late
        {87 * 11, 0, 2, 8155},  // late
    };
    keeper_value(120);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clock);
        K->set_zone(4, 3);
        P->set_zone(4, 2);
        P->goals = 0;
        engine->ball_holder = nullptr;
        engine->clock = static_cast<int16_t>(c.clock);
        engine->side_stats[1].goals = static_cast<uint8_t>(c.own_before);
        engine->side_stats[0].goals = static_cast<uint8_t>(c.opp);
        rec.events.clear();
        script({0, 309, 5, 7, 1, 1, 4, 1, 2}, true);
        P->ball_at_attacked_goal_line(1.0f);
        EXPECT_TRUE(raised(c.event));
    }
}

TEST_F(GOAL_LINE_SCENE, CrowdRemarkGoesWithTheScoringSidesClubNation) {
    // The crowd of a club whose nation holds the value 8 is heard: 8471 for
    // a goal that makes the lead more than random(5) + 2 with random(7) 0,
    // else 8470 for a goal that levels or leads by one when random(120) is
    // below random(minute). The club is the side's club in the fixture, not
    // the club some of its players belong to.
    qx3_nation eight{}, other{};
    eight.first_language = 8;
    other.first_language = 3;
    qx3_club home{}, away{}, players_club{};
    home.nation = &other;
    FIXTURE fixture{};
    fixture.home = &home;
    fixture.away = &away;
    engine->fixture = &fixture;
    struct {
        qx3_nation* side_nation;
        qx3_nation* players_nation;
        int own_before;
        std::vector<int32_t> values, asked_after_checks;
        bool raised_8470, raised_8471;
    } cases[] = {
        {&eight, &other, 0, {0, 309, 5, 7, 1, 1, 4, 1, 2}, {5, 120, 30}, true, false},
        {&other, &eight, 0, {0, 309, 5, 7, 1, 1, 4, 1, 2}, {5, 120, 30}, false, false},
        {&eight, &other, 3, {0, 309, 5, 7, 1, 1, 0, 0}, {5, 7}, false, true},
        {&other, &eight, 3, {0, 309, 5, 7, 1, 1, 0, 0}, {5, 7}, false, false},
    };
    keeper_value(120);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.own_before);
        away.nation = c.side_nation;
        players_club.nation = c.players_nation;
        P->club = &players_club;
        K->set_zone(4, 3);
        P->set_zone(4, 2);
        P->goals = 0;
        engine->ball_holder = nullptr;
        engine->side_stats[1].goals = static_cast<uint8_t>(c.own_before);
        engine->side_stats[0].goals = 0;
        rec.events.clear();
        script({}, true);
        draws.values.assign(c.values.begin(), c.values.end());
        P->ball_at_attacked_goal_line(1.0f);
        ASSERT_GE(draws.asked.size(), c.asked_after_checks.size());
        EXPECT_EQ(std::vector<int32_t>(draws.asked.end() - static_cast<long>(c.asked_after_checks.size()),
                                       draws.asked.end()),
                  c.asked_after_checks);
        EXPECT_EQ(raised(8470), c.raised_8470);
        EXPECT_EQ(raised(8471), c.raised_8471);
    }
}

// ---------------------------------------------------------------- the catch

TEST_F(FLIGHT_SCENE, KeeperCatch) {
    MATCH_PLAYER* k = player(0, 0, 0, POS_GK, 4, 1);
    records[0].attributes[PA_CONSISTENCY] = 10;
    k->handling = 5.5f;
    // A clear win: held without a draw.
    EXPECT_TRUE(k->goalkeeper_catch(1001));
    EXPECT_TRUE(draws.asked.empty());
    EXPECT_EQ(rec.events, (std::vector<int>{8162}));
    // Held: random(15) is not below random(20).
    rec.events.clear();
    script({7, 7});
    EXPECT_TRUE(k->goalkeeper_catch(1000));
    EXPECT_EQ(draws.asked, (std::vector<int32_t>{15, 20}));
    EXPECT_EQ(rec.events, (std::vector<int>{8162}));
}

TEST_F(FLIGHT_SCENE, KeeperFumbles) {
    MATCH_PLAYER* k = player(0, 0, 0, POS_GK, 4, 1);
    give_staff(k, 10, 1);
    records[0].attributes[PA_CONSISTENCY] = 10;
    k->handling = 5.0f;
    // Spread 3: his decisions roll 5 beats random(8) = 2; busy random(2);
    // random(10) not 0: kept on the pitch.
    k->decisions_roll = 5;
    script({3, 4, 2, 1, 6});
    EXPECT_FALSE(k->goalkeeper_catch(100));
    EXPECT_EQ(draws.asked, (std::vector<int32_t>{15, 20, 8, 2, 10}));
    EXPECT_EQ(rec.events, (std::vector<int>{8163}));
    ASSERT_EQ(frec.releases.size(), 1u);
    EXPECT_EQ(frec.releases[0].spread, 3);
    EXPECT_TRUE(frec.releases[0].keep_on_pitch);
    EXPECT_TRUE(frec.releases[0].stagger);
    EXPECT_EQ(frec.releases[0].player, nullptr);
    EXPECT_EQ(k->busy_steps, 1);
    EXPECT_EQ(k->rating, 6100);

    // Spread 1: no decisions roll; busy random(3); random(10) = 0 and
    // random(200) = 0: the ball goes on off the keeper himself; - 250 and
    // the morale draw random(1 x 30 + 20).
    rec.events.clear();
    frec.releases.clear();
    k->decisions_roll = 0;
    k->busy_steps = 0;
    script({3, 4, 0, 2, 0, 0, 5});
    EXPECT_FALSE(k->goalkeeper_catch(100));
    EXPECT_EQ(draws.asked, (std::vector<int32_t>{15, 20, 8, 3, 10, 200, 50}));
    EXPECT_EQ(rec.events, (std::vector<int>{8559}));
    ASSERT_EQ(frec.releases.size(), 1u);
    EXPECT_EQ(frec.releases[0].spread, 1);
    EXPECT_FALSE(frec.releases[0].keep_on_pitch);
    EXPECT_EQ(frec.releases[0].player, k);
    EXPECT_EQ(k->busy_steps, 2);
    EXPECT_EQ(k->rating, 6100 - 250);
}

}  // namespace
