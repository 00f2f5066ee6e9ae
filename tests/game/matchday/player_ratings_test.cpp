// Position ratings, judged ability, the captaincy rating and the assignment
// of players to positions.
#include "Database.h"
#include "Database_attributes.h"
#include "db_records.h"
#include "formation.h"
#include "game_state.h"
#include "match_eng.h"
#include "match_man.h"
#include "match_pl.h"
#include "match_services.h"
#include "player_ratings.h"
#include "team_selection.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace {

constexpr int16_t GK = POS_GK;
constexpr int16_t DC = POS_D | POS_C;
constexpr int16_t MC = POS_M | POS_C;
constexpr int16_t FC = POS_F | POS_C;

float fake_form_value = 0;
float fake_form(qx3_staff*) { return fake_form_value; }

class RatingsTest : public ::testing::Test {
protected:
    qx3_staff* saved_staff = nullptr;
    int32_t saved_counts[3] = {};
    int32_t saved_unique = 0;
    DATE saved_date;
    std::vector<qx3_staff> table;
    std::deque<qx3_staff_player> players;
    std::deque<qx3_staff_non_player> non_players;
    qx3_club club;
    std::unique_ptr<QX3_MATCH_ENGINE> engine = std::make_unique<QX3_MATCH_ENGINE>();

    void SetUp() override {
        saved_staff = database.staff;
        saved_counts[0] = database.staff_count;
        saved_counts[1] = database.club_count;
        saved_counts[2] = database.nation_count;
        saved_unique = unique_game_id;
        match_services = match_services_defaults;
        match_neighbours = match_neighbours_defaults;
        saved_date = current_date;
        current_date = DATE::from_day_of_year(100, 2001);
        table.resize(40);
        database.staff = table.data();
        database.staff_count = static_cast<int32_t>(table.size());
        database.club_count = 1000;
        database.nation_count = 0;
        club.id = 1;
        unique_game_id = 1000;
    }
    void TearDown() override {
        database.staff = saved_staff;
        database.staff_count = saved_counts[0];
        database.club_count = saved_counts[1];
        database.nation_count = saved_counts[2];
        unique_game_id = saved_unique;
        match_services = match_services_defaults;
        match_neighbours = match_neighbours_defaults;
        current_date = saved_date;
    }

    // Staff record k of the table with a player record: every rating 1,
    // every attribute 10, aged 25.
    qx3_staff* player(int k) {
        qx3_staff& s = table[k];
        players.emplace_back();
        qx3_staff_player& p = players.back();
        for (int8_t& a : p.attributes) a = 10;
        for (int8_t& r : p.positions) r = 1;
        for (int8_t& r : p.sides) r = 1;
        p.current_ability = 120;
        p.potential_ability = 150;
        p.morale = 10;
        s.player = &p;
        s.year_of_birth = 25;
        s.loyalty = 10;
        s.professionalism = 10;
        s.club_date_joined = {0, 1990, 0};
        return &s;
    }
    // A judge whose judgement rates 20 (or the given ability).
    qx3_staff* judge(int k, int ability = 200) {
        qx3_staff& s = table[k];
        non_players.emplace_back();
        non_players.back().current_ability = static_cast<int16_t>(ability);
        s.non_player = &non_players.back();
        return &s;
    }
    int32_t match_rating(qx3_staff* s, int16_t position, int32_t options, MATCH_PLAYER* mp = nullptr,
                         qx3_club* c = nullptr) {
        return rate_player_for_match_position(s, s->player, mp, position, options, c, nullptr, nullptr, -1, 0, 0, 0,
                                              0, 0, nullptr);
    }
};

// ------------------------------------------------------- kept player terms

