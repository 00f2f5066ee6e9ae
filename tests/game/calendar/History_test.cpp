#include "History.h"

#include "../lib/TempFolder.h"
#include "Database.h"
#include "Langlib.h"
#include "accessor_fixture.h"
#include "display.h"
#include "ldb_file.h"
#include "scrman.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// One paragraph as the reader keeps it: text and picture index.
struct PARA {
    std::string text;
    int32_t picture;
};
struct SECTION_SEEN {
    std::string name;
    std::vector<PARA> paragraphs;
};

std::vector<SECTION_SEEN> sections_of(const HISTORY_DOCUMENT& d) {
    std::vector<SECTION_SEEN> out;
    for (int32_t s = 0; s < d.section_count; ++s) {
        SECTION_SEEN seen{d.sections[s].name, {}};
        for (int32_t p = 0; p < d.sections[s].paragraph_count; ++p)
            seen.paragraphs.push_back({d.sections[s].paragraphs[p].text, d.sections[s].paragraphs[p].picture});
        out.push_back(seen);
    }
    return out;
}

} // namespace

TEST(HistoryFormat, FileReadsIntoSectionsParagraphsAndPictures) {
    const std::string text =
        "{title:   The Story }\n"
        "{cat: comp}\n"
        "ignored text before any section\n\n"
        "{section: Early Years}\n"
        "First line\n"
        "   second line\t\n"
        "\tthird {line}\n"
        "\n"
        "{pic: old ground.hsr}\n"
        "Second paragraph.\n"
        "  \r\n"
        "Third paragraph\r\n"
        "{not a tag}\n"
        "\n"
        "{pic:two.hsr}\n"
        "{section:Later}\n"
        "Last.";
    HISTORY_DOCUMENT d;
    ASSERT_TRUE(parse_history_text(text, d));
    ASSERT_NE(d.title, nullptr);
    EXPECT_STREQ(d.title, "The Story ");
    EXPECT_EQ(d.category, HISTORY_COMP);
    // "{pic:two.hsr}" has no blank after its keyword: an unknown tag, skipped.
    ASSERT_EQ(d.picture_count, 1);
    EXPECT_STREQ(d.pictures[0], "oldground.hsr");
    const std::vector<SECTION_SEEN> seen = sections_of(d);
    ASSERT_EQ(seen.size(), 1u);  // so is "{section:Later}"
    EXPECT_EQ(seen[0].name, " Early Years");
    ASSERT_EQ(seen[0].paragraphs.size(), 4u);
    EXPECT_EQ(seen[0].paragraphs[0].text, "First line second line\t third {line}");
    EXPECT_EQ(seen[0].paragraphs[0].picture, -1);
    EXPECT_EQ(seen[0].paragraphs[1].text, "Second paragraph.");
    EXPECT_EQ(seen[0].paragraphs[1].picture, 0);
    EXPECT_EQ(seen[0].paragraphs[2].text, "Third paragraph {not a tag}");
    EXPECT_EQ(seen[0].paragraphs[2].picture, 0);
    EXPECT_EQ(seen[0].paragraphs[3].text, "Last.");
    free_history_document(d);
}

TEST(HistoryFormat, SectionsResetTheirPictureAndKeywordsIgnoreCase) {
    const std::string text =
        "{TITLE: T}\n{CATEGORY: League}\n{section: A}\n{pic: a.hsr}\none\n\n"
        "{Section: B}\ntwo\n\n{PIC: b.hsr}\nthree\n\n{unknown: x}\nfour\n";
    HISTORY_DOCUMENT d;
    ASSERT_TRUE(parse_history_text(text, d));
    EXPECT_EQ(d.category, HISTORY_LEAGUE);
    const auto seen = sections_of(d);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].paragraphs[0].picture, 0);
    ASSERT_EQ(seen[1].paragraphs.size(), 3u);
    EXPECT_EQ(seen[1].paragraphs[0].picture, -1);
    EXPECT_EQ(seen[1].paragraphs[1].picture, 1);
    EXPECT_EQ(seen[1].paragraphs[2].text, "four");
    free_history_document(d);
}

