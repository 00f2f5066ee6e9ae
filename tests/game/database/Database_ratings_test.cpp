// Attributes, ratings, reputations and player profiles: the rating formula,
// the shown attributes and their names, reputations by relation, a club's
// reputation for a player, the sort orders, and the strength and weakness
// flags with the order of their random draws.
#include "Database_attributes.h"
#include "Database_ratings.h"
#include "accessor_fixture.h"
#include "comp.h"
#include "comp_stats.h"
#include "contract_manager.h"
#include "injury_manager.h"
#include "match_man.h"
#include "match_services.h"
#include "player_stats.h"
#include "game_state.h"
#include "tactics.h"
#include "transfer_manager.h"
#include "utils.h"
#include "../lib/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// What the call wrote to the error reports.
std::string reports_of(const std::function<void()>& call) {
    testing::internal::CaptureStderr();
    call();
    return testing::internal::GetCapturedStderr();
}

TEST(RatingFormula, CasesAndBounds) {
    struct Case {
        double ability;
        int value;
        int expect;
    };
    const Case cases[] = {
        {0, 1, 7},      // b 10.1, r 7.27
        {100, 25, 16},  // b 17.5, r 16.54
        {200, 20, 20},  {10, 25, 10}, {0, -128, 1}, {200, 127, 20}, {0, 10, 8},
    };
    for (const Case& c : cases) EXPECT_EQ(rate_attribute_byte(c.ability, c.value), c.expect) << c.ability << " " << c.value;
    for (int ability = 0; ability <= 200; ability += 5) {
        int last = 1;
        for (int v = -128; v <= 127; ++v) {
            const int r = rate_attribute_byte(ability, v);
            ASSERT_GE(r, last) << ability << " " << v;
            ASSERT_LE(r, 20);
            last = r;
        }
    }
    qx3_staff_player p;
    p.current_ability = 100;
    EXPECT_EQ(get_player_rating(&p, 25), 16);
    EXPECT_EQ(get_player_rating_reduced(&p, 25), 10);
    qx3_staff_non_player n;
    n.current_ability = 0;
    EXPECT_EQ(get_non_player_rating(&n, 1), 7);
}

class AttributeTest : public testing::Test {
protected:
    TinyDb db{3, 4, 40};
    qx3_staff* s = nullptr;
    qx3_staff_player* p = nullptr;
    void SetUp() override {
        s = db.player(0, 100);
        p = s->player;
    }
};

TEST_F(AttributeTest, ShownValues) {
    auto& a = p->attributes;
    a[PA_PASSING] = 25;
    a[PA_VISION] = 25;
    a[PA_HANDLING] = 25;
    a[PA_REFLEXES] = 25;
    a[PA_ACCELERATION] = 13;
    a[PA_LEADERSHIP] = 9;
    a[PA_FREE_KICKS] = 11;
    s->determination = 14;
    struct Case {
        int goalkeeper;
        int index;
        int expect;
    };
    const Case cases[] = {
        {1, 22, 16},   // Passing from the full ability
        {19, 7, 16},   // Creativity
        {20, 7, 10},   // a goalkeeper's Creativity from a tenth of his ability
        {20, 22, 16},  // his Passing still from the full ability
        {15, 14, 16},  // Handling from a goalkeeper rating of 15 up
        {14, 14, 10},
        {15, 24, 16},  // Reflexes
        {14, 24, 10},
        {1, 1, 13},    // Acceleration as stored
        {1, 16, 9},    // Influence is leadership
        {1, 25, 11},   // Set Pieces are free kicks
        {1, 10, 14},   // Determination of the staff record
    };
    for (const Case& c : cases) {
        p->positions[PP_GOALKEEPER] = static_cast<int8_t>(c.goalkeeper);
        EXPECT_EQ(get_player_attribute(s, c.index), c.expect) << c.index << " gk " << c.goalkeeper;
    }

    qx3_staff_non_player& n = database.non_players[0];
    s->non_player = &n;
    n.current_ability = 100;
    n.attributes[NPA_COACHING_GK] = 25;
    n.attributes[NPA_PHYSIOTHERAPY] = 1;
    n.attributes[NPA_DISCIPLINE] = 12;
    n.attributes[NPA_YOUNGSTERS] = 3;
    s->adaptability = 6;
    const std::pair<int, int> np[] = {{1, 6}, {2, 16}, {4, 14}, {7, 12}, {10, 13}, {12, 3}};
    for (auto [index, expect] : np) EXPECT_EQ(get_non_player_attribute(s, index), expect) << index;
}