// A player rated for one slot after another with his slot-free terms kept
// gets, at every slot, the rating worked out afresh; a threshold that the
// averaged terms miss makes every slot unusable either way.
TEST_F(RatingsTest, KeptPlayerTermsGiveTheFreshRatingAtEverySlot) {
    const int16_t slots[] = {GK, DC, MC, FC, POS_D | POS_L, POS_M | POS_R, POS_AM | POS_C, POS_DM | POS_C};
    const int32_t option_sets[] = {
        RATE_JUDGED_ABILITY | RATE_HOME_REPUTATION | RATE_AGE_AND_FITNESS | RATE_MORALE,
        RATE_JUDGED_ABILITY | RATE_JUDGED_POTENTIAL | RATE_CURRENT_REPUTATION | RATE_WORLD_REPUTATION,
        RATE_JUDGED_ABILITY | RATE_FORM | RATE_SEASON_RATINGS | RATE_INSTRUCTIONS,
        RATE_CURRENT_REPUTATION | RATE_NO_CONDITION,
    };
    qx3_staff* J = judge(30, 120);
    fake_form_value = 36;
    match_neighbours.get_form = fake_form;
    for (int k = 0; k < 4; ++k) {
        qx3_staff* s = player(k);
        s->player->positions[PP_GOALKEEPER] = static_cast<int8_t>(k == 0 ? 20 : 1);
        s->player->positions[PP_DEFENDER] = static_cast<int8_t>(5 + 4 * k);
        s->player->positions[PP_MIDFIELDER] = static_cast<int8_t>(18 - 3 * k);
        s->player->positions[PP_ATTACKER] = static_cast<int8_t>(2 + 5 * k);
        s->player->sides[PS_CENTRAL] = 15;
        s->player->sides[PS_LEFT] = static_cast<int8_t>(4 * k + 1);
        s->player->current_reputation = static_cast<int16_t>(2000 + 1500 * k);
        s->player->home_reputation = static_cast<int16_t>(3000 + 1000 * k);
        s->player->world_reputation = static_cast<int16_t>(1000 + 2000 * k);
        s->player->current_ability = static_cast<int16_t>(60 + 40 * k);
        s->year_of_birth = static_cast<int16_t>(19 + 5 * k);
        for (int32_t options : option_sets)
            for (int32_t threshold : {-1, 0, 40000}) {
                RATE_PLAYER_TERMS terms;
                for (int16_t slot : slots) {
                    SCOPED_TRACE(testing::Message() << "player " << k << " options " << options << " threshold "
                                                    << threshold << " slot " << slot);
                    const int32_t fresh = rate_player_for_match_position(s, s->player, nullptr, slot, options, &club,
                                                                         nullptr, J, threshold, 4, 0, 2, 2, 0, nullptr);
                    const int32_t kept = rate_player_for_match_position(s, s->player, nullptr, slot, options, &club,
                                                                        nullptr, J, threshold, 4, 0, 2, 2, 0, nullptr,
                                                                        &terms);
                    EXPECT_EQ(kept, fresh);
                    EXPECT_TRUE(terms.ready);
                }
            }
    }
}

// ------------------------------------------------------- position score

struct PositionCase {
    const char* name;
    int gk, d, m, central;
    int16_t position;
    int32_t options;
    int32_t expected;
};

