// Spoken languages and the nationality rules of the leagues.
#include "Database_nationality.h"
#include "accessor_fixture.h"
#include "contract_manager.h"
#include "../lib/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The nations of these tests, by index.
enum N { GERMANY, ITALY, SPAIN, DENMARK, MOROCCO, SWITZERLAND, FRANCE, ENGLAND, WALES, AUSTRALIA, NEW_ZEALAND, FIJI,
         PORTUGAL, BRAZIL, ICELAND, JAPAN, COUNT };

struct OneContract : CONTRACT_MANAGER {
    STAFF_CONTRACT contract;
    STAFF_CONTRACT* get_club_contract(const qx3_staff*) const override {
        return const_cast<STAFF_CONTRACT*>(&contract);
    }
};

class NationalityTest : public testing::Test {
protected:
    TempFolder temp;
    ScopedEnv env{"QX3_TEMP", temp.path().c_str()};
    TinyDb db{COUNT, 1, 2};
    void SetUp() override {
        using namespace well_known;
        well_known::GERMANY = N::GERMANY;
        well_known::ITALY = N::ITALY;
        well_known::SPAIN = N::SPAIN;
        well_known::DENMARK = N::DENMARK;
        well_known::MOROCCO = N::MOROCCO;
        well_known::ENGLAND = N::ENGLAND;
        well_known::WALES = N::WALES;
        well_known::AUSTRALIA = N::AUSTRALIA;
        well_known::NEW_ZEALAND = N::NEW_ZEALAND;
        well_known::FIJI = N::FIJI;
        well_known::PORTUGAL = N::PORTUGAL;
        well_known::ICELAND = N::ICELAND;
        well_known::EUROPE = 2;
        for (int n : {N::GERMANY, N::ITALY, N::SPAIN, N::DENMARK, N::FRANCE, N::ENGLAND, N::WALES, N::PORTUGAL})
            db.nation(n)->group_membership = 2;
        for (int n : {N::SWITZERLAND, N::ICELAND}) db.nation(n)->group_membership = 1;
        for (int n : {N::GERMANY, N::ITALY, N::SPAIN, N::DENMARK, N::SWITZERLAND, N::FRANCE, N::ENGLAND, N::WALES,
                      N::PORTUGAL, N::ICELAND})
            db.nation(n)->continent = database.continents + 2;
    }
    void TearDown() override { contract_manager = nullptr; }
    qx3_staff* person(int nation, int second = -1) {
        qx3_staff* s = db.staff(0);
        s->nation = db.nation(nation);
        s->second_nation = second >= 0 ? db.nation(second) : nullptr;
        return s;
    }
};

TEST_F(NationalityTest, WhoCountsAsAnEuNational) {
    struct Row {
        const char* what;
        int nation, second, league;
        bool eu;
    };
    const std::vector<Row> rows = {
        {"a Moroccan in Italy", MOROCCO, -1, ITALY, true},
        {"a Moroccan in Spain", MOROCCO, -1, SPAIN, false},
        {"a Swiss with a French second nation", SWITZERLAND, FRANCE, JAPAN, true},
        {"a Swiss anywhere", SWITZERLAND, FRANCE, -1, true},
        {"a Swiss in Germany, a European", SWITZERLAND, -1, GERMANY, true},
        {"a Swiss in Italy", SWITZERLAND, -1, ITALY, false},
        {"an Icelander in Denmark", ICELAND, -1, DENMARK, true},
        {"an Icelander in Italy", ICELAND, -1, ITALY, false},
        {"a Brazilian in Germany", BRAZIL, -1, GERMANY, false},
        {"a Brazilian with no league", BRAZIL, -1, -1, false},
        {"a Moroccan with a Swiss second nation in Denmark", MOROCCO, SWITZERLAND, DENMARK, false},
    };
    for (const Row& r : rows) {
        qx3_staff* s = person(r.nation, r.second);
        EXPECT_EQ(staff_counts_as_eu_national(s, r.league >= 0 ? db.nation(r.league) : nullptr), r.eu) << r.what;
    }
}

TEST_F(NationalityTest, WhoIsForeignInANation) {
    OneContract contracts;
    contract_manager = &contracts;
    struct Row {
        const char* what;
        int nation, second, in;
        int group_flag;
        uint16_t contract_year;
        bool foreign;
    };
    const std::vector<Row> rows = {
        {"a Welshman in England, group rule", WALES, -1, ENGLAND, 1, 2000, false},
        {"a Welshman in England", WALES, -1, ENGLAND, 0, 2000, true},
        {"a New Zealander in Australia, group rule", NEW_ZEALAND, -1, AUSTRALIA, 1, 2000, false},
        {"a New Zealander in Australia", NEW_ZEALAND, -1, AUSTRALIA, 0, 2000, true},
        {"a New Zealander of Fiji in Fiji", NEW_ZEALAND, FIJI, FIJI, 0, 2000, false},
        {"a Fijian of New Zealand in Australia", FIJI, NEW_ZEALAND, AUSTRALIA, 1, 2000, true},
        {"a Brazilian signed in 1997 in Portugal", BRAZIL, -1, PORTUGAL, 1, 1997, false},
        {"a Brazilian signed in 1998 in Portugal", BRAZIL, -1, PORTUGAL, 1, 1998, true},
        {"a Frenchman signed in 1997 in Portugal", FRANCE, -1, PORTUGAL, 1, 1997, true},
        {"a German at home", GERMANY, -1, GERMANY, 0, 2000, false},
    };
    for (const Row& r : rows) {
        contracts.contract.start = DATE::from_day_of_year(0, r.contract_year);
        EXPECT_EQ(staff_is_foreign_in_nation(person(r.nation, r.second), db.nation(r.in), r.group_flag), r.foreign)
            << r.what;
    }
    EXPECT_TRUE(staff_is_foreign_in_nation(person(GERMANY), nullptr, 1));
}

TEST_F(NationalityTest, ClubsNationsAndGroupsOfOceania) {
    qx3_club* club = db.club(0);
    EXPECT_FALSE(club_nation_is_eu(club));
    club->nation = db.nation(SPAIN);
    EXPECT_TRUE(club_nation_is_eu(club));
    EXPECT_FALSE(is_basque_club(club));
    well_known::SESTAO_RIVER_CLUB = 0;
    EXPECT_TRUE(is_basque_club(club));
    club->nation = db.nation(FRANCE);
    EXPECT_FALSE(is_basque_club(club));
    well_known::VANUATU = 3;
    well_known::WESTERN_SAMOA = 4;
    EXPECT_TRUE(is_melanesian_nation(db.nation(3)));
    EXPECT_FALSE(is_polynesian_nation(db.nation(3)));
    EXPECT_TRUE(is_polynesian_nation(db.nation(4)));
    EXPECT_FALSE(is_melanesian_nation(nullptr));
}

TEST(SpokenLanguages, NamesOfTheCodes) {
    struct Row {
        int code;
        const char* name;
    };
    for (const Row& r : std::vector<Row>{{1, "Albanian"}, {34, "Albanian"}, {8, "English"}, {26, "Burmese"},
                                         {33, "Afrikaans"}, {47, "Letzburgesch"}, {60, "Vietnamese"}, {61, "Unknown"},
                                         {0, "Unknown"}})
        EXPECT_STREQ(get_spoken_language_name(r.code), r.name) << r.code;
}

}  // namespace