TEST(HistoryFormat, LongValuesAreCutToTheirBuffers) {
    const std::string long_text(400, 'x');
    HISTORY_DOCUMENT d;
    ASSERT_TRUE(parse_history_text("{title: " + long_text + "}\n{section: " + long_text + "}\n{pic: " + long_text +
                                       "}\ntext\n",
                                   d));
    EXPECT_EQ(std::strlen(d.title), 299u);
    ASSERT_EQ(d.section_count, 1);
    EXPECT_EQ(std::strlen(d.sections[0].name), 99u);
    ASSERT_EQ(d.picture_count, 1);
    EXPECT_EQ(std::strlen(d.pictures[0]), 259u);
    free_history_document(d);
}

TEST(HistoryFormat, CategoryValues) {
    const struct {
        const char* value;
        int32_t category;
    } cases[] = {{"CLUB", 0}, {"nation", 1}, {"Comp", 2}, {"LEAGUE", 3}, {"player", 4}, {"cup", -1}, {"", -1}};
    for (const auto& c : cases) EXPECT_EQ(history_category_number(c.value), c.category) << c.value;
    HISTORY_DOCUMENT d;
    parse_history_text("{title: x}\n", d);
    EXPECT_EQ(d.category, -1);
    free_history_document(d);
}

TEST(HistoryNames, RecordNamesBecomeSafeFileNames) {
    const struct {
        const char* name;
        bool usable;
        const char* file;
    } cases[] = {{"Italian Serie C1/A", true, "Italian Serie C1_A"},
                 {"../../etc/passwd", true, ".._.._etc_passwd"},
                 {"a\\b", true, "a_b"},
                 {"..", false, ""},
                 {".", false, ""},
                 {"", false, ""}};
    for (const auto& c : cases) {
        char out[260];
        EXPECT_EQ(make_safe_history_name(c.name, out, sizeof out), c.usable) << c.name;
        EXPECT_STREQ(out, c.file) << c.name;
    }
}

TEST(HistoryNames, PlayersAreFiledByNameAndBirthday) {
    TinyDb db(1, 1, 2);
    std::snprintf(database.second_names[1].name, sizeof database.second_names[1].name, "Smith");
    std::snprintf(database.first_names[2].name, sizeof database.first_names[2].name, "John");
    qx3_staff* p = db.staff(0);
    p->first_name = nullptr;
    p->second_name = &database.second_names[1];
    p->date_of_birth = DB_DATE{63, 1970, 0};  // 5 March 1970
    EXPECT_EQ(history_staff_name(p), "* Smith 5.3.1970");
    p->first_name = &database.first_names[2];
    p->second_name = nullptr;
    p->date_of_birth = DB_DATE{365, 1972, 1};  // 31 December of a leap year
    EXPECT_EQ(history_staff_name(p), "John * 31.12.1972");
}

