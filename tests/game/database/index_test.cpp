#include "index.h"
#include "Database.h"
#include "db_fixture.h"
#include "../lib/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class WellKnownTest : public testing::Test {
protected:
    TempFolder temp;
    TempFolder data;
    ScopedEnv env{"QX3_TEMP", temp.path().c_str()};
    void TearDown() override { free_database_tables(); }

    // Loads the world and returns what the error boxes printed.
    std::string load(MiniWorld& w) {
        EXPECT_TRUE(w.write(data.path()));
        testing::internal::CaptureStderr();
        int ok = load_database_from_folder(data.path().c_str(), 1);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(ok, 1) << database_last_error;
        return err;
    }
};

int count_of(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

template <class R> void rename(R& r, const char* name) { std::snprintf(r.name, sizeof r.name, "%s", name); }

}  // namespace

TEST(WellKnownList, GroupsHoldTheirCounts) {
    const int expected[WK_GROUP_COUNT] = {27, 6, 204, 263, 376, 284};
    for (int g = 0; g < WK_GROUP_COUNT; ++g)
        EXPECT_EQ(wk_group_start[g + 1] - wk_group_start[g], expected[g]) << g;
    EXPECT_EQ(wk_group_start[WK_GROUP_COUNT], 1160);
    EXPECT_EQ(wk_fatal_count, 7);
}

TEST_F(WellKnownTest, EveryIndexIsFoundInACompleteDatabase) {
    MiniWorld w = make_mini_world(true);
    std::string err = load(w);
    EXPECT_EQ(count_of(err, "index.cpp 5297"), 0) << err.substr(0, 400);
    const DATABASE& d = database;
    for (int g = 0; g < WK_GROUP_COUNT; ++g) {
        for (int e = wk_group_start[g]; e < wk_group_start[g + 1]; ++e) {
            int32_t i = *wk_entries[e].index;
            ASSERT_GE(i, 0) << wk_entries[e].symbol;
            const char* name = g == WK_COLOURS      ? d.colours[i].name
                               : g == WK_CONTINENTS ? d.continents[i].name
                               : g == WK_NATIONS    ? d.nations[i].name
                               : g == WK_COMPS      ? d.club_comps[i].name
                               : g == WK_AWARDS     ? d.staff_comps[i].name
                                                    : d.clubs[i].name;
            bool listed = false;
            for (int n = 0; n < wk_entries[e].name_count; ++n)
                listed = listed || well_known_names_equal(name, wk_names[wk_entries[e].first_name + n]);
            EXPECT_TRUE(listed) << wk_entries[e].symbol << " found " << name;
        }
    }
    EXPECT_EQ(well_known::FIFA_WORLD_CUP, d.club_comp_count - 127 - 1);  // the one nation competition
    EXPECT_EQ(well_known::EUROPE, 2);
}

TEST_F(WellKnownTest, MissingIndexesAreReportedInOrderButNeverTheTwoScottishClubs) {
    MiniWorld w = make_mini_world(false);
    std::string err = load(w);
    // Found: every colour and continent, 4 nations, 3 competitions, 1 award.
    int missing = 1160 - 27 - 6 - 4 - 3 - 1 - 2;
    EXPECT_EQ(count_of(err, "Error: v3.86 index.cpp 5297"), missing);
    EXPECT_EQ(well_known::ENGLAND, 0);
    EXPECT_EQ(well_known::SPAIN, 1);
    EXPECT_EQ(well_known::ENGLISH_PREMIER_DIVISION, 0);
    EXPECT_EQ(well_known::BRAZIL, -1);
    EXPECT_EQ(well_known::ELGIN_CITY, -1);
    EXPECT_STREQ(last_missing_index_text(), "Unable to find the VFL_WOLFSBURG_AMATEURE index");
}