TEST_F(AttributeTest, BadArgumentsAreReported) {
    struct Case {
        std::function<int()> call;
        const char* line;
    };
    qx3_staff* bare = db.staff(5);
    bare->player = nullptr;
    bare->non_player = nullptr;
    const Case cases[] = {
        {[] { return get_player_attribute(nullptr, 1); }, "Database.cpp 17654"},
        {[this] { return get_player_attribute(s, 0); }, "Database.cpp 17654"},
        {[this] { return get_player_attribute(s, 32); }, "Database.cpp 17654"},
        {[bare] { return get_player_attribute(bare, 4); }, "Database.cpp 17686"},
        {[this] { return compute_player_attribute(nullptr, p, 4); }, "Database.cpp 17679"},
        {[this] { return compute_player_attribute(s, p, -3); }, "Database.cpp 17679"},
        {[this] { return compute_player_attribute(s, nullptr, 4); }, "Database.cpp 17686"},
        {[this] { return get_non_player_attribute(s, 13); }, "Database.cpp 17969"},
        {[bare] { return get_non_player_attribute(bare, 2); }, "Database.cpp 18001"},
        {[this] { return compute_non_player_attribute(s, nullptr, 0); }, "Database.cpp 17994"},
    };
    for (const Case& c : cases) {
        int result = 0;
        std::string out = reports_of([&] { result = c.call(); });
        EXPECT_EQ(result, -1) << c.line;
        EXPECT_NE(out.find(c.line), std::string::npos) << out;
    }
}

TEST(AttributeNames, LongAndShort) {
    struct Case {
        int index;
        int short_name;
        const char* expect;
    };
    const Case player[] = {
        {1, 0, "Acceleration"}, {5, 0, "Balance"}, {5, 1, "Bal"},          {7, 0, "Creativity"},
        {9, 1, "Dec"},          {12, 1, "Fin"},    {16, 0, "Influence"},   {18, 0, "Long Shots"},
        {18, 1, "Lon"},         {19, 0, "Marking"}, {19, 1, "Mar"},        {20, 0, "Off The Ball"},
        {20, 1, "Off"},         {24, 1, "Ref"},    {25, 0, "Set Pieces"},  {31, 1, "Wor"},
    };
    char buffer[100];
    for (const Case& c : player) {
        ASSERT_EQ(get_player_attribute_name(c.index, buffer, sizeof buffer, c.short_name), 1);
        EXPECT_STREQ(buffer, c.expect) << c.index;
    }
    const Case non_player[] = {
        {1, 1, "Ada"},   {2, 0, "Coaching Goalkeepers"}, {3, 1, "Coa"},  {6, 1, "JPt"},
        {7, 0, "Level of Discipline"}, {8, 1, "Man"},    {11, 1, "Tct"}, {12, 0, "Working With Youngsters"},
    };
    for (const Case& c : non_player) {
        ASSERT_EQ(get_non_player_attribute_name(c.index, buffer, sizeof buffer, c.short_name), 1);
        EXPECT_STREQ(buffer, c.expect) << c.index;
    }
    int result = 1;
    std::string out = reports_of([&] { result = get_player_attribute_name(32, buffer, 100, 0); });
    EXPECT_EQ(result, 0);
    EXPECT_NE(out.find("Database.cpp 17437"), std::string::npos);
    out = reports_of([&] { result = get_player_attribute_name(3, buffer, 99, 0); });
    EXPECT_EQ(result, 0);
    EXPECT_NE(out.find("Database.cpp 17437"), std::string::npos);
    out = reports_of([&] { result = get_player_attribute_name(3, nullptr, 100, 0); });
    EXPECT_EQ(result, 0);
    out = reports_of([&] { result = get_non_player_attribute_name(0, buffer, 100, 1); });
    EXPECT_EQ(result, 0);
    EXPECT_NE(out.find("Database.cpp 17866"), std::string::npos);
}

class ReputationTest : public AttributeTest {
protected:
    qx3_staff* x = nullptr;
    qx3_staff* o = nullptr;
    void SetUp() override {
        AttributeTest::SetUp();
        for (int i = 0; i < 4; ++i) db.club(i)->nation = db.nation(i < 2 ? 0 : i - 1);
        x = s;
        o = db.player(1);
        x->nation = db.nation(1);
        o->nation = db.nation(2);
        x->club_contracted = o->club_contracted = nullptr;
    }
};

TEST_F(ReputationTest, Relations) {
    struct Case {
        const char* what;
        int x_club, o_club;  // -1 none
        int x_nation, o_nation, o_second_nation;
        int16_t x_home, o_club_reputation;
        int o_id;
        int expect;
    };
    const Case cases[] = {
        {"same club", 0, 0, 1, 2, -1, 0, 0, 1, 0},
        {"clubs of one nation", 0, 1, 1, 2, -1, 0, 0, 1, 0},
        {"same nation", -1, -1, 1, 1, -1, 0, 0, 1, 2},
        {"observer's second nation", -1, -1, 1, 2, 1, 0, 0, 1, 2},
        {"observer at home in his club's nation", 2, -1, 0, 1, -1, 0, 0, 1, 3},
        {"famous enough", -1, 3, 0, 1, -1, 9000, 5000, 1, 3},
        {"just short", -1, 3, 0, 1, -1, 9000, 4999, 1, 4},
        {"a human manager observes", -1, 3, 0, 1, -1, 9000, 5000, 24, 4},
        {"strangers", 2, 3, 0, 2, -1, 0, 0, 1, 4},
    };
    for (const Case& c : cases) {
        SetUp();
        qx3_staff* observer = db.player(c.o_id);
        observer->nation = db.nation(c.o_nation);
        observer->second_nation = c.o_second_nation >= 0 ? db.nation(c.o_second_nation) : nullptr;
        x->nation = db.nation(c.x_nation);
        x->club_contracted = c.x_club >= 0 ? db.club(c.x_club) : nullptr;
        observer->club_contracted = c.o_club >= 0 ? db.club(c.o_club) : nullptr;
        if (c.o_club >= 0) db.club(c.o_club)->reputation = c.o_club_reputation;
        p->home_reputation = c.x_home;
        EXPECT_EQ(get_reputation_relation(x, observer), c.expect) << c.what;
    }
    EXPECT_EQ(get_reputation_relation(x, nullptr), 4);
}