TEST(HistoryWrap, LinesBreakAtBlanksWithinTheWidth) {
    // Every character 10 pixels wide: a line holds up to 27 characters at 271.
    auto width = [](const char* t) { return static_cast<int>(std::strlen(t)) * 10; };
    const struct {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"short text", {"short text"}},
        {"aaaa bbbb cccc dddd eeee ffff gggg", {"aaaa bbbb cccc dddd eeee", "ffff gggg"}},
        // The line is exactly full and a blank follows it: cut at that blank.
        {"abcdefghijklmnopqrstuvwxyz1 next", {"abcdefghijklmnopqrstuvwxyz1", "next"}},
        // A line grows until it reaches the width; a word without a blank in
        // it is cut there.
        {"abcdefghijklmnopqrstuvwxyz1234567890", {"abcdefghijklmnopqrstuvwxyz12", "34567890"}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(wrap_history_paragraph(c.text, 271, width), c.lines) << c.text;
}

namespace {

// A history folder of its own, a screen manager with one view on this PC and
// English as the interface language.
class HistoryScreens : public testing::Test {
protected:
    TempFolder folder;
    TempFolder language_folder;
    std::unique_ptr<ScopedEnv> env;
    std::unique_ptr<SCREEN_MANAGER> manager;

    void SetUp() override {
        env = std::make_unique<ScopedEnv>("QX3_HISTORY", folder.path().c_str());
        manager = std::make_unique<SCREEN_MANAGER>();
        manager->add_view(0);
        use_language(0);
    }
    void TearDown() override {
        manager.reset();
        free_language_texts();
    }
    void use_language(int32_t language) {
        LDB_CONTENTS c;
        c.version = 1;
        c.languages = {0, 3};
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(ldb_encode(c, false, bytes, nullptr));
        const std::string path =
            language_folder.write("language.ldb", std::string(bytes.begin(), bytes.end()));
        free_language_texts();
        ASSERT_EQ(get_default_language(path.c_str(), 1), 1);
        ASSERT_EQ(open_language(language, 0), 1);
        ASSERT_EQ(get_language(), language);
    }
    DISPLAY& shown() { return *manager->current_display(); }
    // Items whose text is the given one.
    std::vector<int16_t> items_with_text(const std::string& text) {
        std::vector<int16_t> out;
        for (int16_t i = 0; i < shown().item_count; ++i)
            if (shown().items[i].given_text() == text) out.push_back(i);
        return out;
    }
    int16_t item_with_command(int32_t command) {
        for (int16_t i = 0; i < shown().item_count; ++i)
            if (shown().items[i].command_id == command) return i;
        return -1;
    }
    void build() {
        shown().reset(1);
        manager->current_screen()->build();
    }
};

const char* two_sections =
    "{title: The Reds}\n{cat: CLUB}\n"
    "{section: Founding}\nWe began.\n\n{pic: ground.hsr}\nWe built a ground.\n\n"
    "{section: Glory}\n{pic: missing.hsr}\nWe won.\n";

} // namespace

TEST_F(HistoryScreens, OfferedOnlyInEnglishOnThisPcWhenTheFileOpens) {
    folder.write("The Reds.his", two_sections);
    folder.write("Italian Serie C1_A.his", two_sections);
    EXPECT_EQ(history_file_exists("The Reds"), 1);
    EXPECT_EQ(history_file_exists("Italian Serie C1/A"), 1);
    EXPECT_EQ(history_file_exists("The Blues"), 0);
    EXPECT_EQ(history_file_exists(".."), 0);
    manager->current_view().network_id = 3;
    EXPECT_EQ(history_file_exists("The Reds"), 0);
    manager->current_view().network_id = 0;
    use_language(3);
    EXPECT_EQ(history_file_exists("The Reds"), 0);
}

TEST_F(HistoryScreens, TitleAndCategoryReaders) {
    folder.write("a.his", "{cat: Nation}\n{title: First}\n{title: Second}\n");
    folder.write("b.his", "{section: only}\ntext\n");
    EXPECT_STREQ(get_history_title("a"), "First");
    EXPECT_EQ(get_history_category("a"), HISTORY_NATION);
    EXPECT_EQ(get_history_title("b"), nullptr);
    EXPECT_EQ(get_history_category("b"), -1);
    EXPECT_EQ(get_history_title("none"), nullptr);
    EXPECT_EQ(get_history_category("none"), -1);
}

TEST_F(HistoryScreens, TwoSectionsShowTheChooserAndTheFirstPicture) {
    folder.write("The Reds.his", two_sections);
    folder.write("wcup.hsr", "picture");
    folder.write("ground.hsr", "picture");
    show_history_screen("The Reds");
    build();
    EXPECT_EQ(items_with_text("The Reds").size(), 1u);
    EXPECT_EQ(items_with_text(" Founding").size(), 2u);  // the box and its list entry
    EXPECT_EQ(items_with_text("We began.").size(), 1u);
    EXPECT_EQ(items_with_text("We built a ground.").size(), 1u);
    EXPECT_TRUE(items_with_text("We won.").empty());
    // The first paragraph has no picture: the default one.
    const int16_t picture = static_cast<int16_t>(manager->get_parameter(10));
    EXPECT_EQ(shown().items[picture].given_text(), folder.file("wcup.hsr"));
    const int16_t text_area = static_cast<int16_t>(manager->get_parameter(9));
    EXPECT_EQ(shown().areas[text_area].y0, 194);
    // Each paragraph's rows carry its picture; an empty row follows each.
    const int16_t first = static_cast<int16_t>(manager->get_parameter(11));
    EXPECT_EQ(shown().items[first].data, -1);
    EXPECT_EQ(shown().items[first + 1].given_text(), std::string());
    EXPECT_EQ(shown().items[first + 2].data, 0);

    // Choosing the second section rebuilds with its text; its picture is missing.
    const std::vector<int16_t> glory = items_with_text(" Glory");
    ASSERT_EQ(glory.size(), 1u);
    EXPECT_EQ(shown().items[glory[0]].command_id, 2);
    EXPECT_EQ(handle_history_screen(glory[0]), ANSWER_REBUILD);
    EXPECT_EQ(manager->get_parameter(6), 1);
    build();
    EXPECT_EQ(items_with_text("We won.").size(), 1u);
    EXPECT_EQ(shown().items[static_cast<int16_t>(manager->get_parameter(10))].given_text(), folder.file("wcup.hsr"));
    EXPECT_EQ(handle_history_screen(item_with_command(1)), ANSWER_CLOSE_MAIN);
    leave_history_screen();
    EXPECT_EQ(manager->get_parameter(1), 0);
    EXPECT_EQ(manager->get_parameter(2), 0);
}

TEST_F(HistoryScreens, OneSectionHasNoChooserAndThePictureFollowsTheText) {
    std::string text = "{title: Cup}\n{section: All}\n";
    for (int i = 0; i < 3; ++i) text += "line " + std::to_string(i) + "\n\n";
    text += "{pic: late.hsr}\nlate one\n\nlate two\n";
    folder.write("Cup.his", text);
    folder.write("late.hsr", "picture");
    show_history_screen("Cup");
    build();
    const int16_t text_area = static_cast<int16_t>(manager->get_parameter(9));
    EXPECT_EQ(shown().areas[text_area].y0, 150);
    EXPECT_EQ(item_with_command(2), -1);
    // Seven rows below the first visible one: the empty row after "late one", with its picture.
    EXPECT_EQ(handle_history_screen(-1), 0);
    EXPECT_EQ(manager->get_parameter(8), 0);
    EXPECT_EQ(shown().items[static_cast<int16_t>(manager->get_parameter(10))].given_text(), folder.file("late.hsr"));
}

// Picture names come from the files: a "/" in one maps to "_", and a ".."
// never reaches a file outside the history folder.
TEST_F(HistoryScreens, PictureNamesStayInsideTheHistoryFolder) {
    ScopedEnv inner("QX3_HISTORY", folder.file("inner").c_str());
    folder.write("secret.hsr", "outside");
    folder.write("inner/wcup.hsr", "picture");
    folder.write("inner/old_ground.hsr", "picture");
    const struct {
        const char* picture;
        const char* shown;
    } cases[] = {{"../secret.hsr", "inner/wcup.hsr"},
                 {"..", "inner/wcup.hsr"},
                 {"old/ground.hsr", "inner/old_ground.hsr"},
                 {"old ground.hsr", "inner/wcup.hsr"}};  // blanks removed: "oldground.hsr", missing
    for (const auto& c : cases) {
        folder.write("inner/Club.his", std::string("{title: Club}\n{section: S}\n{pic: ") + c.picture + "}\ntext\n");
        show_history_screen("Club");
        build();
        const int16_t picture = static_cast<int16_t>(manager->get_parameter(10));
        ASSERT_GE(picture, 0) << c.picture;
        EXPECT_EQ(shown().items[picture].given_text(), folder.file(c.shown)) << c.picture;
        leave_history_screen();
    }
}

// Fewer than eight rows: the row seven below the first visible one is past
// the text, and the last row's picture is taken.
TEST_F(HistoryScreens, AShortTextShowsItsLastRowsPicture) {
    folder.write("Short.his", "{title: Short}\n{section: S}\none\n\n{pic: a.hsr}\ntwo\n\n{pic: b.hsr}\nthree\n");
    folder.write("a.hsr", "picture");
    folder.write("b.hsr", "picture");
    show_history_screen("Short");
    build();
    EXPECT_EQ(manager->get_parameter(8), -1);
    EXPECT_EQ(handle_history_screen(-1), 0);
    EXPECT_EQ(manager->get_parameter(8), 1);
    EXPECT_EQ(shown().items[static_cast<int16_t>(manager->get_parameter(10))].given_text(), folder.file("b.hsr"));
    leave_history_screen();
}

TEST_F(HistoryScreens, AFileWithoutTitleClosesAtTheFirstEvent) {
    folder.write("Untitled.his", "{section: s}\ntext\n");
    show_history_screen("Untitled");
    build();
    EXPECT_EQ(shown().item_count, 0);
    EXPECT_EQ(handle_history_screen(-1), ANSWER_CLOSE_MAIN);
}

TEST_F(HistoryScreens, AFileThatDoesNotOpenIsReportedAndCloses) {
    show_history_screen("Nowhere");
    testing::internal::CaptureStderr();
    build();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("History"), std::string::npos);
    EXPECT_EQ(handle_history_screen(-1), ANSWER_CLOSE_MAIN);
}

