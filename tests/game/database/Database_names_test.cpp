// Names of people, officials, ages and clubs as the game shows them.
#include "Database_names.h"
#include "accessor_fixture.h"
#include "human_manager.h"
#include "national_teams.h"
#include "../lib/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

class NamesTest : public testing::Test {
protected:
    TempFolder temp;
    ScopedEnv env{"QX3_TEMP", temp.path().c_str()};
    TinyDb db{2, 2, 6};
    char out[200] = {};

    void SetUp() override {
        DATABASE& d = database;
        TinyDb::set(d.first_names[1].name, "John");
        TinyDb::set(d.second_names[1].name, "Smith");
        TinyDb::set(d.common_names[1].name, "Pele");
    }
    // A staff member with the names given (null: no link, "": the empty record).
    qx3_staff* person(int32_t i, const char* first, const char* second, const char* common) {
        DATABASE& d = database;
        qx3_staff* s = db.player(i);
        auto link = [](const char* text, qx3_name* table) -> qx3_name* {
            if (!text) return nullptr;
            return std::string(text).empty() ? table : table + 1;
        };
        s->first_name = link(first, d.first_names);
        s->second_name = link(second, d.second_names);
        s->common_name = link(common, d.common_names);
        return s;
    }
    std::string staff_name(const qx3_staff* s, int form) {
        out[0] = 'x';
        EXPECT_EQ(database.get_staff_name(s, out, sizeof out, form), 1);
        return out;
    }
    std::string plain_name(const char* f, const char* s, const char* c, int form) {
        out[0] = 'x';
        EXPECT_EQ(format_person_name(f, s, c, out, sizeof out, form), 1);
        return out;
    }
};

// The seven forms with the fallbacks for missing names: the record's forms
// and those of plain texts differ in forms 6 and 7 only.
TEST_F(NamesTest, SevenNameFormsFallBackOnTheNamesThatArePresent) {
    struct Row {
        const char* first;
        const char* second;
        const char* common;
        const char* record[7];
        const char* plain[7];
    };
    const std::vector<Row> rows = {
        {"John", nullptr, nullptr,
         {"John", "John", "John", "John", "John", "J", "John"},
         {"John", "John", "John", "John", "John", "J", "John"}},
        {"John", "Smith", "",
         {"John Smith", "J.Smith", "Smith, John", "Smith, J", "Smith", "JS", "John Smith"},
         {"John Smith", "J.Smith", "Smith, John", "Smith, J", "Smith", "J S", "John Smith"}},
        {"John", nullptr, "Pele",
         {"Pele", "Pele", "Pele", "Pele", "Pele", "P", "Pele"},
         {"Pele", "Pele", "Pele", "Pele", "Pele", "P", "Pele"}},
        {nullptr, "Smith", "Pele",
         {"Pele", "Pele", "Pele", "Pele", "Pele", "P", "Smith"},
         {"Pele", "Pele", "Pele", "Pele", "Pele", "P", "Pele"}},
        {"John", "Smith", "Pele",
         {"Pele", "Pele", "Pele", "Pele", "Pele", "P", "John Smith"},
         {"Pele", "Pele", "Pele", "Pele", "Pele", "P", "John Smith"}},
        {"", "", nullptr, {"", "", "", "", "", "", ""}, {"", "", "", "", "", "", ""}},
    };
    for (const Row& r : rows) {
        qx3_staff* s = person(0, r.first, r.second, r.common);
        auto index = [](const char* t) { return t ? (*t ? 1 : 0) : -1; };
        for (int form = 1; form <= 7; ++form) {
            std::string label = std::string(r.first ? r.first : "-") + "/" + (r.second ? r.second : "-") + "/" +
                                (r.common ? r.common : "-") + " form " + std::to_string(form);
            EXPECT_EQ(staff_name(s, form), r.record[form - 1]) << label;
            EXPECT_EQ(plain_name(r.first, r.second, r.common, form), r.plain[form - 1]) << label;
            // Names kept only by their indexes give the forms of plain texts.
            out[0] = 'x';
            ASSERT_EQ(get_staff_name_from_ids(index(r.first), index(r.second), index(r.common), out, sizeof out, form, -1), 1);
            EXPECT_EQ(std::string(out), r.plain[form - 1]) << label << " from indexes";
        }
    }
}

