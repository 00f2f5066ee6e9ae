// Names drawn by nation: the per-nation runs of the name tables and the
// draws that favour common names and fall back on a nation of the same
// first language.
#include "Database_name_draws.h"
#include "accessor_fixture.h"
#include "utils.h"
#include "../lib/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

struct NAME {
    int32_t nation;
    int8_t count;
    std::string text;
};

class NameDrawTest : public testing::Test {
protected:
    TempFolder temp;
    ScopedEnv env{"QX3_TEMP", temp.path().c_str()};
    std::unique_ptr<TinyDb> db;

    // Nations with their first languages; the same names fill the first-
    // and second-name tables.
    void make(const std::vector<int>& languages, const std::vector<NAME>& names) {
        db.reset();
        db = std::make_unique<TinyDb>(static_cast<int32_t>(languages.size()), 0, 1, static_cast<int32_t>(names.size()));
        DATABASE& d = database;
        for (size_t i = 0; i < languages.size(); ++i) d.nations[i].first_language = static_cast<int8_t>(languages[i]);
        for (size_t i = 0; i < names.size(); ++i)
            for (qx3_name* table : {d.first_names, d.second_names, d.common_names}) {
                table[i].nation = names[i].nation;
                table[i].count = names[i].count;
                TinyDb::set(table[i].name, names[i].text);
            }
        build_name_ranges();
        game_srand(12345);
    }
    static std::vector<NAME> run(int32_t nation, int n, int8_t count = 1, const std::string& stem = "Name") {
        std::vector<NAME> out;
        for (int i = 0; i < n; ++i) out.push_back({nation, count, stem + std::to_string(i)});
        return out;
    }
    static void add(std::vector<NAME>& to, const std::vector<NAME>& more) { to.insert(to.end(), more.begin(), more.end()); }
    int32_t index_of(const qx3_name* n) const { return static_cast<int32_t>(n - database.first_names); }
};

TEST_F(NameDrawTest, RangesFollowEachNationsRunAndTheLastRunWins) {
    std::vector<NAME> names;
    add(names, {{0, 2, "A"}, {0, 3, "B"}, {9, 7, "out of range"}, {0, 1, "C"}});
    add(names, {{1, 4, "D"}, {1, 4, "E"}});
    add(names, {{0, 5, "F"}, {0, 6, "G"}});  // a later run of nation 0 replaces the first
    add(names, {{2, 9, "H"}});              // the last nation of the table
    make({0, 0, 0, 0}, names);
    struct Want {
        int32_t nation, start, total, count;
    };
    for (const Want& w : {Want{0, 6, 11, 2}, Want{1, 4, 8, 2}, Want{2, 8, 9, 1}, Want{3, -1, 0, 0}}) {
        const NAME_RANGE& r = name_ranges[w.nation];
        for (auto [start, total, count] : {std::tuple{r.first_start, r.first_total, r.first_count},
                                           std::tuple{r.second_start, r.second_total, r.second_count},
                                           std::tuple{r.common_start, r.common_total, r.common_count}}) {
            EXPECT_EQ(start, w.start) << w.nation;
            EXPECT_EQ(total, w.total) << w.nation;
            EXPECT_EQ(count, w.count) << w.nation;
        }
    }
}

// More than 100 names: the best of 20 draws by count, passing over
// one-letter first names and initials with a full stop.
TEST_F(NameDrawTest, ALargeNationGivesCommonNamesAndNoInitials) {
    std::vector<NAME> names = {{1, 0, "Other"}};
    for (int i = 0; i < 150; ++i) {
        std::string text = i % 10 == 0 ? "J." : i % 10 == 1 ? "K" : "Name" + std::to_string(i);
        int8_t count = static_cast<int8_t>(i % 10 < 2 ? 100 : i % 50);
        names.push_back({0, count, text});
    }
    make({11, 11}, names);
    int high = 0;
    std::set<std::string> second_texts;
    for (int k = 0; k < 200; ++k) {
        const qx3_name* n = get_random_first_name(database.nations + 0);
        ASSERT_NE(n, nullptr);
        std::string t = n->name;
        EXPECT_NE(t, "J.");
        EXPECT_NE(t, "K");
        EXPECT_EQ(n->nation, 0);
        if (n->count >= 35) ++high;
        second_texts.insert(get_random_second_name(database.nations + 0)->name);
    }
    EXPECT_GT(high, 180);
    // Second names are taken as they are: the initials with count 100 win.
    EXPECT_TRUE(second_texts.count("J.") || second_texts.count("K"));
}

