// Nationality, continent and region words in the languages with agreeing
// forms, the Swedish person nouns, and the record's own text elsewhere.
#include "Database.h"
#include "Database_names.h"
#include "adjective_tables.h"
#include "adjectives.h"
#include "cp1252_literal.h"
#include "well_known.h"
#include "../lib/language_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Clears every well-known nation and continent index (other tests may have
// loaded a world) and gives back the old values afterwards; a test then sets
// the few it needs.
class AdjectiveTest : public LanguageFiles {
protected:
    std::vector<int32_t> saved;
    void SetUp() override {
        LanguageFiles::SetUp();
        for (int e = wk_group_start[WK_CONTINENTS]; e < wk_group_start[WK_NATIONS + 1]; ++e) {
            saved.push_back(*wk_entries[e].index);
            *wk_entries[e].index = -1;
        }
    }
    void TearDown() override {
        size_t i = 0;
        for (int e = wk_group_start[WK_CONTINENTS]; e < wk_group_start[WK_NATIONS + 1]; ++e)
            *wk_entries[e].index = saved[i++];
        LanguageFiles::TearDown();
    }

    // Makes the language current, with translations of English keys.
    void use(int32_t language, const std::vector<std::pair<std::string, std::string>>& texts = {}) {
        free_language_texts();
        LDB_CONTENTS c;
        c.languages = {0};
        if (language != LANGUAGE_ENGLISH) c.languages.push_back(language);
        for (auto& [english, translation] : texts)
            c.records.push_back(make_record(english, "", {make_translation(translation)}));
        ASSERT_EQ(open_file(write_file(c, false), language), 1);
        ASSERT_EQ(get_language(), language);
    }

    static qx3_nation nation(int32_t id, const char* own) {
        qx3_nation n;
        n.id = id;
        std::strcpy(n.nationality_name, own);
        return n;
    }
};

std::string nationality(const qx3_nation& n, int code, int size = 50) {
    char out[120] = "x";
    EXPECT_EQ(get_nationality_name(&n, out, static_cast<int16_t>(size), static_cast<int8_t>(code)), 1);
    return out;
}

}  // namespace