TEST_F(RatingsTest, PositionScoreFollowsTheSlotsRules) {
    const PositionCase cases[] = {
        // A keeper rated 20 in goal: 20^2 - 300, plus 100 for a slot without a lane.
        {"keeper in goal", 20, 1, 1, 1, GK, RATE_NO_CONDITION, 100 + 100},
        // An outfield player with keeping 1 (and no natural position) in goal.
        {"outfielder in goal", 1, 1, 1, 1, GK, RATE_NO_CONDITION, -100 - 299 + 100},
        // A natural keeper in an outfield slot: -200 and the central side part.
        {"keeper outfield", 20, 1, 1, 20, DC, RATE_NO_CONDITION, -200 + 100},
        // A player with no natural position starts 100 lower: T[9] and central 9.
        {"no natural position", 1, 9, 1, 9, DC, RATE_NO_CONDITION, -100 - 10 - 10},
        {"defender", 1, 15, 1, 20, DC, RATE_NO_CONDITION, 50 + 100},
        {"no side part", 1, 15, 1, 1, DC, RATE_NO_CONDITION | RATE_NO_SIDE, 50 + 100},
        {"no position part", 1, 15, 1, 20, DC, RATE_NO_CONDITION | RATE_NO_POSITION, 100 + 100},
        // Central midfield (not exactly M): T[max(m, am - 5, dm - 5)].
        {"central midfield", 1, 1, 17, 12, MC, RATE_NO_CONDITION, 70 + 20},
        // Exactly M has no lane: T[max(am, dm, m)] and +100 for the side.
        {"bare midfield", 1, 1, 13, 1, POS_M, RATE_NO_CONDITION, 30 + 100},
    };
    for (const PositionCase& c : cases) {
        SCOPED_TRACE(c.name);
        qx3_staff* s = player(1);
        s->player->positions[PP_GOALKEEPER] = static_cast<int8_t>(c.gk);
        s->player->positions[PP_DEFENDER] = static_cast<int8_t>(c.d);
        s->player->positions[PP_MIDFIELDER] = static_cast<int8_t>(c.m);
        s->player->sides[PS_CENTRAL] = static_cast<int8_t>(c.central);
        EXPECT_EQ(get_position_score(s->player, c.position, c.options, 0), c.expected);
        if (c.options == RATE_NO_CONDITION) {
            // The option word 0x800 alone returns the position score.
            EXPECT_EQ(match_rating(s, c.position, c.options), c.expected);
            EXPECT_EQ(rate_player_for_position(s, static_cast<uint16_t>(c.position), c.options, nullptr, -1, nullptr), c.expected);
        }
    }
}

TEST_F(RatingsTest, AnAlternativePositionIsBlendedAtOneThird) {
    qx3_staff* s = player(1);
    s->player->positions[PP_DEFENDER] = 20;  // D C: 100 + 0 (central 10)
    s->player->positions[PP_ATTACKER] = 14;  // F C: 40 + 0
    s->player->sides[PS_CENTRAL] = 10;
    EXPECT_EQ(get_position_score(s->player, DC, 0, FC), (40 + 2 * 100) / 3);
    // Without the side part there is no blend.
    EXPECT_EQ(get_position_score(s->player, DC, RATE_NO_SIDE, FC), 100 + 100);
}

// ------------------------------------------------------- whole ratings

TEST_F(RatingsTest, ConditionCutOffsInAMatch) {
    qx3_staff* s = player(1);
    s->player->positions[PP_DEFENDER] = 15;
    s->player->sides[PS_CENTRAL] = 15;
    const int32_t P = get_position_score(s->player, DC, 0, 0);
    ASSERT_EQ(P, 100);
    MATCH_PLAYER mp;
    mp.engine = engine.get();
    mp.staff = s;
    mp.player = s->player;
    mp.slot = 3;
    engine->period_end = 990;
    struct {
        float condition;
        int32_t expected;
    } cases[] = {{5000, 5000 + 100 * P - 25000}, {3000, 3000 + 100 * P - 525000}};
    for (const auto& c : cases) {
        mp.condition = c.condition;
        EXPECT_EQ(match_rating(s, DC, 0, &mp), c.expected) << c.condition;
    }
    // Without a match the limit is 5000 and the cut 200000.
    match_services.get_condition = [](qx3_staff*, int) -> int16_t { return 4000; };
    EXPECT_EQ(rate_player_for_position(s, DC, 0, nullptr, -1, nullptr), 4000 + 100 * P - 200000);
}

