// Jobs, national sides and club staff: ages, job texts, kit colours,
// placing staff in a club's slots and taking them out, and the counts and
// lists that take a B-team partner in.
#include "Database_clubs.h"
#include "Database_staff.h"
#include "accessor_fixture.h"
#include "contract_manager.h"
#include "graphics.h"
#include "human_manager.h"
#include "../lib/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Every club is run by a human manager.
struct HumanRunClubs : HUMAN_MANAGER {
    int is_team_human_controlled(const qx3_club*, int, int, const qx3_staff*, int) const override { return 1; }
};

// Contracts handed out by the test, one per staff id.
struct Contracts : CONTRACT_MANAGER {
    std::vector<STAFF_CONTRACT> club, loan;
    explicit Contracts(size_t n) : club(n), loan(n) {}
    STAFF_CONTRACT* get_club_contract(const qx3_staff* s) const override {
        auto& c = const_cast<STAFF_CONTRACT&>(club[s->id]);
        return c.staff_id >= 0 ? &c : nullptr;
    }
    STAFF_CONTRACT* get_loan_contract(const qx3_staff* s) const override {
        auto& c = const_cast<STAFF_CONTRACT&>(loan[s->id]);
        return c.staff_id >= 0 ? &c : nullptr;
    }
    STAFF_CONTRACT* get_contract_with_club(const qx3_staff* s, const qx3_club* k) const override {
        STAFF_CONTRACT* c = get_club_contract(s);
        return c && k && c->club_id == k->id ? c : nullptr;
    }
};

class StaffTest : public testing::Test {
protected:
    TempFolder temp;
    ScopedEnv env{"QX3_TEMP", temp.path().c_str()};
    TinyDb db{2, 4, 60};
    void TearDown() override {
        human_manager = nullptr;
        contract_manager = nullptr;
    }
    std::string reports(const std::function<void()>& call) {
        testing::internal::CaptureStderr();
        call();
        return testing::internal::GetCapturedStderr();
    }
    void fill_squad(qx3_club* club, int32_t from) {
        for (int i = 0; i < 50; ++i) club->squad[i] = db.player(from + i);
    }
};

TEST_F(StaffTest, AgeIsOneYearLessOnTheDayBeforeTheBirthday) {
    qx3_staff* s = db.staff(0);
    s->date_of_birth.day = 100;
    s->date_of_birth.year = 1980;
    EXPECT_EQ(get_staff_age(s, DATE::from_day_of_year(99, 2000)), 19);
    EXPECT_EQ(get_staff_age(s, DATE::from_day_of_year(100, 2000)), 20);
    EXPECT_NE(reports([] { EXPECT_EQ(get_staff_age(nullptr, DATE()), -1); }).find("Database.cpp 12022"),
              std::string::npos);
}

TEST_F(StaffTest, JobNamesInTheirFourForms) {
    struct Row {
        int job, short_form, capital;
        const char* text;
    };
    for (const Row& r : std::vector<Row>{{16, 0, 0, "retired Player"}, {16, 1, 1, "Ret Pl"}, {2, 1, 1, "Mng/Director"},
                                         {2, 0, 0, "managing director"}, {11, 0, 1, "Player"}, {11, 1, 0, "player"},
                                         {13, 1, 1, "Pl/Ast Manager"}, {17, 0, 0, "Media Pundit"}, {0, 1, 0, "unemployed"}}) {
        const char* t = get_job_name(r.job, r.short_form, r.capital, nullptr);
        ASSERT_NE(t, nullptr) << r.job;
        EXPECT_STREQ(t, r.text) << r.job;
    }
    EXPECT_EQ(get_job_name(14, 0, 0, nullptr), nullptr);
    EXPECT_EQ(get_job_name(18, 0, 0, nullptr), nullptr);
    for (auto [job, text] : std::vector<std::pair<int, const char*>>{
             {5, "Manager"}, {12, "Manager"}, {13, "Assistant Manager"}, {15, "Coach"}, {11, ""}, {1, ""}})
        EXPECT_STREQ(get_manager_role_name(job, nullptr), text) << job;
    EXPECT_TRUE(is_player_job(15));
    EXPECT_FALSE(is_player_job(8));
    EXPECT_FALSE(is_not_pure_player_job(11));
    EXPECT_TRUE(is_not_pure_player_job(12));
}

