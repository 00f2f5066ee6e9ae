// The match player: position fit, effective attributes, possession, rolls,
// condition, rating drift, morale, zones, facing and sight.
#include "db_records.h"
#include "fix_man.h"
#include "formation.h"
#include "match_eng.h"
#include "match_pl.h"
#include "match_services.h"
#include "utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

struct PlayerRecord {
    qx3_staff staff;
    qx3_staff_player player;
    PlayerRecord() {
        for (int8_t& a : player.attributes) a = 10;
        for (int8_t& p : player.positions) p = 1;
        for (int8_t& s : player.sides) s = 1;
        player.current_ability = 100;
        player.potential_ability = 200;
        player.morale = 10;
        staff.player = &player;
        staff.year_of_birth = 25;
        staff.professionalism = 10;
        staff.pressure = 10;
        staff.determination = 10;
        staff.temperament = 10;
        staff.loyalty = 10;
    }
};

class MatchPlayerTest : public ::testing::Test {
protected:
    std::unique_ptr<QX3_MATCH_ENGINE> engine = std::make_unique<QX3_MATCH_ENGINE>();
    std::unique_ptr<FORMATION> formation[2] = {std::make_unique<FORMATION>(), std::make_unique<FORMATION>()};
    std::vector<std::unique_ptr<PlayerRecord>> records;

    void SetUp() override {
        match_services = match_services_defaults;
        for (int s = 0; s < 2; ++s) {
            formation[s]->init_default();
            engine->formation[s] = formation[s].get();
        }
        seed_random(4321);
    }
    void TearDown() override { match_services = match_services_defaults; }

    // A player of a side in a slot whose positions are given.
    MATCH_PLAYER& place(int side, int index, int slot, uint16_t position, uint16_t extra) {
        records.push_back(std::make_unique<PlayerRecord>());
        MATCH_PLAYER& p = *engine->get_player(side, index);
        p.engine = engine.get();
        p.staff = &records.back()->staff;
        p.player = &records.back()->player;
        p.side = static_cast<uint8_t>(side);
        p.squad_no = static_cast<uint8_t>(index);
        p.slot = static_cast<int8_t>(slot);
        p.morale = 10;
        p.condition = 10000;
        if (slot >= 0) {
            formation[side]->positions[slot] = position;
            formation[side]->extra_positions[slot] = extra;
        }
        return p;
    }
    PlayerRecord& record_of(const MATCH_PLAYER& p) {
        for (auto& r : records)
            if (&r->player == p.player) return *r;
        return *records.back();
    }
};

// ---------------------------------------------------------- record ratings

// The record's technical and mental attributes are kept relative to the
// current ability once a game is set up; their 1-20 rating is
// b = (ability + 2 x byte) x 0.05 + 10, r = (b + 0.1 b^2) / 3 + 0.5, kept in
// 1..20. The physical and other attributes are read as they are.
TEST_F(MatchPlayerTest, RecordRatingsRateTheRelativeAttributes) {
    struct Case {
        int attribute, ability, byte, expected;
    };
    const Case cases[] = {
        {PA_DRIBBLING, 140, -10, 14},  // b = 16: (16 + 25.6) / 3 + 0.5 = 14.37
        {PA_PASSING, 140, 30, 20},     // b = 20: 20.5, kept at 20
        {PA_FINISHING, 0, -125, 1},    // b = -2.5: below 1
        {PA_THROW_INS, 100, 0, 13},    // b = 15: (15 + 22.5) / 3 + 0.5 = 13
        {PA_PACE, 140, 7, 7},          // stored as it is
        {PA_AGILITY, 60, 18, 18},
    };
    MATCH_PLAYER& p = place(0, 0, 9, POS_F, POS_F);
    for (const Case& c : cases) {
        record_of(p).player.current_ability = static_cast<int16_t>(c.ability);
        record_of(p).player.attributes[c.attribute] = static_cast<int8_t>(c.byte);
        EXPECT_EQ(p.record_rating(c.attribute), c.expected) << c.attribute;
    }
    MATCH_PLAYER& nobody = *engine->get_player(1, 0);
    nobody.player = nullptr;
    EXPECT_EQ(nobody.record_rating(PA_DRIBBLING), 1);
}