// Grammar codes used below and their form indexes: Portuguese 5 -> 0, 1 -> 1,
// 2 -> 2, 14 -> 3; Italian 3 -> 0, 9 -> 1, 1 -> 2, 2 -> 3; Spanish 5 -> 1,
// 1 -> 2, 2 -> 3, 20 -> 4; Swedish 12 and 13 -> 1, others 0.
TEST_F(AdjectiveTest, NationalityFormsByLanguageAndCode) {
    well_known::BRAZIL = 20;
    well_known::ENGLAND = 21;
    well_known::ETHIOPIA = 22;
    well_known::RWANDA = 23;
    well_known::BOTSWANA = 24;
    well_known::WEST_GERMANY = 25;
    well_known::BRUNEI_DARUSSALAM = 26;
    well_known::AMERICAN_SAMOA = 27;
    well_known::MEXICO = 28;
    const qx3_nation brazil = nation(20, "Brazilian"), england = nation(21, "English"),
                     ethiopia = nation(22, "Ethiopian"), rwanda = nation(23, "Rwandan"),
                     botswana = nation(24, "Botswanan"), west_germany = nation(25, "West German"),
                     brunei = nation(26, "Bruneian"), samoa = nation(27, "American Samoan"),
                     mexico = nation(28, "Mexican"), unknown = nation(29, "Atlantean");
    struct CASE {
        int32_t language;
        const qx3_nation* nation;
        int code;
        const char* expected;
    };
    const CASE cases[] = {
        {LANGUAGE_PORTUGUESE, &brazil, 5, "Brasileiro"},
        {LANGUAGE_PORTUGUESE, &brazil, 1, "Brasileira"},
        {LANGUAGE_PORTUGUESE, &brazil, 2, "Brasileiros"},
        {LANGUAGE_PORTUGUESE, &brazil, 14, "Brasileiras"},
        {LANGUAGE_PORTUGUESE, &brazil, 0, "Brazilian"},
        {LANGUAGE_PORTUGUESE, &england, 5, "Inglês"_w},
        {LANGUAGE_PORTUGUESE, &ethiopia, 2, "Etíopes"_w},
        {LANGUAGE_PORTUGUESE, &rwanda, 1, "Ruandês"_w},
        {LANGUAGE_PORTUGUESE, &botswana, 1, "Botswana"},
        {LANGUAGE_PORTUGUESE, &west_germany, 1, "West German"},
        {LANGUAGE_PORTUGUESE, &west_germany, 14, "West German"},
        {LANGUAGE_PORTUGUESE, &brunei, 1, "Bruneian"},
        {LANGUAGE_ITALIAN, &brazil, 3, "Brasiliano"},
        {LANGUAGE_ITALIAN, &brazil, 9, "Brasiliani"},
        {LANGUAGE_ITALIAN, &brazil, 1, "Brasiliana"},
        {LANGUAGE_ITALIAN, &brazil, 2, "Brasiliane"},
        {LANGUAGE_ITALIAN, &england, 2, "Inglesi"},
        {LANGUAGE_ITALIAN, &ethiopia, 1, "Etiope"},
        {LANGUAGE_ITALIAN, &rwanda, 9, "Ruandesi"},
        {LANGUAGE_ITALIAN, &botswana, 3, "del Botswana"},
        {LANGUAGE_ITALIAN, &botswana, 2, "del Botswana"},
        {LANGUAGE_ITALIAN, &west_germany, 9, "Tedesco dell'Ovest"},
        {LANGUAGE_ITALIAN, &brunei, 1, "del Brunei"},
        {LANGUAGE_ITALIAN, &samoa, 1, "American Samoan"},
        {LANGUAGE_ITALIAN, &unknown, 1, "Atlantean"},
        {LANGUAGE_SPANISH, &brazil, 5, "Brasileño"_w},
        {LANGUAGE_SPANISH, &brazil, 1, "Brasileña"_w},
        {LANGUAGE_SPANISH, &brazil, 2, "Brasileños"_w},
        {LANGUAGE_SPANISH, &brazil, 20, "Brasileñas"_w},
        {LANGUAGE_SPANISH, &england, 5, "Inglés"_w},
        {LANGUAGE_SPANISH, &rwanda, 20, "Ruandesas"},
        {LANGUAGE_SPANISH, &botswana, 1, "Botswanesa"},
        {LANGUAGE_SPANISH, &west_germany, 20, "Alemanas Occidentales"},
        {LANGUAGE_SPANISH, &west_germany, 5, "Alemán Occidental"_w},
        {LANGUAGE_SPANISH, &brunei, 2, "de Brunei"},
        {LANGUAGE_SPANISH, &samoa, 2, "American Samoan"},
        {LANGUAGE_SWEDISH, &england, 12, "Engelsman"},
        {LANGUAGE_SWEDISH, &england, 13, "Engelsman"},
        {LANGUAGE_SWEDISH, &england, 1, "English"},
        {LANGUAGE_SWEDISH, &brazil, 13, "Brasilianare"},
        {LANGUAGE_SWEDISH, &ethiopia, 12, "Etiopier"},
        {LANGUAGE_SWEDISH, &botswana, 12, "Botswanier"},
        {LANGUAGE_SWEDISH, &mexico, 12, "Mexican"},
        {LANGUAGE_SWEDISH, &west_germany, 12, "West German"},
    };
    for (const CASE& c : cases) {
        use(c.language);
        EXPECT_EQ(nationality(*c.nation, c.code), c.expected) << c.language << " code " << c.code;
    }
    for (int32_t language : {LANGUAGE_ENGLISH, LANGUAGE_FRENCH, LANGUAGE_GERMAN, LANGUAGE_DANISH, LANGUAGE_DUTCH,
                             LANGUAGE_NORWEGIAN})
        for (int code : {0, 1, 2, 12, 13, 35}) {
            use(language);
            EXPECT_EQ(nationality(brazil, code), "Brazilian") << language << " code " << code;
        }
    // An index of -1 (the nation is not in the database) matches no record.
    use(LANGUAGE_PORTUGUESE);
    well_known::BRAZIL = -1;
    EXPECT_EQ(nationality(brazil, 1), "Brazilian");
}