TEST_F(StaffTest, NationalSidesSitBehindTheClubsInTwoBlocks) {
    EXPECT_EQ(get_national_team(db.nation(1)), db.club(5));
    EXPECT_EQ(get_second_national_team(db.nation(1)), db.club(7));
    EXPECT_TRUE(is_national_team(db.club(4)));
    EXPECT_FALSE(is_national_team(db.club(3)));
    EXPECT_TRUE(is_second_national_team(db.club(6)));
    EXPECT_FALSE(is_second_national_team(db.club(5)));
    std::string shown = reports([] {
        EXPECT_EQ(get_national_team(nullptr), nullptr);
        EXPECT_EQ(get_second_national_team(nullptr), nullptr);
        EXPECT_FALSE(is_second_national_team(nullptr));
        EXPECT_FALSE(is_national_team(nullptr));
    });
    for (const char* line : {"12558", "12592", "16589", "12816"}) EXPECT_NE(shown.find(line), std::string::npos) << line;
}

TEST_F(StaffTest, KitColoursWithTheirDefaultsAndTheExchangedFirstKit) {
    init_standard_colours();
    DATABASE& d = database;
    for (int i = 0; i < 3; ++i) {
        d.colours[i].red_intensity = static_cast<uint8_t>(100 + i);
        d.colours[i].green_intensity = 10;
    }
    qx3_club* club = db.club(0);
    club->foreground_colour_1 = d.colours + 0;
    club->background_colour_1 = d.colours + 1;
    club->foreground_colour_3 = d.colours + 2;  // a third kit with one colour only
    const uint16_t c0 = pack_colour(100, 10, 0), c1 = pack_colour(101, 10, 0);
    struct Row {
        int kit;
        uint16_t foreground, background;
    };
    for (const Row& r : std::vector<Row>{{1, c0, c1}, {2, c1, c0}, {3, c1, c0}, {4, pack_colour(0, 0, 255), pack_colour(224, 224, 224)}}) {
        uint16_t f = 1, b = 1;
        EXPECT_EQ(get_club_colours(club, r.kit, &f, &b), 1);
        EXPECT_EQ(f, r.foreground) << r.kit;
        EXPECT_EQ(b, r.background) << r.kit;
    }
    qx3_club_comp comp;
    uint16_t f = 1, b = 1;
    EXPECT_EQ(get_comp_colours(&comp, &f, &b), 1);
    EXPECT_EQ(f, pack_colour(224, 224, 224));
    EXPECT_EQ(b, pack_colour(0, 0, 128));
    comp.nation = db.nation(0);
    db.nation(0)->background_colour_1 = d.colours + 2;
    EXPECT_EQ(get_comp_colours(&comp, &f, &b), 1);
    EXPECT_EQ(b, pack_colour(102, 10, 0));
}

// Adding staff: the job's slots, a good player who keeps playing while he
// assists or coaches at a computer-run club, and what fails.
TEST_F(StaffTest, AddingStaffFillsTheSlotsOfTheJob) {
    struct Row {
        const char* what;
        int job;
        int16_t ability;
        bool human_run, full_squad, taken;
        bool placed;
        int final_job;
        bool in_squad;
    };
    const std::vector<Row> rows = {
        {"a good coach", 8, 90, false, false, false, true, 15, true},
        {"a good coach, full squad", 8, 90, false, true, false, true, 8, false},
        {"a good coach, human club", 8, 90, true, false, false, true, 8, false},
        {"an ordinary coach", 8, 85, false, false, false, true, 8, false},
        {"a good assistant", 6, 86, false, false, false, true, 13, true},
        {"a player/manager, full squad", 12, 50, false, true, false, false, 12, false},
        {"a player/manager", 12, 50, false, false, false, true, 12, true},
        {"a manager, slot taken", 5, 50, false, false, true, false, 5, false},
        {"a player", 11, 50, false, false, false, true, 11, true},
        {"a player, full squad", 11, 50, false, true, false, false, 11, false},
        {"no job", 0, 50, false, false, false, true, 0, false},
        {"job 14", 14, 50, false, false, false, false, 14, false},
    };
    HumanRunClubs humans;
    for (const Row& r : rows) {
        TinyDb fresh(2, 4, 60);
        qx3_club* club = fresh.club(0);
        qx3_staff* s = fresh.player(0, r.ability);
        human_manager = r.human_run ? &humans : nullptr;
        if (r.full_squad) fill_squad(club, 1);
        if (r.taken) club->manager = fresh.staff(55);
        DATE joined = DATE::from_day_of_year(10, 2001);
        EXPECT_EQ(add_staff_to_club(club, s, r.job, &joined, 1, 0), r.placed) << r.what;
        EXPECT_EQ(s->club_job, r.final_job) << r.what;
        EXPECT_EQ(s->club_contracted, club) << r.what;
        EXPECT_EQ(s->club_date_joined.year, 2001) << r.what;
        bool in_squad = false;
        for (qx3_staff* p : club->squad) in_squad |= p == s;
        EXPECT_EQ(in_squad, r.in_squad) << r.what;
        if (r.job == 12 && !r.placed) {
            EXPECT_EQ(club->manager, nullptr) << r.what;
        }
        if (r.job == 8 && r.placed) {
            EXPECT_EQ(club->coaches[0], s) << r.what;
        }
    }
    human_manager = nullptr;
}

