#include "comp.h"
#include "comp_records.h"
#include "comp_text.h"
#include "comp_world.h"
#include "contract_manager.h"
#include "human_manager.h"
#include "match_man.h"
#include "news.h"
#include "player_ratings.h"
#include "squad_manager.h"
#include "zipdir.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Contracts by staff record: one club contract each, none national.
struct FakeContracts : CONTRACT_MANAGER {
    std::map<const qx3_staff*, STAFF_CONTRACT> club;
    STAFF_CONTRACT* get_club_contract(const qx3_staff* s) const override {
        auto it = club.find(s);
        return it == club.end() ? nullptr : const_cast<STAFF_CONTRACT*>(&it->second);
    }
    STAFF_CONTRACT* get_loan_contract(const qx3_staff*) const override { return nullptr; }
    STAFF_CONTRACT* get_contract_with_club(const qx3_staff* s, const qx3_club* c) const override {
        STAFF_CONTRACT* k = get_club_contract(s);
        return k && c && k->club_id == c->id ? k : nullptr;
    }
};

struct OneHumanClub : HUMAN_MANAGER {
    const qx3_club* club = nullptr;
    int is_team_human_controlled(const qx3_club* team, int, int, const qx3_staff*, int) const override {
        return team && team == club;
    }
};

class SquadManagerTest : public CompWorldTest {
protected:
    FakeContracts contracts;
    qx3_club club;
    std::vector<std::unique_ptr<qx3_staff>> staff;
    std::vector<std::unique_ptr<qx3_staff_player>> players;
    std::map<const qx3_staff*, int32_t> rating;  // the order team selection gives

    void SetUp() override {
        CompWorldTest::SetUp();
        if (IsSkipped()) return;
        club.id = 5;
        contract_manager = &contracts;
        rate_player_for_position_stand_in = [this](const qx3_staff* s, uint16_t, int32_t, const qx3_club*, int32_t,
                                                   const qx3_staff*) {
            auto it = rating.find(s);
            return it == rating.end() ? 0 : it->second;
        };
    }
    void TearDown() override {
        contract_manager = nullptr;
        human_manager = nullptr;
        rate_player_for_position_stand_in = nullptr;
        CompWorldTest::TearDown();
    }
    // A real player of the club in the next squad place, with his number.
    qx3_staff* add(int number, int8_t position = -1, int8_t side = -1, int rate = 0) {
        auto p = std::make_unique<qx3_staff_player>();
        if (position >= 0) p->positions[position] = 15;
        if (side >= 0) p->sides[side] = 15;
        auto s = std::make_unique<qx3_staff>();
        s->id = static_cast<int32_t>(staff.size()) + 1;
        s->player = p.get();
        s->club_contracted = &club;
        s->club_job = 11;
        s->date_of_birth.year = static_cast<uint16_t>(1970 + staff.size());
        STAFF_CONTRACT c;
        c.staff_id = s->id;
        c.club_id = club.id;
        c.squad_number = static_cast<int8_t>(number);
        c.status = 2 << 4;  // First Team
        contracts.club[s.get()] = c;
        for (qx3_staff*& slot : club.squad)
            if (!slot) {
                slot = s.get();
                break;
            }
        rating[s.get()] = rate;
        players.push_back(std::move(p));
        staff.push_back(std::move(s));
        return staff.back().get();
    }
    int number(const qx3_staff* s) { return SQUAD_MANAGER::get_squad_number(s, &club); }
};

TEST_F(SquadManagerTest, NumbersLiveInTheContract) {
    qx3_staff* p = add(-7);
    EXPECT_EQ(number(p), -7);
    EXPECT_EQ(std::abs(number(p)), 7);  // shown as 7
    SQUAD_MANAGER::set_squad_number(p, &club, 12);
    EXPECT_EQ(contracts.club[p].squad_number, 12);
    testing::internal::CaptureStderr();
    SQUAD_MANAGER::set_squad_number(p, &club, 51);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("squad_manager.cpp"), std::string::npos);
    EXPECT_EQ(contracts.club[p].squad_number, 12);
    // Another club, a non-playing job: none.
    qx3_club other;
    other.id = 6;
    EXPECT_EQ(SQUAD_MANAGER::get_squad_number(p, &other), 0);
    p->club_job = 3;
    EXPECT_EQ(number(p), 0);
    // A fill-in player's number is his player record's.
    qx3_staff fill_in;
    qx3_staff_player record;
    record.squad_number = 33;
    fill_in.id = database.staff_count + 5;
    fill_in.player = &record;
    EXPECT_EQ(number(&fill_in), 33);
    EXPECT_EQ(SQUAD_MANAGER::get_squad_number(nullptr, &club), 0);
}

