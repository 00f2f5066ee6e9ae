// Reducing a database for a new game, the club order, history pruning and
// fictional players, on small databases.
#include "Database_reduce.h"

#include "Database_fictional.h"
#include "Database_name_draws.h"
#include "Database_order.h"
#include "accessor_fixture.h"
#include "game_state.h"
#include "utils.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The last 16 staff are human managers; spares (classification 6, each with
// its non-player record) sit just before them.
void make_spares(int32_t spares) {
    DATABASE& d = database;
    for (int32_t k = 0; k < spares; ++k) {
        qx3_staff& s = d.staff[d.staff_count - 17 - k];
        s.classification = DB_CLASSIFICATION_SPARE;
        s.non_player = d.non_players + (d.staff_count - 17 - k);
        s.player = nullptr;
    }
}

TEST(GenerateClubStaff, TargetsFollowTheClubReputation) {
    TinyDb db(2, 2, 16 + 40);
    db.nation(0)->league_selection = 1;
    db.club(0)->nation = db.club(1)->nation = db.nation(0);
    db.club(0)->reputation = 10000;
    db.club(1)->reputation = 0;
    make_spares(40);
    seed_random(3);
    ASSERT_EQ(generate_missing_club_staff(), 1);
    struct CASE {
        int32_t club;
        int coaches, scouts, physios;
    } cases[] = {{0, 5, 7, 3}, {1, 1, 1, 1}};
    for (const CASE& c : cases) {
        const qx3_club* club = db.club(c.club);
        int n[3] = {};
        for (const qx3_staff* s : club->coaches) n[0] += s && s->club_job == 8 && s->club_contracted == club;
        for (const qx3_staff* s : club->scouts) n[1] += s && s->club_job == 9 && s->club_contracted == club;
        for (const qx3_staff* s : club->physios) n[2] += s && s->club_job == 10 && s->club_contracted == club;
        EXPECT_EQ(n[0], c.coaches) << c.club;
        EXPECT_EQ(n[1], c.scouts) << c.club;
        EXPECT_EQ(n[2], c.physios) << c.club;
        for (const qx3_staff* s : club->coaches)
            if (s) {
                EXPECT_EQ(s->nation, db.nation(0));
                EXPECT_EQ(s->classification, 1);
                EXPECT_NE(s->first_name, nullptr);
                EXPECT_TRUE(s->date_of_birth.year >= 1940 && s->date_of_birth.year <= 1965);
            }
    }
    // The reputable club and every national side get an unemployed manager;
    // the manager posts stay empty.
    int managers = 0;
    for (int32_t i = 0; i < database.staff_count; ++i) {
        const qx3_staff& s = database.staff[i];
        if (s.club_job != 5) continue;
        ++managers;
        EXPECT_EQ(s.nation_job, 5);
        EXPECT_EQ(s.club_contracted, nullptr);
        EXPECT_EQ(s.nation_contracted, nullptr);
    }
    EXPECT_EQ(managers, 1 + 4);
    EXPECT_EQ(db.club(0)->manager, nullptr);
}

TEST(GenerateClubStaff, StopsWhenTheSparesRunOut) {
    TinyDb db(1, 1, 16 + 6);
    db.nation(0)->league_selection = 1;
    db.club(0)->nation = db.nation(0);
    db.club(0)->reputation = 10000;
    make_spares(6);
    testing::internal::CaptureStderr();
    EXPECT_EQ(generate_missing_club_staff(), 0);
    std::string box = testing::internal::GetCapturedStderr();
    EXPECT_NE(box.find("Database.cpp 1663"), std::string::npos) << box;
    int coaches = 0, scouts = 0;
    for (const qx3_staff* s : db.club(0)->coaches) coaches += s != nullptr;
    for (const qx3_staff* s : db.club(0)->scouts) scouts += s != nullptr;
    EXPECT_EQ(coaches, 5);
    EXPECT_EQ(scouts, 1);
}

