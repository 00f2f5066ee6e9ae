// The database's name languages: name files applied to the loaded records,
// refused when they do not fit, and the round trip through German on the
// shipped world.
#include "Database.h"
#include "Database_languages.h"
#include "Database_names.h"
#include "db_fixture.h"
#include "index.h"
#include "well_known.h"
#include "zipdir.h"
#include "../lib/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

template <size_t N> std::string text(const char (&field)[N]) { return std::string(field, strnlen(field, N)); }

// Every name field of the loaded records, with their genders unless
// names_only, as one list of texts.
std::vector<std::string> all_names(bool names_only = false) {
    const DATABASE& d = database;
    std::vector<std::string> out;
    auto g = [names_only](int8_t v) { return names_only ? std::string() : std::to_string(v); };
    for (int32_t i = 0; i < d.club_count; ++i)
        out.push_back(text(d.clubs[i].name) + "|" + g(d.clubs[i].name_gender) + "|" + text(d.clubs[i].short_name) +
                      "|" + g(d.clubs[i].short_name_gender));
    for (int32_t i = 0; i < d.continent_count; ++i) {
        const qx3_continent& c = d.continents[i];
        out.push_back(text(c.name) + "|" + g(c.name_gender) + "|" + text(c.three_letter_name) + "|" +
                      text(c.name_continentality) + "|" + text(c.federation_name) + "|" +
                      text(c.federation_short_name));
    }
    for (int32_t i = 0; i < d.club_comp_count; ++i) {
        const qx3_club_comp& c = d.club_comps[i];
        out.push_back(text(c.name) + "|" + g(c.name_gender) + "|" + text(c.short_name) + "|" +
                      g(c.short_name_gender) + "|" + text(c.three_letter_name));
    }
    for (int32_t i = 0; i < d.nation_count; ++i) {
        const qx3_nation& n = d.nations[i];
        out.push_back(text(n.name) + "|" + g(n.name_gender) + "|" + text(n.short_name) + "|" + g(n.short_name_gender) +
                      "|" + text(n.three_letter_name) + "|" + text(n.nationality_name));
    }
    for (int32_t i = 0; i < d.stadium_count; ++i) out.push_back(text(d.stadiums[i].name) + "|" + g(d.stadiums[i].name_gender));
    for (int32_t i = 0; i < d.city_count; ++i) out.push_back(text(d.cities[i].name) + "|" + g(d.cities[i].name_gender));
    for (int32_t i = 0; i < d.staff_comp_count; ++i)
        out.push_back(text(d.staff_comps[i].name) + "|" + text(d.staff_comps[i].short_name));
    return out;
}

// A name file of the loaded database from its own records, each entry open
// to change before it is written.
struct LNG {
    std::vector<std::vector<uint8_t>> blocks[NK_COUNT];
    int32_t counts[NK_COUNT] = {};

    template <size_t N> static void put(std::vector<uint8_t>& e, size_t at, const char (&field)[N], size_t width) {
        size_t n = std::min(strnlen(field, N), width - 1);
        std::memcpy(e.data() + at, field, n);
    }
    static void put(std::vector<uint8_t>& e, size_t at, const std::string& s, size_t width) {
        std::fill(e.begin() + at, e.begin() + at + width, 0);
        std::memcpy(e.data() + at, s.data(), std::min(s.size(), width - 1));
    }

