// A shot from the decision to shoot to the restart: where it goes against
// the accuracy threshold, the goalkeeper's share bands, penalties, retaken
// kicks, the defender's challenge, offside, goals and their annulment,
// shoot-out kicks and the goal lines of both sides.
#include "match_shot.h"
#include "step_play_scene.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct SHOT_FAKES {
    MATCH_PLAYER* challenger = nullptr;
    CHALLENGE_RESULT challenge;
    int challenge_calls = 0;
    uint8_t foul_kind = 0;
    uint8_t went_down = 0;
    int judge_calls = 0;
    MATCH_PLAYER* offside = nullptr;
    int offside_calls = 0;
    int path = 0;
    int path_calls = 0;
    int16_t save = 10000;
    uint8_t reach = 0, parry = 0;
    uint8_t foot = 2;
    int16_t pen = 0;
    int turns = 0;
};

SHOT_FAKES*& shot_fakes() {
    static SHOT_FAKES* f = nullptr;
    return f;
}

void install_shot_fakes() {
    shot_services.opposition_challenge = [](QX3_MATCH_ENGINE*, MATCH_PLAYER*, int, int, uint8_t,
                                            CHALLENGE_RESULT* out) -> MATCH_PLAYER* {
        SHOT_FAKES* f = shot_fakes();
        ++f->challenge_calls;
        *out = f->challenger ? f->challenge : CHALLENGE_RESULT{};
        return f->challenger;
    };
    shot_services.judge_challenge = [](QX3_MATCH_ENGINE*, MATCH_PLAYER*, MATCH_PLAYER*, uint8_t, uint8_t* w,
                                       int8_t* sv, uint8_t* x) -> uint8_t {
        SHOT_FAKES* f = shot_fakes();
        ++f->judge_calls;
        *w = 0;
        *sv = 0;
        *x = f->went_down;
        return f->foul_kind;
    };
    shot_services.decide_card = [](QX3_MATCH_ENGINE*, MATCH_PLAYER*, MATCH_PLAYER*, uint8_t*, uint8_t, int8_t, bool,
                                   float*) {};
    shot_services.find_offside_player = [](QX3_MATCH_ENGINE*, int, int, int, MATCH_PLAYER*) {
        ++shot_fakes()->offside_calls;
        return shot_fakes()->offside;
    };
    shot_services.walk_shot_path = [](QX3_MATCH_ENGINE*, int, int, int, int, int) {
        ++shot_fakes()->path_calls;
        return shot_fakes()->path;
    };
    shot_services.get_save_score = [](MATCH_PLAYER*, int8_t, int8_t, int, uint8_t, uint8_t* reach, uint8_t* parry) {
        *reach = shot_fakes()->reach;
        *parry = shot_fakes()->parry;
        return shot_fakes()->save;
    };
    shot_services.get_kick_foot = [](MATCH_PLAYER*, int, int8_t, int8_t, int8_t, int8_t, float, int16_t* pen) {
        *pen = shot_fakes()->pen;
        return shot_fakes()->foot;
    };
    shot_services.take_turn = [](MATCH_PLAYER*) { ++shot_fakes()->turns; };
}

class ShotTest : public STEP_SCENE {
protected:
    SHOT_FAKES sf;
    MATCH_PLAYER* S = nullptr;  // side 0's shooter
    MATCH_PLAYER* K = nullptr;  // side 1's goalkeeper
    MATCH_PLAYER* D = nullptr;  // side 1's defender

