// Club links, squad status and kit colours: B-team pairs, the reserve-team
// rule, the new-game steps of the pairs, transfer status, morale and kit
// clashes.
#include "Database_clubs.h"
#include "Database_staff.h"
#include "accessor_fixture.h"
#include "comp.h"
#include "contract_manager.h"
#include "human_manager.h"
#include "utils.h"
#include "../lib/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

class ClubWorldTest : public testing::Test {
protected:
    TempFolder temp;
    ScopedEnv env{"QX3_TEMP", temp.path().c_str()};
    void TearDown() override { free_database_tables(); }
    static qx3_club* find(const char* name) {
        for (int32_t i = 0; i < database.club_count; ++i)
            if (well_known_names_equal(database.clubs[i].name, name)) return database.clubs + i;
        return nullptr;
    }
    bool load_mini_world() {
        const std::string folder = std::string(QX_BUILD_DIR) + "/mini_world";
        if (!std::filesystem::exists(folder + "/index.dat")) return false;
        testing::internal::CaptureStderr();
        int ok = load_database_from_folder(folder.c_str(), 1);
        testing::internal::GetCapturedStderr();
        return ok == 1;
    }
};

// Pairs as the rules list them (senior club, then its B team).
TEST_F(ClubWorldTest, BTeamPairsLinkBothWays) {
    if (!load_mini_world()) GTEST_SKIP() << "no mini world";
    const std::vector<std::pair<const char*, const char*>> pairs = {
        {"Real Madrid C.F.", "Real Madrid C.F. B"},
        {"Atl\xE9tico de Madrid", "Atl\xE9tico de Madrid B"},
        {"C.D. Alav\xE9s", "Deportivo Alav\xE9s B"},
        {"S.D. \xC9ibar", "S.D. \xC9ibar B"},
        {"U.D. Salamanca", "U.D. Salamanca B"},
        {"1.FC Kaiserslautern", "1.FC Kaiserslautern Amateure"},
        {"Borussia M'gladbach", "Bor. M'gladbach Amateure"},
        {"VfL Wolfsburg", "VfL Wolfsburg Amateure"},
        {"Sport Lisboa e Benfica", "Sport Lisboa e Benfica B"},
        {"Sporting Clube De Portugal", "Sporting Clube De Portugal B"},
    };
    for (auto [senior_name, b_name] : pairs) {
        qx3_club* senior = find(senior_name);
        qx3_club* b = find(b_name);
        ASSERT_NE(senior, nullptr) << senior_name;
        ASSERT_NE(b, nullptr) << b_name;
        int out = -1;
        EXPECT_EQ(get_parent_club(b, &out, 0), senior) << b_name;
        EXPECT_EQ(out, 0) << b_name;
        EXPECT_EQ(get_parent_club(senior, &out, 0), b) << senior_name;
        EXPECT_EQ(out, 1) << senior_name;
        // Unmarked until the new game links them.
        EXPECT_EQ(get_parent_club(senior, &out, 1), nullptr) << senior_name;
    }
    link_b_teams();
    for (auto [senior_name, b_name] : pairs) {
        EXPECT_TRUE(is_b_team(find(b_name))) << b_name;
        EXPECT_FALSE(is_b_team(find(senior_name))) << senior_name;
        EXPECT_EQ(get_parent_club(find(senior_name), nullptr, 1), find(b_name)) << senior_name;
        // Neither side of a pair keeps a reserve squad.
        EXPECT_FALSE(has_reserve_squad(find(senior_name))) << senior_name;
        EXPECT_FALSE(has_reserve_squad(find(b_name))) << b_name;
    }
    EXPECT_EQ(get_parent_club(find("Glasgow Celtic"), nullptr, 0), nullptr);
    EXPECT_EQ(get_parent_club(find("Arsenal"), nullptr, 0), nullptr);
    // A senior club whose B team is missing loses its mark on the first call.
    qx3_club* madrid = find("Real Madrid C.F.");
    const int32_t b_index = well_known::REAL_MADRID_C_F__B;
    well_known::REAL_MADRID_C_F__B = -1;
    EXPECT_EQ(get_parent_club(madrid, nullptr, 1), nullptr);
    EXPECT_EQ(madrid->is_b_team, 0);
    well_known::REAL_MADRID_C_F__B = b_index;
    EXPECT_EQ(get_parent_club(madrid, nullptr, 1), nullptr);
}