// ---------------------------------------------------------- position fit

struct FitCase {
    const char* name;
    uint16_t position, extra;
    int gk, sw, d, dm, m, am, f, wb;
    int right, left, central, free_role;
    int versatility;
    uint64_t instructions;
    int expected;
};

TEST_F(MatchPlayerTest, PositionFitFollowsTheSlotsRolesAndLanes) {
    const FitCase cases[] = {
        {"natural goalkeeper in goal", POS_GK, POS_GK, 20, 1, 1, 1, 1, 1, 1, 1, 1, 1, 20, 1, 10, 0, 0},
        // D -7, lane R -8, M at three quarters -7, lane of E at half -4: -26.
        {"right back, second position M R, versatility 1", POS_D | POS_R, POS_M | POS_R, 1, 1, 15, 1, 10, 6, 1, 1, 12,
         1, 1, 1, 1, 0, -27},
        {"the same with versatility 20", POS_D | POS_R, POS_M | POS_R, 1, 1, 15, 1, 10, 6, 1, 1, 12, 1, 1, 1, 20, 0, -7},
        // AM in the centre with free role yes: -1.5 x (20.5 - 12 x 16 x 0.05).
        {"central attacking midfielder in a free role", POS_AM | POS_C, POS_AM | POS_C, 1, 1, 1, 1, 1, 16, 10, 1, 1, 1,
         18, 12, 10, PI_FREE_ROLE_YES, -12},
        {"central attacking midfielder without a free role", POS_AM | POS_C, POS_AM | POS_C, 1, 1, 1, 1, 1, 16, 10, 1, 1,
         1, 18, 12, 10, PI_FREE_ROLE_NO, -14},
        // DM L with M L behind: the wing-back rating.
        {"left wing back", POS_DM | POS_L, POS_M | POS_L, 1, 1, 1, 1, 13, 9, 1, 14, 1, 16, 1, 1, 10, 0, -13},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        MATCH_PLAYER& p = place(0, 0, 3, c.position, c.extra);
        formation[0]->player_instructions[3][0] = static_cast<uint32_t>(c.instructions);
        PlayerRecord& r = record_of(p);
        const int ratings[8] = {c.gk, c.sw, c.d, c.dm, c.m, c.am, c.f, c.wb};
        for (int i = 0; i < 8; ++i) r.player.positions[i] = static_cast<int8_t>(ratings[i]);
        r.player.sides[PS_RIGHT] = static_cast<int8_t>(c.right);
        r.player.sides[PS_LEFT] = static_cast<int8_t>(c.left);
        r.player.sides[PS_CENTRAL] = static_cast<int8_t>(c.central);
        r.player.sides[PS_FREE_ROLE] = static_cast<int8_t>(c.free_role);
        r.player.attributes[PA_VERSATILITY] = static_cast<int8_t>(c.versatility);
        p.refresh_match_attributes(0);
        EXPECT_EQ(p.position_fit, c.expected);
    }
}

TEST_F(MatchPlayerTest, RollBasesNeverFallBelowTwoAndRunnersAreCounted) {
    MATCH_PLAYER& p = place(0, 0, 5, POS_M | POS_C, POS_F | POS_C);
    for (int8_t& a : record_of(p).player.attributes) a = 1;
    p.condition = 100;
    p.refresh_match_attributes(1);
    EXPECT_LT(p.position_fit, -40);
    for (uint8_t b : {p.pace_base, p.decisions_base, p.positioning_base, p.movement_base, p.marking_base, p.flair_base,
                      p.vision_base, p.anticipation_base, p.work_rate_base, p.agility_base})
        EXPECT_GE(b, 2);
    // A forward position behind a midfield slot counts two runners.
    EXPECT_EQ(engine->forward_runners[0], 2);
}