    void SetUp() override {
        STEP_SCENE::SetUp();
        sf = SHOT_FAKES{};
        shot_fakes() = &sf;
        shot_services = shot_services_defaults;
        challenge_services = challenge_services_defaults;
        // The players' tempers are another area's: nobody reacts here.
        challenge_services.apply_reaction = [](MATCH_PLAYER*, float) {};
        challenge_services.react_to_foul = [](MATCH_PLAYER*, bool) {};
        challenge_services.check_went_down = [](MATCH_PLAYER*) {};
        install_shot_fakes();
        // Every event is copied to the handler's log, so that a shot's whole
        // commentary can be read back (the ring holds only the last few).
        engine->event_handler = nullptr;
        handler.reset();
        MATCH_EVENT_HANDLER::unload_config();
        std::string config;
        for (int n = 0; n < EVENT_DEF_COUNT; ++n) config += "=" + std::to_string(n) + ",0,0,0,0,1,0,0,0\n>1,1,\nGx\n";
        data.write("events_eng.cfg", config);
        handler = std::make_unique<MATCH_EVENT_HANDLER>(false);
        handler->show_mode = 0;
        engine->event_handler = handler.get();
        put(0, 0, 0, POS_GK, 4, 0);
        S = put(0, 9, 9, POS_F | POS_C, 4, 8);
        K = put(1, 0, 0, POS_GK, 4, 11);
        D = put(1, 4, 4, POS_D | POS_C, 4, 8);
        give_ball(S);
    }
    void TearDown() override {
        shot_services = shot_services_defaults;
        challenge_services = challenge_services_defaults;
        shot_fakes() = nullptr;
        STEP_SCENE::TearDown();
    }
    void reset() {
        TearDown();
        SetUp();
    }
    void shoot(int type, int32_t score, int mode = 1, int event = 8078) {
        S->shoot(type, score, event, static_cast<uint8_t>(mode), 0, nullptr);
    }
    std::vector<int> logged() const {
        std::vector<int> ids;
        for (int i = 0; i < handler->log_count; ++i) ids.push_back(handler->log[i].event_id);
        return ids;
    }
    int count(int id) const {
        const auto e = logged();
        return static_cast<int>(std::count(e.begin(), e.end(), id));
    }
    bool raised(int id) const { return count(id) > 0; }
};

// Where a shot from (4, 8) goes by its score against the threshold 240 and
// the variant (type 22 has variant 0, type 23 variant 1): the draw on the
// score is made only above the threshold, and the miss costs the rating its
// margin (composure 0: 240 - score, within 0..200).
TEST_F(ShotTest, OutcomeBandsFollowTheScoreAgainstTheThreshold) {
    struct CASE {
        int type;
        int32_t score;
        std::vector<int32_t> after;  // draws after the opening draw
        int event;                   // the remark that shows the outcome
        bool on_target;
        int rating;
    };
    const CASE cases[] = {
        {22, 240, {}, 8138, false, 5950},       // exactly T: just off (12)
        {23, 240, {}, 8139, false, 5950},       // 13 with variant 1
        {22, 241, {10}, 8466, true, 6170},      // T + 1: on target (1)
        {22, 241, {9}, 8466, true, 6060},       // lucky roll (14): half the credit
        {22, 226, {}, 8138, false, 5936},       // gap 14
        {22, 225, {}, 8136, false, 5935},       // gap 15: narrowly off (10)
        {22, 215, {}, 8136, false, 5925},       // gap 25
        {22, 214, {}, 8134, false, 5924},       // gap 26: off target (8)
        {22, 180, {}, 8134, false, 5890},       // gap 60
        {22, 179, {}, 8131, false, 5889},       // gap 61: well off (5)
        {23, 179, {1}, 8132, false, 5889},      // 6
        {23, 179, {0}, 8133, false, 5889},      // 7, one time in four
        {22, 10, {}, 8131, false, 5750},        // 10 is not far off
        {22, 9, {}, 8127, false, 5750},         // far off (2)
        {22, -5, {}, 8127, false, 5750},        // a negative score likewise
        {23, 9, {1}, 8128, false, 5750},        // 3
        {23, 9, {0}, 8130, false, 5750},        // 4
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " score " << c.score);
        reset();
        std::vector<int32_t> d = {1};  // the opening remark's draw
        d.insert(d.end(), c.after.begin(), c.after.end());
        script({});
        draws.values.assign(d.begin(), d.end());
        shoot(c.type, c.score);
        EXPECT_TRUE(raised(c.event));
        EXPECT_EQ(S->shots, 1);
        EXPECT_EQ(S->shots_on_target, c.on_target ? 1 : 0);
        EXPECT_EQ(S->rating, c.rating);
        // The draw after the opening remark's is the one on the score, if any.
        ASSERT_GE(draws.asked.size(), 2u);
        EXPECT_EQ(draws.asked[1] == c.score, c.score > 240);
        EXPECT_EQ(sf.path_calls, 1);
    }
}