TEST_F(SquadManagerTest, ChoosingOneNumber) {
    enum { GK = 0, SW = 1, D = 2, DM = 3, M = 4, AM = 5, F = 6 };
    enum { RIGHT = 0, LEFT = 1 };
    struct Row {
        int8_t position, side;
        std::vector<int> taken;
        int expected;
    };
    const Row rows[] = {
        {GK, -1, {}, 1},
        {D, RIGHT, {}, 2},
        {D, RIGHT, {2}, 12},           // not 3-11 while one of 12-50 is free
        {D, LEFT, {}, 3},
        {SW, -1, {4}, 5},              // a centre back: 4, 5, 6
        {M, -1, {6, 7}, 8},
        {F, -1, {8, 9, 10}, 11},
        {-1, -1, {}, 12},              // no position: from 12 up
        {GK, -1, {1, 12}, 13},
    };
    for (const Row& r : rows) {
        for (qx3_staff*& s : club.squad) s = nullptr;
        contracts.club.clear();
        for (int t : r.taken) add(-t);
        qx3_staff* p = add(0, r.position, r.side);
        EXPECT_EQ(SQUAD_MANAGER::choose_squad_number(&club, p), 1);
        EXPECT_EQ(number(p), -r.expected) << int(r.position) << " " << int(r.side);
    }
    // Rated on both sides: the right side wins, so only 2 is offered.
    for (qx3_staff*& s : club.squad) s = nullptr;
    add(-2);
    qx3_staff* both = add(0, D, RIGHT);
    both->player->sides[LEFT] = 15;
    SQUAD_MANAGER::choose_squad_number(&club, both);
    EXPECT_EQ(number(both), -12);
    // 14 on each side: a centre back.
    qx3_staff* centre = add(0, D);
    centre->player->sides[RIGHT] = centre->player->sides[LEFT] = 14;
    SQUAD_MANAGER::choose_squad_number(&club, centre);
    EXPECT_EQ(number(centre), -4);
    // A number already held is kept.
    EXPECT_EQ(SQUAD_MANAGER::choose_squad_number(&club, centre), 0);
    EXPECT_EQ(number(centre), -4);
}

TEST_F(SquadManagerTest, FullSquadAndHumanProposals) {
    for (int n = 1; n <= 49; ++n) add(-n);
    qx3_staff* last = add(0);
    EXPECT_EQ(SQUAD_MANAGER::choose_squad_number(&club, last), 1);
    EXPECT_EQ(number(last), -50);
    // A player joining a squad that uses all of 1-50 keeps none.
    qx3_staff* joining = add(0);  // no squad place left: outside the squad
    EXPECT_EQ(SQUAD_MANAGER::choose_squad_number(&club, joining), 0);
    EXPECT_EQ(number(joining), 0);
    // A human-managed club's numbers are proposals (positive).
    OneHumanClub human;
    human.club = &club;
    human_manager = &human;
    contracts.club[staff[0].get()].squad_number = 0;
    EXPECT_EQ(SQUAD_MANAGER::choose_squad_number(&club, joining), 1);
    EXPECT_EQ(number(joining), 1);
}

