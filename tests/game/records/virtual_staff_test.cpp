// Generated fill-in players: position classes, the ranges of spare records,
// the passes over the classes with their targets and squads, the fields of
// a fill-in, identical repeats with the second generator restored, and the
// fill-ins around a fixture and a squad view.
#include "virtual_staff.h"

#include "Database.h"
#include "Date.h"
#include "accessor_fixture.h"
#include "comp.h"
#include "fixture.h"
#include "game_state.h"
#include "league.h"
#include "utils.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace {

enum { GK, SW, DEF, DM, MID, AM, ATT };
enum { RIGHT, LEFT, CENTRAL };

qx3_staff_player rated(std::initializer_list<std::pair<int, int>> positions,
                       std::initializer_list<std::pair<int, int>> sides) {
    qx3_staff_player p;
    for (auto [k, v] : positions) p.positions[k] = static_cast<int8_t>(v);
    for (auto [k, v] : sides) p.sides[k] = static_cast<int8_t>(v);
    return p;
}

TEST(FillIns, PositionClassesComeFromTheRatingsOfFifteenAndMore) {
    const struct {
        qx3_staff_player p;
        int expected;
    } cases[] = {
        {rated({{GK, 15}, {DEF, 20}}, {}), 0},
        {rated({{DEF, 15}}, {{LEFT, 15}, {RIGHT, 15}}), 1},
        {rated({{SW, 16}}, {{RIGHT, 15}}), 2},
        {rated({{DEF, 18}}, {{CENTRAL, 20}, {LEFT, 14}}), 3},
        {rated({{DM, 15}}, {{LEFT, 17}}), 4},
        {rated({{AM, 15}}, {{RIGHT, 14}}), 5},
        {rated({{MID, 19}}, {{RIGHT, 15}}), 6},
        {rated({{ATT, 15}}, {{LEFT, 20}}), 7},
        {rated({{GK, 14}, {DEF, 14}, {MID, 14}, {ATT, 14}}, {{LEFT, 20}}), -1},
    };
    int n = 0;
    for (const auto& c : cases) EXPECT_EQ(VIRTUAL_STAFF::get_position_class(&c.p), c.expected) << n++;
    EXPECT_EQ(VIRTUAL_STAFF::get_position_class(nullptr), -1);
}

TEST(FillIns, EachRangeCodeHasItsOwnSpareRecords) {
    TinyDb db(1, 2, 100);
    database.player_count = 60;
    const struct {
        int code;
        bool fixture, home;
        int32_t b;  // -1: no range
    } cases[] = {
        {0, true, true, 0},      {0, true, false, 25},   {7, true, true, 350},  {15, true, false, 775},
        {-2, true, true, 800},   {-2, true, false, 825}, {-3, true, true, 850}, {-3, true, false, 875},
        {-1, true, true, -1},    {-4, true, false, -1},  {16, true, true, -1},  {0, false, false, 900},
        {16, false, true, 1300}, {17, false, false, -1},
    };
    for (const auto& c : cases) {
        int32_t s = -1, p = -1;
        const bool found = VIRTUAL_STAFF::get_filler_range(c.code, c.fixture, c.home, &s, &p);
        EXPECT_EQ(found, c.b >= 0) << c.code << c.fixture << c.home;
        if (found) {
            EXPECT_EQ(s, 100 + c.b) << c.code;
            EXPECT_EQ(p, 60 + c.b) << c.code;
        }
    }
    testing::internal::CaptureStderr();
    EXPECT_FALSE(VIRTUAL_STAFF::get_filler_range(-1, false, true, nullptr, nullptr));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("virtual_staff.cpp 1489"), std::string::npos);
}

// Two nations, eight clubs of nation 0 (club 0 and 1 reputation 5000), and
// 40 players to copy: five of each class, goalkeepers rated 20.
class FillInWorld : public testing::Test {
protected:
    TinyDb db{2, 8, 40};
    DATE saved_date = current_date;
    qx3_club_comp division;
    std::unique_ptr<LEAGUE> league;