TEST_F(WellKnownTest, NamesMatchByRule) {
    struct Case {
        const char* record;
        int32_t* index;
        bool sets;
    };
    const std::vector<Case> nations = {
        {"BRAZIL", &well_known::BRAZIL, true},
        {"brazil", &well_known::BRAZIL, true},
        {"Brasil", &well_known::BRAZIL, false},
        {"Brazil ", &well_known::BRAZIL, false},
        {"Sao Tome & Principe", &well_known::SAO_TOME___PRINCIPE, true},
        {"S\xE3o Tom\xE9 & Principe", &well_known::SAO_TOME___PRINCIPE, true},
        {"Sao Tome and Principe", &well_known::SAO_TOME___PRINCIPE, false},
        {"Samoa", &well_known::WESTERN_SAMOA, true},
    };
    for (const Case& c : nations) {
        *c.index = -1;
        match_nation_name(c.record, 7);
        EXPECT_EQ(*c.index == 7, c.sets) << c.record;
    }
    const std::vector<Case> clubs = {
        {"TSV 1860 M\xFCnchen", &well_known::TSV_MUNCHEN_1860, true},
        {"tsv m\xFCnchen 1860", &well_known::TSV_MUNCHEN_1860, true},
        {"TSV M\xDCnchen 1860", &well_known::TSV_MUNCHEN_1860, false},
        {"TSV 1860 Munchen", &well_known::TSV_MUNCHEN_1860, false},
    };
    for (const Case& c : clubs) {
        *c.index = -1;
        match_club_name(c.record, 9);
        EXPECT_EQ(*c.index == 9, c.sets) << c.record;
    }
    const std::vector<Case> comps = {
        {"Belgian Fourth Division  A", &well_known::BELGIAN_FOURTH_DIVISION_A, true},
        {"Belgian Fourth Division A", &well_known::BELGIAN_FOURTH_DIVISION_A, false},
        {"Dutch Gerrit Verhoeck Schaal", &well_known::DUTCH_SUPER_CUP, true},
        {"Belgian Third Division A", &well_known::BELGIAN_THIRD_DIVISION, false},
        {"Belgian Third Division A", &well_known::BELGIAN_THIRD_DIVISION_A, true},
    };
    for (const Case& c : comps) {
        *c.index = -1;
        match_comp_name(c.record, 5);
        EXPECT_EQ(*c.index == 5, c.sets) << c.record;
    }
    well_known::CROATIAN_FIRST_DIVISION = well_known::CROATIAN_A1_DIVISION = -1;
    match_comp_name("Croatian A1 Division", 12);
    EXPECT_EQ(well_known::CROATIAN_FIRST_DIVISION, 12);
    EXPECT_EQ(well_known::CROATIAN_A1_DIVISION, 12);
    well_known::AUSTRALIAN_NSL_YOUNG_PLAYER_OF_THE_YEAR = -1;
    match_staff_comp_name("australian nsl u21 player of the year", 3);
    EXPECT_EQ(well_known::AUSTRALIAN_NSL_YOUNG_PLAYER_OF_THE_YEAR, 3);
}

TEST_F(WellKnownTest, LaterRecordOfTheSameNameWins) {
    MiniWorld w = make_mini_world(false);
    rename(w.nations[2], "Bahamas");
    rename(w.nations[3], "The Bahamas");
    load(w);
    EXPECT_EQ(well_known::THE_BAHAMAS, 3);
    EXPECT_EQ(well_known::ITALY, -1);
}

TEST_F(WellKnownTest, SpareCompetitionsAreNeverMatched) {
    MiniWorld w = make_mini_world(false);
    load(w);
    rename(database.club_comps[database.club_comp_count - 1], "Greek Cup");
    find_well_known_indexes();
    EXPECT_EQ(well_known::GREEK_CUP, -1);
}

