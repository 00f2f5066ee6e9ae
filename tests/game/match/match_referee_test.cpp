// The referee: his start, the challenge code table, contact fouls, the card
// ladders, other offences, offside and his mark; and the pending foul with
// the advantage and the free kick, penalty or offside it comes to.
#include "challenge_scene.h"
#include "fixture.h"
#include "match_neighbours.h"

#include "match_scenario.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Draws = std::vector<int32_t>;

class RefereeTest : public CHALLENGE_SCENE {
protected:
    MATCH_PLAYER* challenger = nullptr;
    MATCH_PLAYER* victim = nullptr;
    qx3_official record;

    void SetUp() override {
        CHALLENGE_SCENE::SetUp();
        challenger = put(1, 0, 2, POS_D, 4, 6);
        victim = put(0, 0, 9, POS_F, 4, 6);
        give_staff(victim, 4, 5);  // dive range 20 x 4^1.5 = 160
        give_staff(challenger, 10, 5);
        challenger->rating = victim->rating = 6000;
        engine->official.engine = engine.get();
        record = qx3_official{};
    }
    void use_record(int allowing_flow, int discipline, int pressure, int refereeing, int running_line) {
        record.ratings[0] = static_cast<int8_t>(allowing_flow);
        record.ratings[1] = static_cast<int8_t>(discipline);
        record.ratings[3] = static_cast<int8_t>(pressure);
        record.ratings[4] = static_cast<int8_t>(refereeing);
        record.ratings[5] = static_cast<int8_t>(running_line);
        engine->official.referee = &record;
        engine->official.strictness = 5000;
    }
    void run_script(const Draws& values) {
        script({});
        draws.asked.clear();
        draws.values.assign(values.begin(), values.end());
    }
};

// ---------------------------------------------------------------- start

TEST_F(RefereeTest, StrictnessStartsFromTheAbility) {
    MATCH_OFFICIAL o;
    script({});
    o.init(engine.get(), nullptr);
    EXPECT_EQ(o.strictness, 5000);
    EXPECT_TRUE(draws.asked.empty());
    struct {
        int ability;
        Draws values;
        int strictness;
        Draws asked;
    } cases[] = {
        {0, {}, 5250, {350, 300, 250, 200, 150}},
        {200, {100}, 7750, {350}},
        {200, {300, 199}, 7250, {350, 300}},
        {100, {349, 299, 249, 199, 99}, 5750, {350, 300, 250, 200, 150}},
    };
    for (const auto& c : cases) {
        record.current_ability = static_cast<int16_t>(c.ability);
        run_script(c.values);
        o.init(engine.get(), &record);
        EXPECT_EQ(o.strictness, c.strictness);
        EXPECT_EQ(asked(), c.asked);
    }
}

// ---------------------------------------------------------------- the code table