    void SetUp() override {
        DATABASE& d = database;
        d.staff_store.allocate(40 + DB_STAFF_ROOM);
        d.staff = d.staff_store.records.get();
        d.player_store.allocate(40 + DB_STAFF_ROOM);
        d.players = d.player_store.records.get();
        for (int32_t i = 0; i < 40 + DB_STAFF_ROOM; ++i) d.staff[i].id = d.players[i].id = i;
        const qx3_staff_player templates[8] = {
            rated({{GK, 20}}, {}),
            rated({{DEF, 16}}, {{LEFT, 17}}),
            rated({{DEF, 16}}, {{RIGHT, 17}}),
            rated({{DEF, 16}}, {{CENTRAL, 17}}),
            rated({{MID, 16}}, {{LEFT, 17}}),
            rated({{MID, 16}}, {{CENTRAL, 17}}),
            rated({{MID, 16}}, {{RIGHT, 17}}),
            rated({{ATT, 16}}, {{CENTRAL, 15}}),
        };
        for (int32_t i = 0; i < 40; ++i) {
            d.players[i] = templates[i % 8];
            d.players[i].id = i;
            d.players[i].attributes[0] = static_cast<int8_t>(i);  // marks the template
        }
        for (int32_t i = 0; i < 8; ++i) {
            d.clubs[i].nation = &d.nations[0];
            d.clubs[i].reputation = 5000;
        }
        for (int32_t i = 0; i < 8; ++i) {
            d.first_names[i].nation = d.second_names[i].nation = 0;
            d.first_names[i].count = d.second_names[i].count = static_cast<int8_t>(i + 1);
        }
        current_date = DATE::from_day_of_year(200, 2001);
        seed_random(777);
    }
    void TearDown() override {
        comp_table.clear();
        database.club_comps = nullptr;
        database.club_comp_count = 0;
        current_date = saved_date;
    }
    // Club 1's division runs and nation 0 plays its leagues.
    void run_division() {
        division.id = 0;
        division.nation = &database.nations[0];
        database.club_comps = &division;
        database.club_comp_count = 1;
        league = std::make_unique<LEAGUE>();
        league->record = &division;
        league->kind = COMP_KIND_LEAGUE;
        league->team_count = 8;
        comp_table.assign(1, league.get());
        db.club(1)->division = &division;
        database.nations[0].league_selection = 2;
    }
    static std::vector<qx3_staff*> fillers(const qx3_club* c) {
        std::vector<qx3_staff*> out;
        for (qx3_staff* s : c->squad)
            if (s && is_filler(s)) out.push_back(s);
        return out;
    }
    static int age(const qx3_staff* s) {
        return current_date.year - s->date_of_birth.year - (s->date_of_birth.day > current_date.day ? 1 : 0);
    }
};

TEST_F(FillInWorld, ABackgroundClubIsFilledClassByClassToItsTargetsWithFullAbility) {
    VIRTUAL_STAFF v;
    qx3_club* club = db.club(0);
    const int32_t s0 = database.staff_count + 800, p0 = database.player_count + 800;
    v.fill_club(club, s0, p0, nullptr);
    const std::vector<qx3_staff*> made = fillers(club);
    // Three passes over the eight classes and a fourth place: 25 places,
    // each made; after twenty on the first squad the reserve squad takes
    // the places the minimums no longer call for.
    ASSERT_EQ(made.size(), 25u);
    std::map<int, int> per_class, second_per_class;
    for (size_t i = 0; i < made.size(); ++i) {
        qx3_staff* s = made[i];
        EXPECT_EQ(s->id, s0 + static_cast<int32_t>(i));
        EXPECT_EQ(s, club->squad[i]);
        ASSERT_NE(s->player, nullptr);
        EXPECT_EQ(s->player, &database.players[p0 + static_cast<int32_t>(i)]);
        EXPECT_EQ(s->player->id, p0 + static_cast<int32_t>(i));
        const int k = VIRTUAL_STAFF::get_position_class(s->player);
        ++per_class[k];
        if (s->playing_squad == 2) ++second_per_class[k];
        else EXPECT_EQ(s->playing_squad, 1);
        EXPECT_EQ(s->club_contracted, club);
        EXPECT_EQ(s->nation_contracted, nullptr);
        EXPECT_EQ(s->club_job, 11);
        EXPECT_EQ(s->nation_job, 0);
        EXPECT_EQ(s->nation, &database.nations[0]);
        EXPECT_EQ(s->classification, 2);
        EXPECT_EQ(s->estimated_wage, 1000);
        EXPECT_EQ(s->estimated_value, 0);
        EXPECT_GE(s->adaptability, 1);
        EXPECT_LE(s->adaptability, 10);
        for (int8_t b : {s->ambition, s->determination, s->loyalty, s->pressure, s->professionalism, s->sportsmanship,
                         s->temperament})
            EXPECT_EQ(b, 10);
        EXPECT_EQ(s->club_date_joined.year, 2000);
        EXPECT_EQ(s->club_contract_expires.year, 2007);
        EXPECT_EQ(s->nation_date_joined.year, 1972);  // the default date
        EXPECT_EQ(s->player->home_reputation + s->player->current_reputation + s->player->world_reputation, 0);
        EXPECT_EQ(s->player->squad_number, 0);  // no squad numbers where the division does not run
        // Not young: born from (2001 / 3 x 3) - 17 = 1984 back 13 years.
        EXPECT_GE(s->date_of_birth.year, 1971);
        EXPECT_LE(s->date_of_birth.year, 1984);
        EXPECT_EQ(s->year_of_birth, age(s));
        // Reputation 5000: 5000 / 25 - 100; a reserve 30 to 70 less.
        if (s->playing_squad == 1) {
            EXPECT_EQ(s->player->current_ability, 100);
        } else {
            EXPECT_GE(s->player->current_ability, 30);
            EXPECT_LE(s->player->current_ability, 70);
        }
        EXPECT_EQ(s->player->potential_ability, s->player->current_ability);
    }
    EXPECT_EQ(per_class, (std::map<int, int>{{0, 4}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}}));
    EXPECT_EQ(second_per_class, (std::map<int, int>{{0, 1}, {4, 1}, {6, 1}}));
}