// ---------------------------------------------------- effective attributes

TEST_F(MatchPlayerTest, EffectiveAbilityAndBoostedAttributes) {
    // Index 1: the captain's place (index 0) is empty, so no captain effect.
    MATCH_PLAYER& p = place(0, 1, 5, POS_M | POS_C, POS_M | POS_C);
    PlayerRecord& r = record_of(p);
    r.player.attributes[PA_CONSISTENCY] = 20;
    r.player.attributes[PA_CROSSING] = 20;
    r.player.current_ability = 200;
    p.consistency_roll = 0;
    p.update_match_attributes();
    EXPECT_EQ(p.effective_ability, 180);
    EXPECT_NEAR(p.crossing, std::pow(6.0, 1.25) + 16, 1e-4);
    r.player.current_ability = 0;
    p.update_match_attributes();
    EXPECT_EQ(p.effective_ability, 80);
}

TEST_F(MatchPlayerTest, OldPlayersUseThreeQuartersOfTheirReading) {
    MATCH_PLAYER& p = place(0, 1, 5, POS_M | POS_C, POS_M | POS_C);
    PlayerRecord& r = record_of(p);
    r.player.attributes[PA_CONSISTENCY] = 20;
    r.player.attributes[PA_ANTICIPATION] = 20;
    r.player.current_ability = 200;
    p.consistency_roll = 0;
    r.staff.year_of_birth = 37;
    p.update_match_attributes();
    // (15 x 2 + 180) x 0.1 + 0.2, then x 0.5 + 5.
    EXPECT_NEAR(p.anticipation, (21.0 + 0.2f) * 0.5 + 5, 1e-4);
    r.staff.year_of_birth = 30;
    p.update_match_attributes();
    EXPECT_NEAR(p.anticipation, (22.0 + 0.2f) * 0.5 + 5, 1e-4);
}

TEST_F(MatchPlayerTest, HeavyPitchesCapPace) {
    struct {
        int strength, work_rate, capped;
    } cases[] = {{7, 7, 16}, {10, 10, 15}, {20, 20, 19}, {14, 14, 17}};
    MATCH_PLAYER& p = place(0, 0, 5, POS_M | POS_C, POS_M | POS_C);
    PlayerRecord& r = record_of(p);
    r.player.attributes[PA_PACE] = 20;
    engine->pitch_condition = 1;
    for (const auto& c : cases) {
        r.player.attributes[PA_STRENGTH] = static_cast<int8_t>(c.strength);
        r.player.attributes[PA_WORK_RATE] = static_cast<int8_t>(c.work_rate);
        p.update_match_attributes();
        double v = c.capped * 0.6666666666666666 + 0.2f;
        if (v > 12) v = std::pow(v - 12, 1.25) + 12;
        EXPECT_NEAR(p.pace, v, 1e-4) << c.strength + c.work_rate;
    }
}

// ---------------------------------------------------------- possession

TEST_F(MatchPlayerTest, CompletedPassesCreditThePasserByWhereTheBallArrives) {
    struct {
        int row;
        uint16_t receiver_position;
        int gain;
    } cases[] = {{3, POS_M | POS_C, 96}, {7, POS_M | POS_C, 120}, {10, POS_F | POS_C, 150}, {1, POS_GK, 108}};
    for (const auto& c : cases) {
        MATCH_PLAYER& passer = place(0, 1, 4, POS_M | POS_C, POS_M | POS_C);
        MATCH_PLAYER& receiver = place(0, 2, c.receiver_position == POS_GK ? 0 : 6, c.receiver_position,
                                       c.receiver_position);
        passer.rating = 6000;
        passer.passes_completed = 0;
        receiver.zone_x = 4;
        receiver.zone_y = static_cast<int8_t>(c.row);
        engine->last_passer = &passer;
        engine->attack_build_up = 0;
        engine->last_touch_side = 0;
        receiver.take_possession();
        EXPECT_EQ(passer.rating, 6000 + c.gain) << c.row;
        EXPECT_EQ(passer.passes_completed, 1);
        EXPECT_EQ(engine->attack_build_up, 240);
        EXPECT_EQ(engine->ball_holder, &receiver);
        EXPECT_EQ(engine->last_passer, nullptr);
    }
}