TEST_F(RatingsTest, NeverForAPlayerInjuredInTheMatchOrTooOld) {
    qx3_staff* s = player(1);
    MATCH_PLAYER mp;
    mp.engine = engine.get();
    mp.staff = s;
    mp.player = s->player;
    mp.slot = -2;
    mp.condition = 10000;
    EXPECT_EQ(match_rating(s, DC, 0, &mp), RATING_NEVER);
    EXPECT_NE(match_rating(s, DC, RATE_NO_CONDITION | RATE_CURRENT_REPUTATION, &mp), RATING_NEVER);
    s->year_of_birth = 43;
    EXPECT_EQ(match_rating(s, DC, RATE_AGE_AND_FITNESS | RATE_NO_CONDITION), RATING_NEVER);
    // Without a match there is no such cut-off.
    EXPECT_NE(rate_player_for_position(s, DC, RATE_AGE_AND_FITNESS | RATE_NO_CONDITION, nullptr, -1, nullptr),
              RATING_NEVER);
}

TEST_F(RatingsTest, ResultCombinesAverageAndPositionScore) {
    qx3_staff* s = player(1);
    s->player->current_reputation = 5000;  // S = 100, n = 1: A = 100
    const int32_t opts = RATE_CURRENT_REPUTATION | RATE_NO_CONDITION;
    // Negative P: (500 - A) x P. Every rating 1 gives no natural position
    // (-100), T[1] = -124 at D and (1 - 10) x 10 in the centre: P = -314.
    EXPECT_EQ(match_rating(s, DC, opts), (500 - 100) * (-100 - 124 - 90));
    // Positive P: A x P.
    s->player->positions[PP_DEFENDER] = 15;
    s->player->sides[PS_CENTRAL] = 15;
    EXPECT_EQ(match_rating(s, DC, opts), 100 * 100);
    // An average above 150 is stretched: 200 -> 225.
    s->player->current_reputation = 10000;
    EXPECT_EQ(match_rating(s, DC, opts), 225 * 100);
    // The threshold stops early with -10000 under S x 200 / n.
    EXPECT_EQ(rate_player_for_match_position(s, s->player, nullptr, DC, opts, nullptr, nullptr, nullptr, 40001, 0,
                                             0, 0, 0, 0, nullptr),
              RATING_UNUSABLE);
    EXPECT_EQ(rate_player_for_match_position(nullptr, s->player, nullptr, DC, opts, nullptr, nullptr, nullptr, -1,
                                             0, 0, 0, 0, 0, nullptr),
              RATING_UNUSABLE);
}

TEST_F(RatingsTest, FormAddsAWholeSignedByte) {
    qx3_staff* s = player(1);
    s->player->positions[PP_DEFENDER] = 15;
    s->player->sides[PS_CENTRAL] = 15;  // P = 100
    s->player->current_reputation = 5000;
    s->player->home_reputation = 0;
    s->player->world_reputation = 5000;
    match_neighbours.get_form = fake_form;
    const int32_t opts = RATE_CURRENT_REPUTATION | RATE_WORLD_REPUTATION | RATE_FORM | RATE_NO_CONDITION;
    // f = 40 x 0.2 = 8: (8 x 3.125 - 21) x 2 = 8 -> S = 208, A = 104.
    fake_form_value = 40;
    EXPECT_EQ(match_rating(s, DC, opts), 104 * 100);
    // f = 25 with three averaged terms: (25 x 3.125 - 21) x 3 = 171 wraps to
    // -85: S = 100 + 0 + 100 - 85 = 115, A = 38.
    fake_form_value = 125;
    s->nation = nullptr;
    EXPECT_EQ(match_rating(s, DC, opts | RATE_HOME_REPUTATION), (115 / 3) * 100);
}

// ------------------------------------------------------- judged ability

