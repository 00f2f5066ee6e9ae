// The penalty shoot-out: the start, kicks in turn with the pressure
// remarks, the decision once one side cannot be caught, sudden death, the
// takers chosen by the computer and from a human manager's sheet (an unset,
// empty or off-pitch place falls back to the computer's pick), and the
// played kicks on the pitch.
#include "../lib/TempFolder.h"
#include "challenge_scene.h"
#include "fixture.h"
#include "human_manager.h"
#include "match_events.h"
#include "match_frame.h"
#include "match_incidents.h"
#include "match_man.h"
#include "match_turn.h"
#include "small_match_world.h"
#include "tactics.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// What the faked shot code was asked, and which kicks go in.
struct KICKS {
    std::vector<const MATCH_PLAYER*> takers;
    std::vector<int> types, scores, modes;
    // Per side, whether its n-th kick goes in (missing entries: a miss).
    std::vector<bool> scores_for[2];
    int others_waiting = 0;  // players out of the way at the first played kick
    int keeper_x = -1, keeper_y = -1, taker_y = -1;
};
KICKS*& kicks() {
    static KICKS* k = nullptr;
    return k;
}

class ShootoutTest : public CHALLENGE_SCENE {
protected:
    SMALL_MATCH_WORLD world;
    TempFolder no_files;
    std::unique_ptr<TACTICS> store;
    MATCH_MAN sides[2];
    FIXTURE fixture;
    MATCH_EVENT_HANDLER handler{false};
    KICKS k;

    void SetUp() override {
        CHALLENGE_SCENE::SetUp();
        {
            ScopedEnv folder("QX3_TACTICS", no_files.path().c_str());
            testing::internal::CaptureStderr();
            store = std::make_unique<TACTICS>(nullptr);
            testing::internal::GetCapturedStderr();
        }
        tactics = store.get();
        fixture.home = world.club(0);
        fixture.away = world.club(1);
        engine->fixture = &fixture;
        handler.show_mode = 1;
        engine->event_handler = &handler;
        for (int s = 0; s < 2; ++s) {
            sides[s].club = world.club(s);
            sides[s].side = static_cast<int8_t>(s);
            engine->match_man[s] = &sides[s];
            // Eleven on the pitch, the keeper in slot 0; player i takes
            // penalties at 20 - i, so the computer's order is 1, 2, ... 10,
            // then the keeper.
            for (int i = 0; i < 11; ++i) {
                MATCH_PLAYER* p = put(s, i, i, i == 0 ? POS_GK : POS_M, 4, s == 0 ? 3 : 8);
                p->staff = world.player(s * 20 + i);
                p->player = p->staff->player;
                p->squad_no = static_cast<uint8_t>(i);
                set_all_attributes(p, 10);
                p->penalties = static_cast<float>(20 - i);
            }
            // A substitute on the bench.
            MATCH_PLAYER* sub = engine->get_player(s, 11);
            sub->staff = world.player(s * 20 + 11);
            sub->player = sub->staff->player;
        }
        engine->get_goalkeeper(0);
        kicks() = &k;
        turn_services = turn_services_quiet;
        turn_services.get_shot_score = [](MATCH_PLAYER* p, uint8_t* type, int16_t* event) -> int32_t {
            kicks()->types.push_back(*type);
            if (*type >= 128) *type = 51;
            *event = 8090;
            (void)p;
            return 500;
        };
        turn_services.shoot = [](MATCH_PLAYER* p, int, int32_t score, int, int mode, int, LLIST*) {
            KICKS* r = kicks();
            QX3_MATCH_ENGINE* e = p->engine;
            if (r->takers.empty() && mode == 4) {
                const int s = p->side & 1;
                const int wx = s == 0 ? 0 : 8, wy = s == 0 ? 0 : 11;
                for (int side = 0; side < 2; ++side)
                    for (int i = 0; i < 20; ++i) {
                        MATCH_PLAYER* q = e->get_player(side, i);
                        if (q->slot >= 0 && q->zone_x == wx && q->zone_y == wy && q->busy_steps == 10)
                            ++r->others_waiting;
                    }
                MATCH_PLAYER* keeper = e->get_goalkeeper(1 - s);
                r->keeper_x = keeper->zone_x, r->keeper_y = keeper->zone_y;
                r->taker_y = p->zone_y;
            }
            r->takers.push_back(p);
            r->scores.push_back(score);
            r->modes.push_back(mode);
            const int s = p->side & 1;
            const size_t n = e->shootout_kicks_taken[s] - 1;
            if (n < r->scores_for[s].size() && r->scores_for[s][n]) ++e->side_stats[s].shootout_goals;
        };
    }
    void TearDown() override {
        turn_services = turn_services_defaults;
        kicks() = nullptr;
        for (int s = 0; s < 2; ++s) engine->match_man[s] = nullptr;
        engine->event_handler = nullptr;
        tactics = nullptr;
        human_manager = nullptr;
        CHALLENGE_SCENE::TearDown();
    }
    int index(const MATCH_PLAYER* p) const { return static_cast<int>(p - engine->get_player(p->side, 0)); }
    // Calls the shoot-out until it is over (bounded); the number of calls.
    int play_out(uint8_t mode) {
        int calls = 0;
        while (engine->shootout_state != 0 && calls < 200) {
            engine->penalty_shootout(mode);
            ++calls;
        }
        return calls;
    }
    int count(int event) const {
        int n = 0;
        for (int id : rec.events) n += id == event;
        return n;
    }
};

