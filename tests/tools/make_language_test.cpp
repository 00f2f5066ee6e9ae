#include "Langlib.h"
#include "lang_sprintf.h"
#include "ldb_file.h"
#include "failure_texts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The tool, found in the build folder named by the test environment.
std::string tool() { return std::string(QX_BUILD_DIR) + "/tools/make_language/make_language"; }

class MakeLanguage : public ::testing::Test {
protected:
    std::string folder;
    void SetUp() override {
        free_language_texts();
        char name[] = "/tmp/qx_make_language_XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder = name;
    }
    void TearDown() override {
        free_language_texts();
        std::system(("rm -rf '" + folder + "'").c_str());
    }
    std::string write_source(const std::string& text) {
        std::string path = folder + "/source.txt";
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Runs the tool; its exit status, with its messages in *messages.
    int run(const std::string& source, const std::string& output, bool big_endian = false,
            std::string* messages = nullptr) {
        std::string log = folder + "/log.txt";
        std::string command = "'" + tool() + "' " + (big_endian ? "--big-endian " : "") + "'" + source + "' '" +
                              output + "' 2>'" + log + "'";
        int status = std::system(command.c_str());
        if (messages) {
            std::ifstream in(log);
            std::stringstream all;
            all << in.rdbuf();
            *messages = all.str();
        }
        return status;
    }
    std::vector<uint8_t> read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
};

const char* const translated_source =
    "# a test file\r\n"
    "version 1\r\n"
    "languages 0 2 10\r\n"
    "text <%s - player> joins <%s - club>\n"
    "translation 2 \\b rejoint \\b\n"
    "order 2 1 0\n"
    "translation 10 \\b{s} nya spelare: \\b\n"
    "order 10 1 0\n"
    "text   Updating\\n<%d - percentage>%%\n"
    "translation 10 Upp\xE5tering\\n\\b%%\n"
    "order 10 0\n"
    "text Goals\n";

} // namespace

TEST_F(MakeLanguage, BuildsTranslatedFilesInEitherByteOrder) {
    const std::string source = write_source(translated_source);
    for (bool big : {false, true}) {
        const std::string output = folder + (big ? "/big.ldb" : "/little.ldb");
        ASSERT_EQ(run(source, output, big), 0);
        std::vector<uint8_t> bytes = read(output);
        ASSERT_EQ(bytes.size(), 12u + 12u + 3u * 1760u + 4u);
        EXPECT_EQ(bytes[bytes.size() - 1], big ? 0xF1 : 0xF2);
        LDB_CONTENTS c;
        std::string why;
        ASSERT_TRUE(ldb_decode(bytes.data(), bytes.size(), c, &why)) << why;
        EXPECT_EQ(c.languages, (std::vector<int32_t>{0, 2, 10}));
        EXPECT_EQ(c.records[0].format, "%s~%s");
        EXPECT_EQ(c.records[1].english, "  Updating\n<%d - percentage>%%");
        EXPECT_EQ(c.records[2].translations[0].text, "");

        char out[128];
        ASSERT_EQ(get_default_language(output.c_str(), 1), 1);
        ASSERT_EQ(open_language(LANGUAGE_FRENCH, 0), 1);
        lang_sprintf(out, "<%s - player> joins <%s - club>", "Dupont", "Lyon");
        EXPECT_STREQ(out, "Lyon rejoint Dupont");
        ASSERT_EQ(open_language(LANGUAGE_SWEDISH, 0), 1);
        lang_sprintf(out, "<%s - player> joins <%s - club>", "Larsson", "AIK");
        // The template gives the club no marker: it is inserted unchanged
        // and the hint after it stays in the text.
        EXPECT_STREQ(out, "AIK{s} nya spelare: Larsson");
        lang_sprintf(out, "  Updating\n<%d - percentage>%%", 40);
        EXPECT_STREQ(out, "  Upp\xE5tering\n40%");
        lang_sprintf(out, "Goals");
        EXPECT_STREQ(out, "Goals");
    }
}

