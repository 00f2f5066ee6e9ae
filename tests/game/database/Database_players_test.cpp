// Player initialisation on small databases: the cases the rules name.
#include "Database_players.h"

#include "Database_attributes.h"
#include "accessor_fixture.h"
#include "game_state.h"
#include "utils.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class PlayerInitTest : public ::testing::Test {
protected:
    TinyDb db{2, 2, 8};
    DATE today = DATE::from_day_month_year(1, 4, 2000);  // 1 May 2000

    void SetUp() override {
        DATABASE& d = database;
        game_start_date = DATE::from_day_month_year(1, 6, 2000);  // 1 July 2000
        staff_runtime_table.assign(static_cast<size_t>(d.staff_count), STAFF_STATE{});
        for (int32_t i = 0; i < 2; ++i) {
            db.club(i)->nation = db.nation(0);
            db.club(i)->reputation = 5000;
        }
        db.nation(0)->reputation = 7500;
        for (int32_t i = 0; i < d.staff_count; ++i) {
            qx3_staff& s = d.staff[i];
            s.nation = db.nation(0);
            s.first_name = d.first_names;
            s.second_name = d.second_names;
            s.common_name = d.common_names;
            s.date_of_birth = {40, 1976, 1};  // 10 February 1976
            s.club_date_joined = {100, 1998, 0};
            s.club_contract_expires = {180, 2002, 0};
            s.nation_contract_expires = {180, 2002, 0};
            for (int8_t* b : {&s.adaptability, &s.ambition, &s.determination, &s.loyalty, &s.pressure,
                              &s.professionalism, &s.sportsmanship, &s.temperament})
                *b = 10;
        }
        seed_random(99);
    }
    void TearDown() override { staff_runtime_table.clear(); }

    // A player whose every rating is given (10), at club 0.
    qx3_staff* full_player(int32_t i) {
        qx3_staff* s = db.player(i, 100);
        qx3_staff_player& p = *s->player;
        p.potential_ability = 150;
        p.current_reputation = p.home_reputation = p.world_reputation = 100;
        for (int8_t& v : p.positions) v = 5;
        for (int8_t& v : p.sides) v = 10;
        for (int8_t& v : p.attributes) v = 10;
        p.positions[PP_DEFENDER] = 20;
        p.sides[PS_CENTRAL] = 20;
        p.attributes[PA_RIGHT_FOOT] = 20;
        s->club_contracted = db.club(0);
        s->club_job = 11;
        return s;
    }
    qx3_staff* non_player(int32_t i, int job) {
        qx3_staff* s = db.staff(i);
        s->non_player = database.non_players + i;
        qx3_staff_non_player& n = *s->non_player;
        n.id = i;
        n.current_ability = 100;
        n.potential_ability = 120;
        n.current_reputation = n.home_reputation = n.world_reputation = 100;
        for (int8_t& v : n.attributes) v = 10;
        n.preferred_formation = 5;
        s->club_contracted = db.club(0);
        s->club_job = static_cast<int8_t>(job);
        return s;
    }
};

TEST_F(PlayerInitTest, GoalkeeperBetweenSixteenAndNineteenBecomesAPureKeeper) {
    qx3_staff* s = full_player(0);
    qx3_staff_player& p = *s->player;
    const int8_t positions[8] = {17, 5, 6, 7, 8, 9, 10, 12};
    std::memcpy(p.positions, positions, 8);
    p.sides[PS_RIGHT] = 4;
    p.sides[PS_LEFT] = 5;
    p.sides[PS_CENTRAL] = 6;
    p.sides[PS_FREE_ROLE] = 13;
    initialise_players(today);
    EXPECT_EQ(p.positions[PP_GOALKEEPER], 20);
    for (int e : {PP_SWEEPER, PP_DEFENDER, PP_DEF_MIDFIELDER, PP_MIDFIELDER, PP_ATT_MIDFIELDER, PP_ATTACKER})
        EXPECT_EQ(p.positions[e], 1) << e;
    EXPECT_EQ(p.positions[PP_WING_BACK], 12);
    EXPECT_EQ(p.sides[PS_RIGHT], 1);
    EXPECT_EQ(p.sides[PS_LEFT], 1);
    EXPECT_EQ(p.sides[PS_CENTRAL], 1);
    EXPECT_EQ(p.sides[PS_FREE_ROLE], 13);
}

TEST_F(PlayerInitTest, FeetEndWithOneStrongFoot) {
    struct CASE {
        int8_t left, right;
        int want_left, want_right;  // -1: any valid value
    } cases[] = {
        {12, 0, 12, 20},   // only the left foot given
        {0, 9, 20, 9},     // only the right foot given
        {14, 9, 20, 9},    // both given: the better one becomes 20
        {7, 11, 7, 20},
        {20, 0, 20, -1},   // a strong foot already: the other is drawn
    };
    for (const CASE& c : cases) {
        qx3_staff* s = full_player(0);
        s->player->attributes[PA_LEFT_FOOT] = c.left;
        s->player->attributes[PA_RIGHT_FOOT] = c.right;
        initialise_players(today);
        int left = s->player->attributes[PA_LEFT_FOOT], right = s->player->attributes[PA_RIGHT_FOOT];
        if (c.want_left >= 0) EXPECT_EQ(left, c.want_left) << int(c.left) << "/" << int(c.right);
        if (c.want_right >= 0) EXPECT_EQ(right, c.want_right) << int(c.left) << "/" << int(c.right);
        EXPECT_TRUE(left >= 1 && left <= 20 && right >= 1 && right <= 20);
    }
}