TEST_F(FillInWorld, TheSameClubIsFilledAlikeAndTheSecondGeneratorIsReseededFromTheGame) {
    VIRTUAL_STAFF v;
    qx3_club* club = db.club(0);
    const int32_t s0 = database.staff_count + 0, p0 = database.player_count + 0;
    seed_random(31);
    const uint32_t expected_seed = static_cast<uint32_t>(get_random(30000) + 1);
    game_srand(expected_seed);
    const int expected_next = game_rand();

    seed_random(31);
    v.fill_club(club, s0, p0, nullptr);
    EXPECT_EQ(game_rand(), expected_next);
    struct MADE {
        qx3_name* first;
        qx3_name* second;
        uint16_t year;
        int16_t day;
        int8_t marker;
        int8_t adaptability;
        bool operator==(const MADE&) const = default;
    };
    auto made = [&] {
        std::vector<MADE> out;
        for (qx3_staff* s : fillers(club))
            out.push_back({s->first_name, s->second_name, s->date_of_birth.year, s->date_of_birth.day,
                           s->player->attributes[0], s->adaptability});
        return out;
    };
    const std::vector<MADE> first = made();
    ASSERT_EQ(first.size(), 25u);
    // Filled again from another range at another point of the game's
    // generator: the fill-ins of the first are taken out, the new ones the
    // same people.
    seed_random(99);
    v.fill_club(club, database.staff_count + 900, database.player_count + 900, nullptr);
    EXPECT_EQ(made(), first);
    EXPECT_EQ(fillers(club)[0]->id, database.staff_count + 900);
    EXPECT_EQ(fillers(club).size(), 25u);
}

TEST_F(FillInWorld, APlayedClubGetsYoungWeakenedFillInsAndValuesBelowOneBecomeOne) {
    run_division();
    VIRTUAL_STAFF v;
    qx3_club* club = db.club(1);
    v.fill_club(club, database.staff_count + 800, database.player_count + 800, nullptr);
    const std::vector<qx3_staff*> made = fillers(club);
    ASSERT_EQ(made.size(), 25u);
    int first_squad = 0;
    for (qx3_staff* s : made) {
        EXPECT_GE(age(s), 16);
        EXPECT_LE(age(s), 19);
        EXPECT_EQ(s->date_of_birth.year, 1984);
        const int16_t a = s->player->current_ability;
        if (s->playing_squad == 1) {
            ++first_squad;
            EXPECT_GE(a, 30);
            EXPECT_LE(a, 70);
        } else {
            EXPECT_GE(a, 1);  // 100 - 60..140
            EXPECT_LE(a, 40);
        }
    }
    // Until twenty are available they join the first squad.
    EXPECT_EQ(first_squad, 20);

    // A club of reputation 1000: 1000 / 25 - 100 is below 1.
    qx3_club* weak = db.club(2);
    weak->reputation = 1000;
    v.fill_club(weak, database.staff_count + 850, database.player_count + 850, nullptr);
    ASSERT_FALSE(fillers(weak).empty());
    for (qx3_staff* s : fillers(weak)) EXPECT_EQ(s->player->current_ability, 1);
}

TEST_F(FillInWorld, AFullEnoughSquadAndSidesOutOfReachGetNone) {
    VIRTUAL_STAFF v;
    DATABASE& d = database;
    // All fifty squad places taken by real players: nothing to fill.
    qx3_club* club = db.club(3);
    for (int i = 0; i < 50; ++i) {
        qx3_staff* s = db.player(i % 40);
        club->squad[i] = s;
        s->club_contracted = club;
        s->playing_squad = 1;
    }
    v.fill_club(club, d.staff_count + 800, d.player_count + 800, nullptr);
    EXPECT_TRUE(fillers(club).empty());
    // A club without a nation is not filled.
    qx3_club* stateless = db.club(4);
    stateless->nation = nullptr;
    v.fill_club(stateless, d.staff_count + 825, d.player_count + 825, nullptr);
    EXPECT_TRUE(fillers(stateless).empty());
}