TEST_F(ClubWorldTest, WhoKeepsAReserveSquad) {
    if (!load_mini_world()) GTEST_SKIP() << "no mini world";
    using namespace well_known;
    struct Row {
        const char* what;
        qx3_club* club;
        bool reserves;
    };
    const std::vector<Row> rows = {
        {"an English club", find("Arsenal"), true},
        {"a club of Germany", find("Hamburger SV"), false},
        {"a club of Scotland", find("Glasgow Celtic"), true},
        {"England's senior side", get_national_team(database.nations + ENGLAND), true},
        {"Spain's senior side", get_national_team(database.nations + SPAIN), false},
        {"Brazil's senior side", get_national_team(database.nations + BRAZIL), false},
        {"Nigeria's senior side", get_national_team(database.nations + NIGERIA), false},
        {"New Zealand's senior side", get_national_team(database.nations + NEW_ZEALAND), false},
        {"England's second side", get_second_national_team(database.nations + ENGLAND), false},
    };
    for (const Row& r : rows) {
        ASSERT_NE(r.club, nullptr) << r.what;
        EXPECT_EQ(has_reserve_squad(r.club), r.reserves) << r.what;
    }
}

class ClubRulesTest : public testing::Test {
protected:
    TempFolder temp;
    ScopedEnv env{"QX3_TEMP", temp.path().c_str()};
    TinyDb db{4, 4, 100, 8, 27};
    void SetUp() override {
        well_known::SPAIN = 0;
        well_known::REAL_MADRID_C_F_ = 0;
        well_known::REAL_MADRID_C_F__B = 1;
        for (int i = 0; i < 2; ++i) db.club(i)->nation = db.nation(0);
    }
    void TearDown() override {
        human_manager = nullptr;
        contract_manager = nullptr;
    }
};

// The senior club and its B team keep their 48 best players between them,
// and at least two goalkeepers.
TEST_F(ClubRulesTest, LinkingAPairCutsItsJointSquadTo48) {
    qx3_club* senior = db.club(0);
    qx3_club* b = db.club(1);
    for (int i = 0; i < 60; ++i) {
        qx3_club* club = i < 30 ? senior : b;
        qx3_staff* s = db.player(i);
        club->squad[i % 30] = s;
        s->club_contracted = club;
        s->club_job = 11;
        // Players 56-59 are the four weakest, goalkeepers all.
        database.players[i].current_reputation = static_cast<int16_t>(i < 56 ? 1000 - i : 10 + (59 - i));
        if (i >= 56) database.players[i].positions[0] = 18;
    }
    link_b_teams();
    EXPECT_EQ(senior->is_b_team, 1);
    EXPECT_EQ(b->is_b_team, 1);
    EXPECT_EQ(count_club_squad(senior, 0, 0), 48);
    std::vector<int> gone;
    for (int i = 0; i < 60; ++i)
        if (!db.staff(i)->club_contracted) gone.push_back(i);
    EXPECT_EQ(gone, (std::vector<int>{46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 58, 59}));
}

TEST_F(ClubRulesTest, MergingAPairMovesStaffToTheSeniorClub) {
    qx3_club* senior = db.club(0);
    qx3_club* b = db.club(1);
    senior->is_b_team = b->is_b_team = 1;
    auto hire = [&](qx3_club* club, int id, int job) {
        qx3_staff* s = db.staff(id);
        s->non_player = database.non_players + id;
        EXPECT_TRUE(add_staff_to_club(club, s, job, nullptr, 1, 0));
        return s;
    };
    for (int i = 0; i < 30; ++i) hire(senior, i, 11)->player = database.players + i;
    for (int i = 30; i < 60; ++i) {
        qx3_staff* s = hire(b, i, 11);
        s->player = database.players + i;
        s->date_of_birth.year = static_cast<uint16_t>(1950 + i);  // oldest first
    }
    for (int i = 60; i < 64; ++i) hire(senior, i, 8);
    qx3_staff* first_coach = hire(b, 64, 8);
    qx3_staff* second_coach = hire(b, 65, 8);
    qx3_staff* manager = hire(b, 66, 5);
    merge_b_team_staff();
    // The 20 oldest B players fill the joint 50; the 10 youngest leave.
    for (int i = 30; i < 60; ++i) EXPECT_EQ(db.staff(i)->club_contracted, i < 50 ? b : nullptr) << i;
    EXPECT_EQ(first_coach->club_contracted, senior);
    EXPECT_EQ(senior->coaches[4], first_coach);
    EXPECT_EQ(second_coach->club_contracted, nullptr);
    EXPECT_EQ(b->coaches[0], nullptr);
    EXPECT_EQ(b->coaches[1], nullptr);
    EXPECT_EQ(senior->manager, manager);
    EXPECT_EQ(manager->club_contracted, senior);
    EXPECT_EQ(b->manager, nullptr);
}