TEST_F(NameDrawTest, AllTwentyDrawsOnInitialsGiveTheTablesFirstName) {
    std::vector<NAME> names = {{1, 0, "First of all"}};
    add(names, run(0, 120, 5, "X."));
    make({11, 11}, names);
    EXPECT_EQ(index_of(get_random_first_name(database.nations + 0)), 0);
}

// Few names of its own: the home nation of its first language when that
// has 15 to 34 names or more, else a nation of the same language.
TEST_F(NameDrawTest, ASmallNationTakesNamesOfItsLanguagesHomeNation) {
    std::vector<NAME> names;
    add(names, run(0, 40, 1, "French"));  // France, language French
    add(names, run(1, 3, 1, "Mine"));     // a small French-speaking nation
    add(names, run(2, 50, 1, "Other"));
    make({10, 10, 8}, names);
    well_known::FRANCE = 0;
    for (int k = 0; k < 100; ++k) {
        const qx3_name* n = get_random_first_name(database.nations + 1);
        EXPECT_EQ(n->nation, 0) << n->name;
    }
}

TEST_F(NameDrawTest, WithoutAHomeNationTheSameLanguageIsSearched) {
    struct Case {
        const char* what;
        int language;
    };
    for (const Case& c : {Case{"Burmese", 26}, Case{"a language without a home", 45}}) {
        std::vector<NAME> names;
        add(names, run(0, 2, 1, "Mine"));
        add(names, run(1, 30, 1, "Same"));
        add(names, run(2, 30, 1, "Other"));
        make({c.language, c.language, 8}, names);
        for (int k = 0; k < 50; ++k) EXPECT_EQ(get_random_second_name(database.nations + 0)->nation, 1) << c.what;
    }
}

TEST_F(NameDrawTest, NoLanguageAndNoNationDrawFromTheWholeTable) {
    std::vector<NAME> names;
    add(names, run(0, 2, 1, "Mine"));
    add(names, run(1, 30, 1, "Other"));
    make({0, 8}, names);
    std::set<int32_t> nations;
    for (int k = 0; k < 100; ++k) nations.insert(get_random_first_name(database.nations + 0)->nation);
    EXPECT_EQ(nations, (std::set<int32_t>{0, 1}));
    nations.clear();
    for (int k = 0; k < 100; ++k) nations.insert(get_random_first_name(nullptr)->nation);
    EXPECT_EQ(nations, (std::set<int32_t>{0, 1}));
}

TEST_F(NameDrawTest, OfficialsNamesAreTheBestOfThreeInTheirRangeOrAny) {
    std::vector<NAME> names = {{1, 0, "Any"}};
    for (int i = 0; i < 16; ++i) names.push_back({0, static_cast<int8_t>(i), "Ref" + std::to_string(i)});
    add(names, run(1, 11, 1, "Few"));
    make({8, 8}, names);
    int low = 0;
    for (int k = 0; k < 200; ++k) {
        const qx3_name* n = get_random_first_name_simple(database.nations + 0);
        EXPECT_EQ(n->nation, 0);
        if (n->count < 4) ++low;
    }
    EXPECT_LT(low, 20);
    // More than 15 first names are needed, more than 10 second names.
    std::set<int32_t> first, second;
    for (int k = 0; k < 200; ++k) {
        first.insert(get_random_first_name_simple(database.nations + 1)->nation);
        second.insert(get_random_second_name_simple(database.nations + 1)->nation);
    }
    EXPECT_EQ(first.size(), 2u);
    EXPECT_EQ(second, (std::set<int32_t>{1}));
}

}  // namespace