    static LNG of_database() {
        const DATABASE& d = database;
        LNG l;
        // Entry sizes of the file: clubs and staff competitions 79 bytes,
        // competitions 83, nations 109, continents 186, stadiums and cities 52.
        auto named = [](const auto& r, int kind) {
            const size_t size = kind == NK_NATIONS ? 109 : kind == NK_CLUB_COMPS || kind == NK_NATION_COMPS ? 83 : 79;
            std::vector<uint8_t> e(size, 0);
            put(e, 0, r.name, 51);
            e[51] = static_cast<uint8_t>(r.name_gender);
            put(e, 52, r.short_name, 26);
            e[78] = static_cast<uint8_t>(r.short_name_gender);
            return e;
        };
        for (int32_t i = 0; i < d.club_count; ++i) l.blocks[NK_CLUBS].push_back(named(d.clubs[i], NK_CLUBS));
        for (int32_t i = 0; i < d.continent_count; ++i) {
            const qx3_continent& c = d.continents[i];
            std::vector<uint8_t> e(186, 0);
            put(e, 0, c.name, 26);
            put(e, 27, c.three_letter_name, 4);
            put(e, 31, c.name_continentality, 26);
            put(e, 57, c.federation_name, 101);
            put(e, 159, c.federation_short_name, 26);
            l.blocks[NK_CONTINENTS].push_back(e);
        }
        const int32_t K = d.club_comp_count - d.nation_comp_count - DB_SPARE_COMPS;
        for (int32_t i = 0; i < d.club_comp_count - DB_SPARE_COMPS; ++i) {
            std::vector<uint8_t> e = named(d.club_comps[i], NK_CLUB_COMPS);
            put(e, 79, d.club_comps[i].three_letter_name, 4);
            l.blocks[i < K ? NK_CLUB_COMPS : NK_NATION_COMPS].push_back(e);
        }
        for (int32_t i = 0; i < d.nation_count; ++i) {
            std::vector<uint8_t> e = named(d.nations[i], NK_NATIONS);
            put(e, 79, d.nations[i].three_letter_name, 4);
            put(e, 83, d.nations[i].nationality_name, 26);
            l.blocks[NK_NATIONS].push_back(e);
        }
        for (int32_t i = 0; i < d.stadium_count; ++i) {
            std::vector<uint8_t> e(52, 0);
            put(e, 0, d.stadiums[i].name, 51);
            l.blocks[NK_STADIUMS].push_back(e);
        }
        for (int32_t i = 0; i < d.city_count; ++i) {
            std::vector<uint8_t> e(52, 0);
            put(e, 0, d.cities[i].name, 26);
            l.blocks[NK_CITIES].push_back(e);
        }
        for (int32_t i = 0; i < d.staff_comp_count; ++i) l.blocks[NK_STAFF_COMPS].push_back(named(d.staff_comps[i], NK_STAFF_COMPS));
        for (int k = 0; k < NK_COUNT; ++k) l.counts[k] = static_cast<int32_t>(l.blocks[k].size());
        return l;
    }

    std::string bytes(bool big_endian = false) const {
        std::string out;
        // The counts: clubs, continents, nation competitions, nations,
        // cities, club competitions, stadiums, staff competitions.
        for (DB_NAME_KIND k : {NK_CLUBS, NK_CONTINENTS, NK_NATION_COMPS, NK_NATIONS, NK_CITIES, NK_CLUB_COMPS,
                               NK_STADIUMS, NK_STAFF_COMPS})
            for (int b = 0; b < 4; ++b) {
                int shift = big_endian ? 24 - 8 * b : 8 * b;
                out += static_cast<char>((static_cast<uint32_t>(counts[k]) >> shift) & 0xFF);
            }
        // The blocks: clubs, continents, nation competitions, nations,
        // stadiums, cities, staff competitions, club competitions.
        for (DB_NAME_KIND k : {NK_CLUBS, NK_CONTINENTS, NK_NATION_COMPS, NK_NATIONS, NK_STADIUMS, NK_CITIES,
                               NK_STAFF_COMPS, NK_CLUB_COMPS})
            for (const auto& e : blocks[k]) out.append(reinterpret_cast<const char*>(e.data()), e.size());
        if (big_endian) out += std::string("\xF1\xFF\xFF\xF1", 4);
        return out;
    }
};

class NameLanguageTest : public testing::Test {
protected:
    TempFolder temp;
    TempFolder data;
    ScopedEnv env{"QX3_TEMP", temp.path().c_str()};
    std::vector<std::pair<int, int>> steps;
    void SetUp() override {
        database_hooks.show_progress = [this](const char*, int step, int total) { steps.push_back({step, total}); };
    }
    void TearDown() override {
        database_hooks.show_progress = nullptr;
        free_database_tables();
    }
    void load_mini() {
        MiniWorld w = make_mini_world(false);
        ASSERT_TRUE(w.write(data.path()));
        ASSERT_EQ(load_database_from_folder(data.path().c_str(), 1), 1) << database_last_error;
        // Short names as a names file would hold them, so that the records
        // and "eng.lng" agree.
        DATABASE& d = database;
        auto fill = [](auto& r) {
            if (!r.short_name[0]) std::snprintf(r.short_name, sizeof r.short_name, "%.25s", r.name);
        };
        for (int32_t i = 0; i < d.club_count; ++i) fill(d.clubs[i]);
        for (int32_t i = 0; i < d.nation_count; ++i) fill(d.nations[i]);
        for (int32_t i = 0; i < d.club_comp_count; ++i) fill(d.club_comps[i]);
        for (int32_t i = 0; i < d.staff_comp_count; ++i) fill(d.staff_comps[i]);
        LNG english = LNG::of_database();
        temp.write("eng.lng", english.bytes());
        steps.clear();
    }
    std::string shown(const std::function<void()>& call) {
        testing::internal::CaptureStderr();
        call();
        return testing::internal::GetCapturedStderr();
    }
};

