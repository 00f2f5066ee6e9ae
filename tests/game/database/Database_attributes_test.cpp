// Attribute lists and rebalancing: the lists' layout, the target band of the
// relative attributes, the outfield handling rule, outliers, goalkeepers,
// physios, and the training offsets around the work.
#include "Database_attributes.h"
#include "Database_staff.h"
#include "accessor_fixture.h"
#include "training_manager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

constexpr int RELATIVE[] = {PA_ANTICIPATION, PA_CROSSING, PA_DECISIONS, PA_DRIBBLING, PA_FINISHING, PA_HANDLING,
                            PA_HEADING, PA_LONG_SHOTS, PA_MARKING, PA_MOVEMENT, PA_ONE_ON_ONES, PA_PASSING,
                            PA_PENALTIES, PA_POSITIONING, PA_REFLEXES, PA_TACKLING, PA_THROW_INS, PA_VISION};
// The sixteen that rebalancing works on (not one-on-ones and throw-ins).
constexpr int WORKED[] = {PA_ANTICIPATION, PA_CROSSING, PA_DECISIONS, PA_DRIBBLING, PA_FINISHING, PA_HANDLING,
                          PA_HEADING, PA_LONG_SHOTS, PA_MARKING, PA_MOVEMENT, PA_PASSING, PA_PENALTIES,
                          PA_POSITIONING, PA_REFLEXES, PA_TACKLING, PA_VISION};

class RebalanceTest : public testing::Test {
protected:
    TinyDb db{2, 4, 6};
    qx3_staff* s = nullptr;
    qx3_staff_player* p = nullptr;
    void SetUp() override {
        s = db.player(0, 100);
        p = s->player;
        physique(10);
        for (int f : RELATIVE) p->attributes[f] = 0;
        p->positions[PP_GOALKEEPER] = 1;
    }
    void TearDown() override { training_manager = nullptr; }
    // The physical attributes that set the target, all at one value.
    void physique(int v) {
        for (int f : {PA_PACE, PA_LEADERSHIP, PA_JUMPING, PA_ACCELERATION, PA_TEAMWORK, PA_TECHNIQUE, PA_LEFT_FOOT,
                      PA_RIGHT_FOOT, PA_WORK_RATE})
            p->attributes[f] = static_cast<int8_t>(v);
    }
    int8_t& a(int f) { return p->attributes[f]; }
};

TEST_F(RebalanceTest, PlayerListLayoutAndRoundTrip) {
    for (int i = 0; i < 8; ++i) p->positions[i] = static_cast<int8_t>(1 + i);
    for (int i = 0; i < 4; ++i) p->sides[i] = static_cast<int8_t>(11 + i);
    for (int i = 0; i < PA_COUNT; ++i) p->attributes[i] = static_cast<int8_t>(-60 + 3 * i);
    s->determination = 17;
    ATTRIBUTE_ENTRY list[ATTRIBUTE_LIST_SIZE];
    uint8_t ai = 0, si = 0, bi = 0;
    ASSERT_EQ(build_player_attribute_list(p, s, list, &ai, &si, &bi), list);
    EXPECT_EQ(ai, 12);
    EXPECT_EQ(si, 9);
    EXPECT_EQ(bi, 32);
    struct Row {
        int entry;
        int16_t value;
        uint8_t group;
    };
    const Row rows[] = {
        {0, p->positions[PP_GOALKEEPER], 0},  {7, p->positions[PP_WING_BACK], 0}, {8, p->sides[PS_FREE_ROLE], 0},
        {9, p->sides[PS_RIGHT], 0},           {10, p->sides[PS_LEFT], 0},         {11, p->sides[PS_CENTRAL], 0},
        {12, a(PA_LEFT_FOOT), 0},             {13, a(PA_RIGHT_FOOT), 0},          {14, a(PA_ANTICIPATION), 0},
        {15, a(PA_CROSSING), 2},              {19, a(PA_HANDLING), 1},            {24, a(PA_ONE_ON_ONES), 0},
        {28, a(PA_REFLEXES), 0},              {31, a(PA_VISION), 2},              {32, a(PA_FLAIR), 2},
        {34, a(PA_FREE_KICKS), 0},            {38, a(PA_PACE), 0},                {40, a(PA_LEADERSHIP), 0},
        {45, a(PA_ACCELERATION), 2},          {50, a(PA_VERSATILITY), 0},         {52, a(PA_WORK_RATE), 2},
        {53, a(PA_NATURAL_FITNESS), 0},       {54, 17, 0},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(list[r.entry].value, r.value) << r.entry;
        EXPECT_EQ(list[r.entry].group, r.group) << r.entry;
    }
    // The prepared entries behind the written ones end the list.
    EXPECT_EQ(list[55].value, ATTRIBUTE_LIST_END);
    EXPECT_EQ(list[62].group, 0);

    qx3_staff_player before = *p;
    list[19].value = 0x1F9;  // only the low byte is stored
    list[54].value = 4;
    store_player_attribute_list(p, s, list);
    EXPECT_EQ(p->attributes[PA_HANDLING], -7);
    EXPECT_EQ(s->determination, 4);
    p->attributes[PA_HANDLING] = before.attributes[PA_HANDLING];
    EXPECT_EQ(std::memcmp(p->attributes, before.attributes, sizeof p->attributes), 0);
    EXPECT_EQ(std::memcmp(p->positions, before.positions, sizeof p->positions), 0);
}