TEST_F(PlayerInitTest, NamedManagerGetsHisFormationAndRatings) {
    DATABASE& d = database;
    std::strcpy(d.first_names[1].name, "Rupert");
    std::strcpy(d.second_names[1].name, "Drummond");
    qx3_staff* s = non_player(1, 8);
    s->first_name = d.first_names + 1;
    s->second_name = d.second_names + 1;
    s->non_player->attributes[NPA_DIRECTNESS] = 15;
    s->non_player->attributes[NPA_ATTACKING] = 2;
    qx3_staff* other = non_player(2, 8);
    other->non_player->preferred_formation = 0;
    initialise_players(today);
    EXPECT_EQ(s->non_player->preferred_formation, 3);
    EXPECT_EQ(s->non_player->attributes[NPA_DIRECTNESS], 7);
    EXPECT_EQ(s->non_player->attributes[NPA_ATTACKING], 17);
    // Anyone else without a formation gets one of 0-8.
    EXPECT_GE(other->non_player->preferred_formation, 0);
    EXPECT_LE(other->non_player->preferred_formation, 8);
    for (const qx3_staff* m : other->non_player->preferred_players) EXPECT_EQ(m, nullptr);
}

TEST_F(PlayerInitTest, YearOfBirthHoldsTheAgeAndJoinDatesKeepTheirLimits) {
    DATABASE& d = database;
    qx3_staff* p = full_player(0);
    p->year_of_birth = 1976;
    p->club_date_joined = {200, 2000, 1};  // after the limit
    qx3_staff* old = full_player(1);
    old->club_date_joined = {100, 1960, 1};
    qx3_staff* free = full_player(2);
    free->club_contracted = nullptr;
    free->club_date_joined = {5, 1965, 0};
    free->club_contract_expires = {10, 2011, 0};
    free->nation_contract_expires = {10, 1998, 0};
    initialise_players(today);
    EXPECT_EQ(p->year_of_birth, 24);
    const DATE limit = game_start_date.subtract_weeks(5);
    EXPECT_EQ(p->club_date_joined.day, limit.day);
    EXPECT_EQ(p->club_date_joined.year, limit.year);
    EXPECT_EQ(old->club_date_joined.day, 0);  // 1 January 1996
    EXPECT_EQ(old->club_date_joined.year, 1996);
    EXPECT_EQ(free->club_date_joined.day, today.day);
    EXPECT_EQ(free->club_date_joined.year, today.year);
    for (const DB_DATE* e : {&free->club_contract_expires, &free->nation_contract_expires}) {
        EXPECT_EQ(e->day, 31);
        EXPECT_EQ(e->year, 1900);
    }
    EXPECT_EQ(p->club_contract_expires.year, 2002);
    for (int32_t i = 0; i < d.staff_count; ++i) {
        DATE joined;
        joined.day = d.staff[i].club_date_joined.day;
        joined.year = d.staff[i].club_date_joined.year;
        EXPECT_FALSE(joined > limit) << i;
    }
}

TEST_F(PlayerInitTest, PersonalityBytesOutsideTheirRangeAreDrawn) {
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        DATABASE& d = database;
        qx3_staff& minus = d.staff[0];
        qx3_staff& zero = d.staff[1];
        for (qx3_staff* s : {&minus, &zero}) {
            int8_t value = s == &minus ? -1 : 0;
            for (int8_t* b : {&s->adaptability, &s->ambition, &s->determination, &s->loyalty, &s->pressure,
                              &s->professionalism, &s->sportsmanship, &s->temperament})
                *b = value;
        }
        seed_random(seed);
        initialise_players(today);
        for (int8_t b : {minus.adaptability, minus.ambition, minus.determination, minus.loyalty, minus.pressure,
                         minus.professionalism, minus.sportsmanship}) {
            EXPECT_GE(b, 5);
            EXPECT_LE(b, 20);
        }
        EXPECT_GE(minus.temperament, 10);
        EXPECT_LE(minus.temperament, 20);
        for (int8_t b : {zero.adaptability, zero.ambition, zero.determination, zero.loyalty, zero.pressure,
                         zero.professionalism, zero.sportsmanship}) {
            EXPECT_GE(b, 1);
            EXPECT_LE(b, 20);
        }
        EXPECT_GE(zero.temperament, 5);
        EXPECT_LE(zero.temperament, 15);
    }
}