TEST_F(ReputationTest, ReputationByRelation) {
    p->current_reputation = 2000;
    p->home_reputation = 151;
    p->world_reputation = 99;
    qx3_staff_non_player& n = database.non_players[0];
    x->non_player = &n;
    n.current_reputation = 3000;
    n.home_reputation = 251;
    n.world_reputation = 199;
    // Relation 3: the observer is at home in the nation of x's club.
    x->club_contracted = db.club(2);
    o->nation = db.nation(1);
    x->nation = db.nation(0);
    ASSERT_EQ(get_reputation_relation(x, o), 3);
    EXPECT_EQ(get_staff_reputation(x, o, 0), 124);  // 75 + 49
    EXPECT_EQ(get_staff_reputation(x, o, 1), 224);  // 99 + 125
    EXPECT_EQ(get_staff_reputation(x, nullptr, 0), 99);
    o->club_contracted = db.club(2);
    EXPECT_EQ(get_staff_reputation(x, o, 0), 2000);
    EXPECT_EQ(get_staff_reputation(x, o, 1), 3000);
    x->club_contracted = nullptr;
    o->club_contracted = nullptr;
    x->nation = o->nation;
    EXPECT_EQ(get_staff_reputation(x, o, 0), 151);
    x->non_player = nullptr;
    EXPECT_EQ(get_staff_reputation(x, o, 1), 0);
}

class TestComp : public COMP {
public:
    bool is_club_in_comp(const qx3_club*) override { return true; }
    bool update_club_standing(qx3_club*) override { return false; }
};

struct OneContract : CONTRACT_MANAGER {
    STAFF_CONTRACT contract;
    STAFF_CONTRACT* get_club_contract(const qx3_staff*) const override {
        return contract.staff_id >= 0 ? const_cast<STAFF_CONTRACT*>(&contract) : nullptr;
    }
};

// Statistics from a table (scope, type); anything else as without a block.
struct TableStats : PLAYER_STATS {
    std::map<std::pair<int, int>, double> values;
    double get_stat_value(const qx3_staff_player* player, int scope, int type, float default_value) const override {
        auto it = values.find({scope, type});
        return it != values.end() ? it->second : PLAYER_STATS::get_stat_value(player, scope, type, default_value);
    }
};

class ClubReputationTest : public AttributeTest {
protected:
    qx3_club* k = nullptr;
    qx3_club_comp division, other;
    TestComp comp;
    COMP_STATS stats{nullptr};
    qx3_staff_preferences prefs;
    OneContract contracts;
    TableStats table;
    void SetUp() override {
        AttributeTest::SetUp();
        k = db.club(1);
        k->reputation = 5001;
        division.id = 0;
        division.reputation = 20;
        other.id = 1;
        k->division = &division;
        comp.stats = &stats;
        comp_table.assign(2, nullptr);
        comp_table[0] = &comp;
        stats.team_rows.assign(1, TEAM_STATS_ROW{});
        stats.team_rows[0].club_id = k->id;
        s->preferences = &prefs;
    }
    void TearDown() override {
        comp_table.clear();
        contract_manager = nullptr;
        player_stats = nullptr;
    }
    void place(int team_count, int position, int games, qx3_club_comp* last_division, int last_position) {
        comp.team_count = static_cast<int16_t>(team_count);
        stats.team_rows[0].zones[0] = static_cast<uint8_t>(position);
        stats.team_rows[0].games = static_cast<uint8_t>(games);
        k->last_division = last_division;
        k->last_position = static_cast<int8_t>(last_position);
    }
};

TEST_F(ClubReputationTest, LeaguePlaces) {
    struct Case {
        const char* what;
        int team_count, position, games;
        bool last_here;
        int last_position;
        int16_t expect;
    };
    // Club 5001, division 20 x 500 = 10000.
    const Case cases[] = {
        {"third of ten: factor 1.75", 10, 3, 20, false, 0, 8250},
        {"top of twenty: the division alone", 20, 1, 25, false, 0, 10000},
        {"eighteenth of twenty: the club alone", 20, 18, 20, false, 0, 5001},
        {"no team count: unscaled", 0, 5, 20, false, 0, 8250},
        {"half a season blended with last season's fifth", 20, 1, 10, true, 5, 9475},
        {"no games, last season elsewhere: 1.3", 20, 1, 0, false, 5, 5100},
        {"no games, third of ten last season", 10, 1, 0, true, 3, 8250},
        {"no games, last place unknown", 20, 1, 0, true, 0, 5100},
    };
    for (const Case& c : cases) {
        SetUp();
        place(c.team_count, c.position, c.games, c.last_here ? &division : &other, c.last_position);
        EXPECT_EQ(get_club_reputation_for_player(k, nullptr), c.expect) << c.what;
    }
}