TEST_F(WellKnownTest, ClubIndexesFollowTheCompaction) {
    well_known::ALBACETE_BALOMPIE = 900;
    well_known::ELGIN_CITY = -1;
    EXPECT_EQ(remap_well_known_club_index(900, 450), 1);
    EXPECT_EQ(well_known::ALBACETE_BALOMPIE, 450);
    EXPECT_EQ(remap_well_known_club_index(901, 3), 0);
    EXPECT_EQ(remap_well_known_club_index(-1, 3), 0);
    EXPECT_EQ(well_known::ELGIN_CITY, -1);
}

TEST_F(WellKnownTest, EnglishNamesFileServesTranslatedDatabases) {
    MiniWorld w = make_mini_world(false);
    load(w);
    DATABASE& d = database;
    // The tables hold translated names; the file holds the English ones of
    // the full database, whose clubs were compacted through the map.
    for (int32_t i = 0; i < d.nation_count; ++i) rename(d.nations[i], "Translated");
    for (int32_t i = 0; i < d.club_count; ++i) rename(d.clubs[i], "Translated");
    d.club_index_map.assign(static_cast<size_t>(d.club_count), 0);
    d.club_index_map[5] = 20;
    database_language = 3;
    const int32_t full_clubs = 30;
    int32_t counts[8] = {full_clubs, d.continent_count, d.nation_comp_count, d.nation_count, 0,
                         d.club_comp_count - 127 - d.nation_comp_count, 0, d.staff_comp_count};
    std::string file;
    for (int32_t c : counts)
        for (int b = 0; b < 4; ++b) file += static_cast<char>((c >> (8 * b)) & 0xFF);
    auto block = [&](int count, int size, auto name_of) {
        for (int j = 0; j < count; ++j) {
            std::string entry = name_of(j);
            entry.resize(static_cast<size_t>(size), '\0');
            file += entry;
        }
    };
    block(full_clubs, 79, [](int j) { return j == 20 ? std::string("Wrexham") : std::string("x"); });
    block(counts[1], 186, [&](int j) { return std::string(d.continents[j].name); });
    block(counts[2], 83, [](int) { return std::string("Copa America"); });
    block(counts[3], 109, [](int j) { return j == 3 ? std::string("Wales") : std::string("y"); });
    block(counts[7], 79, [](int) { return std::string("z"); });
    block(counts[5], 83, [](int j) { return j == 1 ? std::string("Welsh Cup") : std::string("w"); });
    temp.write("eng.lng", file);
    find_well_known_indexes();
    EXPECT_EQ(well_known::WREXHAM, 5);
    EXPECT_EQ(well_known::WALES, 3);
    EXPECT_EQ(well_known::COPA_AMERICA, counts[5]);
    EXPECT_EQ(well_known::WELSH_CUP, 1);
    EXPECT_EQ(well_known::ENGLAND, -1);
    // A file that does not fit the database is not used: a map entry beyond its clubs.
    d.club_index_map[5] = full_clubs;
    find_well_known_indexes();
    EXPECT_EQ(well_known::WREXHAM, -1);
    EXPECT_EQ(well_known::WALES, -1);
    // Names of the database's own are taken from the tables, file or not.
    database_language = 0;
    rename(d.nations[0], "England");
    find_well_known_indexes();
    EXPECT_EQ(well_known::ENGLAND, 0);
}

TEST_F(WellKnownTest, SuperCupMissingWhileItsLeaguesRunEndsTheGame) {
    MiniWorld w = make_mini_world(false);
    w.nations[2].league_selection = 2;  // Italy runs
    ASSERT_TRUE(w.write(data.path()));
    EXPECT_EXIT(load_database_from_folder(data.path().c_str(), 1), testing::ExitedWithCode(255), "index.cpp 2365");
    // Without Italy's leagues it is only reported.
    MiniWorld quiet = make_mini_world(false);
    std::string err = load(quiet);
    EXPECT_NE(err.find("index.cpp 5297"), std::string::npos);
}