TEST_F(ClubRulesTest, ActiveClubsRunInAChosenNationsCompetition) {
    qx3_club_comp division;
    division.id = 2;
    qx3_club* club = db.club(2);
    club->nation = db.nation(1);
    club->division = &division;
    db.nation(1)->league_selection = 1;
    EXPECT_FALSE(is_club_active(club));  // no competition runs
    struct RUNNING : COMP {
        bool is_club_in_comp(const qx3_club*) override { return false; }
        bool update_club_standing(qx3_club*) override { return false; }
    } running;
    comp_table = {nullptr, nullptr, &running};
    EXPECT_TRUE(is_club_active(club));
    db.nation(1)->league_selection = 4;
    EXPECT_FALSE(is_club_active(club));
    db.nation(1)->league_selection = 2;
    // The B team of a marked pair does not run on its own.
    db.club(1)->is_b_team = 1;
    db.club(1)->division = &division;
    db.club(1)->nation->league_selection = 1;
    EXPECT_FALSE(is_club_active(db.club(1)));
    comp_table.clear();
    db.nation(2)->number_staff = 151;
    EXPECT_TRUE(is_club_active(db.senior_side(2)));
    EXPECT_FALSE(is_club_active(db.second_side(2)));
    db.nation(2)->number_staff = 150;
    EXPECT_FALSE(is_club_active(db.senior_side(2)));
    EXPECT_FALSE(is_club_in_season(club));
}

TEST_F(ClubRulesTest, StaffFlagsSetOneGroupAtATime) {
    qx3_staff* s = db.staff(0);
    s->playing_squad = 0x05;
    set_staff_flags(s, 2);
    EXPECT_EQ(s->playing_squad, 0x06);
    set_staff_flags(s, 8);
    EXPECT_EQ(s->playing_squad, 0x0A);
}

struct ContractsOf : CONTRACT_MANAGER {
    STAFF_CONTRACT contract;
    STAFF_CONTRACT* get_club_contract(const qx3_staff*) const override {
        return contract.staff_id >= 0 ? const_cast<STAFF_CONTRACT*>(&contract) : nullptr;
    }
    STAFF_CONTRACT* get_contract_with_club(const qx3_staff* s, const qx3_club* k) const override {
        STAFF_CONTRACT* c = get_club_contract(s);
        return c && k && c->club_id == k->id ? c : nullptr;
    }
};

struct EveryClubHuman : HUMAN_MANAGER {
    int is_team_human_controlled(const qx3_club*, int, int, const qx3_staff*, int) const override { return 1; }
};

TEST_F(ClubRulesTest, TransferStatusComesFromTheContractsFlags) {
    ContractsOf contracts;
    contracts.contract.staff_id = 0;
    contracts.contract.club_id = 2;
    contract_manager = &contracts;
    qx3_staff* s = db.player(0);
    struct Row {
        const char* what;
        uint8_t flags;
        int job;
        bool human;
        bool listed, available, loan, requested;
    };
    EveryClubHuman humans;
    const std::vector<Row> rows = {
        {"listed", 0x01, 11, false, true, true, false, false},
        {"a listed player/coach of a computer club", 0x01, 15, false, false, true, false, false},
        {"a listed player/coach of a human club", 0x01, 15, true, true, true, false, false},
        {"asked to leave", 0x08, 11, false, false, true, false, true},
        {"listed for loan", 0x02, 11, false, false, false, true, false},
        {"nothing", 0x04, 11, false, false, false, false, false},
    };
    for (const Row& r : rows) {
        contracts.contract.transfer_flags = r.flags;
        s->club_job = static_cast<int8_t>(r.job);
        human_manager = r.human ? &humans : nullptr;
        for (const qx3_club* k : {static_cast<const qx3_club*>(nullptr), static_cast<const qx3_club*>(db.club(2))}) {
            EXPECT_EQ(is_transfer_listed(s, k), r.listed) << r.what;
            EXPECT_EQ(is_available_for_transfer(s, k), r.available) << r.what;
            EXPECT_EQ(is_listed_for_loan(s, k), r.loan) << r.what;
            EXPECT_EQ(has_requested_transfer(s, k), r.requested) << r.what;
        }
        EXPECT_FALSE(is_available_for_transfer(s, db.club(3))) << r.what;
    }
    contracts.contract.staff_id = -1;
    EXPECT_FALSE(is_available_for_transfer(s, nullptr));
}