TEST_F(ClubReputationTest, OwnReputationAndBonus) {
    place(10, 3, 20, nullptr, 0);
    contract_manager = &contracts;
    contracts.contract.staff_id = s->id;
    contracts.contract.club_id = k->id;
    prefs.favourite_club[1] = k;
    EXPECT_EQ(get_club_reputation_for_player(k, s), 8250 + 500);
    prefs.favourite_club[1] = nullptr;
    prefs.disliked_club[2] = k;
    EXPECT_EQ(get_club_reputation_for_player(k, s), 8250 - 500);
    // The division's reputation is not above the club's: its own plus the bonus.
    division.reputation = 10;
    EXPECT_EQ(get_club_reputation_for_player(k, s), 5001 - 500);
    // The division does not run.
    division.reputation = 20;
    comp_table[0] = nullptr;
    EXPECT_EQ(get_club_reputation_for_player(k, s), 5001 - 500);
    // No division: the club's own alone.
    k->division = nullptr;
    EXPECT_EQ(get_club_reputation_for_player(k, s), 5001);
    // A contract with another club gives no bonus.
    SetUp();
    place(10, 3, 20, nullptr, 0);
    contract_manager = &contracts;
    contracts.contract.club_id = k->id + 1;
    prefs.favourite_club[0] = k;
    EXPECT_EQ(get_club_reputation_for_player(k, s), 8250);
}

TEST_F(ClubReputationTest, PlayersOwnRecordAtTheClub) {
    place(10, 3, 20, nullptr, 0);
    s->club_contracted = k;
    // Without statistics his record is the league factor itself.
    EXPECT_EQ(get_club_reputation_for_player(k, s), 8250);
    table.values[{6, 20}] = 2.1;
    player_stats = &table;
    // m = (1.75 + 2.1) / 2 = 1.925.
    EXPECT_EQ(get_club_reputation_for_player(k, s), 9475);
    s->club_contracted = db.club(2);
    EXPECT_EQ(get_club_reputation_for_player(k, s), 8250);
}

TEST_F(ClubReputationTest, MissingRowIsReported) {
    stats.team_rows.clear();
    int16_t result = 1;
    std::string out = reports_of([&] { result = get_club_reputation_for_player(k, nullptr); });
    EXPECT_EQ(result, 0);
    EXPECT_NE(out.find("Database.cpp 20094"), std::string::npos);
}

TEST_F(AttributeTest, SortOrders) {
    qx3_club* c[4] = {db.club(0), db.club(1), db.club(2), db.club(3)};
    c[0]->reputation = 100;
    c[1]->reputation = 300;
    c[2]->reputation = 200;
    qx3_club* by_reputation[] = {c[0], nullptr, c[1], c[2]};
    std::qsort(by_reputation, 4, sizeof(qx3_club*), compare_clubs_by_reputation);
    EXPECT_EQ(by_reputation[0], c[1]);
    EXPECT_EQ(by_reputation[1], c[2]);
    EXPECT_EQ(by_reputation[2], c[0]);
    EXPECT_EQ(by_reputation[3], nullptr);

    int32_t ids[] = {0, -1, 2, 1};
    std::qsort(ids, 4, sizeof(int32_t), compare_club_ids_by_reputation);
    EXPECT_EQ(ids[0], 1);
    EXPECT_EQ(ids[1], 2);
    EXPECT_EQ(ids[2], 0);
    EXPECT_EQ(ids[3], -1);
    const int32_t beyond = 9999, none = -1;
    EXPECT_EQ(compare_club_ids_by_reputation(&beyond, &none), 0);

    // Places: latitude and longitude of the stadium's city, smallest first.
    qx3_city cities[3];
    qx3_stadium stadiums[3];
    const double latitude[] = {50, 40, 60}, longitude[] = {-3, 10, 2};
    for (int i = 0; i < 3; ++i) {
        cities[i].latitude = latitude[i];
        cities[i].longtitude = longitude[i];
        stadiums[i].city = cities + i;
        c[i]->stadium = stadiums + i;
    }
    qx3_club* by_place[] = {c[0], c[1], c[2]};
    std::qsort(by_place, 3, sizeof(qx3_club*), compare_clubs_by_latitude);
    EXPECT_EQ(by_place[0], c[1]);
    EXPECT_EQ(by_place[2], c[2]);
    std::qsort(by_place, 3, sizeof(qx3_club*), compare_clubs_by_longitude);
    EXPECT_EQ(by_place[0], c[0]);
    EXPECT_EQ(by_place[2], c[1]);
    qx3_club* homeless = c[3];
    EXPECT_EQ(compare_clubs_by_latitude(&homeless, &c[0]), 0);
    qx3_club* null_club = nullptr;
    std::string out = reports_of([&] { EXPECT_EQ(compare_clubs_by_longitude(&null_club, &c[0]), 0); });
    EXPECT_NE(out.find("Database.cpp 15665"), std::string::npos);
    out = reports_of([&] { EXPECT_EQ(compare_clubs_by_latitude(&c[0], &null_club), 0); });
    EXPECT_NE(out.find("Database.cpp 15626"), std::string::npos);

    // Short names, case counting.
    TinyDb::set(c[0]->short_name, "Zenit");
    TinyDb::set(c[1]->short_name, "Ajax");
    TinyDb::set(c[2]->short_name, "ajax");
    EXPECT_LT(compare_clubs_by_short_name(&c[1], &c[0]), 0);
    EXPECT_NE(compare_clubs_by_short_name(&c[1], &c[2]), 0);
    EXPECT_LT(compare_clubs_by_short_name(&null_club, &c[1]), 0);
}