TEST_F(RebalanceTest, NonPlayerListLayout) {
    qx3_staff_non_player& n = database.non_players[0];
    for (int i = 0; i < NPA_COUNT; ++i) n.attributes[i] = static_cast<int8_t>(i + 1);
    ATTRIBUTE_ENTRY list[ATTRIBUTE_LIST_SIZE];
    uint8_t ri = 0;
    build_non_player_attribute_list(&n, s, list, &ri);
    EXPECT_EQ(ri, 13);
    const std::pair<int, int> rows[] = {{0, NPA_ATTACKING},    {1, NPA_BUSINESS},      {2, NPA_COACHING_TECHNIQUE},
                                        {12, NPA_YOUNGSTERS},  {13, NPA_COACHING_GK},  {14, NPA_COACHING},
                                        {15, NPA_JUDGEMENT},   {17, NPA_MAN_HANDLING}, {19, NPA_PHYSIOTHERAPY},
                                        {20, NPA_TACTICS}};
    for (auto [entry, field] : rows) EXPECT_EQ(list[entry].value, n.attributes[field]) << entry;
    EXPECT_EQ(list[21].value, ATTRIBUTE_LIST_END);
    list[19].value = -70;
    store_non_player_attribute_list(&n, s, list);
    EXPECT_EQ(n.attributes[NPA_PHYSIOTHERAPY], -70);
    EXPECT_EQ(n.attributes[NPA_TACTICS], NPA_TACTICS + 1);
}

// Relative attributes all 0: every worked attribute lands on the target, an
// outfield player's handling on -120, one-on-ones and throw-ins untouched.
TEST_F(RebalanceTest, AllZeroMeetsTheTarget) {
    struct Case {
        int16_t ability;
        int physique;
        int target;
    };
    // Physique 10, ability 100: S1 73, d 3, target -17. Physique 18, ability
    // 60: S1 130, d -45, pace and the others 16, pace product 128, target -40.
    const Case cases[] = {{100, 10, -17}, {60, 18, -40}};
    for (const Case& c : cases) {
        SetUp();
        p->current_ability = c.ability;
        physique(c.physique);
        a(PA_ONE_ON_ONES) = 7;
        rebalance_player_attributes(s);
        for (int f : WORKED) EXPECT_EQ(a(f), f == PA_HANDLING ? -120 : c.target) << f << " ability " << c.ability;
        EXPECT_EQ(a(PA_ONE_ON_ONES), 7);
        EXPECT_EQ(a(PA_THROW_INS), 0);
    }
    // The physique 18 case also took 2 off the four physical attributes.
    for (int f : {PA_ACCELERATION, PA_PACE, PA_TECHNIQUE, PA_WORK_RATE}) EXPECT_EQ(a(f), 16) << f;
    EXPECT_EQ(a(PA_JUMPING), 18);
}

TEST_F(RebalanceTest, PhysicalCutStopsAtOne) {
    // Ability 0 with a strong physique but acceleration 2: d -57, y -2.
    p->current_ability = 0;
    physique(20);
    a(PA_ACCELERATION) = 2;
    rebalance_player_attributes(s);
    EXPECT_EQ(a(PA_ACCELERATION), 1);
    EXPECT_EQ(a(PA_PACE), 18);
    EXPECT_EQ(a(PA_TECHNIQUE), 18);
    EXPECT_EQ(a(PA_WORK_RATE), 18);
    EXPECT_EQ(a(PA_PASSING), -40);
}