TEST_F(AdjectiveTest, RefusalsLeaveAnEmptyText) {
    well_known::BRAZIL = 3;
    use(LANGUAGE_PORTUGUESE);
    const qx3_nation brazil = nation(3, "Brazilian");
    qx3_continent europe;
    std::strcpy(europe.name_continentality, "European");
    char out[120];
    std::strcpy(out, "old");
    EXPECT_EQ(get_nationality_name(&brazil, out, 49, 1), 0);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(nationality(brazil, 1, 50), "Brasileira");
    std::strcpy(out, "old");
    EXPECT_EQ(get_nationality_name(nullptr, out, 50, 1), 0);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(get_nationality_name(&brazil, nullptr, 50, 1), 0);

    std::strcpy(out, "old");
    EXPECT_EQ(get_continent_adjective(&europe, out, 49, 0), 0);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(get_continent_adjective(&europe, out, 50, 0), 1);
    EXPECT_STREQ(out, "European");
    std::strcpy(out, "old");
    EXPECT_EQ(get_continent_adjective(nullptr, out, 50, 1), 0);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(get_continent_adjective(&europe, nullptr, 50, 1), 0);

    for (int region : {0, 15, -1}) {
        std::strcpy(out, "old");
        EXPECT_EQ(get_region_adjective(static_cast<int8_t>(region), out, 100, 1), 0);
        EXPECT_STREQ(out, "");
    }
    std::strcpy(out, "old");
    EXPECT_EQ(get_region_adjective(11, out, 99, 1), 0);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(get_region_adjective(11, out, 100, 1), 1);
    EXPECT_STREQ(out, "Escandinava");
    EXPECT_EQ(get_region_adjective(11, nullptr, 100, 1), 0);

    // A damaged record whose text fills its field is copied no further.
    qx3_nation full = nation(9, "");
    std::memset(full.nationality_name, 'a', sizeof full.nationality_name);
    EXPECT_EQ(nationality(full, 1), std::string(sizeof full.nationality_name, 'a'));
}

TEST_F(AdjectiveTest, ContinentForms) {
    well_known::AFRICA = 0;
    well_known::ASIA = 1;
    well_known::EUROPE = 2;
    well_known::NORTH_AMERICA = 3;
    well_known::OCEANIA = 4;
    well_known::SOUTH_AMERICA = 5;
    qx3_continent continents[7];
    const char* own[7] = {"African", "Asian", "European", "North American", "Oceanian", "South American", "Polar"};
    for (int i = 0; i < 7; ++i) {
        continents[i].id = i;
        std::strcpy(continents[i].name_continentality, own[i]);
    }
    struct CASE {
        int32_t language;
        int continent, code;
        const char* expected;
    };
    const CASE cases[] = {
        {LANGUAGE_SPANISH, 0, 2, "Africanos"},
        {LANGUAGE_SPANISH, 0, 5, "Africano"},
        {LANGUAGE_SPANISH, 2, 1, "Europea"},
        {LANGUAGE_SPANISH, 3, 20, "Norteamericanas"},
        {LANGUAGE_ITALIAN, 0, 2, "Africane"},
        {LANGUAGE_ITALIAN, 0, 9, "Africani"},
        {LANGUAGE_ITALIAN, 1, 1, "Asiatica"},
        {LANGUAGE_ITALIAN, 6, 3, "Sud Americano"},
        {LANGUAGE_ITALIAN, 5, 2, "Sud Americane"},
        {LANGUAGE_PORTUGUESE, 2, 5, "Europeu"},
        {LANGUAGE_PORTUGUESE, 2, 1, "Europeia"},
        {LANGUAGE_PORTUGUESE, 4, 2, "Oceânicos"_w},
        {LANGUAGE_PORTUGUESE, 1, 14, "Asiáticas"_w},
        {LANGUAGE_PORTUGUESE, 6, 1, "Sul Americana"},
        {LANGUAGE_PORTUGUESE, 0, 0, "African"},
        {LANGUAGE_FRENCH, 0, 2, "African"},
        {LANGUAGE_SWEDISH, 2, 12, "European"},
        {LANGUAGE_GERMAN, 6, 1, "Polar"},
    };
    for (const CASE& c : cases) {
        use(c.language);
        char out[50] = "x";
        EXPECT_EQ(get_continent_adjective(&continents[c.continent], out, 50, static_cast<int8_t>(c.code)), 1);
        EXPECT_STREQ(out, c.expected) << c.language << " continent " << c.continent << " code " << c.code;
    }
}