TEST_F(AttributeTest, StaffNamesAndHistories) {
    TinyDb::set(database.first_names[1].name, "John");
    TinyDb::set(database.second_names[1].name, "Smith");
    TinyDb::set(database.first_names[2].name, "Adam");
    TinyDb::set(database.second_names[2].name, "Young");
    qx3_staff* john = db.staff(1);
    qx3_staff* adam = db.staff(2);
    john->first_name = database.first_names + 1;
    john->second_name = database.second_names + 1;
    adam->first_name = database.first_names + 2;
    adam->second_name = database.second_names + 2;
    qx3_staff* none = nullptr;
    // Born the same day: the surnames decide, case counting.
    TinyDb::set(database.first_names[3].name, "John");
    TinyDb::set(database.second_names[3].name, "smith");
    qx3_staff* small = db.staff(3);
    small->first_name = database.first_names + 3;
    small->second_name = database.second_names + 3;
    john->date_of_birth = small->date_of_birth = adam->date_of_birth;
    EXPECT_NE(compare_staff_by_age(&john, &small), 0);
    EXPECT_LT(compare_staff_by_age(&john, &adam), 0);
    EXPECT_GT(compare_staff_by_name(&john, &adam), 0);     // "John Smith" after "Adam Young"
    EXPECT_LT(compare_staff_by_surname(&john, &adam), 0);  // "Smith, J" before "Young, A"
    EXPECT_LT(compare_staff_by_name(&none, &adam), 0);

    qx3_club_comp a, b;
    a.id = 1;
    b.id = 2;
    auto entry = [](qx3_club_comp* comp, int16_t year) {
        qx3_club_comp_history h;
        h.competition = comp;
        h.year = year;
        return h;
    };
    qx3_club_comp_history list[] = {entry(&b, 1998), entry(&a, 1997), entry(nullptr, 1999), entry(&a, 1999)};
    std::qsort(list, 4, sizeof list[0], compare_comp_history_entries);
    EXPECT_EQ(list[0].competition, &a);
    EXPECT_EQ(list[0].year, 1999);
    EXPECT_EQ(list[1].year, 1997);
    EXPECT_EQ(list[2].competition, &b);
    EXPECT_EQ(list[3].competition, nullptr);
    const qx3_club_comp_history unset = entry(&a, -1), later = entry(&a, 2001);
    EXPECT_EQ(compare_comp_history_entries(&unset, &later), 0);

    // Empty squad slots go to the end.
    qx3_staff* squad[] = {nullptr, db.player(3), nullptr, db.player(4), db.staff(6)};
    database.players[3].current_reputation = 100;
    database.players[4].current_reputation = 300;
    db.staff(6)->player = nullptr;
    std::qsort(squad, 5, sizeof(qx3_staff*), compare_players_by_current_reputation);
    EXPECT_EQ(squad[0], db.staff(4));
    EXPECT_EQ(squad[1], db.staff(3));
    EXPECT_EQ(squad[2], db.staff(6));
    EXPECT_EQ(squad[3], nullptr);
    EXPECT_EQ(squad[4], nullptr);
}

// ---- Strength and weakness flags ----

// The k-th draw (from 1) after seeding, as random(n).
int draw_at(uint32_t seed, int k, int n) {
    seed_random(seed);
    for (int i = 1; i < k; ++i) get_random(1);
    return get_random(n);
}

class FlagTest : public AttributeTest {
protected:
    qx3_club* club = nullptr;
    void SetUp() override {
        AttributeTest::SetUp();
        club = db.club(0);
        for (int8_t& v : p->positions) v = 1;
        for (int8_t& v : p->sides) v = 1;
    }
    void TearDown() override {
        staff_runtime_table.clear();
        transfer_manager = nullptr;
        player_stats = nullptr;
        match_services = match_services_defaults;
        tactics = nullptr;
    }
    // Every stored attribute at one value, the relative ones at another.
    void profile(int plain, int relative) {
        for (int8_t& v : p->attributes) v = static_cast<int8_t>(plain);
        for (int f : {PA_ANTICIPATION, PA_CROSSING, PA_DECISIONS, PA_DRIBBLING, PA_FINISHING, PA_HANDLING,
                      PA_HEADING, PA_LONG_SHOTS, PA_MARKING, PA_MOVEMENT, PA_ONE_ON_ONES, PA_PASSING,
                      PA_PENALTIES, PA_POSITIONING, PA_REFLEXES, PA_TACKLING, PA_THROW_INS, PA_VISION})
            p->attributes[f] = static_cast<int8_t>(relative);
        s->temperament = static_cast<int8_t>(plain);
    }
    // The number of draws a call makes.
    int draws(const std::function<void()>& call) {
        seed_random(77);
        const int before = get_random_index();
        call();
        return (get_random_index() - before + random_table_size) % random_table_size;
    }
};