TEST_F(StaffTest, AddingToANationalSideAndSquadOnly) {
    qx3_staff* s = db.player(0);
    qx3_club* side = db.senior_side(0);
    EXPECT_TRUE(add_staff_to_club(side, s, 5, nullptr, 1, 0));
    EXPECT_EQ(side->manager, s);
    EXPECT_EQ(s->nation_contracted, side);
    EXPECT_EQ(s->nation_job, 5);
    EXPECT_EQ(s->club_contracted, nullptr);
    // Squad only: the playing jobs become player, the others no job.
    qx3_staff* t = db.player(1);
    EXPECT_TRUE(add_staff_to_club(db.club(1), t, 15, nullptr, 1, 1));
    EXPECT_EQ(t->club_job, 11);
    EXPECT_EQ(db.club(1)->squad[0], t);
    EXPECT_EQ(db.club(1)->coaches[0], nullptr);
    std::string shown = reports([&] {
        EXPECT_FALSE(add_staff_to_club(nullptr, t, 11, nullptr, 0, 0));
        EXPECT_FALSE(add_staff_to_club(db.club(1), nullptr, 11, nullptr, 0, 0));
    });
    EXPECT_NE(shown.find("Database.cpp 13073"), std::string::npos);
    EXPECT_NE(shown.find("Database.cpp 13080"), std::string::npos);
}

TEST_F(StaffTest, RoomForStaffIsTheFirstSlotThatIsEmptyOrHis) {
    qx3_club* club = db.club(0);
    qx3_staff* s = db.player(0);
    for (int i = 0; i < 5; ++i) club->coaches[i] = db.staff(10 + i);
    EXPECT_FALSE(club_has_room_for_staff(club, 8, s));
    club->coaches[4] = s;
    EXPECT_TRUE(club_has_room_for_staff(club, 8, s));
    EXPECT_FALSE(club_has_room_for_staff(club, 15, db.staff(20)));
    club->manager = db.staff(30);
    EXPECT_FALSE(club_has_room_for_staff(club, 12, s));
    EXPECT_TRUE(club_has_room_for_staff(club, 12, db.staff(30)));
    EXPECT_NE(reports([&] { EXPECT_FALSE(club_has_room_for_staff(club, 16, s)); }).find("Database.cpp 13045"),
              std::string::npos);
}

TEST_F(StaffTest, RemovingStaffClearsTheirSlots) {
    qx3_club* club = db.club(0);
    // A player/coach in his coach slot but missing from the squad.
    qx3_staff* s = db.player(0);
    s->club_contracted = club;
    s->club_job = 15;
    club->coaches[2] = s;
    EXPECT_FALSE(database.remove_staff_from_club(club, s, nullptr, 1, 0));
    EXPECT_EQ(club->coaches[2], nullptr);
    EXPECT_EQ(s->club_contracted, nullptr);
    EXPECT_EQ(s->club_job, 15);
    // The senior national manager leaves the second side too.
    qx3_staff* m = db.staff(1);
    m->nation_job = 5;
    db.senior_side(1)->manager = m;
    db.second_side(1)->manager = m;
    EXPECT_TRUE(database.remove_staff_from_club(db.senior_side(1), m, nullptr, 0, 0));
    EXPECT_EQ(db.second_side(1)->manager, nullptr);
    EXPECT_NE(reports([&] { EXPECT_FALSE(database.remove_staff_from_club(club, nullptr, nullptr, 0, 0)); })
                  .find("Database.cpp 13395"),
              std::string::npos);
    EXPECT_TRUE(reports([&] { EXPECT_FALSE(database.remove_staff_from_club(nullptr, s, nullptr, 0, 0)); }).empty());
}

TEST_F(StaffTest, SquadCountsLeaveOutFillInPlayersAndCountByKind) {
    qx3_club* club = db.club(0);
    for (int i = 0; i < 6; ++i) {
        club->squad[i] = db.player(i);
        db.staff(i)->playing_squad = static_cast<int8_t>(i < 4 ? 1 : 2);
    }
    club->squad[6] = database.staff + database.staff_count + 2;  // a fill-in player
    EXPECT_EQ(count_club_squad(club, 0, 0), 6);
    EXPECT_EQ(count_club_squad(club, 1, 0), 4);
    EXPECT_EQ(count_club_squad(club, 2, 0), 2);
    // A club without a reserve squad counts everyone whatever the kind.
    well_known::SPAIN = 1;
    club->nation = db.nation(1);
    EXPECT_EQ(count_club_squad(club, 2, 0), 6);
}