// The entry of the German file for the first club ("Alpha FC") and the
// first nation ("England").
LNG german_of_mini() {
    LNG g = LNG::of_database();
    LNG::put(g.blocks[NK_CLUBS][0], 0, std::string("Alpha FK"), 51);
    LNG::put(g.blocks[NK_CLUBS][0], 52, std::string(""), 26);
    LNG::put(g.blocks[NK_NATIONS][0], 0, std::string("Englandia"), 51);
    LNG::put(g.blocks[NK_NATIONS][0], 52, std::string(""), 26);
    LNG::put(g.blocks[NK_CLUB_COMPS][0], 0, std::string("Englische Premier Liga"), 51);
    LNG::put(g.blocks[NK_CLUB_COMPS][0], 52, std::string("Premier Liga"), 26);
    return g;
}

TEST_F(NameLanguageTest, GermanNamesReplaceTheRecordsAndEnglishOnesComeBack) {
    load_mini();
    const std::vector<std::string> english = all_names();
    LNG french = german_of_mini();
    LNG::put(french.blocks[NK_CLUBS][0], 0, std::string("Alpha Club de France"), 51);
    temp.write("fra.lng", french.bytes());
    temp.write("ger.lng", german_of_mini().bytes());
    set_database_language(2, 0);
    EXPECT_STREQ(database.clubs[0].name, "Alpha Club de France");
    // From English the second half of the progress alone.
    std::vector<std::pair<int, int>> want;
    for (int s = 9; s <= 16; ++s) want.push_back({s, 16});
    EXPECT_EQ(steps, want);
    steps.clear();
    set_database_language(3, 0);
    EXPECT_EQ(database_language, 3);
    EXPECT_STREQ(database.clubs[0].name, "Alpha FK");
    // A short name equal to the name follows a translated name that fits.
    EXPECT_STREQ(database.clubs[0].short_name, "Alpha FK");
    // A nation without a short name takes the first 25 characters of its name.
    EXPECT_STREQ(database.nations[0].name, "Englandia");
    EXPECT_STREQ(database.nations[0].short_name, "Englandia");
    EXPECT_STREQ(database.club_comps[0].short_name, "Premier Liga");
    // English first (steps 0 to 8 of 16), then German (9 to 16).
    want.clear();
    for (int s = 0; s <= 16; ++s) want.push_back({s, 16});
    EXPECT_EQ(steps, want);
    // The English names are still reachable.
    EXPECT_STREQ(get_club_record_name(&database.clubs[0]), "Alpha FC");
    EXPECT_STREQ(get_nation_record_name(&database.nations[0]), "England");
    EXPECT_STREQ(get_comp_record_name(&database.club_comps[0]), "English Premier Division");
    steps.clear();
    set_database_language(0, 0);
    EXPECT_EQ(database_language, 0);
    EXPECT_EQ(all_names(), english);
    EXPECT_EQ(steps.size(), 9u);
    EXPECT_EQ(english_name_copy, nullptr);
}

// In a reduced game the club map names each club's entry of the file.
TEST_F(NameLanguageTest, TheClubMapPicksEachClubsEntry) {
    load_mini();
    LNG g = german_of_mini();
    LNG::put(g.blocks[NK_CLUBS][2], 0, std::string("Gamma Stadt"), 51);
    temp.write("ger.lng", g.bytes());
    database.club_index_map.resize(static_cast<size_t>(database.club_count));
    for (int32_t i = 0; i < database.club_count; ++i) database.club_index_map[i] = i;
    std::swap(database.club_index_map[0], database.club_index_map[2]);
    set_database_language(3, 0);
    EXPECT_STREQ(database.clubs[0].name, "Gamma Stadt");
    EXPECT_STREQ(database.clubs[2].name, "Alpha FK");
    EXPECT_STREQ(get_club_record_name(&database.clubs[0]), "Gamma Town");
    EXPECT_STREQ(get_club_record_short_name(&database.clubs[2]), "Alpha FC");
}