TEST_F(ShootoutTest, StartChoosesTakersAndTakesNoKick) {
    engine->shootout_state = 4;
    engine->last_pass_x = 3;
    engine->ball_height = 4;
    script({1});
    engine->penalty_shootout(3);
    EXPECT_EQ(draws.asked, (std::vector<int32_t>{2}));
    EXPECT_EQ(engine->shootout_state, 5);
    EXPECT_EQ(engine->shootout_side, 1);
    EXPECT_EQ(engine->shootout_kicks_left[0], 5);
    EXPECT_EQ(engine->shootout_kicks_left[1], 5);
    EXPECT_EQ(engine->shootout_kicks_taken[0], 0);
    EXPECT_EQ(engine->last_pass_x, 255);
    EXPECT_EQ(engine->ball_height, 0);
    EXPECT_EQ(handler.show_mode, 0);
    EXPECT_EQ(engine->saved_commentary_mode, 1);
    EXPECT_TRUE(k.takers.empty());
    for (int s = 0; s < 2; ++s) {
        for (int n = 0; n < 10; ++n) EXPECT_EQ(engine->shootout_takers[s][n], n + 1) << s << " " << n;
        EXPECT_EQ(engine->shootout_takers[s][10], 0);  // the keeper last
    }
    // Played kicks: side 1 starts, no draw.
    engine->shootout_state = 1;
    script({});
    engine->penalty_shootout(4);
    EXPECT_TRUE(draws.asked.empty());
    EXPECT_EQ(engine->shootout_state, 2);
    EXPECT_EQ(engine->shootout_side, 1);
}

TEST_F(ShootoutTest, QuickKicksDecidedAtThreeNil) {
    engine->shootout_state = 4;
    k.scores_for[0] = {true, true, true};
    script({});  // every draw 0: side 0 starts
    const int calls = play_out(3);
    // Start, six kicks, the decision.
    EXPECT_EQ(calls, 8);
    EXPECT_EQ(k.takers.size(), 6u);
    EXPECT_EQ(engine->side_stats[0].shootout_goals, 3);
    EXPECT_EQ(engine->side_stats[1].shootout_goals, 0);
    EXPECT_EQ(fixture.home_shootout, 3);
    EXPECT_EQ(fixture.away_shootout, 0);
    // Quick kicks: type 51, mode 3, the shot score less random(H) (0).
    for (size_t i = 0; i < k.takers.size(); ++i) {
        EXPECT_EQ(k.types[i], 51);
        EXPECT_EQ(k.modes[i], 3);
        EXPECT_EQ(k.scores[i], 500);
        EXPECT_EQ(k.takers[i]->side, i % 2);
    }
    ASSERT_FALSE(rec.events.empty());
    EXPECT_EQ(rec.events.back(), 8196);
    EXPECT_EQ(rec.event_sides.back(), 0);
    EXPECT_EQ(handler.show_mode, 1);
    EXPECT_EQ(engine->shootout_sudden_death, 0);
}

TEST_F(ShootoutTest, SuddenDeathAfterFiveAllWithoutPressureRemarks) {
    engine->shootout_state = 4;
    k.scores_for[0] = {true, true, true, true, true, true};
    k.scores_for[1] = {true, true, true, true, true, false};
    script({});
    play_out(3);
    EXPECT_EQ(engine->shootout_state, 0);
    EXPECT_EQ(engine->shootout_sudden_death, 1);
    EXPECT_EQ(engine->shootout_kicks_taken[0], 6);
    EXPECT_EQ(engine->shootout_kicks_taken[1], 6);
    EXPECT_EQ(fixture.home_shootout, 6);
    EXPECT_EQ(fixture.away_shootout, 5);
    // Only side 1's fifth kick had to go in to stay in it (5 > 4 + 1 - 1);
    // its sixth, in sudden death, raises nothing. No kick could win it
    // outright before sudden death.
    EXPECT_EQ(count(8197), 1);
    EXPECT_EQ(count(8198), 0);
    EXPECT_EQ(rec.events.back(), 8196);
    EXPECT_EQ(rec.event_sides.back(), 0);
}