// Staff 0-9 of a nation that takes part, 10-19 of one of league standard 4
// (none with a club), four spares and the human managers; each tagged by his
// estimated value.
class ReduceStaffTest : public ::testing::Test {
protected:
    TinyDb db{2, 0, 16 + 24};
    void SetUp() override {
        DATABASE& d = database;
        db.nation(0)->league_selection = 1;
        db.nation(0)->league_standard = 15;
        db.nation(1)->league_standard = 4;
        for (int32_t i = 0; i < 20; ++i) {
            qx3_staff* s = db.player(i, 10);
            s->player->potential_ability = 10;
            s->nation = db.nation(i < 10 ? 0 : 1);
            s->classification = 2;
            s->estimated_value = 1000 + i;
        }
        for (int32_t i = d.staff_count - 16; i < d.staff_count; ++i) d.staff[i].estimated_value = 5000 + i;
        make_spares(4);
        // A national side lists two of them in its squad.
        db.senior_side(0)->squad[0] = db.staff(3);
        db.senior_side(1)->squad[0] = db.staff(12);
        seed_random(11);
    }
    bool holds(int32_t tag) {
        for (int32_t i = 0; i < database.staff_count; ++i)
            if (database.staff[i].estimated_value == tag) return true;
        return false;
    }
    void expect_humans_last() {
        const DATABASE& d = database;
        for (int j = 0; j < 16; ++j) {
            const qx3_staff& h = d.staff[d.staff_count - 16 + j];
            EXPECT_EQ(h.id, d.staff_count - 16 + j);
            EXPECT_EQ(h.estimated_value, 5000 + 40 - 16 + j);
        }
        for (int32_t i = 0; i < d.staff_count; ++i) EXPECT_EQ(d.staff[i].id, i);
        for (int32_t i = 0; i < d.player_count; ++i) EXPECT_EQ(d.players[i].id, i);
    }
};

TEST_F(ReduceStaffTest, MaximumKeepsEveryoneOfANationTakingPart) {
    testing::internal::CaptureStderr();
    reduce_staff_for_database_size(DATABASE_SIZE_MAXIMUM);
    testing::internal::GetCapturedStderr();
    for (int32_t i = 0; i < 10; ++i) EXPECT_TRUE(holds(1000 + i)) << i;
    expect_humans_last();
    // The squad links follow the people they named.
    const qx3_staff* listed = db.senior_side(0)->squad[0];
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->estimated_value, 1003);
    EXPECT_EQ(listed->player->current_ability, 10);
}

TEST_F(ReduceStaffTest, MinimumDropsTheWeakOfALowStandardNation) {
    testing::internal::CaptureStderr();
    reduce_staff_for_database_size(DATABASE_SIZE_MINIMUM);
    testing::internal::GetCapturedStderr();
    for (int32_t i = 10; i < 20; ++i) EXPECT_FALSE(holds(1000 + i)) << i;
    EXPECT_EQ(db.senior_side(1)->squad[0], nullptr);
    expect_humans_last();
    // Player records follow their staff, and the nation counts its players.
    int32_t players_of_0 = 0;
    for (int32_t i = 0; i < database.staff_count; ++i) {
        const qx3_staff& s = database.staff[i];
        if (s.player) EXPECT_LT(s.player - database.players, database.player_count);
        if (s.player && s.nation == db.nation(0)) ++players_of_0;
    }
    EXPECT_EQ(db.nation(0)->number_staff, players_of_0);
    EXPECT_EQ(db.nation(1)->number_staff, 0);
}

TEST_F(ReduceStaffTest, PlayerRecordsInAnyOrderFollowTheirStaff) {
    DATABASE& d = database;
    // The player records lie in the reverse order of their staff.
    for (int32_t i = 0; i < 20; ++i) {
        d.staff[i].player = d.players + (19 - i);
        d.players[19 - i].current_ability = static_cast<int16_t>(100 + i);
    }
    testing::internal::CaptureStderr();
    reduce_staff_for_database_size(DATABASE_SIZE_MAXIMUM);
    testing::internal::GetCapturedStderr();
    int found = 0;
    for (int32_t i = 0; i < d.staff_count; ++i) {
        const qx3_staff& s = d.staff[i];
        if (s.estimated_value < 1000 || s.estimated_value >= 1020) continue;
        ++found;
        ASSERT_NE(s.player, nullptr);
        EXPECT_EQ(s.player->current_ability, 100 + (s.estimated_value - 1000));
        EXPECT_EQ(s.player->id, s.player - d.players);
    }
    EXPECT_EQ(found, 20);
}