TEST_F(StaffTest, ContractedOnlyLeavesOutPlayersAwayOnLoan) {
    Contracts contracts(70);
    contract_manager = &contracts;
    qx3_club* club = db.club(0);
    for (int i = 0; i < 3; ++i) club->squad[i] = db.player(i);
    // Player 2 belongs to the club but plays for another on loan.
    db.staff(2)->club_contracted = db.club(1);
    contracts.club[2].staff_id = 2;
    contracts.club[2].club_id = 0;
    contracts.loan[2].staff_id = 2;
    contracts.loan[2].club_id = 1;
    EXPECT_EQ(count_club_squad(club, 0, 0), 3);
    EXPECT_EQ(count_club_squad(club, 0, 1), 2);
    // The playing time of his contract less 10.
    contracts.club[2].status = 0x3F;
    EXPECT_EQ(get_playing_time_adjustment(db.staff(2), club), 5);
    contracts.club[2].status = 0x30;
    EXPECT_EQ(get_playing_time_adjustment(db.staff(2), club), -10);
    EXPECT_EQ(get_playing_time_adjustment(db.staff(2), db.club(1)), 0);
    EXPECT_EQ(get_playing_time_adjustment(db.staff(2), db.senior_side(0)), 0);
}

TEST_F(StaffTest, ManagersOfSecondSidesAndClubsWithoutOne) {
    qx3_staff* m = db.staff(3);
    db.senior_side(0)->manager = m;
    EXPECT_EQ(get_club_manager(db.second_side(0)), m);
    EXPECT_EQ(get_club_manager(db.club(0)), nullptr);
    EXPECT_EQ(get_club_assistant_manager(db.club(0)), nullptr);
}

// A B team and its senior club share their staff in the lists.
TEST_F(StaffTest, BTeamPartnersShareCoachesScoutsAndCounts) {
    well_known::SPAIN = 0;
    well_known::REAL_MADRID_C_F_ = 0;
    well_known::REAL_MADRID_C_F__B = 1;
    qx3_club* senior = db.club(0);
    qx3_club* b = db.club(1);
    senior->nation = b->nation = db.nation(0);
    senior->is_b_team = b->is_b_team = 1;
    senior->coaches[1] = db.staff(10);
    senior->coaches[3] = db.staff(11);
    for (int i = 0; i < 5; ++i) b->coaches[i] = db.staff(20 + i);
    qx3_staff* coaches[5];
    ASSERT_EQ(get_club_coaches(senior, coaches), 1);
    EXPECT_EQ(std::vector<qx3_staff*>(coaches, coaches + 5),
              (std::vector<qx3_staff*>{db.staff(10), db.staff(11), db.staff(20), db.staff(21), db.staff(22)}));
    EXPECT_EQ(count_club_coaches(senior), 7);
    qx3_staff* scouts[7];
    ASSERT_EQ(get_club_scouts(db.club(2), scouts), 1);
    EXPECT_EQ(scouts[0], nullptr);
    // Squads: kind 1 of the B team is its own squad, kind 2 of the senior
    // club is the B team's.
    for (int i = 0; i < 3; ++i) senior->squad[i] = db.player(30 + i);
    for (int i = 0; i < 2; ++i) b->squad[i] = db.player(40 + i);
    struct Row {
        qx3_club* club;
        int kind, count;
    };
    for (const Row& r : std::vector<Row>{{senior, 0, 5}, {senior, 1, 5}, {senior, 2, 2}, {b, 1, 2}, {b, 2, 5}, {b, 0, 5}})
        EXPECT_EQ(count_club_squad(r.club, r.kind, 0), r.count) << r.club->id << " kind " << r.kind;
    b->manager = db.staff(50);
    EXPECT_EQ(get_club_manager(senior), db.staff(50));
    // The joint squad: the club's members, then the partner's, the rest empty.
    qx3_staff* squad[100];
    senior->squad[5] = database.staff + database.staff_count + 1;  // a fill-in player is left out
    ASSERT_EQ(get_club_squad(b, squad, 1), 1);
    EXPECT_EQ(std::vector<qx3_staff*>(squad, squad + 6),
              (std::vector<qx3_staff*>{db.staff(40), db.staff(41), db.staff(30), db.staff(31), db.staff(32), nullptr}));
    EXPECT_EQ(squad[99], nullptr);
    // Non-playing staff: chairman to physios of the club, then the partner's.
    senior->chairman = db.staff(1);
    senior->physios[2] = db.staff(2);
    qx3_staff* staff[40];
    EXPECT_EQ(get_club_non_playing_staff(senior, staff, 40), 10);
    EXPECT_EQ(staff[0], db.staff(1));
    EXPECT_EQ(staff[3], db.staff(2));
    EXPECT_EQ(staff[4], db.staff(50));
    EXPECT_EQ(get_club_non_playing_staff(senior, staff, 3), 3);
}

}  // namespace