TEST_F(FlagTest, NothingForMissingArguments) {
    EXPECT_EQ(get_player_strength_flags(nullptr, club), 0);
    EXPECT_EQ(get_player_strength_flags(s, nullptr), 0);
    EXPECT_EQ(get_player_weakness_flags(s, nullptr), 0);
    s->player = nullptr;
    EXPECT_EQ(get_player_weakness_flags(s, club), 0);
}

TEST_F(FlagTest, PositionBits) {
    struct Case {
        int gk, def, dm, mid, am, att, right, left, central;
        int32_t strength, weakness;
    };
    const Case cases[] = {
        {20, 1, 1, 1, 1, 1, 1, 1, 1, 0x1, 0},
        {1, 20, 1, 1, 1, 1, 1, 1, 20, 0x4, 0x20},
        {1, 20, 1, 1, 1, 1, 20, 1, 1, 0x2, 0x10},
        {1, 20, 1, 1, 1, 1, 1, 20, 20, 0x2 | 0x4, 0x10 | 0x20},
        {1, 1, 20, 1, 1, 1, 14, 14, 1, 0x8, 0x40},
        {1, 1, 20, 1, 1, 1, 15, 1, 1, 0, 0},
        {1, 1, 1, 20, 1, 1, 1, 14, 1, 0x10, 0x80},
        {1, 1, 1, 1, 20, 1, 1, 1, 1, 0x20, 0x100},
        {1, 1, 1, 1, 1, 20, 1, 1, 1, 0x40, 0x200},
        // The ten ratings behind the versatility bits sum above 110.
        {1, 20, 20, 20, 20, 20, 8, 1, 1, 0x8 | 0x10 | 0x20 | 0x40 | 0x80, 0x40 | 0x80 | 0x100 | 0x200 | 0x800000},
    };
    constexpr int32_t position_strengths = 0xFF, position_weaknesses = 0x3F0 | 0x800000;
    profile(10, 0);
    for (const Case& c : cases) {
        const int8_t ratings[] = {static_cast<int8_t>(c.gk),  1, static_cast<int8_t>(c.def),
                                  static_cast<int8_t>(c.dm),  static_cast<int8_t>(c.mid),
                                  static_cast<int8_t>(c.am),  static_cast<int8_t>(c.att), 1};
        for (int i = 0; i < 8; ++i) p->positions[i] = ratings[i];
        p->sides[PS_RIGHT] = static_cast<int8_t>(c.right);
        p->sides[PS_LEFT] = static_cast<int8_t>(c.left);
        p->sides[PS_CENTRAL] = static_cast<int8_t>(c.central);
        seed_random(5);
        EXPECT_EQ(get_player_strength_flags(s, club) & position_strengths, c.strength) << c.def << c.dm << c.mid;
        EXPECT_EQ(get_player_weakness_flags(s, club) & position_weaknesses, c.weakness) << c.def << c.dm << c.mid;
    }
}

// Profiles whose every test is decided whatever the draws: the flags, and the
// number of draws, which counts where each test stops.
TEST_F(FlagTest, DecidedProfilesAndTheirDraws) {
    profile(20, 60);
    s->temperament = 20;
    p->attributes[PA_DIRTINESS] = 1;
    p->attributes[PA_AGGRESSION] = 1;
    int32_t strength = 0, weakness = 0;
    EXPECT_EQ(draws([&] { strength = get_player_strength_flags(s, club); }), 17);
    EXPECT_EQ(strength, 0x100 | 0x200 | 0x800 | 0x1000 | 0x2000 | 0x4000 | 0x20000 | 0x100000 | 0x200000 |
                            0x400000 | 0x8000);
    EXPECT_EQ(draws([&] { weakness = get_player_weakness_flags(s, club); }), 14);
    EXPECT_EQ(weakness, 0x80000);

    profile(1, -60);
    EXPECT_EQ(draws([&] { strength = get_player_strength_flags(s, club); }), 14);
    EXPECT_EQ(strength, 0);
    EXPECT_EQ(draws([&] { weakness = get_player_weakness_flags(s, club); }), 15);
    // Jumping, technique and work rate are left to their draws.
    EXPECT_EQ(weakness & ~(0x1000 | 0x2000 | 0x4000), 0x2 | 0x400 | 0x8000 | 0x20000 | 0x400000);
}