TEST_F(MatchPlayerTest, AGoalkeeperHoldsTheBallDeadOnlyInsideHisArea) {
    MATCH_PLAYER& keeper = place(1, 0, 0, POS_GK, POS_GK);
    keeper.zone_x = 4;
    keeper.zone_y = 5;
    engine->ball_height = 2;
    keeper.take_possession();
    EXPECT_EQ(engine->ball_height, 2);
    engine->possession_flags[1] = 0;
    keeper.zone_y = 11;
    keeper.direction = 33;
    keeper.take_possession();
    EXPECT_EQ(engine->ball_height, -1);
    EXPECT_EQ(keeper.direction, 180);
    EXPECT_EQ(engine->possession_side, 1);
    EXPECT_EQ(engine->possession_flags[1], 1);
    EXPECT_EQ(engine->possession_flags[0], 0);
    keeper.release_ball();
    EXPECT_EQ(engine->ball_holder, nullptr);
    EXPECT_EQ(engine->possession_side, 255);
}

TEST_F(MatchPlayerTest, ZoneDistancesReadTheTable) {
    MATCH_PLAYER& p = place(0, 0, 5, POS_M | POS_C, POS_M | POS_C);
    p.zone_x = 0;
    p.zone_y = 0;
    EXPECT_FLOAT_EQ(p.get_distance_to(8, 11), 13.6f);
    EXPECT_FLOAT_EQ(p.get_distance_to(3, 4), 5.0f);
    EXPECT_FLOAT_EQ(p.get_distance_to(4, 3), 5.0f);
    EXPECT_FLOAT_EQ(zone_distance(4, 0, 4, 12), 1000.0f);
    EXPECT_FLOAT_EQ(zone_distance(4, 11, 4, 12), 1.0f);
    EXPECT_EQ(zone_offset_direction(1, 1), 45);
    EXPECT_EQ(zone_offset_direction(-1, 1), 315);
    EXPECT_EQ(zone_offset_direction(0, -3), 180);
}

// ----------------------------------------------- rolls, condition, rating

TEST_F(MatchPlayerTest, AKnockComesBackInHalvesUntilNothingIsLeft) {
    MATCH_PLAYER& p = place(0, 0, 5, POS_M | POS_C, POS_M | POS_C);
    p.condition = 5000;
    p.fatigue = 8.0f;
    std::vector<float> added;
    for (int step = 0; step < 5000 && p.fatigue > 0; ++step) {
        const float before = p.condition, fatigue = p.fatigue;
        p.update_condition();
        if (p.condition != before) added.push_back(p.condition - before);
        if (p.fatigue != fatigue) {
            EXPECT_EQ(p.condition - before, fatigue);
        }
    }
    EXPECT_EQ(added, (std::vector<float>{8, 4, 2, 1}));
    EXPECT_EQ(p.fatigue, 0.0f);
    p.fatigue = 3.0f;
    for (int step = 0; step < 300; ++step) {
        p.update_condition();
        EXPECT_NE(p.fatigue, 1.0f);
    }
    EXPECT_GT(p.fatigue, 0.0f);
}

TEST_F(MatchPlayerTest, ConditionStaysInItsRange) {
    MATCH_PLAYER& p = place(0, 0, 5, POS_M | POS_C, POS_M | POS_C);
    p.stamina = 5;
    p.condition = 30;
    p.apply_fatigue(0, 21);
    EXPECT_EQ(p.condition, 0.0f);
    p.condition = 9600;
    p.apply_fatigue(11, -1);
    EXPECT_NEAR(p.condition, 9600 - 11 * 12 * 0.09090909f, 1e-2);
    p.condition = 0;
    p.passes_made = 60;
    for (int step = 0; step < 200; ++step) p.update_condition();
    EXPECT_GE(p.condition, 1.0f);
}