// A penalty is on target above 120, is never traced and costs the taker
// 1000 for the kick (400 back on target).
TEST_F(ShotTest, APenaltyHasThreshold120AndIsNeverTraced) {
    struct CASE {
        int32_t score;
        std::vector<int32_t> draws;  // variant, outcome
        int event;
        int rating;
    };
    const CASE cases[] = {
        {120, {0}, 8483, 4980},   // exactly 120: just wide, margin 120
        {121, {0, 10}, 8482, 5500},
        {500, {1, 10}, 8482, 5500},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.score);
        reset();
        S->set_zone(4, 10);
        sf.path = 1;  // a trace would block it
        script({});
        draws.values.assign(c.draws.begin(), c.draws.end());
        shoot(51, c.score);
        EXPECT_EQ(sf.path_calls, 0);
        EXPECT_EQ(sf.challenge_calls, 0);
        EXPECT_EQ(sf.offside_calls, 0);
        EXPECT_TRUE(raised(8142));
        EXPECT_TRUE(raised(c.event));
        EXPECT_EQ(S->penalties_taken, 1);
        EXPECT_EQ(S->shots, 1);
        EXPECT_EQ(S->rating, c.rating);
    }
}

// The shooter's share of score and save value: above 71 a goal, above 61 a
// parry back into play, above 51 a corner, else the keeper holds; a heavy
// pitch (2 or 8) lifts a share of at most 68 by 2.
TEST_F(ShotTest, SaveShareBandsDecideGoalParryCornerOrCatch) {
    EXPECT_EQ(shot_phase::save_share(0, 0), 0.0f);
    struct CASE {
        int32_t score;
        int16_t keeper;
        uint8_t pitch;
        char result;  // 'G' goal, 'P' parried, 'C' corner, 'H' held
        int keeper_rating;
    };
    const CASE cases[] = {
        {720, 280, 0, 'G', 5465},  // 72.0: - 500, and - 135 for his side
        {710, 290, 0, 'P', 6590},  // exactly 71: good keeper 350 + 140
        {610, 390, 0, 'C', 6820},  // exactly 61: great keeper 600 + 120
        {510, 490, 0, 'H', 6900},  // exactly 51: 600 + 200
        {600, 400, 0, 'C', 6820},  // 60.0
        {600, 400, 2, 'P', 6840},  // 60 + 2 on a heavy pitch
        {680, 320, 8, 'P', 6590},  // 68 + 2 = 70: still a save
        {700, 300, 2, 'P', 6590},  // 70 is above 68: not raised
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.score << "/" << c.keeper << " pitch " << int(c.pitch));
        reset();
        engine->pitch_condition = c.pitch;
        sf.save = c.keeper;
        script({1, 10});
        shoot(22, c.score);
        EXPECT_EQ(K->rating, c.keeper_rating);
        switch (c.result) {
        case 'G':
            EXPECT_EQ(engine->restart, 8);
            EXPECT_EQ(engine->side_stats[0].goals, 1);
            EXPECT_EQ(S->goals, 1);
            EXPECT_EQ(K->goals_conceded, 1);
            EXPECT_TRUE(raised(8191));
            break;
        case 'P':
            EXPECT_EQ(engine->restart, 0);
            EXPECT_EQ(engine->ball_holder, nullptr);
            EXPECT_EQ(engine->shot_rebound, 1);
            EXPECT_EQ(K->busy_steps, 1);
            break;
        case 'C':
            EXPECT_EQ(engine->restart, 3);
            EXPECT_EQ(engine->ball_y, 12);
            EXPECT_EQ(engine->possession_side, 0);
            EXPECT_TRUE(raised(8053));
            break;
        case 'H': EXPECT_EQ(engine->ball_holder, K); break;
        }
        if (c.result != 'G') {
            EXPECT_EQ(engine->side_stats[0].goals, 0);
        }
    }
}

