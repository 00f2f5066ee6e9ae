#include "Langlib.h"
#include "language_fixture.h"

#include <gtest/gtest.h>

namespace {

// A file of the given languages whose one text is translated into each
// further language as "<id>:" and the value.
LDB_CONTENTS file_of(int32_t version, std::vector<int32_t> languages) {
    LDB_CONTENTS c;
    c.version = version;
    c.languages = languages;
    std::vector<LDB_TRANSLATION> ts;
    for (std::size_t i = 1; i < languages.size(); ++i)
        ts.push_back(make_translation(std::to_string(languages[i]) + ":\b", {0}));
    c.records = {make_record("Name <%s - name>", "%s", ts)};
    return c;
}

std::string translated(const char* tmpl) {
    TRANSLATION_ENTRY e;
    if (!find_translation(e, tmpl)) return "(none)";
    return e.translation;
}

} // namespace

TEST(LocaleLanguage, LocaleNamesPickTheLanguage) {
    struct {
        const char* locale;
        int32_t id;
    } cases[] = {
        {"en_GB.UTF-8", 0}, {"en_US.UTF-8", 1}, {"en_us", 1},  {"en", 0},         {"C", 0},
        {"POSIX", 0},       {"", 0},            {"fr_FR", 2},  {"de_AT.UTF-8", 3}, {"it_IT", 4},
        {"es_AR", 5},       {"da_DK", 6},       {"nl_BE", 7},  {"nb_NO.UTF-8", 8}, {"nn_NO", 8},
        {"no_NO", 8},       {"pt_BR", 9},       {"sv_SE", 10}, {"sv_FI@euro", 10}, {"fi_FI", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(language_from_locale_name(c.locale), c.id) << c.locale;
}

TEST(LocaleLanguage, AllOverridesMessagesOverridesLang) {
    setenv("LANG", "de_DE.UTF-8", 1);
    setenv("LC_MESSAGES", "fr_FR.UTF-8", 1);
    setenv("LC_ALL", "sv_SE.UTF-8", 1);
    EXPECT_EQ(get_locale_language(), LANGUAGE_SWEDISH);
    unsetenv("LC_ALL");
    EXPECT_EQ(get_locale_language(), LANGUAGE_FRENCH);
    unsetenv("LC_MESSAGES");
    EXPECT_EQ(get_locale_language(), LANGUAGE_GERMAN);
    unsetenv("LANG");
    EXPECT_EQ(get_locale_language(), LANGUAGE_ENGLISH);
}

TEST_F(LanguageFiles, DefaultLanguageComesFromTheLocale) {
    std::string path = write_file(file_of(1, {0, 10, 2}));
    setenv("LC_ALL", "sv_SE.UTF-8", 1);
    EXPECT_EQ(get_default_language(path.c_str(), 1), 1);
    unsetenv("LC_ALL");
    EXPECT_EQ(get_language(), LANGUAGE_SWEDISH);
    EXPECT_EQ(translated("Name <%s - name>"), "10:\b");
}

TEST_F(LanguageFiles, MissingLanguageFallsBackToTheFirstAvailable) {
    struct {
        int32_t version;
        std::vector<int32_t> list;
        int32_t requested, loaded;
    } cases[] = {
        {1, {0, 2, 4}, 3, 0},    // English is available in a version 1 file
        {2, {0, 2, 4}, 3, 2},    // ids 0 and 1 are not offered by version 2
        {2, {0, 1, 2, 3}, 0, 2},
        {2, {0, 1, 2, 3}, 1, 2},
        {2, {0, 1, 2, 3}, 3, 3},
        {1, {0, 1, 2, 3}, 1, 1},
    };
    for (const auto& c : cases) {
        std::string path = write_file(file_of(c.version, c.list));
        EXPECT_EQ(open_file(path, c.requested), 1);
        EXPECT_EQ(get_language(), c.loaded) << "requested " << c.requested;
        std::string expected = c.loaded == 0 ? "(none)" : std::to_string(c.loaded) + ":\b";
        EXPECT_EQ(translated("Name <%s - name>"), expected);
    }
}

TEST_F(LanguageFiles, AvailabilityFollowsTheFileVersion) {
    open_file(write_file(file_of(2, {0, 1, 2, 3})), 2);
    for (int32_t id = 0; id < 5; ++id) EXPECT_EQ(is_language_available(id), id == 2 || id == 3) << id;
    open_file(write_file(file_of(1, {0, 1, 2, 3})), 2);
    for (int32_t id = 0; id < 5; ++id) EXPECT_EQ(is_language_available(id), id < 4) << id;
}

TEST_F(LanguageFiles, VersionTwoWithoutOtherLanguagesHasNoneAvailable) {
    std::string path = write_file(file_of(2, {0, 1}));
    EXPECT_EQ(get_default_language(path.c_str(), 1), 0);
    EXPECT_EQ(get_language(), LANGUAGE_NONE);
}

TEST_F(LanguageFiles, TheLoadedPositionsBlockIsReadInEitherByteOrder) {
    LDB_CONTENTS c;
    c.languages = {0, 2, 4};
    c.records = {make_record("Sold <%s - player> to <%s - club>", "%s~%s",
                             {make_translation("fr \b \b", {0, 1}), make_translation("it \b \b", {1, 0})})};
    for (bool big : {false, true}) {
        EXPECT_EQ(open_file(write_file(c, big), 4), 1);
        TRANSLATION_ENTRY e;
        ASSERT_TRUE(find_translation(e, "Sold <%s - player> to <%s - club>")) << big;
        EXPECT_EQ(e.translation, "it \b \b");
        EXPECT_EQ(e.argument_format, "%s~%s");
        EXPECT_EQ(e.argument_order[0], 1);
        EXPECT_EQ(e.argument_order[1], 0);
    }
}

TEST_F(LanguageFiles, TemplatesMatchWhateverTheirBlanksAndBraces) {
    LDB_CONTENTS c;
    c.languages = {0, 2};
    c.records = {
        make_record("{}<%s - team>{s} <%d - wins> titles", "%s~%d", {make_translation("A", {0, 1})}),
        make_record("Line one\\nline two", "", {make_translation("B")}),
        make_record("Say \"hi\"", "", {make_translation("C")}),
    };
    open_file(write_file(c), 2);
    struct {
        const char* tmpl;
        const char* expected;
    } cases[] = {
        {"{}<%s - team>{s} <%d - wins> titles", "A"},
        {"<%s - team>{s}<%d - wins> titles", "A"},
        {"<%s-team>s<%d-wins>titles", "A"},
        {"  { } <%s - team>{}{s} <%d - wins>  titles", "A"},
        {"<%s - team> <%d - wins> titles", "(none)"},       // a hint word stays in the key
        {"<%s - team> <%d - victories> titles", "(none)"},  // comments are part of the key
        {"[]<%s - team> <%d - wins> titles", "(none)"},     // only braces are dropped
        {"Line one\nline two", "B"},
        {"Line one\\nline two", "B"},
        {"Say \"hi\"", "C"},
        {"Say \\\"hi\\\"", "C"},
    };
    for (const auto& k : cases) EXPECT_EQ(translated(k.tmpl), k.expected) << k.tmpl;
}

TEST_F(LanguageFiles, KeysSortByUnsignedBytes) {
    LDB_CONTENTS c;
    c.languages = {0, 10};
    for (const char* word : {"\xE5ka", "zebra", "abc", "Zulu", "\x85"})
        c.records.push_back(make_record(word, "", {make_translation(std::string("=") + word)}));
    open_file(write_file(c), 10);
    for (const char* word : {"\xE5ka", "zebra", "abc", "Zulu", "\x85"})
        EXPECT_EQ(translated(word), std::string("=") + word) << word;
    EXPECT_EQ(translated("zzz"), "(none)");
}

TEST_F(LanguageFiles, EnglishLoadsNoTable) {
    open_file(write_file(file_of(1, {0, 2})), 2);
    EXPECT_EQ(translated("Name <%s - name>"), "2:\b");
    EXPECT_EQ(open_language(0, 0), 1);
    EXPECT_EQ(get_language(), 0);
    EXPECT_EQ(translated("Name <%s - name>"), "(none)");
}

TEST_F(LanguageFiles, FailuresLeaveNoLanguageAndAreReported) {
    std::vector<uint8_t> good;
    ASSERT_TRUE(ldb_encode(file_of(1, {0, 2}), false, good, nullptr));
    std::vector<uint8_t> bad_version = good, cut = good, wrong_count = good;
    bad_version[0] = 7;
    cut.resize(cut.size() - 100);
    ldb_write_int(&wrong_count[4], 5, false);
    struct {
        const char* name;
        std::string path;
        const char* report;
    } cases[] = {
        {"missing file", folder + "/absent.ldb", "Langlib.cpp 379"},
        {"bad version", write_bytes(bad_version, "v.ldb"), "Langlib.cpp 395"},
        {"records cut short", write_bytes(cut, "c.ldb"), "Langlib.cpp 395"},
        {"more texts than the file holds", write_bytes(wrong_count, "w.ldb"), "Langlib.cpp 395"},
        {"empty file", write_bytes({}, "e.ldb"), "Langlib.cpp 395"},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(get_default_language(c.path.c_str(), 1), 0) << c.name;
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.report), std::string::npos) << c.name << ": " << err;
        EXPECT_EQ(get_language(), LANGUAGE_NONE) << c.name;
        EXPECT_EQ(translated("Name <%s - name>"), "(none)") << c.name;
    }
    // A good file opens again afterwards.
    EXPECT_EQ(open_file(write_bytes(good, "g.ldb"), 2), 1);
    EXPECT_EQ(get_language(), 2);
}

TEST_F(LanguageFiles, ProgressIsShownWhileLoading) {
    static std::vector<std::pair<int32_t, int32_t>> seen;
    static std::string text;
    seen.clear();
    LDB_CONTENTS c;
    c.languages = {0, 3};
    for (int i = 0; i < 600; ++i) c.records.push_back(make_record("t" + std::to_string(i), "", {make_translation("x")}));
    open_file(write_file(c), 0);
    set_language_progress_function([](const char* t, int32_t count, int32_t total) {
        text = t;
        seen.push_back({count, total});
    });
    EXPECT_EQ(open_language(3, 1), 1);
    set_language_progress_function(nullptr);
    EXPECT_EQ(text, "Changing Language");
    std::vector<std::pair<int32_t, int32_t>> expected = {{0, 600}, {1, 600}, {251, 600}, {501, 600}, {600, 600}};
    EXPECT_EQ(seen, expected);
}