TEST_F(RefereeTest, TheChallengeCodeTable) {
    // No referee record: leniency 1, no card bias; the challenger has no
    // fouls yet, so random(F) is no draw. Every case starts with the dive
    // draw (160, not 0).
    struct {
        int code;
        char style;
        Draws values;
        int result, foul_class, severity, feeling;
        Draws asked;
    } cases[] = {
        {1, 0, {1, 0}, 1, 4, 1, 0, {160, 10000}},
        {1, 0, {1, 5}, 0, -1, 0, 0, {160, 10000}},
        {12, 0, {1, 0}, 7, 4, 1, 0, {160, 150}},
        {19, 0, {1, 0, 3}, 1, 7, 3, 0, {160, 75, 5}},
        {33, 'l', {1, 1, 0, 2}, 1, 7, 2, 0, {160, 75, 6, 5}},
        {34, 0, {1, 1}, 0, -1, 0, 0, {160, 75}},
        {21, 0, {1, 0}, 1, 4, 1, 0, {160, 150}},
        {56, 0, {1, 0}, 1, 4, 1, 0, {160, 150}},
        {35, 0, {1, 0}, 1, 4, 1, 0, {160, 150}},
        {36, 0, {1, 0}, 1, 4, 1, 0, {160, 150}},
        {41, 0, {1, 0}, 1, 7, 2, 0, {160, 100}},
        {42, 0, {1, 1, 1}, 1, 4, 4, -4, {160, 6, 110}},
        {42, 0, {1, 0, 1}, 0, -1, 0, -4, {160, 6, 110}},
        {43, 0, {1, 1, 1}, 7, 4, 3, -3, {160, 14, 110}},
        {44, 0, {1, 1, 5, 1}, 1, 10, 14, -12, {160, 50, 20, 110}},
        {45, 0, {1, 1, 1}, 1, 7, 4, -4, {160, 20, 110}},
        {46, 0, {1, 1, 1}, 1, 4, 1, -1, {160, 6, 110}},
        {47, 0, {1, 1, 1}, 1, 5, 9, -9, {160, 100, 110}},
        {48, 0, {1, 1, 1}, 1, 11, 20, -100, {160, 500, 110}},
        {49, 0, {1, 1, 4, 1}, 1, 11, 24, -200, {160, 1000, 10, 110}},
        {50, 0, {1, 1, 1}, 1, 11, 18, -60, {160, 1000, 110}},
        {95, 0, {1, 1, 2}, 1, 5, 5, -12, {160, 10, 7}},
        {96, 0, {1, 1, 3, 1}, 1, 5, 12, -25, {160, 20, 20, 110}},
        {97, 0, {1, 1, 1}, 1, 5, 20, -25, {160, 2, 110}},
        {99, 0, {1}, 0, -1, 0, 0, {160}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        challenger->opponent_feeling = 0;
        rec.reactions.clear();
        run_script(c.values);
        uint8_t cls = 255, dived = 9;
        int8_t severity = 0;
        EXPECT_EQ(engine->judge_challenge(challenger, victim, static_cast<uint8_t>(c.code), c.style, &cls, &severity,
                                          &dived),
                  c.result);
        EXPECT_EQ(cls, c.foul_class < 0 ? 255 : c.foul_class);
        EXPECT_EQ(severity, c.severity);
        EXPECT_EQ(dived, 0);
        EXPECT_EQ(challenger->opponent_feeling, c.feeling);
        EXPECT_EQ(asked(), c.asked);
        // Provoking challenges wind the victim up by severity x 0.2 + 1.
        if (is_foul_challenge(c.code)) {
            ASSERT_EQ(rec.reactions.size(), 1u);
            EXPECT_FLOAT_EQ(rec.reactions[0], c.severity * 0.2f + 1);
            EXPECT_EQ(rec.reacting[0], victim);
        } else {
            EXPECT_TRUE(rec.reactions.empty());
        }
    }
}

TEST_F(RefereeTest, DivesTemperAndTheNemesis) {
    // A nemesis divides the dive range by three: 160 / 3.
    victim->nemesis = challenger;
    run_script({0});
    uint8_t cls = 0, dived = 0;
    int8_t severity = 0;
    EXPECT_EQ(engine->judge_challenge(challenger, victim, 99, 0, &cls, &severity, &dived), 0);
    EXPECT_EQ(dived, 1);
    EXPECT_EQ(victim->opponent_feeling, -4);
    EXPECT_EQ(asked(), (Draws{53}));

    // In his own area the challenger faces a range of 5 x 8.
    victim->nemesis = nullptr;
    challenger->set_zone(4, 10);
    victim->set_zone(4, 10);
    run_script({1});
    engine->judge_challenge(challenger, victim, 99, 0, &cls, &severity, &dived);
    EXPECT_EQ(asked(), (Draws{40}));

    // A violent challenge: the victim loses his temper twice.
    challenger->set_zone(4, 6);
    victim->set_zone(4, 6);
    run_script({1, 1, 0, 0});
    EXPECT_EQ(engine->judge_challenge(challenger, victim, 48, 0, &cls, &severity, &dived), 1);
    EXPECT_EQ(victim->aggression_level, 1);
    EXPECT_EQ(victim->nemesis, challenger);
}

TEST_F(RefereeTest, TheRecordsTermsChangeTheDraws) {
    struct {
        const char* name;
        int allowing_flow, discipline, pressure, refereeing, side_fouls;
        int code;
        Draws values;
        int result, severity, strictness;
        Draws asked;
    } cases[] = {
        {"missed", 0, 10, 0, 5, 0, 42, {0}, 0, 0, 4750, {20}},
        {"flow", 10, 10, 0, 0, 0, 12, {1, 0}, 0, 0, 5200, {15, 40}},
        // Discipline 20: leniency 2, bias 2.
        {"strict 42", 0, 20, 0, 0, 0, 42, {1, 1, 1, 1, 1}, 1, 4, 5175, {15, 50, 160, 12, 110}},
        {"strict 45", 0, 20, 0, 0, 0, 45, {1, 1, 1, 1}, 1, 6, 5175, {15, 160, 40, 110}},
        // Discipline 5: leniency 0.75, bias -1.
        {"lax 45", 0, 5, 0, 0, 0, 45, {1, 1, 1, 1}, 1, 3, 5175, {15, 160, 15, 110}},
        // More fouls than pressure + 5: x (6 - 2) x 0.1 + 1, bias + 1.
        {"many fouls", 0, 20, 0, 0, 6, 45, {1, 1, 2, 1, 1}, 1, 7, 5025, {15, 160, 4, 56, 110}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        use_record(c.allowing_flow, c.discipline, c.pressure, c.refereeing, 0);
        engine->side_stats[1].fouls = static_cast<uint8_t>(c.side_fouls);
        run_script(c.values);
        uint8_t cls = 0, dived = 0;
        int8_t severity = 0;
        EXPECT_EQ(engine->judge_challenge(challenger, victim, static_cast<uint8_t>(c.code), 0, &cls, &severity,
                                          &dived),
                  c.result);
        EXPECT_EQ(severity, c.severity);
        EXPECT_EQ(engine->official.strictness, c.strictness);
        EXPECT_EQ(asked(), c.asked);
    }
}

TEST_F(RefereeTest, NoFoulIsJudgedWhileTheAdvantageRuns) {
    MATCH_PLAYER* other = put(1, 1, 3, POS_D, 4, 9);
    engine->record_pending_foul(34, other, victim, 0, 1, 4, 9, 7, 3);
    give_ball(challenger);  // the offender's side has the ball
    run_script({});
    uint8_t cls = 0, dived = 0;
    int8_t severity = 0;
    EXPECT_EQ(engine->judge_challenge(challenger, victim, 48, 0, &cls, &severity, &dived), 0);
    EXPECT_FALSE(engine->judge_contact_foul(victim, 37, &cls, &severity));
    EXPECT_EQ(engine->find_offside_player(0, 5, 10, nullptr), nullptr);
    EXPECT_TRUE(draws.asked.empty());
}

TEST_F(RefereeTest, ContactFouls) {
    struct {
        const char* name;
        int x, y;
        uint16_t position;
        int kind, height;
        Draws values;
        bool given;
        Draws asked;
    } cases[] = {
        {"handling", 4, 6, POS_D, 37, 0, {1}, true, {20}},
        {"handling missed", 4, 6, POS_D, 37, 0, {0}, false, {20}},
        {"keeper in his area", 4, 11, POS_GK, 37, 0, {}, false, {}},
        {"own area escape", 4, 11, POS_D, 37, 0, {1}, false, {4}},
        {"own area caught", 4, 11, POS_D, 37, 0, {0, 1}, true, {4, 20}},
        {"ball in the air", 4, 6, POS_D, 12, 2, {0}, true, {155}},
        {"ball low", 4, 6, POS_D, 12, 1, {0}, false, {155}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        formation[1]->positions[2] = c.position;
        challenger->set_zone(static_cast<int8_t>(c.x), static_cast<int8_t>(c.y));
        engine->ball_height = static_cast<int8_t>(c.height);
        run_script(c.values);
        uint8_t cls = 0;
        int8_t severity = 0;
        EXPECT_EQ(engine->judge_contact_foul(challenger, static_cast<int16_t>(c.kind), &cls, &severity), c.given);
        if (c.given) {
            EXPECT_EQ(cls, 4);
            EXPECT_EQ(severity, 1);
        }
        EXPECT_EQ(asked(), c.asked);
    }
}

// ---------------------------------------------------------------- card ladders

TEST_F(RefereeTest, TheCardLadderAtAChallenge) {
    struct {
        const char* name;
        bool denies;
        int severity, cautions, x, y;
        Draws values;
        int result, rating, cautions_after, first_reason, second_reason;
        float weight;
    } cases[] = {
        {"straight red", false, 20, 0, 4, 6, {5}, 4, -1000, 0, 3, 0, 5.0f},
        {"booked", false, 5, 0, 4, 6, {5, 3}, 2, -225, 1, 3, 0, 2.0f},
        {"second booking", false, 5, 1, 4, 6, {5, 3}, 3, -225, 2, 0, 3, 3.5f},
        {"spoken to", false, 2, 0, 4, 6, {0, 4}, 1, -25, 0, 0, 0, 1.5f},
        {"chance denied: red", true, 0, 0, 4, 6, {376}, 5, -750, 0, 9, 0, 5.0f},
        {"chance denied: booked", true, 0, 0, 4, 6, {375}, 2, -225, 1, 3, 0, 2.0f},
        {"chance denied: nothing", true, 0, 0, 4, 6, {50}, 1, 0, 0, 0, 0, 1.5f},
        {"chance denied in his area", true, 0, 0, 4, 10, {50}, 2, -225, 1, 3, 0, 2.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        challenger->caution_count = static_cast<uint8_t>(c.cautions);
        challenger->set_zone(static_cast<int8_t>(c.x), static_cast<int8_t>(c.y));
        run_script(c.values);
        uint8_t result = 1;
        float weight = 0;
        EXPECT_EQ(engine->decide_card_at_challenge(challenger, victim, &result, 3, static_cast<int8_t>(c.severity),
                                                   c.denies, &weight),
                  c.result);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(challenger->rating, 6000 + c.rating);
        EXPECT_EQ(challenger->caution_count, c.cautions_after);
        EXPECT_EQ(challenger->first_card_reason, c.first_reason);
        EXPECT_EQ(challenger->second_card_reason, c.second_reason);
        EXPECT_FLOAT_EQ(weight, c.weight);
        EXPECT_EQ(engine->side_stats[1].fouls, 1);
        EXPECT_EQ(challenger->fouls_committed, 1);
        EXPECT_EQ(victim->fouls_suffered, 1);
        TearDown();
    }
}

TEST_F(RefereeTest, CardsAtAChallengeOutsideTheLadder) {
    // Result 7 (indirect free kick): no draw, weight 1.25.
    uint8_t result = 7;
    float weight = 0;
    run_script({});
    EXPECT_EQ(engine->decide_card_at_challenge(challenger, victim, &result, 3, 30, false, &weight), 7);
    EXPECT_FLOAT_EQ(weight, 1.25f);
    EXPECT_EQ(engine->side_stats[1].fouls, 1);
    EXPECT_EQ(challenger->fouls_committed, 1);
    EXPECT_EQ(victim->fouls_suffered, 1);
    // A shoot-out: no cards.
    engine->shootout_state = 1;
    result = 1;
    EXPECT_EQ(engine->decide_card_at_challenge(challenger, victim, &result, 3, 30, false, &weight), 1);
    EXPECT_EQ(engine->side_stats[1].fouls, 1);
    EXPECT_EQ(challenger->fouls_committed, 2);
    // An offender off the pitch: weight 10, nothing counted.
    engine->shootout_state = 0;
    challenger->slot = -1;
    EXPECT_EQ(engine->decide_card_at_challenge(challenger, victim, &result, 3, 30, false, &weight), 1);
    EXPECT_FLOAT_EQ(weight, 10.0f);
    EXPECT_EQ(challenger->fouls_committed, 2);
    EXPECT_TRUE(draws.asked.empty());
}

TEST_F(RefereeTest, ASecondHalfBookingCostsLessByRealDivision) {
    struct {
        int clock, cost;
    } cases[] = {{0, -225}, {495, -225}, {506, -220}, {660, -168}, {990, -112}, {1320, -84}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clock);
        EXPECT_EQ(booking_rating_cost(static_cast<int16_t>(c.clock), -225), c.cost);
    }
    engine->clock = 660;
    run_script({5, 3});
    uint8_t result = 1;
    float weight = 0;
    engine->decide_card_at_challenge(challenger, victim, &result, 3, 5, false, &weight);
    EXPECT_EQ(result, 2);
    EXPECT_EQ(challenger->rating, 6000 - 168);
}

TEST_F(RefereeTest, TheCardLadderForAnOffence) {
    struct {
        const char* name;
        bool denies;
        uint16_t position;
        int severity;
        Draws values;
        int result, rating, first_reason;
    } cases[] = {
        {"sent off", false, POS_D, 20, {5}, 4, -1000, 0},
        {"no card", false, POS_D, 3, {5, 1}, 1, -25, 0},
        {"booked", false, POS_D, 6, {5, 1}, 2, -225, 3},
        {"chance denied: red", true, POS_D, 0, {476}, 6, -750, 9},
        {"chance denied: booked", true, POS_D, 0, {475}, 2, -375, 3},
        {"chance denied: nothing", true, POS_D, 0, {50}, 1, 0, 0},
        {"a keeper", false, POS_GK, 0, {476}, 6, -750, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        engine->clock = 660;  // the -375 of the second ladder is not scaled
        formation[1]->positions[2] = c.position;
        run_script(c.values);
        uint8_t result = 1;
        float weight = 0;
        EXPECT_EQ(engine->decide_card(challenger, &result, 3, static_cast<int8_t>(c.severity), c.denies, &weight),
                  c.result);
        const int rating = c.name == std::string("booked") ? -168 : c.rating;
        EXPECT_EQ(challenger->rating, 6000 + rating);
        EXPECT_EQ(challenger->first_card_reason, c.first_reason);
        EXPECT_EQ(engine->side_stats[1].fouls, 1);
        EXPECT_EQ(challenger->fouls_committed, 1);
        TearDown();
    }
}

TEST_F(RefereeTest, OtherOffences) {
    struct {
        const char* name;
        int allowing_flow, discipline;
        int type, cautions;
        bool off_pitch;
        Draws values;
        int result, first_reason, second_reason, cautions_after, rating;
        Draws asked;
    } cases[] = {
        {"booked player, no flow: not let off", 0, 10, 1, 1, false, {0, 1}, 3, 0, 5, 2, -225, {15, 8}},
        {"booked player let off", 5, 10, 1, 1, false, {1}, 9, 0, 0, 1, 0, {5}},
        {"type 2 sends off", 0, 10, 2, 0, false, {2}, 4, 8, 0, 0, -1000, {15}},
        {"type 1 warning", 0, 10, 1, 0, false, {0, 2}, 9, 0, 0, 0, 0, {15, 5}},
        {"type 3 booked", 0, 10, 3, 0, false, {0, 0}, 2, 1, 0, 1, -225, {15, 5}},
        {"strict: type 1 booked", 0, 19, 1, 0, false, {0, 3}, 2, 5, 0, 1, -225, {15, 5}},
        {"off the pitch", 0, 10, 4, 0, true, {0}, 0, 12, 0, 0, 0, {15}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        use_record(c.allowing_flow, c.discipline, 0, 0, 0);
        challenger->caution_count = static_cast<uint8_t>(c.cautions);
        run_script(c.values);
        uint8_t result = 0;
        engine->judge_offence(challenger, &result, static_cast<uint8_t>(c.type), c.off_pitch);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(challenger->first_card_reason, c.first_reason);
        EXPECT_EQ(challenger->second_card_reason, c.second_reason);
        EXPECT_EQ(challenger->caution_count, c.cautions_after);
        EXPECT_EQ(challenger->rating, 6000 + c.rating);
        EXPECT_EQ(asked(), c.asked);
        TearDown();
    }
}

// ---------------------------------------------------------------- offside

TEST_F(RefereeTest, OffsideByTheRowsFromTheLine) {
    struct {
        int side, line, ball_row, target_row, row, movement;
        Draws values;
        bool offside;
        int strictness;
        Draws asked;
    } cases[] = {
        {0, 8, 5, 10, 6, 0, {0}, true, 4975, {500}},
        {0, 8, 5, 10, 6, 0, {1}, false, 5000, {500}},
        {0, 8, 5, 10, 7, 2, {0}, true, 4985, {33}},
        {0, 8, 5, 10, 8, 3, {1, 4}, true, 5015, {3, 18}},
        {0, 8, 5, 10, 8, 3, {0}, false, 5000, {3}},
        {0, 8, 5, 10, 9, 10, {11}, true, 5000, {100}},
        {0, 8, 5, 10, 9, 10, {10}, false, 5000, {100}},
        {0, 8, 5, 10, 5, 0, {}, false, 5000, {}},
        {0, 8, 5, 5, 9, 0, {}, false, 5000, {}},   // target not beyond the ball
        {0, 8, 5, 8, 9, 0, {}, false, 5000, {}},   // target not past the line
        {1, 3, 6, 1, 5, 0, {0}, true, 4975, {500}},
        {1, 3, 6, 1, 2, 10, {11}, true, 5000, {100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        SetUp();
        victim->slot = -1;  // only the one player is judged
        challenger->slot = -1;
        MATCH_PLAYER* p = put(c.side, 5, 10, POS_F, 4, c.row);
        p->movement_roll = static_cast<int8_t>(c.movement);
        engine->offside_row[c.side] = static_cast<int8_t>(c.line);
        run_script(c.values);
        EXPECT_EQ(engine->find_offside_player(static_cast<uint8_t>(c.side), static_cast<int8_t>(c.ball_row),
                                              static_cast<int8_t>(c.target_row), nullptr),
                  c.offside ? p : nullptr);
        EXPECT_EQ(engine->official.strictness, c.strictness);
        EXPECT_EQ(asked(), c.asked);
        TearDown();
    }
}

TEST_F(RefereeTest, OffsideWithAReceiverLooksOnlyInTheArea) {
    MATCH_PLAYER* receiver = put(0, 5, 10, POS_F, 4, 9);
    MATCH_PLAYER* wide = put(0, 6, 8, POS_F, 0, 10);
    MATCH_PLAYER* inside = put(0, 7, 7, POS_F, 4, 10);
    (void)wide;
    engine->offside_row[0] = 8;
    // The receiver is not judged; the wide player is outside the area; the
    // one in the area is within random(4) + 1 and beyond the line.
    run_script({0, 50});
    EXPECT_EQ(engine->find_offside_player(0, 5, 10, receiver), inside);
    EXPECT_EQ(asked(), (Draws{4, 100}));
    // A referee's linesman may miss it: random(running line + 25) = 0.
    use_record(0, 10, 0, 0, 5);
    run_script({0});
    EXPECT_EQ(engine->find_offside_player(0, 5, 10, receiver), nullptr);
    EXPECT_EQ(engine->official.strictness, 4925);
    EXPECT_EQ(asked(), (Draws{30}));
}

// ---------------------------------------------------------------- the mark

struct REFEREE_MARKS {
    int calls = 0;
    int32_t id = 0;
    int reds = 0, yellows = 0, mark = 0;
};
REFEREE_MARKS* marks = nullptr;

TEST_F(RefereeTest, TheRefereesMark) {
    REFEREE_MARKS got;
    marks = &got;
    match_neighbours.record_referee_match = [](int32_t id, uint8_t r, uint8_t y, uint8_t m) {
        marks->calls++, marks->id = id, marks->reds = r, marks->yellows = y, marks->mark = m;
    };
    FIXTURE fixture;
    qx3_club_comp comp{};
    fixture.comp = &comp;
    engine->fixture = &fixture;
    record.id = 77;
    engine->official.referee = &record;
    struct {
        int strictness, reds0, reds1, yellows0, yellows1;
        Draws values;
        int mark;
    } cases[] = {
        {5000, 0, 0, 1, 1, {}, 7},
        {5000, 2, 1, 3, 3, {1}, 4},   // 5 - 2 - 1 = 2, lifted to 4
        {5000, 2, 1, 3, 3, {0}, 2},   // one time in 500 it stays
        {9000, 0, 0, 0, 0, {1}, 8},   // 11 cut to 8
        {9000, 0, 0, 0, 0, {0}, 10},  // else clamped to 10
        {5000, 1, 1, 2, 2, {}, 4},
        {5000, 1, 0, 3, 2, {}, 5},
    };
    for (const auto& c : cases) {
        engine->official.strictness = static_cast<int16_t>(c.strictness);
        engine->side_stats[0].red_cards = static_cast<uint8_t>(c.reds0);
        engine->side_stats[1].red_cards = static_cast<uint8_t>(c.reds1);
        engine->side_stats[0].yellow_cards = static_cast<uint8_t>(c.yellows0);
        engine->side_stats[1].yellow_cards = static_cast<uint8_t>(c.yellows1);
        run_script(c.values);
        got = REFEREE_MARKS{};
        engine->rate_referee();
        EXPECT_EQ(got.calls, 1);
        EXPECT_EQ(got.id, 77);
        EXPECT_EQ(got.reds, c.reds0 + c.reds1);
        EXPECT_EQ(got.yellows, c.yellows0 + c.yellows1);
        EXPECT_EQ(got.mark, c.mark) << c.strictness;
    }
    // Without a referee record nothing is recorded.
    engine->official.referee = nullptr;
    got = REFEREE_MARKS{};
    engine->rate_referee();
    EXPECT_EQ(got.calls, 0);
    engine->fixture = nullptr;
    match_neighbours = match_neighbours_defaults;
    marks = nullptr;
}

// ---------------------------------------------------------------- advantage

class AdvantageTest : public RefereeTest {};

TEST_F(AdvantageTest, OnlyOneFoulWaits) {
    MATCH_PLAYER* other = put(1, 1, 3, POS_D, 2, 2);
    EXPECT_EQ(engine->get_pending_foul_side(), 255);
    engine->record_pending_foul(34, challenger, victim, 0, 1, 4, 6, 7, 3);
    engine->record_pending_foul(45, other, victim, 0, 1, 2, 2, 7, 9);
    EXPECT_EQ(engine->pending_foul.offender, challenger);
    EXPECT_EQ(engine->pending_foul.foul_code, 34);
    EXPECT_EQ(engine->get_pending_foul_side(), 0);
    engine->clear_pending_foul();
    EXPECT_EQ(engine->pending_foul.foul_kind, 0);
    EXPECT_EQ(engine->pending_foul.foul_x, 255);
    EXPECT_EQ(engine->pending_foul.foul_y, 255);
    EXPECT_EQ(engine->pending_foul.foul_arg, 255);
    EXPECT_EQ(engine->pending_foul.foul_severity, 255);
    EXPECT_EQ(engine->pending_foul.foul_code, -1);
    EXPECT_EQ(engine->pending_foul.offender, nullptr);
    EXPECT_EQ(engine->pending_foul.victim, nullptr);
}

TEST_F(AdvantageTest, TheAdvantageRunsUntilTheBallPassesTheFoulRow) {
    MATCH_PLAYER* runner = put(0, 1, 8, POS_M, 4, 6);
    struct {
        const char* name;
        MATCH_PLAYER* holder;
        int ball_y;
        bool open;
    } cases[] = {
        {"nobody on the ball", nullptr, 9, true},
        {"the offender's side has it", nullptr, 9, true},
        {"not past the row", nullptr, 6, true},
        {"past the row", nullptr, 7, false},
    };
    cases[1].holder = challenger;
    cases[2].holder = runner;
    cases[3].holder = runner;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine->clear_pending_foul();
        engine->record_pending_foul(34, challenger, victim, 0, 1, 4, 6, 7, 3);
        engine->ball_holder = c.holder;
        engine->ball_y = static_cast<int8_t>(c.ball_y);
        EXPECT_EQ(engine->is_advantage_open(), c.open);
        EXPECT_EQ(engine->pending_foul.offender != nullptr, c.open);
    }
}

TEST_F(AdvantageTest, TheShotModeWhileAFoulWaits) {
    run_script({});
    EXPECT_EQ(engine->get_shot_mode(), 1);
    struct {
        const char* name;
        int possession;
        int kind, fx, fy;
        Draws values;
        int mode;
        bool still_pending;
        Draws asked;
    } cases[] = {
        {"offender's side in possession", 1, 1, 4, 6, {}, 2, true, {}},
        {"foul in the area attacked", 0, 1, 4, 10, {}, 2, true, {}},
        {"an offside in that area", 0, 8, 4, 10, {5}, 1, false, {200}},
        {"waiting on", 0, 1, 4, 6, {0}, 2, true, {200}},
        {"given up", 0, 1, 4, 6, {5}, 1, false, {200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine->clear_pending_foul();
        engine->record_pending_foul(34, challenger, victim, 0, static_cast<uint8_t>(c.kind),
                                    static_cast<uint8_t>(c.fx), static_cast<uint8_t>(c.fy), 7, 3);
        engine->possession_side = static_cast<uint8_t>(c.possession);
        run_script(c.values);
        EXPECT_EQ(engine->get_shot_mode(), c.mode);
        EXPECT_EQ(engine->pending_foul.offender != nullptr, c.still_pending);
        EXPECT_EQ(asked(), c.asked);
    }
}

TEST_F(AdvantageTest, TheFoulZoneDecidesPenaltyOrFreeKick) {
    // A side-0 offender: his own area is columns 2-6 of rows 0-1. Severity
    // 0: no card (15, 6), no 8458 (7); no 8415 (9); the penalty's 8409 (7).
    struct {
        int x, y;
        int restart;
        std::vector<int> events;
    } cases[] = {
        {4, 1, 5, {8449, 8058}},
        {1, 1, 6, {8449, 8057}},
        {4, 2, 6, {8449, 8057}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x * 10 + c.y);
        SetUp();
        MATCH_PLAYER* offender = put(0, 3, 4, POS_D, c.x, c.y);
        offender->rating = 6000;
        give_staff(offender, 10, 5);
        MATCH_PLAYER* fouled = put(1, 3, 9, POS_F, c.x, c.y);
        engine->record_pending_foul(33, offender, fouled, 0, 1, static_cast<uint8_t>(c.x),
                                    static_cast<uint8_t>(c.y), 7, 0);
        run_script({0, 0, 0, 1, 1});
        EXPECT_TRUE(engine->award_pending_foul());
        EXPECT_EQ(engine->restart, c.restart);
        EXPECT_EQ(rec.events, c.events);
        EXPECT_EQ(engine->possession_side, 1);
        EXPECT_EQ(engine->ball_x, c.x);
        EXPECT_EQ(engine->ball_y, c.y);
        EXPECT_EQ(engine->penalty_victim, c.restart == 5 ? fouled : nullptr);
        EXPECT_EQ(offender->rating, 6000 - 25 - (c.restart == 5 ? 500 : 0));
        EXPECT_EQ(engine->pending_foul.offender, nullptr);
        EXPECT_EQ(rec.fouls_reacted, 1);
        TearDown();
    }
}

TEST_F(AdvantageTest, AnOffsideGivesNoCard) {
    MATCH_PLAYER* forward = put(0, 4, 10, POS_F, 4, 9);
    engine->record_pending_foul(0, forward, nullptr, 0, 8, 4, 9, 255, 255);
    run_script({});
    EXPECT_TRUE(engine->award_pending_foul());
    EXPECT_EQ(rec.events, (std::vector<int>{8430}));
    EXPECT_EQ(engine->restart, 7);
    EXPECT_EQ(engine->possession_side, 1);
    EXPECT_EQ(engine->side_stats[0].offsides, 1);
    EXPECT_EQ(forward->offsides, 1);
    EXPECT_TRUE(draws.asked.empty());
}

TEST_F(AdvantageTest, ARashFoulSendsTheOffenderOff) {
    // Code 45 with severity 20: random(15) 0 + 7 < 20 gives kind 4. A
    // forward is there to take the defender's slot.
    put(1, 5, 10, POS_F, 4, 3);
    engine->record_pending_foul(45, challenger, victim, 0, 1, 4, 6, 7, 20);
    run_script({0, 1});
    EXPECT_TRUE(engine->award_pending_foul());
    EXPECT_EQ(rec.events, (std::vector<int>{8445, 8184, 8057}));
    EXPECT_EQ(engine->restart, 6);
    EXPECT_LT(challenger->slot, 0);
    // A foul code: no remarks and no reactions.
    EXPECT_EQ(rec.fouls_reacted, 0);
    EXPECT_EQ(asked(), (Draws{15, 4}));
}

TEST_F(AdvantageTest, AnOffenceWithoutAVictim) {
    // decide_card: severity 6 is not above random(15) 5 + 9, is above
    // random(5) 1 + 3: booked; one time in four (0) the build-up: 8437
    // when random(20) 1 < random(6) 2, then 8457.
    engine->record_pending_foul(3, challenger, nullptr, 0, 1, 4, 6, 7, 6);
    run_script({5, 1, 0, 1, 2, 1});
    EXPECT_TRUE(engine->award_pending_foul());
    EXPECT_EQ(rec.events, (std::vector<int>{8443, 8437, 8457, 8185, 8057}));
    EXPECT_EQ(challenger->caution_count, 1);
}

TEST_F(AdvantageTest, AnAdvantageGainedBeforeTheRestartIsDropped) {
    MATCH_PLAYER* runner = put(0, 1, 8, POS_M, 4, 8);
    engine->record_pending_foul(34, challenger, victim, 0, 1, 4, 6, 7, 3);
    engine->restart = 2;
    engine->possession_side = 0;
    engine->ball_holder = runner;
    engine->ball_y = 8;
    EXPECT_FALSE(engine->award_pending_foul());
    EXPECT_EQ(engine->pending_foul.offender, nullptr);
    EXPECT_TRUE(rec.events.empty());
    // Not yet past: the stoppage is noted and the foul is given.
    engine->record_pending_foul(34, challenger, victim, 0, 1, 4, 6, 7, 0);
    engine->ball_y = 5;
    run_script({0, 0, 0, 1});
    EXPECT_TRUE(engine->award_pending_foul());
    ASSERT_FALSE(rec.events.empty());
    EXPECT_EQ(rec.events[0], 8432);
    EXPECT_EQ(rec.event_sides[0], 1);
}

TEST_F(AdvantageTest, TheFoulsReactionSpreadsOverTheSide) {
    MATCH_PLAYER* mate = put(1, 1, 3, POS_D, 2, 2);
    MATCH_PLAYER* bench = engine->get_player(1, 15);
    give_staff(mate, 10, 5);
    give_staff(bench, 10, 5);
    bench->zone_x = -1;
    engine->apply_foul_reaction(challenger, 2.0f);
    ASSERT_EQ(rec.reactions.size(), 3u);
    EXPECT_EQ(rec.reacting[0], challenger);
    EXPECT_FLOAT_EQ(rec.reactions[0], 2.0f);
    EXPECT_EQ(rec.reacting[1], mate);
    EXPECT_FLOAT_EQ(rec.reactions[1], 1.5f);
    EXPECT_EQ(rec.reacting[2], bench);
    EXPECT_FLOAT_EQ(rec.reactions[2], 2.0f / 6 + 0.83f);
    rec.reactions.clear();
    engine->apply_side_reaction(1, 1.25f);
    EXPECT_EQ(rec.reactions, (std::vector<float>{1.25f, 1.25f, 1.25f}));
}

}  // namespace

namespace {

// The play loop's look at a pending foul: a restart pending with the
// beneficiary on the ball past the foul's row gains the advantage without a
// draw; otherwise one draw of 5 (restart pending) or 7 (open play) decides.
class LoopAdvantage : public MATCH_SCENARIO {};

TEST_F(LoopAdvantage, TheDrawsAndTheAdvantageGained) {
    MATCH_PLAYER* offender = put(1, 4, 4, POS_D, 4, 5);
    MATCH_PLAYER* victim = put(0, 9, 9, POS_F, 4, 5);
    engine->record_pending_foul(44, offender, victim, 0, 1, 4, 5, 255, 1);
    ASSERT_EQ(engine->get_pending_foul_side(), 0);

    script({3});  // open play: 3 of 7, play goes on
    EXPECT_FALSE(engine->check_advantage_in_play());
    EXPECT_EQ(draws.asked, std::vector<int32_t>{7});
    EXPECT_EQ(engine->get_pending_foul_side(), 0);

    engine->restart = 2;
    script({1});  // a restart pending, the holder not past the row: 1 of 5
    give_ball(victim);
    engine->restart = 2;
    EXPECT_FALSE(engine->check_advantage_in_play());
    EXPECT_EQ(draws.asked, std::vector<int32_t>{5});

    victim->set_zone(4, 7);
    engine->ball_y = 7;
    script({});
    EXPECT_FALSE(engine->check_advantage_in_play());
    EXPECT_TRUE(draws.asked.empty());
    EXPECT_EQ(engine->pending_foul.offender, nullptr);
}

}  // namespace