// One draw per test at a known place: with fixed seeds each flag follows its
// own draw, as random(n) of the table.
TEST_F(FlagTest, StrengthDrawsInTableOrder) {
    profile(10, 0);
    auto& a = p->attributes;
    a[PA_STAMINA] = 16;
    a[PA_PASSING] = 25;
    a[PA_POSITIONING] = -60;
    a[PA_JUMPING] = 17;
    a[PA_TECHNIQUE] = 18;
    a[PA_WORK_RATE] = 16;
    a[PA_ANTICIPATION] = 29;
    a[PA_FLAIR] = 18;
    a[PA_MOVEMENT] = 35;
    a[PA_PACE] = 17;
    a[PA_ACCELERATION] = 16;
    a[PA_CONSISTENCY] = 17;
    a[PA_DRIBBLING] = 20;
    staff_runtime_table.assign(40, STAFF_STATE{});
    staff_runtime_table[0].interest_flags = 0x42;  // two interested clubs
    TRANSFER_MANAGER no_deals;
    transfer_manager = &no_deals;
    auto attr = [&](int index) { return get_player_attribute(s, index); };
    struct Step {
        int place, n;
        std::function<bool(int)> passes;
        int32_t bit;
    };
    const Step steps[] = {
        {1, 3, [](int r) { return r < 2; }, 0x1000000},
        {2, 3, [&](int r) { return a[PA_STAMINA] > 15 + r; }, 0x100},
        {3, 50, [&](int r) { return a[PA_PASSING] > r; }, 0x200},
        {5, 5, [&](int r) { return a[PA_JUMPING] > 15 + r; }, 0x800},
        {6, 5, [&](int r) { return a[PA_TECHNIQUE] > 15 + r; }, 0x1000},
        {7, 5, [&](int r) { return a[PA_WORK_RATE] > 15 + r; }, 0x2000},
        {8, 5, [&](int r) { return attr(4) > 15 + r; }, 0x4000},
        {9, 5, [&](int r) { return attr(13) > 15 + r; }, 0x20000},
        {10, 5, [&](int r) { return attr(20) > 15 + r; }, 0x100000},
        {11, 5, [&](int r) { return attr(21) > 15 + r; }, 0x200000},
        {12, 5, [&](int r) { return attr(1) > 15 + r; }, 0x400000},
        {13, 3, [&](int r) { return a[PA_CONSISTENCY] > 16 + r; }, 0x8000},
    };
    std::set<int32_t> seen;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        int32_t expect = 0;
        for (const Step& st : steps)
            if (st.passes(draw_at(seed, st.place, st.n))) expect |= st.bit;
        seed_random(seed);
        EXPECT_EQ(get_player_strength_flags(s, club), expect) << "seed " << seed;
        seen.insert(expect);
    }
    // The seeds reach many outcomes, so each bit follows its own draw.
    EXPECT_GT(seen.size(), 20u);
}

TEST_F(FlagTest, WeaknessDrawsInTableOrder) {
    profile(10, 0);
    auto& a = p->attributes;
    s->temperament = 6;
    a[PA_AGGRESSION] = 16;
    a[PA_NATURAL_FITNESS] = 5;
    a[PA_STAMINA] = 10;
    a[PA_PASSING] = -20;
    a[PA_POSITIONING] = 10;
    a[PA_JUMPING] = 7;
    a[PA_TECHNIQUE] = 5;
    a[PA_WORK_RATE] = 6;
    a[PA_ANTICIPATION] = -25;
    a[PA_DIRTINESS] = 18;
    a[PA_CONSISTENCY] = 8;
    a[PA_DRIBBLING] = 20;
    a[PA_FLAIR] = 15;
    a[PA_MOVEMENT] = 20;
    TableStats stats;
    stats.values[{2, 10}] = 1;  // a yellow card: the temper test is decided by its draw
    player_stats = &stats;
    ASSERT_GT(get_player_attribute(s, 11), 14);
    ASSERT_LE(get_player_attribute(s, 11), 17);
    auto attr = [&](int index) { return get_player_attribute(s, index); };
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        auto r = [seed](int place, int n) { return draw_at(seed, place, n); };
        int32_t expect = 0;
        if (s->temperament < 5 + r(1, 4)) expect |= 0x1;
        const int n = (a[PA_NATURAL_FITNESS] < r(3, 12) ? 7 : 4);
        if (a[PA_STAMINA] < 8 + r(4, n)) expect |= 0x2;
        if (a[PA_PASSING] < r(5, -50)) expect |= 0x400;
        if (a[PA_JUMPING] < r(7, 15)) expect |= 0x1000;
        if (a[PA_TECHNIQUE] < r(8, 10)) expect |= 0x2000;
        if (a[PA_WORK_RATE] < r(9, 12)) expect |= 0x4000;
        if (a[PA_ANTICIPATION] < r(10, -50)) expect |= 0x8000;
        if (a[PA_DIRTINESS] + a[PA_AGGRESSION] > 25 + r(11, 20)) expect |= 0x10000;
        if (a[PA_CONSISTENCY] < 12 - r(12, 10)) expect |= 0x20000;
        if (a[PA_FLAIR] > 13 + r(14, 5)) expect |= 0x80000;
        ASSERT_FALSE(attr(20) < 7);
        seed_random(seed);
        EXPECT_EQ(get_player_weakness_flags(s, club), expect) << "seed " << seed;
    }
}