TEST_F(RatingsTest, JudgedAbilityWithoutAJudgeIsHalfTruthHalfReputation) {
    qx3_staff* s = player(5);  // d = 1000 + 5 = 1005, g = 1, s = 1005 mod 40 - 20 = -15
    EXPECT_EQ(judge_player_ability(nullptr, s, nullptr, 2, 5000), (10 * (120 - 15) + 10 * 100) / 20);
    // Potential, aged 25: c = 100 - (25 - 23)^2.
    EXPECT_EQ(judge_player_ability(nullptr, s, nullptr, 1, 5000), (10 * (150 - 15) + 10 * 96) / 20);
    // The same every time; another game id gives another error.
    EXPECT_EQ(judge_player_ability(nullptr, s, nullptr, 2, 5000), judge_player_ability(nullptr, s, nullptr, 2, 5000));
    unique_game_id = 1013;  // d = 1018: s = 18 - 20 = -2
    EXPECT_EQ(judge_player_ability(nullptr, s, nullptr, 2, 5000), (10 * (120 - 2) + 10 * 100) / 20);
}

TEST_F(RatingsTest, AGoodJudgeSeesTheTruthOfAWellKnownPlayer) {
    qx3_staff* s = player(5);
    qx3_staff* j = judge(7);  // judgement 20; d = 1000 + 5 + 7 = 1012
    s->player->current_ability = 133;
    // c = 60: 60 + 100 > 1012 mod 200 = 12.
    EXPECT_EQ(judge_player_ability(j, s, nullptr, 2, 3000), 133);
    // c = 50 is not above 50: the estimate. x = (1012 mod 101) x 0.01 x 20 =
    // 0.4, g = 0: s = 1012 mod 42 - 21 = -17, w = 10.
    EXPECT_EQ(judge_player_ability(j, s, nullptr, 2, 2500), (10 * (133 - 17) + 10 * 50) / 20);
    // One pair in ten (d mod 10 = 0) is judged as by a rating 20 x (d mod 101) / 100:
    // judge 8 gives d = 1013, judge 17 gives d = 1022; judge index 15 gives d = 1020:
    // x = (1020 mod 101 = 10) x 0.01 x 20 = 2 -> g = 2, s = 1020 mod 38 + 2 - 21 = 32 - 19 = 13, w = 11.
    qx3_staff* j15 = judge(15, 0);
    EXPECT_EQ(judge_player_ability(j15, s, nullptr, 2, 2500), (11 * (133 + 13) + 9 * 50) / 20);
}

// ------------------------------------------------------- captaincy rating

TEST_F(RatingsTest, SelectionRatingByAgeAndTimeAtTheClub) {
    struct {
        int age;
        int expected;
    } cases[] = {{17, 8}, {19, 12}, {22, 14}, {25, 16}, {30, 16}};
    for (const auto& c : cases) {
        qx3_staff* s = player(2);
        s->player->attributes[PA_LEADERSHIP] = 15;
        s->year_of_birth = static_cast<int16_t>(c.age);
        s->club_date_joined = {100, 1999, 0};  // 731 days: F = 1, above (50 - 10) x 10
        // h = trunc(15 - 0.5 + 1.5 + 0 + 0.5) = 16.
        EXPECT_EQ(MATCH_MAN::get_selection_rating(s, nullptr, &club), c.expected) << c.age;
    }
    // Under (50 - loyalty) x 10 days at the club: a further 10 % off.
    qx3_staff* s = player(2);
    s->player->attributes[PA_LEADERSHIP] = 15;
    s->club_date_joined = {0, 2001, 0};
    EXPECT_EQ(MATCH_MAN::get_selection_rating(s, nullptr, &club), 14);
    EXPECT_EQ(MATCH_MAN::get_selection_rating(nullptr, nullptr, &club), -10000);
}

TEST_F(RatingsTest, TheCaptainIsTheFirstOfTheHighest) {
    MATCH_MAN mm;
    mm.club = &club;
    qx3_staff* a = player(1);
    qx3_staff* b = player(2);
    qx3_staff* c = player(3);
    b->player->attributes[PA_LEADERSHIP] = 18;
    c->player->attributes[PA_LEADERSHIP] = 18;
    qx3_staff* list[] = {a, b, c};
    EXPECT_EQ(mm.choose_captain(list, 3), b);
    EXPECT_EQ(mm.choose_captain(list, 0), nullptr);
}