// A kick the referee orders retaken is taken once more in mode 1, whatever
// became of the first; the first kick's goal is taken back, and the second
// kick is never retaken again.
TEST_F(ShotTest, ARetakenPenaltyIsTakenOnceMoreAndOnlyOnce) {
    struct CASE {
        const char* name;
        int32_t score;
        int16_t keeper;
        int goal_events;
    };
    const CASE cases[] = {
        {"goal", 1000, 0, 2},
        {"save", 1000, 10000, 0},
        {"miss", 100, 0, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        S->set_zone(4, 10);
        give_ball(S);
        S->club_goals = 4;
        sf.save = c.keeper;
        script({});
        shoot(51, c.score, 5, 8117);
        EXPECT_EQ(count(8439), 1);
        EXPECT_EQ(count(8191), c.goal_events);
        EXPECT_EQ(S->penalties_taken, 1);  // only the kick that stands counts
        EXPECT_EQ(S->goals, c.goal_events ? 1 : 0);
        EXPECT_EQ(S->club_goals, c.goal_events ? 5 : 4);
        EXPECT_EQ(engine->side_stats[0].goals, c.goal_events ? 1 : 0);
        if (c.goal_events) {
            EXPECT_TRUE(raised(8440));  // the first kick's remark
            EXPECT_TRUE(raised(8143));  // the kick that stands
            EXPECT_EQ(engine->restart, 8);
        }
    }
}

// A goal scored while a foul or an offside waits for the referee is always
// annulled: the draws at the check points only decide how much of its
// commentary comes first.
TEST_F(ShotTest, AGoalWithAPendingDecisionIsAlwaysAnnulled) {
    struct CASE {
        const char* name;
        bool offside;
        std::map<int32_t, std::vector<int32_t>> by_range;
        bool distance_remark;  // raised between the second and third check points
    };
    const CASE cases[] = {
        {"foul, at the last check", false, {}, true},
        {"foul, at the first check", false, {{3, {1}}}, false},
        {"foul, at the third check", false, {{3, {0, 0, 2}}}, true},
        {"offside, at the last check", true, {}, true},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        MATCH_PLAYER* mate = put(0, 10, 10, POS_F | POS_L, 2, 10);
        if (c.offside)
            engine->record_pending_foul(-1, mate, nullptr, 0, 8, 2, 10, 255, 255);
        else
            engine->record_pending_foul(42, D, S, 0, 1, 4, 8, 0, 0);
        S->club_goals = 7;
        S->career_goals = -1000;
        sf.save = 0;
        script_by_range(c.by_range, {1, 10});
        shoot(22, 500, 2);
        EXPECT_TRUE(raised(8191));
        EXPECT_TRUE(raised(8429));
        EXPECT_EQ(raised(8095), c.distance_remark);
        EXPECT_EQ(S->goals, 0);
        EXPECT_EQ(S->club_goals, 7);
        EXPECT_EQ(S->career_goals, -1000);
        EXPECT_EQ(engine->side_stats[0].goals, 0);
        EXPECT_EQ(engine->pending_foul.offender, nullptr);
        EXPECT_NE(engine->restart, 8);
        EXPECT_EQ(S->shots, 0);  // mode 2 counts no statistics
    }
}

// The goal counts for the side of the shooter and the goal lines are those
// of the end he attacks: side 1 shoots at row 0 and its misses and corners
// go behind at row -1.
TEST_F(ShotTest, GoalLinesFollowTheShootersSide) {
    struct CASE {
        const char* name;
        int32_t score;
        int16_t keeper;
        std::vector<int32_t> draws;
        int restart;
        int ball_y;
    };
    const CASE cases[] = {
        {"goal", 500, 0, {1, 10}, 8, 0},
        {"corner", 550, 450, {1, 10}, 3, -1},
        {"wide", 150, 0, {1}, 4, -1},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        MATCH_PLAYER* R = put(1, 9, 9, POS_F | POS_C, 4, 3);
        MATCH_PLAYER* G = engine->get_goalkeeper(0);
        give_ball(R);
        sf.save = c.keeper;
        script({});
        draws.values.assign(c.draws.begin(), c.draws.end());
        R->shoot(22, c.score, 8078, 1, 0, nullptr);
        EXPECT_EQ(engine->restart, c.restart);
        EXPECT_EQ(engine->ball_y, c.ball_y);
        if (c.restart == 8) {
            EXPECT_EQ(engine->side_stats[1].goals, 1);
            EXPECT_EQ(engine->side_stats[0].goals, 0);
            EXPECT_EQ(engine->possession_side, 0);
            EXPECT_EQ(G->goals_conceded, 1);
        }
        if (c.restart == 3) {
            EXPECT_EQ(engine->possession_side, 1);
        }
        if (c.restart == 4) {
            EXPECT_EQ(engine->possession_side, 0);  // the defending side's goal kick
        }
    }
}

// The defender's challenge on the shot: a strength below the shooter's
// bonus is never judged, a strength equal to the score stops the shot, a
// weaker one lets it go on, and a foul gives a free kick or a penalty.
TEST_F(ShotTest, TheChallengeOnTheShotStopsItOrGivesTheFoul) {
    struct CASE {
        const char* name;
        int shooter_y;
        int bonus;
        int strength;
        uint8_t foul;
        std::map<int32_t, std::vector<int32_t>> by_range;
        int judged;
        char holder;  // 'C' challenger, '-' nobody, 'S' nobody but the shot went on
        int restart;
        int challenger_rating;
    };
    const CASE cases[] = {
        {"below the bonus, strong enough", 8, 400, 350, 1, {}, 0, 'C', 0, 6230},
        {"equal to the score", 8, 0, 40, 0, {}, 1, '-', 0, 6150},
        {"weaker than the score", 8, 0, 39, 0, {}, 1, 'S', 4, 6030},  // on, and wide
        {"foul outside the area", 8, 0, 10, 1, {{50, {1}}}, 1, '-', 6, 6075},
        {"foul in the area", 10, 0, 10, 1, {{50, {1}}}, 1, '-', 5, 5575},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        D->set_zone(4, static_cast<int8_t>(c.shooter_y));
        S->set_zone(4, static_cast<int8_t>(c.shooter_y));
        give_ball(S);
        S->challenge_bonus = static_cast<int16_t>(c.bonus);
        sf.challenger = D;
        sf.challenge = {static_cast<int16_t>(c.strength), 34, 1, 2, 0};
        sf.foul_kind = c.foul;
        script_by_range(c.by_range, {});
        shoot(22, 40);
        EXPECT_EQ(sf.judge_calls, c.judged);
        EXPECT_EQ(engine->restart, c.restart);
        EXPECT_EQ(D->rating, c.challenger_rating);
        if (c.holder == 'C') {
            EXPECT_EQ(engine->ball_holder, D);
        }
        if (c.holder == 'S') {
            EXPECT_EQ(S->shots, 1);
            EXPECT_EQ(D->busy_steps, 2);
            EXPECT_FALSE(asked(10));  // a failed challenge skips the opening remarks
        } else {
            EXPECT_EQ(S->shots, 0);
        }
        if (c.holder == '-' && c.restart == 0) {
            EXPECT_EQ(D->tackles_won, 1);
        }
        if (c.restart == 5) {
            EXPECT_EQ(engine->penalty_victim, S);
            EXPECT_TRUE(raised(8058));
        }
        if (c.restart == 6) {
            EXPECT_TRUE(raised(8057));
        }
    }
}

// One foul in fifty is left to play on: the shot goes on in mode 2 with the
// foul pending, and its goal is annulled.
TEST_F(ShotTest, AdvantageOnTheShotLeavesTheFoulPending) {
    sf.challenger = D;
    sf.challenge = {10, 34, 1, 2, 0};
    sf.foul_kind = 1;
    sf.save = 0;
    script({});  // every draw 0: the advantage draw too
    shoot(22, 500);
    EXPECT_EQ(sf.judge_calls, 1);
    EXPECT_TRUE(raised(8429));
    EXPECT_EQ(S->goals, 0);
    EXPECT_EQ(S->shots, 0);
    EXPECT_EQ(engine->restart, 6);  // the pending foul given instead
}

// An attacker in an offside position is flagged one time in 500; otherwise
// the offside stays pending and the shot goes on in mode 2.
TEST_F(ShotTest, OffsideIsFlaggedRarelyAndOtherwiseLeftPending) {
    MATCH_PLAYER* mate = put(0, 10, 10, POS_F | POS_L, 2, 10);
    sf.offside = mate;
    sf.save = 10000;
    script_by_range({{500, {0}}}, {1});
    shoot(22, 500);
    EXPECT_EQ(engine->restart, 7);
    EXPECT_EQ(mate->offsides, 1);
    EXPECT_EQ(engine->side_stats[0].offsides, 1);
    EXPECT_EQ(engine->possession_side, 1);
    EXPECT_TRUE(raised(8056));
    EXPECT_EQ(sf.path_calls, 0);

    reset();
    mate = put(0, 10, 10, POS_F | POS_L, 2, 10);
    sf.offside = mate;
    sf.save = 10000;
    script_by_range({{500, {1}}}, {1, 10});
    shoot(22, 500);
    EXPECT_EQ(engine->pending_foul.offender, mate);
    EXPECT_EQ(sf.path_calls, 1);
    EXPECT_EQ(S->shots, 0);
    EXPECT_EQ(engine->ball_holder, K);
}

// The pass that set the shooter up is a key pass; a corner or free-kick pass
// is not credited, and the goal then credits the passer's assist only.
TEST_F(ShotTest, TheSettingUpPassIsCreditedOnce) {
    struct CASE {
        int16_t passer_action;
        int key_passes;
        int rating;
    };
    // The side's + 150 for the goal comes on top.
    const CASE cases[] = {{20, 1, 6100 + 225 + 275 + 150}, {52, 0, 6100 + 275 + 150}, {55, 0, 6100 + 275 + 150}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.passer_action);
        reset();
        MATCH_PLAYER* M = put(0, 7, 7, POS_M | POS_C, 4, 6);
        M->action = c.passer_action;
        engine->previous_holder = S;
        engine->previous_passer = M;
        sf.save = 0;
        script({1, 10});
        shoot(22, 500);
        EXPECT_EQ(M->key_passes, c.key_passes);
        EXPECT_EQ(M->assists, 1);
        EXPECT_EQ(M->rating, c.rating);
    }
}