TEST_F(PlayerInitTest, NonPlayersAgeAbilityAndJob) {
    DATABASE& d = database;
    // Aged 28 on the day: a new birth date in his year_of_birth (1901-1966).
    qx3_staff* young = non_player(0, 8);
    young->date_of_birth = {40, 1972, 1};
    young->year_of_birth = 1950;
    // Aged 29: keeps his.
    qx3_staff* kept = non_player(1, 8);
    kept->date_of_birth = {40, 1971, 0};
    // No ability at a club of reputation 40: 40 / 50 = 0.
    qx3_staff* weak = non_player(2, 9);
    weak->non_player->current_ability = 0;
    db.club(1)->reputation = 40;
    weak->club_contracted = db.club(1);
    // No job: with player data he becomes a player.
    qx3_staff* jobless = full_player(3);
    jobless->non_player = d.non_players + 3;
    for (int8_t& v : jobless->non_player->attributes) v = 10;
    jobless->club_job = 0;
    // A physio's ratings are shaped for the job.
    initialise_players(today);
    EXPECT_EQ(young->date_of_birth.year, 1950);
    EXPECT_GE(young->year_of_birth, 49);
    EXPECT_LE(young->year_of_birth, 50);
    EXPECT_EQ(kept->date_of_birth.year, 1971);
    EXPECT_EQ(kept->date_of_birth.day, 40);
    EXPECT_EQ(kept->year_of_birth, 29);
    EXPECT_EQ(weak->non_player->current_ability, 0);
    EXPECT_EQ(jobless->club_job, 11);
    // Reputations on the 1-10000 scale.
    EXPECT_EQ(kept->non_player->current_reputation, 5000);
}

TEST_F(PlayerInitTest, PhysiosAreShapedForTheJobNearlyAlways) {
    int business = 0, physiotherapy = 0;
    for (uint32_t seed = 1; seed <= 50; ++seed) {
        qx3_staff* physio = non_player(4, 10);
        physio->non_player->attributes[NPA_PHYSIOTHERAPY] = 2;
        seed_random(seed);
        initialise_players(today);
        const int8_t* a = physio->non_player->attributes;
        business += a[NPA_BUSINESS] == 1;
        // Raised from 2 to 4-13, then stored relative to the ability and
        // kept at 0 or above by the rebalancing.
        physiotherapy += a[NPA_PHYSIOTHERAPY] >= 0;
        EXPECT_LE(a[NPA_COACHING], -80);
    }
    EXPECT_GE(business, 45);
    EXPECT_EQ(physiotherapy, 50);
}

TEST_F(PlayerInitTest, MarkedNamesAreDrawnAndRuntimeEntriesReset) {
    DATABASE& d = database;
    qx3_staff* s = full_player(0);
    s->first_name = s->second_name = s->common_name = name_to_draw();
    std::strcpy(d.common_names[0].name, "");
    staff_runtime_table[0].interest_flags = 0x4F;
    initialise_players(today);
    EXPECT_FALSE(is_name_to_draw(s->first_name));
    EXPECT_FALSE(is_name_to_draw(s->second_name));
    EXPECT_EQ(s->common_name, d.common_names);
    EXPECT_NE(s->first_name, nullptr);
    EXPECT_EQ(staff_runtime_table[0].interest_flags, 0x40);
    EXPECT_EQ(get_match_credit(staff_runtime_table[0]), -100);
    // Reputations given on 1-200 are stored times 50.
    EXPECT_EQ(s->player->current_reputation, 5000);
    EXPECT_EQ(s->player->morale, 10);
}

TEST_F(PlayerInitTest, MissingValuesAreDrawnInTheirRanges) {
    // A player with nothing given: abilities, reputations, positions, feet
    // and attributes all come out valid, whatever the draws.
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        qx3_staff* blank = db.player(0, 0);
        *blank->player = qx3_staff_player{};
        blank->club_contracted = nullptr;
        qx3_staff* model = full_player(1);
        (void)model;
        seed_random(seed);
        initialise_players(today);
        const qx3_staff_player& p = *blank->player;
        EXPECT_TRUE(p.current_ability >= 1 && p.current_ability <= 200);
        EXPECT_TRUE(p.potential_ability >= 10 && p.potential_ability <= 200);
        EXPECT_LE(p.current_ability, p.potential_ability);
        for (int16_t r : {p.current_reputation, p.home_reputation, p.world_reputation})
            EXPECT_TRUE(r >= 50 && r <= 10000);
        // Without a club the home reputation is the current one.
        EXPECT_EQ(p.home_reputation, p.current_reputation);
        bool natural = false;
        for (int8_t v : p.positions) natural |= v == 20;
        EXPECT_TRUE(natural);
        EXPECT_TRUE(p.attributes[PA_LEFT_FOOT] == 20 || p.attributes[PA_RIGHT_FOOT] == 20);
        for (int a : {PA_STRENGTH, PA_STAMINA, PA_PACE, PA_JUMPING, PA_WORK_RATE, PA_NATURAL_FITNESS})
            EXPECT_TRUE(p.attributes[a] >= 1 && p.attributes[a] <= 20) << a;
    }
}

}  // namespace