TEST_F(MatchPlayerTest, ATiredPlayerCanDrawANegativePaceRoll) {
    MATCH_PLAYER& p = place(0, 0, 5, POS_M | POS_C, POS_M | POS_C);
    p.condition = 0;
    p.pace_base = 5;
    bool negative = false;
    for (int i = 0; i < 50; ++i) {
        p.draw_match_rolls();
        EXPECT_LE(p.pace_roll, 0);
        EXPECT_GT(p.pace_roll, -20);
        negative = negative || p.pace_roll < 0;
    }
    EXPECT_TRUE(negative);
}

TEST_F(MatchPlayerTest, BreakRecoveryOfSubstitutedPlayers) {
    struct {
        int minute_off;
        double factor;
    } cases[] = {{46, 0.0}, {64, 5.56 * 64 - 255.76}, {65, 1.0}, {30, 1.0}};
    for (const auto& c : cases) {
        MATCH_PLAYER& p = place(0, 0, -1, 0, 0);
        record_of(p).player.attributes[PA_NATURAL_FITNESS] = 10;
        p.condition = 7000;
        p.minute_off = static_cast<int8_t>(c.minute_off);
        p.minute_sent_off = -1;
        p.fatigue = 0;
        p.recover_at_break(true);
        EXPECT_NEAR(p.period_condition, std::min(7000 + 205 * c.factor, 10000.0), 0.01) << c.minute_off;
    }
    MATCH_PLAYER& starter = place(0, 1, 4, POS_M | POS_C, POS_M | POS_C);
    record_of(starter).player.attributes[PA_NATURAL_FITNESS] = 10;
    starter.condition = 7000;
    starter.minute_on = -1;
    starter.recover_at_break(false);
    EXPECT_FLOAT_EQ(starter.condition, 7000 + 12 * 10 + 325);
}

TEST_F(MatchPlayerTest, AnUnbeatenGoalkeeperRisesByTwoUntilSevenThousand) {
    MATCH_PLAYER& keeper = place(0, 0, 0, POS_GK, POS_GK);
    keeper.rating = 6500;
    int previous = keeper.rating;
    for (int step = 0; step < 400; ++step) {
        keeper.step_update();
        if (previous < 7000) {
            EXPECT_EQ(keeper.rating, std::min(previous + 2, 7000));
        }
        previous = keeper.rating;
    }
    EXPECT_EQ(keeper.rating, 7000);
    // From below 6000: one up, lifted to 6000, one up again.
    keeper.rating = 5000;
    keeper.step_update();
    EXPECT_EQ(keeper.rating, 6001);
}

TEST_F(MatchPlayerTest, ACentralDefenderOfABeatenSideLosesFiveTimesTheGoals) {
    MATCH_PLAYER& d = place(0, 0, 2, POS_D | POS_C, POS_D | POS_C);
    engine->side_stats[1].goals = 4;
    d.rating = 7000;
    const uint32_t seed = 99;
    seed_random(seed);
    int expected = 7000;
    for (int step = 0; step < 5; ++step) {
        get_random(1500);                      // the soft cap's draw
        if (get_random(75) == 0) expected -= 1;  // the slow drift
        if (expected > 6750) expected -= 20;
    }
    seed_random(seed);
    for (int step = 0; step < 5; ++step) d.step_update();
    EXPECT_EQ(d.rating, expected);
}