// A goal credits the counters that are kept (-1000: not kept) and lifts
// the scorer's rating to at least (goals + 5) x 1000.
TEST_F(ShotTest, AGoalCreditsTheScorerWithARatingFloor) {
    S->rating = 4000;
    S->season_goals = -1000;
    sf.save = 0;
    script({1, 10});
    shoot(22, 500);
    EXPECT_EQ(S->goals, 1);
    EXPECT_EQ(S->club_goals, 1);
    EXPECT_EQ(S->season_goals, -1000);
    EXPECT_EQ(S->rating, 6000 + 150);  // the floor, then the side's + 150
    EXPECT_EQ(K->rating, 6100 - 500 - 135);

    engine->restart = 0;
    give_ball(S);
    S->rating = 4000;
    script({1, 10});
    shoot(22, 500);
    EXPECT_EQ(S->goals, 2);
    EXPECT_EQ(S->rating, 7000 + 150);
    EXPECT_EQ(engine->side_stats[0].goals, 2);
}

// A two-goal lead late in the match: from minute 70 in normal time, only
// from minute 106 in extra time.
TEST_F(ShotTest, ATwoGoalLeadIsCalledLateByThePeriod) {
    struct CASE {
        int minute;
        int16_t period_end;
        bool remark;
    };
    const CASE cases[] = {{88, 990, true}, {69, 990, false}, {100, 1155, false}, {106, 1320, true}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.minute);
        reset();
        engine->side_stats[0].goals = 1;
        engine->clock = static_cast<int16_t>(c.minute * 11);
        engine->period_end = c.period_end;
        sf.save = 0;
        script({1, 10});
        shoot(22, 500);
        EXPECT_EQ(raised(8144), c.remark);
        EXPECT_EQ(engine->side_stats[0].goals, 2);
    }
}