TEST_F(SquadManagerTest, RenumberingKeepsFittingNumbersEarlierPlacesWin) {
    // Ratings give the order: the first eleven, then the rest.
    qx3_staff* a = add(9, -1, -1, 100);   // first in the order, numbered 9: fits
    qx3_staff* b = add(14, -1, -1, 99);   // among the first eleven with 14: does not fit
    qx3_staff* c = add(9, -1, -1, 98);    // claims 9 again: loses it
    for (int i = 0; i < 9; ++i) add(0, -1, -1, 90 - i);
    qx3_staff* d = add(3, -1, -1, 1);     // not among the first eleven with 3: does not fit
    qx3_staff* e = add(20, -1, -1, 0);    // outside the first eleven with 20: fits
    SQUAD_MANAGER::renumber_squad(&club, 0);
    // Which of the two claimants of 9 keeps it follows the places team
    // selection gives them; never both.
    EXPECT_FALSE(std::abs(number(a)) == 9 && std::abs(number(c)) == 9);
    EXPECT_NE(std::abs(number(b)), 14);
    EXPECT_NE(std::abs(number(d)), 3);
    EXPECT_EQ(number(e), -20);
    // Every player has a distinct number.
    std::vector<int> seen;
    for (const auto& s : staff) {
        int n = std::abs(number(s.get()));
        EXPECT_GE(n, 1);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), n), 0) << n;
        seen.push_back(n);
    }
    // With keep_numbers a misfit number stays.
    contracts.club[b].squad_number = 14;
    SQUAD_MANAGER::renumber_squad(&club, 1);
    EXPECT_EQ(number(b), -14);
}

TEST_F(SquadManagerTest, UnwantedPlayersLateInTheOrderLoseTheirNumbers) {
    for (int i = 0; i < 25; ++i) add(i + 1, -1, -1, 100 - i);
    qx3_staff* young = staff[23].get();
    contracts.club[young].status = 6 << 4;  // Youngster
    SQUAD_MANAGER::renumber_squad(&club, 1);
    EXPECT_EQ(number(young), 0);
    EXPECT_EQ(number(staff[0].get()), -1);
}

TEST_F(SquadManagerTest, ClubUsesSquadNumbersByItsDivision) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(SQUAD_MANAGER::club_uses_squad_numbers(nullptr));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("squad_manager.cpp"), std::string::npos);
    EXPECT_FALSE(SQUAD_MANAGER::club_uses_squad_numbers(&club));
    build_competition_table();
    struct Div : COMP {
        bool is_club_in_comp(const qx3_club*) override { return false; }
        bool update_club_standing(qx3_club*) override { return false; }
    } div;
    qx3_club_comp* record = comp_world::comp(well_known::ENGLISH_PREMIER_DIVISION);
    comp_table[static_cast<size_t>(record->id)] = &div;
    club.division = record;
    EXPECT_FALSE(SQUAD_MANAGER::club_uses_squad_numbers(&club));
    div.flags = 2;
    EXPECT_TRUE(SQUAD_MANAGER::club_uses_squad_numbers(&club));
    int32_t missing = well_known::ENGLISH_FIRST_DIVISION;
    EXPECT_FALSE(SQUAD_MANAGER::club_uses_squad_numbers(&club, &missing));
    comp_table[static_cast<size_t>(record->id)] = nullptr;
}

TEST_F(SquadManagerTest, RegistrationPhases) {
    for (int i = 0; i < 30; ++i) add(i + 1, -1, -1, 100 - i);
    // Qualifying phase: 20 at once, 25 proposed to a human manager.
    EXPECT_EQ(SQUAD_MANAGER::select_registered_squad(&club, 1, 0), 20);
    int registered = 0;
    for (const auto& s : staff) registered += s->registration_state == REGISTRATION_REGISTERED;
    EXPECT_EQ(registered, 20);
    for (const auto& s : staff) s->registration_state = 0;
    EXPECT_EQ(SQUAD_MANAGER::select_registered_squad(&club, 1, 1), 25);
    EXPECT_EQ(staff[0]->registration_state, REGISTRATION_PENDING);
    // Ineligible and trial players are no candidates.
    for (const auto& s : staff) s->registration_state = 0;
    staff[0]->registration_state = REGISTRATION_INELIGIBLE;
    contracts.club[staff[1].get()].type_and_flags = 5;
    SQUAD_MANAGER::select_registered_squad(&club, 1, 0);
    EXPECT_EQ(staff[0]->registration_state, REGISTRATION_INELIGIBLE);
    EXPECT_EQ(staff[1]->registration_state, 0);
    EXPECT_EQ(staff[21]->registration_state, REGISTRATION_REGISTERED);
    // Later stages with 25 registered, the last five the worst rated: at
    // most two outside the best 25 leave, and at most four are added.
    for (const auto& s : staff) s->registration_state = 0;
    contracts.club[staff[1].get()].type_and_flags = 0;
    staff[0]->registration_state = 0;
    for (int i = 5; i < 30; ++i) staff[static_cast<size_t>(i)]->registration_state = REGISTRATION_REGISTERED;
    int count = SQUAD_MANAGER::select_registered_squad(&club, 3, 0);
    EXPECT_EQ(count, 25);
    int removed = 0, added = 0;
    for (int i = 0; i < 30; ++i) {
        uint8_t st = staff[static_cast<size_t>(i)]->registration_state;
        if (i >= 5 && st == 0) ++removed;
        if (i < 5 && st == REGISTRATION_REGISTERED) ++added;
    }
    EXPECT_EQ(removed, 2);
    EXPECT_LE(added, 4);
}