// ------------------------------------------------------- assignment

class AssignTest : public RatingsTest {
protected:
    qx3_staff* with(int k, int gk, int d, int m, int f, int central) {
        qx3_staff* s = player(k);
        s->player->positions[PP_GOALKEEPER] = static_cast<int8_t>(gk);
        s->player->positions[PP_DEFENDER] = static_cast<int8_t>(d);
        s->player->positions[PP_MIDFIELDER] = static_cast<int8_t>(m);
        s->player->positions[PP_ATTACKER] = static_cast<int8_t>(f);
        s->player->sides[PS_CENTRAL] = static_cast<int8_t>(central);
        return s;
    }
    int assign(std::vector<qx3_staff*> cands, std::vector<int16_t> positions, int main, int extra,
               std::vector<qx3_staff*>& out, int free_extra = 0) {
        out.assign(positions.size(), nullptr);
        return assign_best_players_to_positions(cands.data(), static_cast<int>(cands.size()), positions.data(),
                                                main, extra, out.data(), RATE_NO_CONDITION, nullptr, nullptr,
                                                nullptr, free_extra, nullptr, nullptr, 0, nullptr);
    }
};

TEST_F(AssignTest, EqualCandidatesGiveThePlaceToTheEarlier) {
    qx3_staff* a = with(1, 1, 15, 1, 1, 15);
    qx3_staff* b = with(2, 1, 15, 1, 1, 15);
    std::vector<qx3_staff*> out;
    EXPECT_EQ(assign({a, b}, {DC}, 1, 0, out), 1);
    EXPECT_EQ(out[0], a);
}

TEST_F(AssignTest, APlayerBestAtTwoPlacesKeepsTheCostlierOne) {
    qx3_staff* a = with(1, 1, 20, 18, 1, 20);  // D C 200, M C 180
    qx3_staff* b = with(2, 1, 15, 1, 1, 20);   // D C 150
    qx3_staff* c = with(3, 1, 1, 17, 1, 20);   // M C 170
    std::vector<qx3_staff*> out;
    assign({a, b, c}, {DC, MC}, 2, 0, out);
    EXPECT_EQ(out[0], a);
    EXPECT_EQ(out[1], c);
    // The player left over goes to the substitutes' place.
    assign({a, b, c}, {DC, MC, FC}, 2, 1, out);
    EXPECT_EQ(out[2], b);
}

TEST_F(AssignTest, FewCandidatesKeepKeepersInGoalOnly) {
    std::vector<qx3_staff*> out;
    // Nine outfielders (keeping 9, central 1) for a goal and ten forward places:
    // one prefers the goal but is taken out of it.
    std::vector<qx3_staff*> nine;
    for (int k = 0; k < 9; ++k) nine.push_back(with(1 + k, 9, 15, 1, 1, 1));
    std::vector<int16_t> places(11, FC);
    places[0] = GK;
    assign(nine, places, 11, 0, out);
    EXPECT_EQ(out[0], nullptr);
    int placed = 0;
    for (qx3_staff* s : out) placed += s ? 1 : 0;
    EXPECT_EQ(placed, 8);
    // A specialist keeper in an outfield place is taken out too.
    std::vector<qx3_staff*> with_keeper(nine.begin(), nine.begin() + 8);
    qx3_staff* keeper = with(20, 20, 1, 1, 1, 1);
    with_keeper.push_back(keeper);
    assign(with_keeper, std::vector<int16_t>(11, FC), 11, 0, out);
    for (qx3_staff* s : out) EXPECT_NE(s, keeper);
    // With free_extra the emptied place becomes one more extra place.
    std::vector<int16_t> roomy(22, FC);
    assign(with_keeper, roomy, 11, 0, out, 1);
    EXPECT_EQ(out[11], keeper);
}