TEST_F(RebalanceTest, HandlingOfAnOutfieldPlayer) {
    struct Case {
        int handling, passing, expect;
    };
    // -120 whatever it was, unless it is the largest outlier of the range.
    const Case cases[] = {{0, 0, -120}, {30, 0, -120}, {-100, 100, -120}, {50, 100, -120},
                          {50, 0, 50},   {-100, 0, -100}, {120, 0, 120}};
    for (const Case& c : cases) {
        SetUp();
        a(PA_HANDLING) = static_cast<int8_t>(c.handling);
        a(PA_PASSING) = static_cast<int8_t>(c.passing);
        rebalance_player_attributes(s);
        EXPECT_EQ(a(PA_HANDLING), c.expect) << c.handling << " " << c.passing;
    }
    // A goalkeeper rated 15 keeps his handling in the band.
    SetUp();
    p->positions[PP_GOALKEEPER] = 15;
    a(PA_HANDLING) = 20;
    rebalance_player_attributes(s);
    EXPECT_EQ(a(PA_HANDLING), 1);  // 20 - 18, then - 1
}

TEST_F(RebalanceTest, HighOutliersArePulledDown) {
    struct Case {
        std::vector<std::pair<int, int>> set;      // attribute, relative value
        std::vector<std::pair<int, int>> expect;   // attribute, final value
        int others;
    };
    // Target -17. Passing 100 is the top outlier and stays; crossing and
    // heading (sum 120 above 85) lose 17 each; dribbling counts double.
    const Case cases[] = {
        {{{PA_PASSING, 100}, {PA_CROSSING, 60}, {PA_HEADING, 60}},
         {{PA_PASSING, 100}, {PA_CROSSING, 43}, {PA_HEADING, 43}},
         -17},
        {{{PA_PASSING, 100}, {PA_DRIBBLING, 60}, {PA_HEADING, 60}},
         {{PA_PASSING, 100}, {PA_DRIBBLING, 8}, {PA_HEADING, 8}},
         -22},
    };
    for (const Case& c : cases) {
        SetUp();
        for (auto [f, v] : c.set) a(f) = static_cast<int8_t>(v);
        rebalance_player_attributes(s);
        for (auto [f, v] : c.expect) EXPECT_EQ(a(f), v) << f;
        for (int f : WORKED) {
            bool listed = f == PA_HANDLING;
            for (auto [g, v] : c.expect) listed |= g == f;
            if (!listed) {
                EXPECT_EQ(a(f), c.others) << f;
            }
        }
    }
    // A single outlier above 0 (oc 1) is left as it is.
    SetUp();
    a(PA_PASSING) = 100;
    a(PA_CROSSING) = 90;
    rebalance_player_attributes(s);
    EXPECT_EQ(a(PA_PASSING), 100);
    EXPECT_EQ(a(PA_CROSSING), 90);
}

TEST_F(RebalanceTest, PureGoalkeeperIsCentred) {
    p->positions[PP_GOALKEEPER] = 20;
    a(PA_HANDLING) = 40;
    a(PA_REFLEXES) = -10;
    a(PA_ANTICIPATION) = 25;
    a(PA_DECISIONS) = 5;
    a(PA_POSITIONING) = -20;
    rebalance_player_attributes(s);
    EXPECT_LE(std::abs(a(PA_HANDLING) + a(PA_REFLEXES)), 1);
    EXPECT_LE(std::abs(a(PA_ANTICIPATION) + a(PA_DECISIONS) + a(PA_POSITIONING)), 2);
    EXPECT_GT(a(PA_HANDLING), a(PA_REFLEXES));
}

TEST_F(RebalanceTest, NothingWithoutData) {
    qx3_staff* bare = db.staff(3);
    bare->player = nullptr;
    bare->non_player = nullptr;
    unsigned char copy[sizeof(qx3_staff)];
    std::memcpy(copy, bare, sizeof copy);
    rebalance_player_attributes(bare);
    rebalance_non_player_attributes(bare);
    rebalance_player_attributes(nullptr);
    rebalance_non_player_attributes(nullptr);
    EXPECT_EQ(std::memcmp(copy, bare, sizeof copy), 0);
    // Player data alone: the non-player work changes nothing.
    unsigned char before[sizeof(qx3_staff_player)];
    std::memcpy(before, p, sizeof before);
    s->non_player = nullptr;
    rebalance_non_player_attributes(s);
    EXPECT_EQ(std::memcmp(before, p, sizeof before), 0);
}

// Takes its offsets (pace 3, passing 20) off with flag 0 and puts them back
// with flag 1, recording the calls.
class FakeTraining : public TRAINING_MANAGER {
public:
    std::vector<int> flags;
    void adjust_training_offsets(qx3_staff* staff, int flag) override {
        flags.push_back(flag);
        const int sign = flag ? 1 : -1;
        staff->player->attributes[PA_PACE] = static_cast<int8_t>(staff->player->attributes[PA_PACE] + 3 * sign);
        staff->player->attributes[PA_PASSING] =
            static_cast<int8_t>(staff->player->attributes[PA_PASSING] + 20 * sign);
    }
};