TEST_F(MakeLanguage, RefusesBadSourcesNamingTheLine) {
    struct {
        const char* name;
        std::string source;
        const char* message;
    } cases[] = {
        {"no languages", "version 1\n", "no languages"},
        {"English not first", "languages 2 0\n", "line 1"},
        {"unknown id", "languages 0 11\n", "unknown language id 11"},
        {"id twice", "languages 0 2 2\n", "listed twice"},
        {"bad version", "version 3\nlanguages 0\n", "line 1"},
        {"unknown statement", "languages 0\nsay hello\n", "line 2: unknown statement"},
        {"text first", "text A\nlanguages 0\n", "line 1"},
        {"translation first", "languages 0 2\ntranslation 2 x\n", "before any text"},
        {"unlisted language", "languages 0 2\ntext A\ntranslation 3 x\n", "line 3"},
        {"English translation", "languages 0 2\ntext A\ntranslation 0 x\n", "line 3"},
        {"bad escape", "languages 0\ntext A\\q\n", "line 2: bad escape"},
        {"long template", "languages 0\ntext " + std::string(550, 'a') + "\n", "longer than 549"},
        {"long translation", "languages 0 2\ntext A\ntranslation 2 " + std::string(550, 'a') + "\n", "line 3"},
        {"same template", "languages 0\ntext A <%d - n>\ntext {}A<%d - n>\n", "line 3: the same template as line 2"},
        {"order out of range", "languages 0 2\ntext <%d - n>\ntranslation 2 \\b\norder 2 1\n",
         "order number 1 outside"},
        {"negative order", "languages 0 2\ntext <%d - n>\ntranslation 2 \\b\norder 2 -1\n", "order number -1"},
        {"order missing", "languages 0 2\ntext <%d - n> <%d - m>\ntranslation 2 \\b \\b\norder 2 0\n",
         "line 3: language 2 has more insertion points"},
        {"order not numbers", "languages 0 2\ntext <%d - n>\ntranslation 2 \\b\norder 2 0 x\n", "line 4"},
        {"format of another kind", "languages 0\ntext <%d - n>\nformat %s\n", "does not fit value 0"},
        {"format with %n", "languages 0\ntext <%d - n>\nformat %n\n", "does not fit value 0"},
        {"format too long", "languages 0\ntext <%d - n>\nformat %0000000000000000000000000000d\n", "longer than 29"},
        {"eleven placeholders",
         "languages 0\ntext <%d - a><%d - b><%d - c><%d - d><%d - e><%d - f><%d - g><%d - h><%d - i><%d - j><%d - k>\n",
         "more than 10 placeholders"},
    };
    for (const auto& c : cases) {
        std::string output = folder + "/out.ldb";
        std::remove(output.c_str());
        std::string messages;
        EXPECT_NE(run(write_source(c.source), output, false, &messages), 0) << c.name;
        EXPECT_NE(messages.find(c.message), std::string::npos) << c.name << ": " << messages;
        EXPECT_NE(access(output.c_str(), F_OK), 0) << c.name << ": no file is left behind";
    }
    std::string messages;
    EXPECT_NE(run(folder + "/absent.txt", folder + "/out.ldb", false, &messages), 0);
    EXPECT_NE(messages.find("cannot open"), std::string::npos);
}

TEST_F(MakeLanguage, TheShippedFileHoldsEnglishOnly) {
    const std::string shipped = std::string(QX_BUILD_DIR) + "/install/data/language.ldb";
    std::vector<uint8_t> bytes = read(shipped);
    LDB_CONTENTS c;
    std::string why;
    ASSERT_TRUE(ldb_decode(bytes.data(), bytes.size(), c, &why)) << why;
    EXPECT_EQ(c.languages, std::vector<int32_t>{0});
    EXPECT_FALSE(c.records.empty());
    for (const LDB_RECORD& r : c.records) EXPECT_EQ(r.format, make_argument_format(r.english.c_str())) << r.english;
    ASSERT_EQ(get_default_language(shipped.c_str(), 1), 1);
    EXPECT_EQ(open_language(LANGUAGE_GERMAN, 0), 1);
    EXPECT_EQ(get_language(), LANGUAGE_ENGLISH);
}