TEST_F(HistoryScreens, ListShowsTheCategorysTitledFilesSorted) {
    folder.write("b.his", "{title: Zebra Town}\n{cat: club}\n");
    folder.write("a.his", "{title: Apple United}\n{category: CLUB}\n");
    folder.write("c.his", "{title: Nation One}\n{cat: NATION}\n");
    folder.write("d.his", "{cat: CLUB}\n");
    folder.write("e.txt", "{title: Not History}\n{cat: CLUB}\n");
    open_history_list_screen(HISTORY_CLUB);
    build();
    std::vector<std::string> rows;
    for (int16_t i = 0; i < shown().item_count; ++i)
        if (shown().items[i].command_id == 2) rows.push_back(shown().items[i].given_text());
    EXPECT_EQ(rows, (std::vector<std::string>{"  Apple United", "  Zebra Town"}));
    // The tabs in their order, the current one selected.
    std::vector<std::pair<std::string, int64_t>> tabs;
    for (int16_t i = 0; i < shown().item_count; ++i)
        if (shown().items[i].command_id == 1) tabs.emplace_back(shown().items[i].given_text(), shown().items[i].data);
    EXPECT_EQ(tabs, (std::vector<std::pair<std::string, int64_t>>{
                        {"Nations", 1}, {"Competitions", 2}, {"Leagues", 3}, {"Clubs", 0}, {"Players", 4}}));

    // Another tab: the list is made again for it.
    const std::vector<int16_t> nations = items_with_text("Nations");
    ASSERT_EQ(nations.size(), 1u);
    EXPECT_EQ(handle_history_list_screen(nations[0]), ANSWER_REBUILD);
    EXPECT_EQ(manager->get_parameter(0), HISTORY_NATION);
    EXPECT_EQ(manager->get_parameter(1), 0);
    build();
    const std::vector<int16_t> one = items_with_text("  Nation One");
    ASSERT_EQ(one.size(), 1u);
    // Choosing an entry opens its history.
    EXPECT_EQ(handle_history_list_screen(one[0]), ANSWER_REBUILD);
    EXPECT_STREQ(manager->get_text_parameter(12), "c");
    leave_history_screen();
}