TEST_F(MatchPlayerTest, RatingFloorsForPassingAssistsAndGoals) {
    MATCH_PLAYER& m = place(0, 0, 5, POS_M | POS_C, POS_M | POS_C);
    struct {
        int passes, completed, key_passes, assists, goals, floor;
    } cases[] = {{60, 30, 0, 0, 0, 20 * 60 + 5500},
                 {60, 54, 1, 0, 0, 20 * 60 + 400 + 5500},
                 {0, 0, 0, 2, 0, 6000 + 850},
                 {0, 0, 0, 1, 1, 6500 + 750}};
    for (const auto& c : cases) {
        m.rating = 5000;
        m.passes_made = static_cast<uint8_t>(c.passes);
        m.passes_completed = static_cast<uint8_t>(c.completed);
        m.key_passes = static_cast<uint8_t>(c.key_passes);
        m.assists = static_cast<uint8_t>(c.assists);
        m.goals = static_cast<uint8_t>(c.goals);
        m.step_update();
        EXPECT_GE(m.rating, c.floor - 1);
        EXPECT_LE(m.rating, c.floor);
    }
}

TEST_F(MatchPlayerTest, MoraleChangesAndTheirFloors) {
    struct {
        int morale, rating, change, mom, expected;
        bool changed;
    } cases[] = {
        {6, 8000, 0, -1, 11, true},    // the floor raises him before the man of the match is chosen
        {12, 7000, 0, -1, 12, false},  // no change asked, nothing happens
        {8, 9000, 5, 3, 15, true},     // whatever the draw, a 9.0 rating keeps 15
        {19, 10000, 0, 3, 19, false},  // 10000 x 0.004 - 20.5 = 19.5, cut to 19
        {10, 6000, -1, 3, 9, true},    // s = 9 < 10: a draw decides, but both ways lead to 9 or less
    };
    for (const auto& c : cases) {
        MATCH_PLAYER& p = place(0, 0, 5, POS_M | POS_C, POS_M | POS_C);
        engine->man_of_the_match = static_cast<int8_t>(c.mom);
        p.morale = static_cast<uint8_t>(c.morale);
        p.rating = static_cast<int16_t>(c.rating);
        const bool changed = p.change_morale(static_cast<int8_t>(c.change));
        if (c.change < 0) {
            EXPECT_LE(p.morale, c.expected);
        } else {
            EXPECT_EQ(p.morale, c.expected) << c.morale << " " << c.rating;
        }
        EXPECT_EQ(changed, c.changed);
    }
    // A fall below 10: replayed draws.
    MATCH_PLAYER& p = place(0, 0, 5, POS_M | POS_C, POS_M | POS_C);
    p.rating = 6000;
    p.morale = 2;
    seed_random(7);
    int expected = 2;
    if (get_random(11) > -3) expected = std::max(1, 2 + get_random(-6));
    seed_random(7);
    p.change_morale(-5);
    EXPECT_EQ(p.morale, expected);
}

// ----------------------------------------------------- zones and sight

TEST_F(MatchPlayerTest, LeavingACellSwapsWithTheLast) {
    MATCH_PLAYER& a = place(0, 0, 1, POS_D | POS_C, POS_D | POS_C);
    MATCH_PLAYER& b = place(0, 1, 2, POS_D | POS_C, POS_D | POS_C);
    MATCH_PLAYER& c = place(0, 2, 3, POS_D | POS_C, POS_D | POS_C);
    for (MATCH_PLAYER* p : {&a, &b, &c}) p->set_zone(4, 3);
    ZONE_CELL& cell = engine->zone_table[4][3];
    ASSERT_EQ(cell.count[0], 3);
    a.set_zone(5, 3);
    EXPECT_EQ(cell.count[0], 2);
    EXPECT_EQ(cell.players[0][0], &c);
    EXPECT_EQ(c.on_pitch_index, 0);
    EXPECT_EQ(cell.players[0][1], &b);
    EXPECT_EQ(engine->zone_table[5][3].count[0], 1);
    EXPECT_EQ(a.on_pitch_index, 0);
    // The ball holder carries the ball; the same zone changes nothing.
    engine->ball_holder = &b;
    b.set_zone(6, 7);
    EXPECT_EQ(engine->ball_x, 6);
    EXPECT_EQ(engine->ball_y, 7);
    engine->ball_x = 0;
    b.set_zone(6, 7);
    EXPECT_EQ(engine->ball_x, 0);
}