TEST_F(NameLanguageTest, AskingForTheLanguageInForceDoesNothing) {
    load_mini();
    std::string out = shown([] { set_database_language(0, 0); });
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(steps.empty());
}

TEST_F(NameLanguageTest, ByteReversedCountsWithTheirMarkerAreRead) {
    load_mini();
    temp.write("ger.lng", german_of_mini().bytes(true));
    set_database_language(3, 0);
    EXPECT_EQ(database_language, 3);
    EXPECT_STREQ(database.clubs[0].name, "Alpha FK");
}

TEST_F(NameLanguageTest, SpanishGendersOfMinusOneBecomeOneOthersZero) {
    load_mini();
    LNG g = german_of_mini();
    g.blocks[NK_CLUBS][1][51] = 0xFF;
    g.blocks[NK_CLUBS][1][78] = 0xFF;
    temp.write("esp.lng", g.bytes());
    temp.write("ger.lng", g.bytes());
    set_database_language(5, 0);
    EXPECT_EQ(database.clubs[1].name_gender, 1);
    EXPECT_EQ(database.clubs[1].short_name_gender, 1);
    set_database_language(3, 0);
    EXPECT_EQ(database.clubs[1].name_gender, 0);
    EXPECT_EQ(database.clubs[1].short_name_gender, 0);
}

// A file that does not fit, or a number that names no language: an error
// box, and the names and their language stay as they were.
TEST_F(NameLanguageTest, UnfitFilesAndUnknownLanguagesAreRefusedAndChangeNothing) {
    struct Case {
        const char* what;
        int32_t language;
        std::function<std::string()> file;  // the bytes of "ger.lng"
        const char* report;
    };
    const std::vector<Case> cases = {
        {"another database's nation count", 3,
         [] {
             LNG g = german_of_mini();
             g.blocks[NK_NATIONS].push_back(g.blocks[NK_NATIONS][0]);
             g.counts[NK_NATIONS] += 1;
             return g.bytes();
         },
         "Database.cpp 7588"},
        {"more clubs than the database", 3,
         [] {
             LNG g = german_of_mini();
             g.blocks[NK_CLUBS].push_back(g.blocks[NK_CLUBS][0]);
             g.counts[NK_CLUBS] += 1;
             return g.bytes();
         },
         "Database.cpp 7588"},
        {"short entries", 3, [] { return german_of_mini().bytes().substr(0, 500); }, "Database.cpp 7556"},
        {"no file", 3, [] { return std::string(); }, "Database.cpp 7556"},
        {"language 11", 11, [] { return german_of_mini().bytes(); }, "Database.cpp 7539"},
        {"language -1", -1, [] { return german_of_mini().bytes(); }, "Database.cpp 7539"},
    };
    for (const Case& c : cases) {
        load_mini();
        std::vector<std::string> before = all_names();
        std::filesystem::remove(temp.file("ger.lng"));
        std::string bytes = c.file();
        if (!bytes.empty()) temp.write("ger.lng", bytes);
        std::string out = shown([&] { set_database_language(c.language, 0); });
        EXPECT_NE(out.find(c.report), std::string::npos) << c.what << ": " << out;
        EXPECT_EQ(all_names(), before) << c.what;
        // The failure comes after English was put back, which it already was.
        EXPECT_EQ(database_language, 0) << c.what;
        free_database_tables();
    }
}

TEST_F(NameLanguageTest, AClubMapEntryBeyondTheFileIsRefused) {
    load_mini();
    database.club_index_map.assign(static_cast<size_t>(database.club_count), 0);
    database.club_index_map[3] = database.club_count + 5;
    temp.write("ger.lng", german_of_mini().bytes());
    std::vector<std::string> before = all_names();
    std::string out = shown([] { set_database_language(3, 0); });
    EXPECT_NE(out.find("Database.cpp 7588"), std::string::npos) << out;
    EXPECT_EQ(all_names(), before);
    EXPECT_EQ(database_language, 0);
}