TEST_F(SquadManagerTest, RegistrationNewsAndTexts) {
    qx3_club* real = comp_world::clubs_of(comp_world::comp(well_known::ENGLISH_PREMIER_DIVISION))[0];
    struct Comp : COMP {
        bool is_club_in_comp(const qx3_club*) override { return false; }
        bool update_club_standing(qx3_club*) override { return false; }
    } intertoto;
    intertoto.record = comp_world::comp(well_known::INTER_TOTO_CUP);
    std::vector<NEWS_ITEM> got;
    news_delivery_observer = [&](const NEWS_ITEM& i, NEWS_DELIVERY, const void*) { got.push_back(i); };
    SQUAD_MANAGER::post_registration_news(real, &intertoto, 1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].type, 25);
    EXPECT_EQ(got[0].get_argument(1), well_known::UEFA_CUP);  // reported as the UEFA Cup
    EXPECT_EQ(got[0].get_argument(4), 25);
    // 25 registered: no news of kind 1 or 2.
    std::vector<qx3_staff*> saved(real->squad, real->squad + 50);
    for (int i = 0; i < 25; ++i) {
        add(0);
        staff.back()->registration_state = REGISTRATION_REGISTERED;
        real->squad[i] = staff.back().get();
    }
    got.clear();
    SQUAD_MANAGER::post_registration_news(real, &intertoto, 2);
    EXPECT_TRUE(got.empty());
    SQUAD_MANAGER::post_registration_news(real, &intertoto, 3);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].get_argument(4), 25);
    EXPECT_EQ(got[0].get_argument(5), 25);
    std::copy(saved.begin(), saved.end(), real->squad);
    news_delivery_observer = nullptr;

    const std::string name = real->short_name;
    const std::string uefa = comp_world::comp(well_known::UEFA_CUP)->short_name;
    COMP_TEXT text;
    NEWS_ITEM item = got[0];
    SQUAD_MANAGER::build_registration_news_text(item, 0, &text);
    EXPECT_EQ(std::string(text.text), name + " to register players for later stages");
    SQUAD_MANAGER::build_registration_news_text(item, 1, &text);
    EXPECT_EQ(std::string(text.text), name + " may register two additional players to be eligible for the later "
                                             "stages of the " + uefa +
                                             ". These players must replace two players already registered.");
    item.set_argument(2, 2);
    item.set_argument(4, 25);
    item.set_argument(5, 22);
    item.set_argument(3, 1);
    item.set_argument(6, 3);
    SQUAD_MANAGER::build_registration_news_text(item, 1, &text);
    EXPECT_EQ(std::string(text.text), name + " may register 3 more players to be eligible for the first three rounds "
                                             "of the " + uefa + ".\n\n3 more players were registered.");
    NEWS_ITEM numbers(NEWS_SQUAD_NUMBERS, 0);
    numbers.set_argument(0, real->id);
    numbers.set_argument(1, 1);
    SQUAD_MANAGER::build_squad_numbers_news_text(numbers, 1, &text);
    EXPECT_EQ(std::string(text.text), name + " have been requested to submit their squad numbers list for the "
                                             "forthcoming season.\n\nThe list has been submitted.");
}

TEST_F(SquadManagerTest, SavedMember) {
    std::string archive = temp.path() + "/game.sav";
    SQUAD_MANAGER m;
    m.registration_year = 2003;
    ASSERT_EQ(m.save_to_disk(archive.c_str()), 1);
    SQUAD_MANAGER back(archive.c_str());
    EXPECT_EQ(back.registration_year, 2003);
    testing::internal::CaptureStderr();
    SQUAD_MANAGER missing((temp.path() + "/none.sav").c_str());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("squad_manager.cpp"), std::string::npos);
    EXPECT_EQ(missing.registration_year, 0);
}

}  // namespace