namespace {

// The English name file of the loaded database ("eng.lng"): the header counts,
// then every entry with its name at its start.
std::string english_names_file(const DATABASE& d) {
    const int32_t nation_comps = d.nation_comp_count;
    const int32_t club_comps = d.club_comp_count - nation_comps - 127;
    const int32_t counts[8] = {d.club_count, d.continent_count, nation_comps, d.nation_count,
                               d.city_count, club_comps, d.stadium_count, d.staff_comp_count};
    std::string file;
    for (int32_t c : counts)
        for (int b = 0; b < 4; ++b) file += static_cast<char>((c >> (8 * b)) & 0xFF);
    auto entries = [&](int32_t count, size_t size, auto name_of) {
        for (int32_t j = 0; j < count; ++j) {
            std::string entry = name_of(j);
            entry.resize(size, '\0');
            file += entry;
        }
    };
    entries(d.club_count, 79, [&](int32_t j) { return std::string(d.clubs[j].name); });
    entries(d.continent_count, 186, [&](int32_t j) { return std::string(d.continents[j].name); });
    entries(nation_comps, 83, [&](int32_t j) { return std::string(d.nation_comps[j].name); });
    entries(d.nation_count, 109, [&](int32_t j) { return std::string(d.nations[j].name); });
    entries(d.stadium_count, 52, [&](int32_t j) { return std::string(d.stadiums[j].name); });
    entries(d.city_count, 52, [&](int32_t j) { return std::string(d.cities[j].name); });
    entries(d.staff_comp_count, 79, [&](int32_t j) { return std::string(d.staff_comps[j].name); });
    entries(club_comps, 83, [&](int32_t j) { return std::string(d.club_comps[j].name); });
    return file;
}

}  // namespace

// A saved game whose records carry names of another language finds its
// well-known records through the English name file it carries. Many stadiums
// make the file long in its stadium block, where a miscounted size shows.
TEST_F(WellKnownTest, SavedGameWithNamesOfAnotherLanguageFindsEveryRecord) {
    MiniWorld w = make_mini_world(true, 1000);
    load(w);
    DATABASE& d = database;
    std::vector<int32_t> english(static_cast<size_t>(wk_group_start[WK_GROUP_COUNT]));
    for (size_t e = 0; e < english.size(); ++e) english[e] = *wk_entries[e].index;
    temp.write("eng.lng", english_names_file(d));
    for (int32_t i = 0; i < d.club_count; ++i) rename(d.clubs[i], ("Verein " + std::to_string(i)).c_str());
    for (int32_t i = 0; i < d.nation_count; ++i) rename(d.nations[i], ("Land " + std::to_string(i)).c_str());
    for (int32_t i = 0; i < d.continent_count; ++i) rename(d.continents[i], ("Erdteil " + std::to_string(i)).c_str());
    for (int32_t i = 0; i < d.club_comp_count - 127; ++i) rename(d.club_comps[i], ("Liga " + std::to_string(i)).c_str());
    for (int32_t i = 0; i < d.staff_comp_count; ++i) rename(d.staff_comps[i], ("Preis " + std::to_string(i)).c_str());
    database_language = 3;
    std::string archive = data.file("german.sav");
    ASSERT_EQ(save_database_to_archive(archive.c_str(), ZIP_KIND_SAVED_GAME, ZIP_FORMAT_RLE), 1) << database_last_error;
    free_database_tables();

    testing::internal::CaptureStderr();
    ASSERT_EQ(load_database_from_archive(archive.c_str(), 1), 1) << database_last_error;
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(database_language, 3);
    EXPECT_STREQ(database.nations[0].name, "Land 0");
    EXPECT_EQ(count_of(err, "index.cpp 5297"), 0) << err.substr(0, 400);
    for (size_t e = 0; e < english.size(); ++e) {
        ASSERT_GE(english[e], 0) << wk_entries[e].symbol;
        EXPECT_EQ(*wk_entries[e].index, english[e]) << wk_entries[e].symbol;
    }
}