TEST_F(AdjectiveTest, RegionNamesAndAdjectives) {
    const std::vector<std::pair<std::string, std::string>> french = {{"Scandinavia", "Scandinavie"},
                                                                     {"Scandinavian", "scandinave"}};
    const std::vector<std::pair<std::string, std::string>> swedish = {{"Scandinavia", "Skandinavien"},
                                                                      {"Scandinavian", "skandinavisk"}};
    struct CASE {
        int32_t language;
        const std::vector<std::pair<std::string, std::string>>* texts;
        int region, code;
        const char* expected;
    };
    const CASE cases[] = {
        {LANGUAGE_ENGLISH, nullptr, 11, -1, "Scandinavia"},
        {LANGUAGE_ENGLISH, nullptr, 11, 12, "Scandinavian"},
        {LANGUAGE_SWEDISH, &swedish, 11, -1, "Skandinavien"},
        {LANGUAGE_SWEDISH, &swedish, 11, 1, "skandinavisk"},
        {LANGUAGE_FRENCH, &french, 11, 12, "Scandinavie"},
        {LANGUAGE_FRENCH, &french, 11, -1, "scandinave"},
        {LANGUAGE_PORTUGUESE, &french, 11, -1, "scandinave"},  // the adjective's translation
        {LANGUAGE_PORTUGUESE, nullptr, 11, 1, "Escandinava"},
        {LANGUAGE_PORTUGUESE, nullptr, 14, 14, "RU & Irlandesas"},
        {LANGUAGE_ENGLISH, nullptr, 3, -1, "Caribbean"},
        {LANGUAGE_ENGLISH, nullptr, 3, 1, "Caribbean"},
        {LANGUAGE_FRENCH, nullptr, 3, 1, "Caribbean"},
        {LANGUAGE_ENGLISH, nullptr, 14, 1, "UK & Irish"},
        {LANGUAGE_GERMAN, nullptr, 7, -1, "Middle East"},
        {LANGUAGE_ITALIAN, nullptr, 14, 2, "Britanniche & Irlandesi"},
        {LANGUAGE_ITALIAN, nullptr, 5, 9, "Centro Europei"},
        {LANGUAGE_ITALIAN, nullptr, 5, -1, "Central European"},
        {LANGUAGE_SPANISH, nullptr, 13, 1, "De Europa del Sur"},
        {LANGUAGE_SPANISH, nullptr, 6, 2, "Europeos del Este"},
        {LANGUAGE_SPANISH, nullptr, 3, 5, "Caribeño"_w},
    };
    for (const CASE& c : cases) {
        use(c.language, c.texts ? *c.texts : std::vector<std::pair<std::string, std::string>>{});
        char out[100] = "x";
        EXPECT_EQ(get_region_adjective(static_cast<int8_t>(c.region), out, 100, static_cast<int8_t>(c.code)), 1);
        EXPECT_STREQ(out, c.expected) << c.language << " region " << c.region << " code " << c.code;
    }
    // Before any language is set the other languages' rule holds.
    free_language_texts();
    ASSERT_EQ(get_language(), LANGUAGE_NONE);
    char out[100];
    EXPECT_EQ(get_region_adjective(1, out, 100, -1), 1);
    EXPECT_STREQ(out, "Africa");
    EXPECT_EQ(get_region_adjective(1, out, 100, 4), 1);
    EXPECT_STREQ(out, "African");
}