// Every template the library formats has its text in the shipped file, so a
// translator working from it sees them all.
TEST_F(MakeLanguage, TheShippedFileListsTheLibraryTemplates) {
    const std::string shipped = std::string(QX_BUILD_DIR) + "/install/data/language.ldb";
    std::vector<uint8_t> bytes = read(shipped);
    LDB_CONTENTS c;
    std::string why;
    ASSERT_TRUE(ldb_decode(bytes.data(), bytes.size(), c, &why)) << why;
    std::set<std::string> keys;
    for (const LDB_RECORD& r : c.records) keys.insert(make_file_key(r.english));

    std::vector<std::string> templates = {
        "Changing Language", "Ok", "Exit", "Please use the 'Exit Game' option on the menubar", "Network Error",
        "Unable to send data.\nDebug Info: <%s - File debug info>\nThe Server PC is has probably quit the game",
        "Loading database", "Saving database", "<%d - number>th", "<%d - number>st", "<%d - number>nd",
        "<%d - number>rd", "Zero", "Twenty", "seven", "twenty", "Wednesday", "Sun", "May<%s - COMMENT Full name of month>",
        "May", "Dec<%s - COMMENT - December short name>", "evening", "Evening", "EVE<%s - COMMENT - evening>",
        "<%s - day e.g. Saturday>{}\n<%d - day of month e.g. 10>.<%d - month e.g. 2>.<%02d - year e.g. 72>"};
    for (FailureText kind : {FailureText::disk_space, FailureText::disk_io, FailureText::memory}) {
        templates.push_back(failure_caption(kind));
        templates.push_back(failure_template(kind));
    }
    for (const std::string& t : templates) EXPECT_EQ(keys.count(make_lookup_key(t.c_str())), 1u) << t;
}

// A file with the five languages whose translations carry context and hint
// words: each inflects the inserted name through its own rules.
TEST_F(MakeLanguage, TranslationsInflectThroughTheirLanguagesRules) {
    const std::string source = write_source(
        "version 1\n"
        "languages 0 2 3 4 5 9\n"
        "text {}<%s - club>{} won the cup\n"
        "translation 2 {la}\\b{a gagn\xE9} la coupe\n"
        "order 2 0\n"
        "translation 3 {Der}\\b{gewinnt} den Pokal\n"
        "order 3 0\n"
        "translation 4 {La}\\b{\xE8 stata scelta}\n"
        "order 4 0\n"
        "translation 5 {El}\\b{gana} la copa\n"
        "order 5 0\n"
        "translation 9 {O}\\b{foi promovido}\n"
        "order 9 0\n");
    const std::string output = folder + "/five.ldb";
    ASSERT_EQ(run(source, output), 0);
    ASSERT_EQ(get_default_language(output.c_str(), 1), 1);
    struct CASE {
        int32_t language;
        int32_t first, second;
        const char* club;
        const char* expected;
    };
    const CASE cases[] = {
        {LANGUAGE_FRENCH, 1, 3, "Juventus", "la Juventus ont gagn\xE9 la coupe"},
        {LANGUAGE_FRENCH, 100, 2, "Lyon", "!?!Lyon a gagn\xE9 la coupe"},
        {LANGUAGE_GERMAN, 4, 4, "Bayern", "Die Bayern gewinnen den Pokal"},
        {LANGUAGE_ITALIAN, 1, 1, "Milan", "Il Milan \xE8 stato scelto"},
        {LANGUAGE_SPANISH, 2, 2, "Real Sociedad", "La Real Sociedad gana la copa"},
        {LANGUAGE_PORTUGUESE, 0, 2, "Porto", "O Porto foram promovidos"},
    };
    for (const CASE& c : cases) {
        ASSERT_EQ(open_language(c.language, 0), 1);
        char out[128];
        lang_sprintf(out, "{}<%s - club>{} won the cup", c.first, c.second, c.club);
        EXPECT_STREQ(out, c.expected) << c.language;
    }
}