TEST(ReduceStaffVirtuals, VirtualPlayersFillTheGapBeforeTheHumanManagers) {
    // 100 good players, 1,484 spares (dropped unless generated) and the 16
    // human managers: room for the virtual players behind the kept staff.
    TinyDb db(1, 0, 1600);
    DATABASE& d = database;
    db.nation(0)->league_selection = 1;
    db.nation(0)->league_standard = 15;
    for (int32_t i = 0; i < 100; ++i) {
        qx3_staff* s = db.player(i, 160);
        s->nation = db.nation(0);
        s->classification = 2;
        s->estimated_value = 1000 + i;
    }
    make_spares(1484);
    d.preference_store.allocate(200);
    d.preferences = d.preference_store.records.get();
    d.preference_count = 16;
    for (int32_t j = 0; j < 16; ++j) {
        d.preferences[j].id = j;
        d.staff[1584 + j].preferences = d.preferences + j;
        d.staff[1584 + j].estimated_value = 5000 + j;
    }
    seed_random(8);
    testing::internal::CaptureStderr();
    reduce_staff_for_database_size(DATABASE_SIZE_NORMAL);
    testing::internal::GetCapturedStderr();
    int32_t kept_players = 0, virtuals = 0;
    for (int32_t i = 0; i < d.staff_count; ++i) {
        const qx3_staff& s = d.staff[i];
        if (s.estimated_value >= 1000 && s.estimated_value < 1100) ++kept_players;
        if (s.first_name == name_to_draw()) ++virtuals;
    }
    EXPECT_EQ(kept_players, 100);
    const int32_t kept = d.staff_count - virtuals;
    ASSERT_EQ(virtuals, kept / 50);
    ASSERT_GT(virtuals, 0);
    for (int32_t k = 0; k < virtuals; ++k) {
        const qx3_staff& v = d.staff[d.staff_count - k - 17];
        EXPECT_EQ(v.id, d.staff_count - k - 17);
        EXPECT_TRUE(is_name_to_draw(v.second_name) && is_name_to_draw(v.common_name));
        EXPECT_EQ(v.year_of_birth, 1982);
        EXPECT_EQ(v.date_of_birth.year, 1982);
        EXPECT_EQ(v.nation, db.nation(0));
        EXPECT_EQ(v.club_contracted, nullptr);
        EXPECT_EQ(v.club_job, 11);
        EXPECT_EQ(v.classification, 2);
        EXPECT_EQ(v.playing_squad, 2);
        EXPECT_EQ(v.non_player, nullptr);
        EXPECT_EQ(v.player, d.players + (d.player_count - k - 1));
        EXPECT_EQ(v.player->id, d.player_count - k - 1);
        EXPECT_EQ(v.player->current_ability, 0);
        EXPECT_TRUE(v.player->potential_ability >= -2 && v.player->potential_ability <= 0);
        EXPECT_EQ(v.preferences, d.preferences + (d.preference_count - k - 1));
        EXPECT_EQ(v.preferences->id, d.preference_count - k - 1);
    }
    for (int j = 0; j < 16; ++j) {
        const qx3_staff& h = d.staff[d.staff_count - 16 + j];
        EXPECT_EQ(h.estimated_value, 5000 + j);
        EXPECT_EQ(h.preferences->id, h.preferences - d.preferences);
    }
    EXPECT_EQ(d.player_count, 100 + virtuals);
    EXPECT_EQ(d.preference_count, 16 + virtuals);
    EXPECT_EQ(db.nation(0)->number_staff, 100 + virtuals);
    EXPECT_EQ(d.staff_store.capacity, d.staff_count + DB_STAFF_ROOM);
}