// Shoot-out kicks: a goal counts only in the shoot-out (8192, never 8191);
// the run at the keeper is never challenged, traced or checked for
// offside, and its miss leaves no restart.
TEST_F(ShotTest, ShootOutKicksCountOnlyInTheShootOut) {
    sf.challenger = D;
    sf.offside = D;
    sf.save = 0;
    script({});
    shoot(51, 500, 3);
    EXPECT_EQ(engine->side_stats[0].shootout_goals, 1);
    EXPECT_EQ(engine->side_stats[0].goals, 0);
    EXPECT_EQ(engine->shootout_attempts[0], 1);
    EXPECT_TRUE(raised(8192));
    EXPECT_TRUE(raised(8494));
    EXPECT_FALSE(raised(8191));
    EXPECT_EQ(S->goals, 0);
    EXPECT_EQ(S->shots, 0);

    reset();
    sf.challenger = D;
    sf.offside = D;
    S->set_zone(4, 10);
    give_ball(S);
    script({});
    shoot(255, 5, 4);
    EXPECT_EQ(sf.challenge_calls, 0);
    EXPECT_EQ(sf.path_calls, 0);
    EXPECT_EQ(sf.offside_calls, 0);
    EXPECT_EQ(engine->restart, 0);
    EXPECT_EQ(engine->ball_y, 11);  // the ball stays at the goal mouth
    EXPECT_TRUE(raised(8200));
    EXPECT_TRUE(raised(8564));
    EXPECT_EQ(engine->shootout_attempts[0], 1);
}