TEST_F(ShootoutTest, TwelfthKickByTheFirstTakerAgain) {
    engine->shootout_state = 4;
    k.scores_for[0].assign(12, true);
    k.scores_for[1].assign(11, true);
    script({});
    play_out(3);
    ASSERT_EQ(k.takers.size(), 24u);
    EXPECT_EQ(fixture.home_shootout, 12);
    EXPECT_EQ(fixture.away_shootout, 11);
    // Side 0 kicks at 0, 2, 4, ...: its first taker (player 1) takes the
    // twelfth kick; the keeper took the eleventh.
    EXPECT_EQ(index(k.takers[0]), 1);
    EXPECT_EQ(index(k.takers[20]), 0);
    EXPECT_EQ(k.takers[22], k.takers[0]);
}

TEST_F(ShootoutTest, PressureRemarkWhenAGoalWinsIt) {
    // Side 0 scores four; side 1 scores its first, then misses two. Before
    // side 0's fourth kick at 3-1, with two kicks left for side 1, a goal
    // wins it (3 + 1 > 1 + 2): 8198. Side 1 never has to score to stay in
    // it (before its third, 3 > 1 + 3 - 1 does not hold).
    engine->shootout_state = 4;
    k.scores_for[0] = {true, true, true, true};
    k.scores_for[1] = {true, false, false};
    script({});
    engine->penalty_shootout(3);
    for (int i = 0; i < 6; ++i) engine->penalty_shootout(3);
    EXPECT_EQ(count(8198), 0);
    EXPECT_EQ(engine->shootout_state, 5);
    engine->penalty_shootout(3);
    EXPECT_EQ(count(8198), 1);
    EXPECT_EQ(count(8197), 0);
    EXPECT_EQ(engine->shootout_state, 6);  // 4 > 1 + 2
}

TEST_F(ShootoutTest, ComputerTakersStartAgainWhenAllHaveBeenChosen) {
    // Only four players left on side 1's pitch: the fifth pick starts from
    // all of them again.
    for (int i = 4; i < 11; ++i) engine->get_player(1, i)->slot = -3;
    engine->choose_shootout_takers();
    const std::vector<int> expected = {1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3};
    for (int n = 0; n < 11; ++n) EXPECT_EQ(engine->shootout_takers[1][n], expected[static_cast<size_t>(n)]) << n;
    // A side with nobody on the pitch has no takers and the kick is a miss.
    for (int i = 0; i < 4; ++i) engine->get_player(1, i)->slot = -3;
    engine->choose_shootout_takers();
    for (int n = 0; n < 11; ++n) EXPECT_EQ(engine->shootout_takers[1][n], 255) << n;
}

TEST_F(ShootoutTest, HumanSheetTakersAreCheckedAgainstThePitch) {
    HUMAN_MANAGER human;
    human_manager = &human;
    sides[0].manager = world.human_manager_of(0, world.club(0));
    // His sheet: 7 first, then an unset place, a substitute who never came
    // on (11), an empty place (12, nobody), a player sent off (5), 9, and
    // the rest unset.
    engine->get_player(0, 5)->slot = -3;
    const int sheet[11] = {7, -1, 11, 12, 5, 9, -1, -1, -1, -1, -1};
    for (int n = 0; n < 11; ++n) tactics->set_shootout_taker(n, sheet[n], world.club(0), 0);
    EXPECT_EQ(tactics->get_shootout_taker(0, world.club(0), 0), 7);
    engine->choose_shootout_takers();
    // The refused places get the computer's best penalty taker not yet
    // chosen (7 and 9 are flagged once they are picked); the eleventh finds
    // everybody chosen and starts again from the best.
    const int expected[11] = {7, 1, 2, 3, 4, 9, 6, 8, 10, 0, 1};
    for (int n = 0; n < 11; ++n) EXPECT_EQ(engine->shootout_takers[0][n], expected[n]) << n;
    // A manager on holiday leaves it to the computer.
    human.set_on_holiday(sides[0].manager, 1);
    engine->choose_shootout_takers();
    EXPECT_EQ(engine->shootout_takers[0][0], 1);
}

TEST_F(ShootoutTest, PlayedKicksOnThePitchToTheEnd) {
    engine->shootout_state = 1;
    k.scores_for[1] = {true, true, true};
    script({}, true);
    const int calls = play_out(4);
    EXPECT_EQ(engine->shootout_state, 0);
    EXPECT_LT(calls, 200);
    EXPECT_EQ(fixture.home_shootout, 0);
    EXPECT_EQ(fixture.away_shootout, 3);
    ASSERT_FALSE(k.takers.empty());
    // Side 1 kicks first, from row 4 towards side 0's keeper at (4, 0), the
    // other eighteen players out of the way at (8, 11).
    EXPECT_EQ(k.takers[0]->side, 1);
    EXPECT_EQ(k.taker_y, 4);
    EXPECT_EQ(k.keeper_x, 4);
    EXPECT_EQ(k.keeper_y, 0);
    EXPECT_EQ(k.others_waiting, 20);
    for (int m : k.modes) EXPECT_EQ(m, 4);
    for (int t : k.types) EXPECT_EQ(t, 255);
    EXPECT_EQ(rec.events.back(), 8196);
    EXPECT_EQ(rec.event_sides.back(), 1);
}

}  // namespace