TEST(ReduceClubs, DroppedClubsLeaveNoLinksAndTheMapPointsBack) {
    TinyDb db(2, 4, 20);
    DATABASE& d = database;
    db.nation(0)->league_selection = 1;
    db.club(0)->nation = db.nation(0);
    db.club(1)->nation = nullptr;  // dropped
    db.club(2)->nation = db.nation(1);
    db.club(3)->nation = nullptr;  // kept: a staff member's club
    db.staff(5)->club_contracted = db.club(3);
    db.club(0)->rival_club[0] = db.club(1);
    db.club(2)->rival_club[1] = db.club(3);
    DB_TABLE_STORE<qx3_staff_preferences>& prefs = d.preference_store;
    prefs.allocate(1);
    d.preferences = prefs.records.get();
    d.preference_count = 1;
    d.preferences[0].favourite_club[0] = db.club(1);
    d.preferences[0].disliked_club[2] = db.club(2);
    const int32_t wanted = well_known::F_C__BARCELONA;
    well_known::F_C__BARCELONA = 2;
    reduce_clubs_for_database_size(1);
    EXPECT_EQ(d.club_count, 4 + 4 - 1);
    std::vector<int32_t> map = {0, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(d.club_index_map, map);
    for (int32_t i = 0; i < d.club_count; ++i) EXPECT_EQ(d.clubs[i].id, i);
    EXPECT_EQ(d.clubs[0].rival_club[0], nullptr);
    EXPECT_EQ(d.clubs[1].rival_club[1], d.clubs + 2);
    EXPECT_EQ(db.staff(5)->club_contracted, d.clubs + 2);
    EXPECT_EQ(d.preferences[0].favourite_club[0], nullptr);
    EXPECT_EQ(d.preferences[0].disliked_club[2], d.clubs + 1);
    EXPECT_EQ(well_known::F_C__BARCELONA, 1);
    EXPECT_EQ(d.national_sides, d.clubs + 3);
    EXPECT_EQ(d.national_sides->nation, db.nation(0));
    well_known::F_C__BARCELONA = wanted;
}

class PruneTest : public ::testing::Test {
protected:
    TinyDb db{2, 1, 4};
    void SetUp() override {
        DATABASE& d = database;
        d.club_comp_store.allocate(3);
        d.club_comps = d.club_comp_store.records.get();
        d.club_comp_count = 3;
        for (int32_t i = 0; i < 3; ++i) d.club_comps[i].id = i;
        d.club_comps[0].nation = db.nation(0);
        d.club_comps[1].nation = db.nation(1);
        d.club_comps[2].nation = nullptr;  // a continental competition
        d.comp_history_store.allocate(6);
        d.comp_histories = d.comp_history_store.records.get();
        d.comp_history_count = 6;
        const int comp[6] = {1, 0, 2, 0, 1, 2};
        const int16_t year[6] = {1999, 1998, 1999, 1999, 1998, 1997};
        for (int i = 0; i < 6; ++i) {
            d.comp_histories[i].id = i;
            d.comp_histories[i].competition = d.club_comps + comp[i];
            d.comp_histories[i].year = year[i];
        }
        // The last two are the nation competitions' histories.
        d.nation_comp_history_count = 2;
        d.nation_comp_histories = d.comp_histories + 4;
    }
    std::vector<std::pair<int, int>> rows() {
        std::vector<std::pair<int, int>> out;
        for (int32_t i = 0; i < database.comp_history_count; ++i)
            out.push_back({database.comp_histories[i].competition->id, database.comp_histories[i].year});
        return out;
    }
};

TEST_F(PruneTest, DropsHistoriesOfNationsNotTakingPartAndRecountsTheNationPart) {
    db.nation(0)->league_selection = 1;
    prune_comp_history();
    std::vector<std::pair<int, int>> want = {{0, 1999}, {0, 1998}, {2, 1999}, {2, 1997}};
    EXPECT_EQ(rows(), want);
    EXPECT_EQ(database.nation_comp_history_count, 1);
    EXPECT_EQ(database.nation_comp_histories, database.comp_histories + 3);
    for (int32_t i = 0; i < database.comp_history_count; ++i) EXPECT_EQ(database.comp_histories[i].id, i);
}

TEST_F(PruneTest, EveryNationTakingPartOnlySorts) {
    db.nation(0)->league_selection = 1;
    db.nation(1)->league_selection = 2;
    prune_comp_history();
    std::vector<std::pair<int, int>> want = {{0, 1999}, {0, 1998}, {1, 1999}, {1, 1998}, {2, 1999}, {2, 1997}};
    EXPECT_EQ(rows(), want);
    EXPECT_EQ(database.nation_comp_history_count, 2);
}

// Twenty players at one club of one division, tagged by estimated value.
class FictionalTest : public ::testing::Test {
protected:
    TinyDb db{2, 2, 20};
    void SetUp() override {
        for (int32_t i = 0; i < 2; ++i) db.club(i)->nation = db.nation(i);
        for (int32_t i = 0; i < 20; ++i) {
            qx3_staff* s = db.player(i, static_cast<int16_t>(50 + i));
            s->player->potential_ability = static_cast<int16_t>(100 + i);
            s->estimated_value = 1000 + i;
            s->club_contracted = db.club(i < 10 ? 0 : 1);
            s->nation = db.nation(i < 10 ? 0 : 1);
            s->year_of_birth = 25;
        }
        seed_random(21);
    }
};

TEST_F(FictionalTest, IdentitiesMoveWithinAClubButPositionsKeepTheirAbilities) {
    swap_staff_identities();
    int moved = 0;
    for (int32_t i = 0; i < 20; ++i) {
        const qx3_staff& s = database.staff[i];
        EXPECT_EQ(s.id, i);
        EXPECT_EQ(s.club_contracted, db.club(i < 10 ? 0 : 1));
        EXPECT_EQ(s.player->current_ability, 50 + i);
        EXPECT_EQ(s.player->potential_ability, 100 + i);
        // Natives of two nations never change places across the clubs.
        EXPECT_EQ(s.estimated_value < 1010, i < 10) << i;
        moved += s.estimated_value != 1000 + i;
    }
    EXPECT_GT(moved, 0);
}

TEST_F(FictionalTest, InternationalRecordsAndNames) {
    DATABASE& d = database;
    for (int32_t i = 0; i < d.first_name_count; ++i) {
        std::snprintf(d.first_names[i].name, sizeof d.first_names[i].name, "First%d", i);
        std::snprintf(d.second_names[i].name, sizeof d.second_names[i].name, "Second%d", i);
        d.first_names[i].nation = d.second_names[i].nation = 0;
    }
    build_name_ranges();
    current_date = DATE::from_day_month_year(1, 7, 2000);
    // A player of 19 with caps; one whose goals outnumber his caps.
    qx3_staff* young = db.staff(0);
    young->date_of_birth = {100, 1981, 0};
    young->int_apps = 5;
    young->int_goals = 2;
    qx3_staff* scorer = db.staff(10);
    scorer->date_of_birth = {100, 1968, 1};
    scorer->player->current_ability = 150;
    scorer->player->home_reputation = 9000;
    scorer->int_apps = 30;
    scorer->int_goals = 40;
    scorer->club_contracted = nullptr;  // stays out of the swaps
    scorer->estimated_wage = 700;
    create_fictional_players();
    EXPECT_EQ(young->int_apps, 0);
    EXPECT_EQ(young->int_goals, 0);
    EXPECT_LT(scorer->int_goals, scorer->int_apps);
    EXPECT_GE(scorer->int_apps, 1);
    EXPECT_EQ(scorer->estimated_wage, 0);
    for (int32_t i = 0; i < d.staff_count; ++i) {
        const qx3_staff& s = d.staff[i];
        if (i >= d.staff_count - DB_HUMAN_MANAGERS || !s.nation) continue;
        ASSERT_NE(s.first_name, nullptr);
        EXPECT_NE(s.first_name->name[0], 0);
        EXPECT_NE(s.second_name->name[0], 0);
    }
    free_name_ranges();
}

}  // namespace
