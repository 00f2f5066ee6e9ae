// The services of not-yet-built owners: every one has its least behaviour,
// and the match player calls them as its rules say (recording fakes).
#include "Database.h"
#include "Database_attributes.h"
#include "Database_ratings.h"
#include "contract_manager.h"
#include "db_records.h"
#include "formation.h"
#include "injury_manager.h"
#include "match_eng.h"
#include "match_pl.h"
#include "match_services.h"
#include "comp.h"
#include "fixture.h"
#include "match_neighbours.h"
#include "stadium.h"
#include "utils.h"
#include "../lib/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

template <class TABLE> void expect_every_service_set(const TABLE& table) {
    static_assert(sizeof(TABLE) % sizeof(void*) == 0);
    void* entries[sizeof(TABLE) / sizeof(void*)];
    std::memcpy(entries, &table, sizeof table);
    for (size_t i = 0; i < sizeof(TABLE) / sizeof(void*); ++i) EXPECT_NE(entries[i], nullptr) << i;
}

TEST(MatchServices, EveryServiceHasItsLeastBehaviour) {
    expect_every_service_set(match_services_defaults);
    expect_every_service_set(match_neighbours_defaults);
    // Without a game's injury manager every player is fit and fresh.
    EXPECT_EQ(INJURY_MANAGER::get_condition(nullptr, 0), 10000);
    EXPECT_EQ(INJURY_MANAGER::get_injury_status(nullptr), 0);
    EXPECT_FALSE(MEDIA_MANAGER::has_recent_story(nullptr, nullptr, 0, 39, 7));
    EXPECT_FALSE(match_neighbours.is_suspended(nullptr, nullptr, 0, nullptr));
}

TEST(MatchServices, NonPlayerRatingsFollowTheFormula) {
    struct {
        int ability, rating, expected;
    } cases[] = {{100, 10, 14}, {0, 1, 7}, {200, 20, 20}};
    for (const auto& c : cases) {
        qx3_staff_non_player np;
        np.current_ability = static_cast<int16_t>(c.ability);
        np.attributes[NPA_TACTICS] = static_cast<int8_t>(c.rating);
        EXPECT_EQ(get_non_player_rating(&np, np.attributes[NPA_TACTICS]), c.expected) << c.ability;
    }
}

// What the fakes saw.
std::vector<const qx3_staff*> scheduled, conditioned;
STAFF_CONTRACT contract;
const qx3_club* contract_club = nullptr;

// A contract manager that hands out the one contract above.
struct FAKE_CONTRACTS : CONTRACT_MANAGER {
    STAFF_CONTRACT* get_contract_with_club(const qx3_staff*, const qx3_club* c) const override {
        contract_club = c;
        return &contract;
    }
};

TEST(MatchServices, SetUpAndAttributesAskTheOwners) {
    match_services = match_services_defaults;
    scheduled.clear();
    conditioned.clear();
    match_services.ensure_player_schedule = [](qx3_staff* s, int) { scheduled.push_back(s); };
    match_services.get_condition = [](qx3_staff* s, int) -> int16_t {
        conditioned.push_back(s);
        return 8200;
    };
    FAKE_CONTRACTS contracts;
    contract_manager = &contracts;
    auto engine = std::make_unique<QX3_MATCH_ENGINE>();
    auto formation = std::make_unique<FORMATION>();
    formation->init_default();
    engine->formation[0] = engine->formation[1] = formation.get();
    qx3_staff staff;
    qx3_staff_player player;
    for (int8_t& a : player.attributes) a = 10;
    player.current_ability = 100;
    player.potential_ability = 150;
    staff.player = &player;
    staff.professionalism = 18;
    staff.ambition = 18;
    staff.year_of_birth = 25;
    MATCH_PLAYER p;
    p.setup(engine.get(), &staff, 0, 4, 4);
    EXPECT_EQ(scheduled, std::vector<const qx3_staff*>{&staff});
    EXPECT_EQ(conditioned.front(), &staff);
    EXPECT_EQ(p.condition, 8200.0f);
    EXPECT_EQ(p.period_condition, 8200.0f);
    // A generated fill-in player stops before the contract moods; one in the
    // staff table gets them: reason bits 0x17 lift a professional's work rate.
    qx3_staff table[1] = {staff};
    qx3_staff* saved_staff = database.staff;
    const int32_t saved_count = database.staff_count;
    database.staff = table;
    database.staff_count = 1;
    p.staff = &table[0];
    contract.unhappiness_reasons = 0;
    p.update_match_attributes();
    const float plain = p.work_rate;
    contract.unhappiness_reasons = 0x01;
    p.update_match_attributes();
    EXPECT_NEAR(p.work_rate, plain * 1.1f, 1e-3);
    database.staff = saved_staff;
    database.staff_count = saved_count;
    contract_manager = nullptr;
    match_services = match_services_defaults;
}

// The stadium values of a fixture are its attendance as the game's stadium
// object works it out (total, home and away supporters; the total is the
// stadium value), so that the crowd factors of the set-up see the real
// crowd; with no stadium object there are none.
TEST(MatchServices, StadiumValuesAreTheFixturesAttendance) {
    TempFolder temp;
    ScopedEnv env{"QX3_TEMP", temp.path().c_str()};
    comp_table.clear();
    qx3_nation nation;
    qx3_city home_city, away_city;
    qx3_stadium home_ground, away_ground;
    qx3_club home, away;
    qx3_club_comp division;
    home_city.nation = away_city.nation = &nation;
    away_city.latitude = 3;
    home_ground.city = &home_city;
    away_ground.city = &away_city;
    home_ground.capacity = away_ground.capacity = 20000;
    division.id = 1000000;  // no running competition
    division.reputation = 10;
    for (qx3_club* c : {&home, &away}) {
        c->nation = &nation;
        c->division = &division;
        c->reputation = 5000;
        c->minimum_attendance = 5000;
        c->maximum_attendance = 35000;
    }
    home.stadium = &home_ground;
    away.stadium = &away_ground;
    home.attendance = 30000;
    away.attendance = 5000;
    FIXTURE f;
    f.comp = &division;
    f.home = &home;
    f.away = &away;
    f.type = FIXTURE_LEAGUE;
    f.stadium = &home_ground;

    int32_t out[3] = {1, 2, 3};
    ASSERT_EQ(stadium_manager, nullptr);
    EXPECT_EQ(match_neighbours_defaults.get_fixture_values(&f, out), 0);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 0);
    EXPECT_EQ(out[2], 0);

    testing::internal::CaptureStderr();
    stadium_manager = new STADIUM();
    testing::internal::GetCapturedStderr();
    seed_random(7);
    ATTENDANCE expected;
    const int32_t total = stadium_manager->compute_attendance(&f, &expected);
    seed_random(7);
    EXPECT_EQ(match_neighbours_defaults.get_fixture_values(&f, out), total);
    EXPECT_EQ(out[0], expected.total);
    EXPECT_EQ(out[1], expected.home);
    EXPECT_EQ(out[2], expected.away);
    // At a home ground of 20000 the away supporters get 5 to 15 percent of
    // the places, the home supporters at most the rest.
    EXPECT_GE(out[2], 1);
    EXPECT_LE(out[2], 3000);
    EXPECT_LE(out[1], 20000 - 1000);
    delete stadium_manager;
    stadium_manager = nullptr;
}

}  // namespace