// The shot adds its danger to the attack: v = save value - 100 when the
// keeper parries - composure + score - 100, times the weight of the shot
// type when v is not negative, divided by it when v is negative.
TEST_F(ShotTest, AShotAddsItsWeightedDangerToTheAttack) {
    struct CASE {
        int type;
        int32_t score;
        int16_t keeper;
        uint8_t parry;
        int16_t composure;
        int32_t danger;
    };
    const CASE cases[] = {
        {22, 200, 300, 0, 0, 400},    // weight 1: v = 300 + 200 - 100
        {58, 50, 0, 0, 100, -300},    // weight 0.5: v = -150, divided
        {24, 150, 200, 1, 0, 375},    // weight 2.5: v = 200 - 100 + 150 - 100
        {5, 89, 0, 0, 0, -2},         // weight 5.5: trunc(-11 / 5.5)
        {25, 107, 0, 0, 0, 12},       // weight 1.75: trunc(7 x 1.75)
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " score " << c.score);
        reset();
        engine->attack_danger = 0;
        S->shot_composure = c.composure;
        sf.save = c.keeper;
        sf.parry = c.parry;
        script({});
        shoot(c.type, c.score);
        EXPECT_EQ(engine->attack_danger, c.danger);
    }
}

// The key pass is judged on the score after the weak-foot draw: with the
// shooter's ball time at -100 a score of 101 that loses one no longer
// qualifies; when it qualifies the passer gains ball time / 3 + 225.
TEST_F(ShotTest, TheKeyPassIsJudgedOnTheScoreAfterTheWeakFootDraw) {
    struct CASE {
        int32_t foot_draw;
        int key_passes;
        int gain;
    };
    const CASE cases[] = {{1, 0, 0}, {0, 1, -33 + 225}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.foot_draw);
        reset();
        MATCH_PLAYER* M = put(0, 7, 7, POS_M | POS_C, 4, 6);
        M->action = 20;
        const int before = M->rating;
        engine->previous_holder = S;
        engine->previous_passer = M;
        S->ball_time = -100;
        sf.pen = 10;
        script_by_range({{10, {c.foot_draw, 1}}}, {});
        shoot(22, 101);  // wide of the threshold: no goal to credit him later
        EXPECT_EQ(draws.asked.front(), 10);
        EXPECT_EQ(M->key_passes, c.key_passes);
        EXPECT_EQ(M->rating, before + c.gain);
    }
}

// A shot that comes off a defender and goes wide gives the shooter's side a
// corner behind the goal he attacks (8067 for a shot of path kind 5, else
// 8066 with the kind); a direct free kick to be retaken is taken again.
TEST_F(ShotTest, AShotOffADefenderGoesBehindForACorner) {
    struct CASE {
        int type;
        int mode;
        int event;
        int retakes;
    };
    const CASE cases[] = {{22, 1, 8066, 0}, {57, 1, 8067, 0}, {53, 6, 8066, 1}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " mode " << c.mode);
        reset();
        sf.path = 2;
        script({});
        shoot(c.type, 100, c.mode);
        EXPECT_TRUE(raised(c.event));
        EXPECT_EQ(count(8439), c.retakes);
        EXPECT_EQ(count(8053), 1);  // the corner of the kick that stands
        EXPECT_EQ(engine->restart, 3);
        EXPECT_EQ(engine->possession_side, 0);
        EXPECT_EQ(engine->ball_y, 12);
        EXPECT_EQ(engine->ball_holder, nullptr);
    }
}

}  // namespace