TEST_F(MatchPlayerTest, FacingRules) {
    struct {
        int fx, fy, tx, ty, left, right, expected;
    } cases[] = {
        {4, 11, 4, 11, 10, 10, 0},  {4, 0, 4, 0, 10, 10, 180}, {4, 5, 5, 6, 10, 10, 45},
        {4, 5, 3, 6, 10, 10, 315},  {4, 11, 4, 11, 5, 20, 30}, {4, 5, 4, 8, 20, 5, 330},
        {4, 6, 4, 5, 12, 12, 180},
    };
    MATCH_PLAYER& p = place(0, 0, 5, POS_M | POS_C, POS_M | POS_C);
    p.agility_roll = 20;
    p.anticipation_roll = 20;  // 400 is never below a draw from 0-119: no jitter
    for (const auto& c : cases) {
        record_of(p).player.attributes[PA_LEFT_FOOT] = static_cast<int8_t>(c.left);
        record_of(p).player.attributes[PA_RIGHT_FOOT] = static_cast<int8_t>(c.right);
        p.face_towards(static_cast<int8_t>(c.fx), static_cast<int8_t>(c.fy), static_cast<int8_t>(c.tx),
                       static_cast<int8_t>(c.ty));
        EXPECT_EQ(p.direction, c.expected) << c.fx << "," << c.fy << " -> " << c.tx << "," << c.ty;
    }
    // With jitter: the draws in their order.
    p.agility_roll = 0;
    record_of(p).player.attributes[PA_LEFT_FOOT] = 10;
    record_of(p).player.attributes[PA_RIGHT_FOOT] = 10;
    seed_random(55);
    int expected = 45;
    if (0 < get_random(120)) {
        int first = get_random(30);
        expected += first - get_random(30);
    }
    if (expected < 0) expected += 360;
    seed_random(55);
    p.face_towards(4, 5, 5, 6);
    EXPECT_EQ(p.direction, expected);
}

TEST_F(MatchPlayerTest, SightAndTurning) {
    MATCH_PLAYER& p = place(0, 0, 5, POS_M | POS_C, POS_M | POS_C);
    p.zone_x = 4;
    p.zone_y = 5;
    p.direction = 0;
    EXPECT_TRUE(p.can_see_zone(4, 9, false, 0, 0, nullptr));   // straight ahead
    EXPECT_TRUE(p.can_see_zone(5, 6, false, 0, 0, nullptr));   // 45 degrees
    EXPECT_FALSE(p.can_see_zone(5, 5, false, 0, 0, nullptr));  // 90 degrees
    p.direction = 331;
    EXPECT_TRUE(p.can_see_zone(5, 6, false, 0, 0, nullptr));   // 74 degrees away
    p.direction = 330;
    EXPECT_FALSE(p.can_see_zone(5, 6, false, 0, 0, nullptr));  // 75 is not below 75
    // Judged sight never narrows below 30 degrees.
    p.direction = 20;
    p.vision_roll = 0;
    EXPECT_TRUE(p.can_see_zone(4, 11, true, 0, 0, nullptr));
    p.direction = 31;
    EXPECT_FALSE(p.can_see_zone(4, 11, true, 0, 0, nullptr));
    // Turning.
    p.direction = 0;
    p.agility_roll = 0;
    EXPECT_FALSE(p.can_turn_to_zone(4, 5));
    EXPECT_TRUE(p.can_turn_to_zone(4, 6));
    EXPECT_FALSE(p.can_turn_to_zone(5, 6));  // 45 is not below 45
    p.agility_roll = 1;
    EXPECT_TRUE(p.can_turn_to_zone(5, 6));
    // Penalty areas.
    p.zone_x = 2;
    p.zone_y = 1;
    EXPECT_EQ(p.is_in_penalty_area(0), 1);
    EXPECT_EQ(p.is_in_penalty_area(7), 1);
    EXPECT_EQ(p.is_in_penalty_area(1), 0);
    p.zone_y = 11;
    EXPECT_EQ(p.is_in_penalty_area(1), 1);
    EXPECT_FLOAT_EQ(p.get_distance_to_goal(), 2.0f);
}