TEST_F(ClubRulesTest, FreeTransferAndBritishIslesNations) {
    using namespace well_known;
    well_known::BRAZIL = 1;
    well_known::POLAND = 2;
    well_known::ENGLAND = 3;
    well_known::EUROPE = 2;
    for (int n = 0; n < 4; ++n) db.nation(n)->continent = database.continents + 2;
    db.nation(1)->continent = nullptr;
    EXPECT_TRUE(is_free_transfer_nation(db.nation(1)));
    EXPECT_FALSE(is_free_transfer_nation(db.nation(2)));
    EXPECT_TRUE(is_free_transfer_nation(db.nation(3)));
    db.nation(3)->continent = database.continents + 1;
    EXPECT_FALSE(is_free_transfer_nation(db.nation(3)));
    db.nation(0)->continent = nullptr;
    EXPECT_FALSE(is_free_transfer_nation(db.nation(0)));
    EXPECT_TRUE(is_british_isles_nation(db.nation(3)));
    EXPECT_FALSE(is_british_isles_nation(db.nation(0)));
}

// The chances of a rise above 10: the full step with chance (21 - t) / 21,
// else a random part of it.
TEST_F(ClubRulesTest, MoraleRisesAndFallsAreDampedAwayFromTheMiddle) {
    qx3_staff* s = db.player(0);
    seed_random(77);
    std::map<int, int> seen;
    const int trials = 4200;
    for (int k = 0; k < trials; ++k) {
        database.players[0].morale = 9;
        change_player_morale(s, 3, 0);
        ++seen[database.players[0].morale];
    }
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_NEAR(seen[12], trials * (9.0 / 21 + 12.0 / 21 / 4), trials * 0.04);
    for (int v : {9, 10, 11}) EXPECT_NEAR(seen[v], trials * 12.0 / 21 / 4, trials * 0.04) << v;
    // Bounded to 1-20.
    database.players[0].morale = 19;
    change_player_morale(s, 5, 0);
    EXPECT_LE(database.players[0].morale, 20);
    for (int k = 0; k < 200; ++k) {
        database.players[0].morale = 2;
        change_player_morale(s, -3, 0);
        EXPECT_TRUE(database.players[0].morale == 1 || database.players[0].morale == 2);
    }
    database.players[0].morale = 5;
    EXPECT_EQ(change_player_morale(s, 0, 0), 0);
    // An unhappy player's morale does not rise.
    ContractsOf contracts;
    contracts.contract.staff_id = 0;
    contracts.contract.club_id = 2;
    contracts.contract.unhappiness_reasons = 4;
    contract_manager = &contracts;
    s->club_contracted = db.club(2);
    EXPECT_EQ(change_player_morale(s, 3, 1), 0);
    EXPECT_EQ(database.players[0].morale, 5);
    EXPECT_EQ(change_player_morale(s, 3, 0), 1);
}

TEST_F(ClubRulesTest, KitColourFamiliesAndClashes) {
    using namespace well_known;
    int32_t* const colours[] = {&COLOUR_BLACK, &COLOUR_WHITE, &COLOUR_GREY_1, &COLOUR_RED_1, &COLOUR_ORANGE_2,
                                &COLOUR_YELLOW_1, &COLOUR_GREEN_1, &COLOUR_BLUE_2, &COLOUR_BLUE_5, &COLOUR_PURPLE_1,
                                &COLOUR_PURPLE_3, &COLOUR_BROWN_1, &COLOUR_GOLD, &COLOUR_PINK};
    for (int i = 0; i < 14; ++i) *colours[i] = i;
    qx3_colour* c = database.colours;
    enum { BLACK, WHITE, GREY, RED, ORANGE, YELLOW, GREEN, BLUE, BLUE5, PURPLE1, PURPLE3, BROWN, GOLD, PINK, OTHER };
    struct Row {
        int colour, family;
    };
    for (const Row& r : std::vector<Row>{{BLACK, 1}, {BLUE5, 1}, {WHITE, 2}, {GREY, 3}, {GOLD, 4}, {YELLOW, 4},
                                         {GREEN, 5}, {BLUE, 6}, {PURPLE1, 7}, {PINK, 7}, {RED, 8}, {ORANGE, 9},
                                         {BROWN, 10}})
        EXPECT_EQ(get_colour_family(c + r.colour), r.family) << r.colour;
    testing::internal::CaptureStderr();
    EXPECT_EQ(get_colour_family(c + OTHER), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Database.cpp 16362"), std::string::npos);
    struct Clash {
        int a, b;
        bool clash;
    };
    for (const Clash& k : std::vector<Clash>{{BLUE, PURPLE3, false}, {PURPLE3, BLUE, false}, {BLUE, PURPLE1, true},
                                             {BLACK, BLUE5, true}, {RED, ORANGE, true}, {PINK, RED, true},
                                             {GREEN, WHITE, false}, {YELLOW, GOLD, true}})
        EXPECT_EQ(colours_clash(c + k.a, c + k.b), k.clash) << k.a << " " << k.b;
}

}  // namespace