TEST_F(NamesTest, BadArgumentsAreReportedAndWriteNothing) {
    qx3_staff* s = person(0, "John", "Smith", nullptr);
    struct Case {
        std::function<int()> call;
        const char* report;
    };
    const std::vector<Case> cases = {
        {[&] { return database.get_staff_name(s, out, 104, 1); }, "Database.cpp 14735"},
        {[&] { return database.get_staff_name(nullptr, out, 200, 1); }, "Database.cpp 14735"},
        {[&] { return database.get_staff_name(s, out, 200, 8); }, "Database.cpp 14858"},
        {[&] { return format_person_name("a", "b", "", out, 200, 0); }, "Database.cpp 15036"},
        {[&] { return get_staff_name_from_ids(1, 1, -1, out, 50, 1, -1); }, "Database.cpp 14884"},
        {[&] { return get_club_name(db.club(0), 0, out, 70, 1, 0); }, "Database.cpp 17135"},
        {[&] { return get_club_name(nullptr, 0, out, 200, 1, 0); }, "Database.cpp 12816"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(c.call(), 0) << c.report;
        EXPECT_NE(testing::internal::GetCapturedStderr().find(c.report), std::string::npos) << c.report;
    }
}

// The human manager at the screen sees his nickname for the player in
// every form that uses the common name.
struct Nicknames : HUMAN_MANAGER {
    const qx3_staff* who = nullptr;
    int has_nickname(const qx3_staff* s, const qx3_staff*) const override { return s == who; }
    const char* get_nickname(const qx3_staff* s, const qx3_staff*) const override { return s == who ? "Kaiser" : nullptr; }
};

TEST_F(NamesTest, ANicknameTakesThePlaceOfTheCommonName) {
    Nicknames fake;
    qx3_staff* named = person(2, "John", "Smith", "");
    qx3_staff* other = person(3, "John", "Smith", "");
    fake.who = named;
    human_manager = &fake;
    EXPECT_EQ(staff_name(named, 1), "Kaiser");
    EXPECT_EQ(staff_name(named, 6), "K");
    EXPECT_EQ(staff_name(named, 7), "John Smith");
    EXPECT_EQ(staff_name(other, 1), "John Smith");
    // From indexes only while the record still is that person.
    ASSERT_EQ(get_staff_name_from_ids(1, 1, 0, out, sizeof out, 1, 2), 1);
    EXPECT_STREQ(out, "Kaiser");
    ASSERT_EQ(get_staff_name_from_ids(0, 1, 0, out, sizeof out, 1, 2), 1);
    EXPECT_STREQ(out, "Smith");
    human_manager = nullptr;
}

TEST_F(NamesTest, AStaffRecordMatchesItsNameIndexesAndBirthday) {
    qx3_staff* s = person(1, "John", "Smith", nullptr);
    s->date_of_birth.day = 100;
    s->date_of_birth.year = 1975;
    DATE birthday = DATE::from_day_of_year(100, 1975);
    DATE other_day = DATE::from_day_of_year(101, 1975);
    EXPECT_TRUE(staff_matches_name(s, 1, 1, 7, nullptr));  // no common name link: not compared
    EXPECT_FALSE(staff_matches_name(s, 0, 1, 7, nullptr));
    EXPECT_TRUE(staff_matches_name(s, 1, 1, -1, &birthday));
    EXPECT_FALSE(staff_matches_name(s, 1, 1, -1, &other_day));
    s->player = nullptr;
    EXPECT_FALSE(staff_matches_name(s, 1, 1, -1, nullptr));
}

TEST_F(NamesTest, OfficialsAreNamedByFormAndSpanishOnesBySecondName) {
    DATABASE& d = database;
    qx3_official official;
    official.first_name = d.first_names + 1;
    official.second_name = d.second_names + 1;
    official.nation = db.nation(0);
    const char* forms[] = {"John Smith", "J.Smith", "Smith, John", "Smith, J", "Smith", "J S"};
    for (int form = 1; form <= 6; ++form) {
        ASSERT_EQ(d.get_official_name(&official, out, sizeof out, form), 1);
        EXPECT_STREQ(out, forms[form - 1]) << form;
    }
    testing::internal::CaptureStderr();
    EXPECT_EQ(d.get_official_name(&official, out, sizeof out, 7), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Database.cpp 15213"), std::string::npos);
    well_known::SPAIN = 0;
    for (int form : {1, 6, 9}) {
        ASSERT_EQ(d.get_official_name(&official, out, sizeof out, form), 1);
        EXPECT_STREQ(out, "Smith") << form;
    }
}

TEST_F(NamesTest, YearsBetweenTwoDatesCountWholeYears) {
    const DATE later = DATE::from_day_of_year(100, 2001);
    struct Case {
        int16_t day;
        uint16_t year;
        const char* years;
    };
    for (const Case& c : {Case{120, 1980, "20"}, Case{100, 1980, "21"}, Case{99, 1980, "21"}}) {
        DATE earlier = DATE::from_day_of_year(c.day, c.year);
        ASSERT_EQ(format_years_between(&later, &earlier, out, 5), 1);
        EXPECT_STREQ(out, c.years) << c.day;
    }
    testing::internal::CaptureStderr();
    EXPECT_EQ(format_years_between(&later, nullptr, out, 5), 0);
    EXPECT_EQ(format_years_between(&later, &later, out, 4), 0);
    std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_NE(shown.find("16246"), std::string::npos);
    EXPECT_NE(shown.find("16227"), std::string::npos);
}

// The club name templates of the four forms: reserves, B sides, under-21
// and under-23 sides and squad headings.
TEST_F(NamesTest, ClubNamesFollowTheTemplatesOfEachKindOfSide) {
    qx3_club* arsenal = db.club(0);
    TinyDb::set(arsenal->name, "Arsenal Football Club");
    TinyDb::set(arsenal->short_name, "Arsenal");
    for (qx3_club* side : {db.senior_side(0), db.second_side(0)}) {
        TinyDb::set(side->name, "England");
        TinyDb::set(side->short_name, "England");
    }
    NATIONAL_TEAMS teams;
    teams.under_23 = {1, 0};
    struct Row {
        qx3_club* club;
        int reserve, quoted;
        bool under_23;
        const char* forms[4];
    };
    const std::vector<Row> rows = {
        {arsenal, 0, 0, false, {"Arsenal", "Arsenal", "Arsenal Football Club", "Arsenal Main Squad"}},
        {arsenal, 1, 0, false,
         {"Arsenal Reserves", "Arsenal Reserve", "Arsenal Football Club Reserves", "Arsenal Reserve Squad"}},
        {db.senior_side(0), 0, 0, false, {"England", "England", "England", "England Squad"}},
        {db.senior_side(0), 1, 0, false, {"England B", "England B", "England B", "England B Squad"}},
        {db.senior_side(0), 1, 1, false, {"England 'B'", "England 'B'", "England 'B'", "England 'B' Squad"}},
        {db.second_side(0), 0, 0, false,
         {"England U21", "England Under 21", "England Under 21's", "England Under 21 Squad"}},
        {db.second_side(0), 0, 0, true,
         {"England U23", "England Under 23", "England Under 23's", "England Under 23 Squad"}},
    };
    for (const Row& r : rows) {
        national_teams = r.under_23 ? &teams : nullptr;
        for (int form = 1; form <= 4; ++form) {
            ASSERT_EQ(get_club_name(r.club, r.reserve, out, sizeof out, form, r.quoted), 1);
            EXPECT_STREQ(out, r.forms[form - 1]) << r.forms[0] << " form " << form;
        }
    }
    national_teams = nullptr;
    std::strcpy(out, "kept");
    ASSERT_EQ(get_club_name(arsenal, 0, out, sizeof out, 5, 0), 1);
    EXPECT_STREQ(out, "kept");
}

TEST_F(NamesTest, EnglishDatabaseNamesComeFromTheRecordsWithoutTheNamesFile) {
    TinyDb::set(db.club(1)->name, "Beta");
    TinyDb::set(db.nation(1)->three_letter_name, "BET");
    EXPECT_EQ(get_club_record_name(db.club(1)), db.club(1)->name);
    EXPECT_EQ(get_nation_record_three_letter_name(db.nation(1)), db.nation(1)->three_letter_name);
    EXPECT_EQ(english_name_copy, nullptr);
    EXPECT_EQ(get_club_record_name(nullptr), nullptr);
}

TEST(AdjectiveInflection, ColumnsByLanguageAndContext) {
    struct Case {
        int context, language, column;
    };
    for (const Case& c : std::vector<Case>{{12, 3, 1}, {13, 10, 1}, {1, 6, 0}, {1, 4, 2}, {2, 4, 3}, {20, 5, 4},
                                           {35, 5, 2}, {14, 9, 3}, {35, 9, 0}, {36, 4, 255}, {0, 3, 255},
                                           {5, 1, 255}, {5, 2, 255}, {5, 8, 255}}) {
        EXPECT_EQ(get_adjective_inflection(c.context, c.language), c.column) << c.context << " " << c.language;
    }
}

TEST(RegionsByAdjective, EveryRegionCodeOnce) {
    const int8_t* regions = get_regions_by_adjective(3);
    std::vector<int> seen(regions, regions + 14);
    std::sort(seen.begin(), seen.end());
    for (int i = 0; i < 14; ++i) EXPECT_EQ(seen[i], i + 1);
}

}  // namespace