TEST_F(HistoryScreens, AHundredAndFirstFileOfACategoryIsRefused) {
    for (int i = 0; i <= HISTORY_LIST_LIMIT; ++i)
        folder.write("f" + std::to_string(i) + ".his", "{title: T" + std::to_string(i) + "}\n{cat: PLAYER}\n");
    open_history_list_screen(HISTORY_PLAYER);
    testing::internal::CaptureStderr();
    build();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("History"), std::string::npos);
    EXPECT_EQ(manager->get_parameter(1), 0);
    EXPECT_EQ(item_with_command(2), -1);
}

TEST_F(HistoryScreens, VerifyReportsTheFourCases) {
    TinyDb db(1, 2, 1);
    std::snprintf(db.club(0)->name, sizeof db.club(0)->name, "NY/NJ Metrostars");
    database.club_comp_store.allocate(1);
    database.club_comps = database.club_comp_store.records.get();
    database.club_comp_count = 1;
    std::snprintf(database.club_comps[0].name, sizeof database.club_comps[0].name, "Italian Serie C1/A");
    std::snprintf(database.second_names[1].name, sizeof database.second_names[1].name, "Smith");
    db.staff(0)->second_name = &database.second_names[1];
    db.staff(0)->date_of_birth = DB_DATE{63, 1970, 0};

    folder.write("NY_NJ Metrostars.his", "{title: t}\n{cat: club}\n");
    folder.write("Italian Serie C1_A.his", "{title: t}\n{cat: league}\n");
    folder.write("* Smith 5.3.1970.his", "{title: t}\n{cat: player}\n");
    folder.write("Odd.his", "{title: t}\n{cat: cup}\n");
    folder.write("Nobody.his", "{title: t}\n{cat: nation}\n");
    folder.write("No Cup.his", "{title: t}\n{cat: comp}\n");
    folder.write("* Jones 5.3.1970.his", "{title: t}\n{cat: player}\n");
    testing::internal::CaptureStderr();
    verify_history_files();
    const std::string said = testing::internal::GetCapturedStderr();
    for (const char* expected : {"verify_history_files() : file Odd.his has an invalid category",
                                 "verify_history_files() : file Nobody.his has no matching nation or club",
                                 "verify_history_files() : file No Cup.his has no matching competition",
                                 "verify_history_files() : file * Jones 5.3.1970.his has no matching staff"})
        EXPECT_NE(said.find(expected), std::string::npos) << expected << "\n" << said;
    for (const char* quiet : {"Metrostars", "Serie", "Smith"}) EXPECT_EQ(said.find(quiet), std::string::npos) << quiet;
}