TEST_F(FillInWorld, ASeniorNationalSideGetsSeniorSquadFillInsOfTheNationalAbility) {
    VIRTUAL_STAFF v;
    qx3_club* side = db.senior_side(0);
    side->reputation = 5000;
    v.fill_club(side, database.staff_count + 0, database.player_count + 0, nullptr);
    const std::vector<qx3_staff*> made = fillers(side);
    ASSERT_EQ(made.size(), 25u);  // below the largest squad of 26 all the way
    for (qx3_staff* s : made) {
        EXPECT_EQ(s->playing_squad, 4);
        EXPECT_EQ(s->nation_contracted, side);
        EXPECT_EQ(s->club_contracted, nullptr);
        EXPECT_EQ(s->nation_job, 11);
        EXPECT_EQ(s->club_job, 0);
        EXPECT_EQ(s->player->current_ability, 110);  // 5000 x 0.052 - 150
    }
}

TEST_F(FillInWorld, AFixturesFillInsLeaveWithItsReleaseOrMoveToTheViewThatShowsTheClub) {
    VIRTUAL_STAFF v;
    FIXTURE f;
    f.home = db.club(0);
    f.away = db.club(5);
    f.home_id = 0;
    f.away_id = 5;
    f.comp_id = -2;
    v.prepare_fixture(&f, -2, 0);
    ASSERT_EQ(fillers(f.home).size(), 25u);
    ASSERT_EQ(fillers(f.away).size(), 25u);
    EXPECT_EQ(fillers(f.home)[0]->id, database.staff_count + 800);
    EXPECT_EQ(fillers(f.away)[0]->id, database.staff_count + 825);
    ASSERT_EQ(v.prepared.size(), 1u);
    EXPECT_EQ(v.prepared[0].range_code, -2);
    v.prepare_fixture(&f, -2, 0);  // already prepared: nothing more
    EXPECT_EQ(v.prepared.size(), 1u);
    const std::vector<qx3_staff*> home_before = fillers(f.home);
    qx3_name* first_name = home_before[3]->first_name;

    // The screen with no human manager (slot 16) shows the home club.
    v.view_slots[16] = f.home;
    v.release_fixture_fillers(&f);
    EXPECT_TRUE(v.prepared.empty());
    EXPECT_TRUE(fillers(f.away).empty());
    const std::vector<qx3_staff*> kept = fillers(f.home);
    ASSERT_EQ(kept.size(), 25u);
    EXPECT_EQ(kept[0]->id, database.staff_count + 1300);
    EXPECT_EQ(kept[3]->first_name, first_name);
    EXPECT_EQ(kept[3]->player, &database.players[database.player_count + 1303]);

    // Viewing another club takes the first one's fill-ins away and fills
    // the new one in the view's range.
    v.prepare_view_fillers(db.club(6));
    EXPECT_TRUE(fillers(f.home).empty());
    EXPECT_EQ(v.view_slots[16], db.club(6));
    ASSERT_EQ(fillers(db.club(6)).size(), 25u);
    EXPECT_EQ(fillers(db.club(6))[0]->id, database.staff_count + 1300);
    v.prepare_view_fillers(db.club(6));  // shown already: kept as they are
    EXPECT_EQ(fillers(db.club(6)).size(), 25u);
    v.remove_club_fillers(db.club(6));
    EXPECT_TRUE(fillers(db.club(6)).empty());
    EXPECT_EQ(v.view_slots[16], nullptr);
}

TEST_F(FillInWorld, ATooSmallSquadAfterFillingIsReportedAndPreparedOnceMore) {
    VIRTUAL_STAFF v;
    FIXTURE f;
    f.home = db.club(0);
    f.away = db.club(7);
    f.away->nation = nullptr;  // cannot be filled
    f.comp_id = -2;
    testing::internal::CaptureStderr();
    v.prepare_fixture(&f, -3, 0);
    const std::string out = testing::internal::GetCapturedStderr();
    EXPECT_NE(out.find("virtual_staff.cpp 195"), std::string::npos) << out;
    EXPECT_EQ(v.prepared.size(), 1u);
    EXPECT_EQ(fillers(f.home).size(), 25u);
    EXPECT_EQ(fillers(f.home)[0]->id, database.staff_count + 850);
    v.release_fixture_fillers(&f);
    EXPECT_TRUE(fillers(f.home).empty());
}

}  // namespace