TEST_F(RebalanceTest, TrainingOffsetsComeOffAndGoBack) {
    // Untrained: pace 10. Rebalanced without the training manager.
    a(PA_PASSING) = 10;
    rebalance_player_attributes(s);
    const qx3_staff_player untrained = *p;
    // Trained: the same player with his offsets on.
    SetUp();
    a(PA_PASSING) = 30;
    a(PA_PACE) = 13;
    FakeTraining fake;
    training_manager = &fake;
    rebalance_player_attributes(s);
    EXPECT_EQ(fake.flags, (std::vector<int>{0, 1}));
    EXPECT_EQ(a(PA_PACE), untrained.attributes[PA_PACE] + 3);
    EXPECT_EQ(a(PA_PASSING), untrained.attributes[PA_PASSING] + 20);
    for (int f : WORKED) {
        if (f != PA_PASSING) {
            EXPECT_EQ(a(f), untrained.attributes[f]) << f;
        }
    }
}

class NonPlayerRebalanceTest : public RebalanceTest {
protected:
    qx3_staff_non_player* n = nullptr;
    void SetUp() override {
        RebalanceTest::SetUp();
        s->non_player = database.non_players;
        n = s->non_player;
        for (int8_t& v : n->attributes) v = 0;
        s->club_job = JOB_COACH;
        s->nation_job = 0;
    }
};

constexpr int NP_RELATIVE[] = {NPA_COACHING_GK,  NPA_COACHING,   NPA_JUDGEMENT,     NPA_JUDGING_POTENTIAL,
                               NPA_MAN_HANDLING, NPA_MOTIVATING, NPA_PHYSIOTHERAPY, NPA_TACTICS};

TEST_F(NonPlayerRebalanceTest, CentresOnMinusFive) {
    n->attributes[NPA_DISCIPLINE] = 12;
    rebalance_non_player_attributes(s);
    for (int f : NP_RELATIVE) EXPECT_EQ(n->attributes[f], -5) << f;
    EXPECT_EQ(n->attributes[NPA_DISCIPLINE], 12);
    EXPECT_EQ(n->attributes[NPA_YOUNGSTERS], 0);
}

TEST_F(NonPlayerRebalanceTest, PhysioRatings) {
    const int8_t values[][8] = {{0, 0, 0, 0, 0, 0, 0, 0},
                                {90, -30, 40, 120, 5, -125, -100, 60},
                                {30, 30, 30, 30, 30, 30, 110, 30}};
    for (int job_kind = 0; job_kind < 2; ++job_kind)
        for (const auto& row : values) {
            SetUp();
            if (job_kind == 0) s->club_job = JOB_PHYSIO;
            else s->nation_job = JOB_PHYSIO;
            for (int i = 0; i < 8; ++i) n->attributes[NP_RELATIVE[i]] = row[i];
            rebalance_non_player_attributes(s);
            for (int f : NP_RELATIVE) {
                if (f == NPA_PHYSIOTHERAPY) {
                    EXPECT_GE(n->attributes[f], 0) << job_kind;
                } else {
                    EXPECT_LE(n->attributes[f], -80) << f << " " << job_kind;
                }
            }
        }
}

// Values far apart: the threshold grows by 10 until six are inliers.
TEST_F(NonPlayerRebalanceTest, SpreadValuesWidenTheThreshold) {
    const int8_t row[8] = {100, -100, 90, -90, 80, -80, 70, -70};
    for (int i = 0; i < 8; ++i) n->attributes[NP_RELATIVE[i]] = row[i];
    rebalance_non_player_attributes(s);
    // Pass 0 (threshold 90): shift -5, the one high outlier cut to 28, the
    // low one taken in unchanged; pass 1 (threshold 90, inliers 28, 85, 75,
    // -85, 65, -75): shift -20, the two below -90 taken in unchanged.
    const int8_t expect[8] = {8, -100, 65, -95, 55, -105, 45, -95};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(n->attributes[NP_RELATIVE[i]], expect[i]) << i;
}

// A stored -127 ends the list early: the work stops at the entries it has.
TEST_F(NonPlayerRebalanceTest, ListCutShortByADamagedValue) {
    n->attributes[NPA_COACHING] = -127;
    n->attributes[NPA_JUDGEMENT] = 50;
    rebalance_non_player_attributes(s);
    EXPECT_EQ(n->attributes[NPA_COACHING_GK], -5);
    EXPECT_EQ(n->attributes[NPA_COACHING], -127);
    EXPECT_EQ(n->attributes[NPA_JUDGEMENT], 50);
}

}  // namespace