TEST_F(AssignTest, NonPlayersAreNeverPlaced) {
    qx3_staff* coach = &table[30];
    coach->player = nullptr;
    std::vector<qx3_staff*> out;
    assign({coach}, {DC}, 1, 0, out);
    EXPECT_EQ(out[0], nullptr);
    EXPECT_EQ(assign({}, {DC}, 1, 0, out), 0);
}

}  // namespace

namespace {

// ------------------------------------------------------- instructions and holiday selection

TEST_F(RatingsTest, SlotInstructionsAddTheirTerms) {
    struct CASE {
        const char* name;
        int32_t instructions, team;
        uint8_t marking;
        int expected_a;
    };
    // Attributes: passing 14, technique 16, pace 15, stamina 14, jumping 18,
    // positioning 14, marking 21, finishing 15, vision 15, dribbling 14.
    const CASE cases[] = {
        {"short passing", 4, 0, 0, 14 / 7 + 4},                      // 2 + trunc(6 x 2/3)
        {"as the team, team short", 1, 2, 0, 14 / 7 + 4},
        {"direct", 8, 0, 0, 2 + 1 + 3},                                // trunc(5, 4, 8 x 0.4)
        {"zonal marking", 0, 0, 2, 14 / 7},
        {"man marking", 0, 0, 4, 21 / 7},
        {"forward runs", 0x800000, 0, 0, 15 / 15 + (14 - 10) / 2 + 15 / 15},
        {"run with ball", 0x2000000, 0, 0, 14 / 7},
        {"aerial", 0x20000, 0, 0, (18 - 10) / 4},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        qx3_staff* s = player(1);
        qx3_staff_player* p = s->player;
        p->positions[PP_DEFENDER] = 15;
        p->sides[PS_CENTRAL] = 15;  // P = 100
        p->attributes[PA_PASSING] = 14;
        p->attributes[PA_TECHNIQUE] = 16;
        p->attributes[PA_PACE] = 15;
        p->attributes[PA_STAMINA] = 14;
        p->attributes[PA_JUMPING] = 18;
        p->attributes[PA_POSITIONING] = 14;
        p->attributes[PA_MARKING] = 21;
        p->attributes[PA_FINISHING] = 15;
        p->attributes[PA_VISION] = 15;
        p->attributes[PA_DRIBBLING] = 14;
        EXPECT_EQ(rate_player_for_match_position(s, p, nullptr, DC, RATE_INSTRUCTIONS | RATE_NO_CONDITION | RATE_NO_POSITION,
                                                 nullptr, nullptr, nullptr, -1, c.instructions, 0, c.marking, c.team,
                                                 0, nullptr),
                  c.expected_a * (100 + 50));
    }
}

TEST_F(RatingsTest, AStoredHolidaySelectionRaisesItsPlayers) {
    qx3_staff* s = player(4);
    s->player->positions[PP_DEFENDER] = 15;
    s->player->sides[PS_CENTRAL] = 15;  // P = 100
    s->player->current_reputation = 5000;  // A = 100
    const int32_t opts = RATE_CURRENT_REPUTATION | RATE_NO_CONDITION;
    HOLIDAY_SELECTION_ENTRY holiday[HOLIDAY_SELECTION_ENTRIES];
    auto rate = [&] {
        return rate_player_for_match_position(s, s->player, nullptr, DC, opts, nullptr, nullptr, nullptr, -1, 0, 0,
                                              0, 0, 0, holiday);
    };
    EXPECT_EQ(rate(), 100 * 100);  // not in the selection
    // A starter of the stored selection: max(200 P, 10000) + 40000 more.
    holiday[2].staff_index = 4;
    EXPECT_EQ(rate(), 100 * 100 + 20000 + 40000);
    // A substitute of it: 200 P more.
    holiday[2].staff_index = -1;
    holiday[12].staff_index = 4;
    EXPECT_EQ(rate(), 100 * 100 + 20000);
}

}  // namespace