// Statistics decide the bits that draw nothing, and the bits whose second
// part reads them.
TEST_F(FlagTest, StatisticBits) {
    profile(10, 0);
    TableStats stats;
    player_stats = &stats;
    auto strength = [&] {
        seed_random(3);
        return get_player_strength_flags(s, club);
    };
    auto weakness = [&] {
        seed_random(3);
        return get_player_weakness_flags(s, club);
    };
    stats.values = {{{2, 14}, 9}};
    EXPECT_TRUE(strength() & 0x800000);
    stats.values = {{{2, 14}, 8}};
    EXPECT_FALSE(strength() & 0x800000);
    // Accurate, sparing shooter: few shots, on target, scoring little.
    stats.values = {{{2, 21}, 2.5}, {{2, 16}, 60}, {{2, 1}, 10}, {{2, 2}, 3}};
    EXPECT_TRUE(strength() & 0x80000);
    EXPECT_TRUE(weakness() & 0x200000);
    stats.values[{2, 2}] = 4;
    EXPECT_FALSE(strength() & 0x80000);
    EXPECT_TRUE(weakness() & 0x200000);
    // A goalscorer: league minutes above 1400 - reputation / 10, senior goals
    // above 0.7 per game whatever the draw.
    p->current_reputation = 4000;
    stats.values = {{{2, 22}, 1001}, {{6, 1}, 10}, {{6, 2}, 8}};
    EXPECT_TRUE(strength() & 0x40000);
    stats.values = {{{2, 22}, 1000}, {{6, 1}, 10}, {{6, 2}, 8}};
    EXPECT_FALSE(strength() & 0x40000);
    // Weak finishing: minutes played, finishing plus accuracy below 20, senior
    // goals under 0.35 a game. The shooting rate reads zero without shots.
    p->attributes[PA_FINISHING] = -100;
    stats.values = {{{2, 22}, 900}, {{2, 16}, 0}, {{6, 1}, 20}, {{6, 2}, 6}};
    EXPECT_TRUE(weakness() & 0x100000);
    stats.values[{6, 2}] = 7;
    EXPECT_FALSE(weakness() & 0x100000);
    // Passing lifted by completion (80 - 65) and assists (5 x 50 / 10) once
    // the league minutes pass 180.
    p->attributes[PA_PASSING] = 10;
    stats.values = {{{2, 22}, 181}, {{2, 13}, 80}, {{2, 5}, 5}, {{2, 1}, 10}};
    EXPECT_TRUE(strength() & 0x200);  // 10 + 15 + 25 = 50 > random(50)
    stats.values[{2, 22}] = 180;
    p->attributes[PA_PASSING] = -10;
    EXPECT_FALSE(strength() & 0x200);  // no bonus: -10 is never above random(50)
    // Without appearances the assist rate counts nothing.
    stats.values = {{{2, 22}, 181}, {{2, 13}, 80}, {{2, 5}, 5}, {{2, 1}, 0}};
    p->attributes[PA_PASSING] = 35;
    EXPECT_TRUE(strength() & 0x200);  // 35 + 15 = 50
}

TEST_F(FlagTest, WantedPlayer) {
    profile(10, 0);
    staff_runtime_table.assign(40, STAFF_STATE{});
    staff_runtime_table[0].interest_flags = 0x0F;
    auto strength = [&] {
        seed_random(9);
        return get_player_strength_flags(s, club) & 0x1000000;
    };
    // Without the transfer manager the bit is never set.
    EXPECT_EQ(strength(), 0);
    struct AgreedDeal : TRANSFER_MANAGER {
        int answer = 0;
        int has_agreed_future_transfer(const qx3_staff*, TRANSFER_OFFER**) override { return answer; }
    } deals;
    transfer_manager = &deals;
    EXPECT_EQ(strength(), 0x1000000);
    deals.answer = 1;
    EXPECT_EQ(strength(), 0);
    deals.answer = 0;
    staff_runtime_table[0].interest_flags = 0xF0;
    EXPECT_EQ(strength(), 0);
}

TEST_F(FlagTest, JadednessAndPlaceInTheTeam) {
    profile(10, 0);
    p->attributes[PA_STAMINA] = 20;
    auto weakness = [&] {
        seed_random(11);
        return get_player_weakness_flags(s, club);
    };
    EXPECT_FALSE(weakness() & 0x8);
    match_services.injury_manager_exists = [] { return true; };
    match_services.get_jadedness = [](qx3_staff*) { return int16_t{1250}; };
    EXPECT_TRUE(weakness() & 0x8);  // 1250 > 750 + random(500) always
    match_services.get_jadedness = [](qx3_staff*) { return int16_t{750}; };
    EXPECT_FALSE(weakness() & 0x8);

    // In the first eleven of the club, rated below 150 + random(40) for the
    // position of his place.
    TempFolder empty;
    ScopedEnv folder("QX3_TACTICS", empty.path().c_str());
    testing::internal::CaptureStderr();
    TACTICS store(nullptr);
    testing::internal::GetCapturedStderr();
    tactics = &store;
    ASSERT_EQ(store.set_selected_player(3, s, club, 0), 1);
    // Slot 3 of the default formation is D CL. Rated 1 everywhere his
    // position score there is -100 - 124 + (10 + 10 - 120) = -324.
    ASSERT_EQ(store.get_team_formation(club, 0)->get_slot_position(3, 0), POS_D | POS_CL);
    EXPECT_TRUE(weakness() & 0x4);
    // A natural defender rated 20 centrally: 0 + 100 + (10 + 200 - 120) = 190,
    // never below 150 + random(40).
    p->positions[PP_DEFENDER] = 20;
    p->sides[PS_CENTRAL] = 20;
    EXPECT_EQ(rate_player_for_position(s, POS_D | POS_CL, 0x800, nullptr, -1, nullptr), 190);
    EXPECT_FALSE(weakness() & 0x4);
    // A substitute is not judged.
    p->positions[PP_DEFENDER] = 1;
    p->sides[PS_CENTRAL] = 1;
    store.clear_selection(club, 0);
    store.set_selected_player(11, s, club, 0);
    EXPECT_FALSE(weakness() & 0x4);
}

}  // namespace