TEST_F(AdjectiveTest, RegionNameGrammar) {
    use(LANGUAGE_PORTUGUESE);
    const int expected[][2] = {{1, 4}, {2, 1}, {3, 3}, {7, 0}, {11, 1}, {14, 0}, {20, 1}, {0, 1}};
    for (auto& e : expected) EXPECT_EQ(get_region_name_grammar(static_cast<int8_t>(e[0])), e[1]) << e[0];
    for (int32_t language : {LANGUAGE_ENGLISH, LANGUAGE_ITALIAN, LANGUAGE_SPANISH, LANGUAGE_SWEDISH}) {
        use(language);
        for (int region : {1, 3, 14, 20}) EXPECT_EQ(get_region_name_grammar(static_cast<int8_t>(region)), 0);
    }
}

TEST(AdjectiveTables, HoldTheirEntriesAndTexts) {
    struct TABLE {
        const NATIONALITY_ROW* rows;
        int count, expected, forms;
    };
    const TABLE tables[] = {{nationality_portuguese, nationality_portuguese_count, 154, 4},
                            {nationality_italian, nationality_italian_count, 202, 4},
                            {nationality_spanish, nationality_spanish_count, 202, 4},
                            {nationality_swedish, nationality_swedish_count, 128, 1}};
    int entries = 0, texts = 0;
    for (const TABLE& t : tables) {
        EXPECT_EQ(t.count, t.expected);
        for (int i = 0; i < t.count; ++i)
            for (int f = 0; f < 4; ++f) {
                const char* text = t.rows[i].text[f];
                if (f >= t.forms) {
                    EXPECT_EQ(text, nullptr);
                    continue;
                }
                ASSERT_NE(text, nullptr);
                EXPECT_GE(std::strlen(text), 1u);
                EXPECT_LE(std::strlen(text), 25u) << text;
                ++texts;
            }
        entries += t.count;
    }
    EXPECT_EQ(entries, 686);
    EXPECT_EQ(texts, 2360);
}

// Every nation, continent and region of the shipped world has a word in every
// language and for every code.
TEST_F(AdjectiveTest, EveryWordOfTheShippedWorld) {
    const std::string folder = QX_MINI_WORLD_DIR;
    if (!std::filesystem::exists(folder + "/index.dat")) GTEST_SKIP() << "no mini world";
    testing::internal::CaptureStderr();
    int ok = load_database_from_folder(folder.c_str(), 1);
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(ok, 1);
    ASSERT_GE(database.nation_count, 204);
    for (int32_t language = 0; language < LANGUAGE_ID_COUNT; ++language) {
        use(language);
        for (int code = 0; code <= 35; ++code) {
            char out[100];
            for (int32_t i = 0; i < database.nation_count; ++i) {
                ASSERT_EQ(get_nationality_name(&database.nations[i], out, 50, static_cast<int8_t>(code)), 1);
                EXPECT_GT(std::strlen(out), 0u) << database.nations[i].nationality_name;
                EXPECT_LE(std::strlen(out), 25u);
            }
            for (int32_t i = 0; i < database.continent_count; ++i) {
                ASSERT_EQ(get_continent_adjective(&database.continents[i], out, 50, static_cast<int8_t>(code)), 1);
                EXPECT_GT(std::strlen(out), 0u);
            }
            for (int region = 1; region <= 14; ++region) {
                int region_code = code == 0 ? -1 : code;
                ASSERT_EQ(get_region_adjective(static_cast<int8_t>(region), out, 100, static_cast<int8_t>(region_code)), 1);
                EXPECT_GT(std::strlen(out), 0u);
            }
        }
    }
    // Each well-known nation with an entry reads its table's words there.
    use(LANGUAGE_SPANISH);
    char out[50];
    ASSERT_GE(well_known::BRAZIL, 0);
    get_nationality_name(&database.nations[well_known::BRAZIL], out, 50, 1);
    EXPECT_STREQ(out, "Brasileña"_w);
    free_database_tables();
}

// The search screens' region list is sorted by the words of the language.
TEST_F(AdjectiveTest, RegionListSortedByTheLanguagesWords) {
    use(LANGUAGE_PORTUGUESE);
    const int8_t* regions = get_regions_by_adjective(1);  // feminine singular
    const int expected[14] = {1, 2, 3, 4, 5, 11, 6, 7, 8, 9, 10, 14, 12, 13};
    for (int i = 0; i < 14; ++i) EXPECT_EQ(regions[i], expected[i]) << i;
}