TEST_F(MatchPlayerTest, SetUpFromTheRecords) {
    struct {
        int sheet_slot, injury, left, right;
        int slot, rating, foot, weak;
    } cases[] = {
        {4, 0, 10, 10, 4, 6100, 1, 10},   // equal feet: right-footed
        {12, 0, 18, 6, -1, 6400, 0, 14},  // on the bench
        {3, 2, 5, 15, -2, 6100, 1, 15},   // injured, whatever the sheet says
    };
    for (const auto& c : cases) {
        PlayerRecord r;
        r.player.attributes[PA_LEFT_FOOT] = static_cast<int8_t>(c.left);
        r.player.attributes[PA_RIGHT_FOOT] = static_cast<int8_t>(c.right);
        const int injury = c.injury;
        static int injury_status;
        injury_status = injury;
        match_services.get_injury_status = [](qx3_staff*) { return injury_status; };
        MATCH_PLAYER p;
        p.setup(engine.get(), &r.staff, 1, 7, c.sheet_slot);
        EXPECT_EQ(p.slot, c.slot);
        EXPECT_EQ(p.rating, c.rating);
        EXPECT_EQ(p.preferred_foot, c.foot);
        EXPECT_EQ(p.weak_foot, c.weak);
        EXPECT_EQ(p.direction, 180);
        EXPECT_EQ(p.action, 101);
        EXPECT_EQ(p.minute_on, -1);
        EXPECT_EQ(p.frustration, 30.0f);
        EXPECT_EQ(p.condition, 10000.0f);
    }
}

TEST_F(MatchPlayerTest, ConsistencyGivesTheErrorRollItsRange) {
    PlayerRecord r;
    r.player.attributes[PA_CONSISTENCY] = 20;
    r.player.positions[PP_GOALKEEPER] = 20;
    for (int i = 0; i < 40; ++i) {
        MATCH_PLAYER p;
        p.setup(engine.get(), &r.staff, 0, 0, 0);
        EXPECT_LT(p.consistency_roll, 20);
        EXPECT_LT(p.error_roll, 20);
    }
}

TEST_F(MatchPlayerTest, MotivationOfASimulatedFixtureUsesOnlyTheLastSteps) {
    auto fixture = std::make_unique<FIXTURE>();
    fixture->comp_id = -2;
    engine->fixture = fixture.get();
    struct {
        int ability, important;
    } cases[] = {{100, 15}, {400, 18}, {0, 5}};
    for (const auto& c : cases) {
        PlayerRecord r;
        r.player.current_ability = static_cast<int16_t>(c.ability);
        r.player.attributes[PA_IMPORTANT_MATCHES] = static_cast<int8_t>(c.important);
        r.player.attributes[PA_CONSISTENCY] = 12;
        seed_random(31);
        get_random(20);                // consistency roll
        get_random((30 - 12) * 2);     // error roll
        int mm = get_random(c.important - 10);
        mm = static_cast<int>((1 - c.ability * 0.0025) * mm);
        mm += get_random(5);           // no computer manager with ratings
        seed_random(31);
        MATCH_PLAYER p;
        p.setup(engine.get(), &r.staff, 0, 3, 3);
        EXPECT_EQ(p.match_motivation, mm) << c.ability;
        EXPECT_EQ(p.aggression_level, (10 + mm / 2 + 10) / 4);
    }
    engine->fixture = nullptr;
}

}  // namespace