// The shipped histories name records of the shipped world: the check of every
// file against the full world reports only the one planted file.
TEST(ShippedHistories, EveryFileMatchesARecordOfTheWorld) {
    const std::string install = std::string(QX_BUILD_DIR) + "/install";
    if (!std::filesystem::exists(install + "/data/index.dat") || !std::filesystem::exists(install + "/history/wcup.hsr"))
        GTEST_SKIP() << "no built world or histories";
    // A copy of the shipped folder with one file that names no record.
    TempFolder copy;
    for (const auto& f : std::filesystem::directory_iterator(install + "/history"))
        std::filesystem::copy_file(f.path(), copy.file(f.path().filename().string()));
    copy.write("Nowhere United.his", "{title: t}\n{cat: CLUB}\n");
    ScopedEnv env("QX3_HISTORY", copy.path().c_str());
    testing::internal::CaptureStderr();
    const int loaded = load_database_from_folder((install + "/data").c_str(), 1);
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(loaded, 1);
    testing::internal::CaptureStderr();
    verify_history_files();
    const std::string said = testing::internal::GetCapturedStderr();
    free_database_tables();
    EXPECT_EQ(said, "Error: verify_history_files() : file Nowhere United.his has no matching nation or club\n")
        << said.substr(0, 2000);
}