// Without a blank first or second name in their tables, people whose names
// are missing keep them missing through a save and a reload, instead of
// taking the name a record of another table has at the same id.
TEST_F(NameLanguageTest, AMissingNameStaysMissingThroughASaveAndReload) {
    MiniWorld w = make_mini_world(false);
    std::snprintf(w.first_names[1].name, sizeof w.first_names[1].name, "Paul");
    std::snprintf(w.second_names[2].name, sizeof w.second_names[2].name, "Jones");
    w.staff[8].second_name = nullptr;
    ASSERT_TRUE(w.write(data.path()));
    ASSERT_EQ(load_database_from_folder(data.path().c_str(), 1), 1) << database_last_error;
    char before[200], after[200];
    ASSERT_EQ(database.get_staff_name(&database.staff[8], before, sizeof before, 7), 1);
    EXPECT_STREQ(before, "");
    const std::string archive = data.file("names.sav");
    ASSERT_EQ(save_database_to_archive(archive.c_str(), ZIP_KIND_SAVED_GAME, ZIP_FORMAT_PLAIN), 1);
    ASSERT_EQ(load_database_from_archive(archive.c_str(), 1), 1) << database_last_error;
    ASSERT_EQ(database.get_staff_name(&database.staff[8], after, sizeof after, 7), 1);
    EXPECT_STREQ(after, before);
    EXPECT_EQ(database.staff[8].first_name, nullptr);
    EXPECT_EQ(database.staff[8].second_name, nullptr);
}

// The shipped world in German and back: every record has its English
// names again, byte for byte.
TEST_F(NameLanguageTest, TheShippedWorldGoesToGermanAndBackToEnglishUnchanged) {
    const std::string folder = std::string(QX_BUILD_DIR) + "/install/data";
    if (!std::filesystem::exists(folder + "/ger.lng")) GTEST_SKIP() << "no world at " << folder;
    testing::internal::CaptureStderr();
    ASSERT_EQ(load_database_from_folder(folder.c_str(), 1), 1) << database_last_error;
    testing::internal::GetCapturedStderr();
    // The world leaves genders unset (-1); the names file's rules make
    // them 0, so the names alone are compared.
    const std::vector<std::string> english = all_names(true);
    ASSERT_GE(well_known::GERMANY, 0);
    set_database_language(3, 0);
    ASSERT_EQ(database_language, 3);
    EXPECT_STREQ(database.nations[well_known::GERMANY].name, "Deutschland");
    EXPECT_STREQ(get_nation_record_name(&database.nations[well_known::GERMANY]), "Germany");
    EXPECT_NE(all_names(true), english);
    set_database_language(0, 0);
    ASSERT_EQ(database_language, 0);
    const std::vector<std::string> back = all_names(true);
    ASSERT_EQ(back.size(), english.size());
    size_t differing = 0;
    for (size_t i = 0; i < back.size(); ++i)
        if (back[i] != english[i] && differing++ < 5) ADD_FAILURE() << english[i] << " came back as " << back[i];
    EXPECT_EQ(differing, 0u);
}

// A saved game whose records hold German names: the load finds every
// well-known record by its English name.
TEST_F(NameLanguageTest, ASavedGameInGermanFindsEveryWellKnownRecord) {
    for (std::string folder : {std::string(QX_BUILD_DIR) + "/mini_world", std::string(QX_BUILD_DIR) + "/install/data"}) {
        if (!std::filesystem::exists(folder + "/ger.lng")) GTEST_SKIP() << "no world at " << folder;
        testing::internal::CaptureStderr();
        ASSERT_EQ(load_database_from_folder(folder.c_str(), 1), 1) << database_last_error;
        testing::internal::GetCapturedStderr();
        std::vector<int32_t> found;
        for (int e = 0; e < wk_group_start[WK_GROUP_COUNT]; ++e) found.push_back(*wk_entries[e].index);
        set_database_language(3, 0);
        ASSERT_EQ(database_language, 3);
        const std::string archive = data.file("german.sav");
        ASSERT_EQ(save_database_to_archive(archive.c_str(), ZIP_KIND_SAVED_GAME, ZIP_FORMAT_RLE), 1)
            << database_last_error;
        testing::internal::CaptureStderr();
        ASSERT_EQ(load_database_from_archive(archive.c_str(), 1), 1) << database_last_error;
        std::string out = testing::internal::GetCapturedStderr();
        EXPECT_EQ(out.find("index.cpp 5297"), std::string::npos) << folder << "\n" << out.substr(0, 600);
        EXPECT_EQ(database_language, 3);
        EXPECT_STREQ(database.nations[well_known::GERMANY].name, "Deutschland");
        std::vector<int32_t> again;
        for (int e = 0; e < wk_group_start[WK_GROUP_COUNT]; ++e) again.push_back(*wk_entries[e].index);
        EXPECT_EQ(again, found) << folder;
        free_database_tables();
        std::filesystem::remove(archive);
    }
}

}  // namespace
