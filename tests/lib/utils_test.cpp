#include "utils.h"

#include "TempFolder.h"
#include "input_state.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sys/stat.h>
#include <set>
#include <string>
#include <vector>

TEST(CollationTable, BaseUpperAndLowerColumns) {
    struct Row {
        unsigned code, base, upper, lower;
    };
    const Row rows[] = {
        {0x00, 32, 32, 32},       {0x1F, 32, 32, 32},       {'a', 'a', 'A', 'a'},     {'Z', 'Z', 'Z', 'z'},
        {0xC0, 'A', 0xC0, 0xE0},  {0xC6, 'A', 0xC6, 0xE6},  {0xC7, 'C', 0xC7, 0xE7},  {0xD0, 'D', 0xD0, 0xF0},
        {0xD6, 'O', 0xD6, 0xF6},  {0xD7, 0xD7, 0xD7, 0xD7}, {0xD8, 'O', 0xD8, 0xF8},  {0xDD, 'Y', 0xDD, 0xFD},
        {0xDE, 0xDE, 0xDE, 0xDE}, {0xDF, 's', 0xDF, 0xDF},  {0xE4, 'a', 0xC4, 0xE4},  {0xF7, 0xF7, 0xF7, 0xF7},
        {0xFC, 'u', 0xDC, 0xFC},  {0xFE, 0xFE, 0xFE, 0xFE}, {0xFF, 'y', 0xA0, 0xFF},  {0xA0, 'Y', 0xA0, 0xFF},
        {0xA2, 'c', 0xA2, 0xA2},  {0x8A, 'S', 0x8A, 0x9A},  {0x9A, 's', 0x8A, 0x9A},  {0x8C, 'O', 0x8C, 0x9C},
        {0x9C, 'o', 0x8C, 0x9C},  {0x9F, 'Y', 0x9F, 0xFF},  {'#', '#', '#', '#'},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code);
        EXPECT_EQ(collation_table[r.code].base, r.base);
        EXPECT_EQ(collation_table[r.code].upper, r.upper);
        EXPECT_EQ(collation_table[r.code].lower, r.lower);
    }
    EXPECT_EQ(to_upper_char(7), 7);
    EXPECT_EQ(to_lower_char(7), 7);
    EXPECT_EQ(to_upper_char(0xE9), 0xC9);
    EXPECT_EQ(to_lower_char(0xC9), 0xE9);
}

TEST(CompareText, CollationCaseAndLength) {
    struct Case {
        const char* a;
        const char* b;
        int case_flag, max_length, language, expected;
    };
    const Case cases[] = {
        {"M\xFCller", "Muller", 0, 0, 0, 0},       // ü against u in English
        {"M\xFCller", "Muller", 0, 0, 10, 1},      // in Swedish ü sorts after u
        {"\xC9lan", "elan", 0, 0, 0, 0},           // accented capital, small letters
        {"\xC9LAN", "elan", 0, 0, 0, 0},
        {"a", "A", 1, 0, 0, 1},                    // with the case flag
        {"a", "A", 0, 0, 0, 0},
        {nullptr, "a", 0, 0, 0, -1},
        {"a", nullptr, 0, 0, 0, 1},
        {nullptr, nullptr, 0, 0, 0, 0},
        {"abc", "abd", 0, 2, 0, 0},
        {"abc", "abd", 0, 0, 0, -1},
        {"abcd", "abc", 0, 0, 0, 1},
        {"abc", "abcd", 0, 0, 0, -1},
        {"", "", 0, 0, 0, 0},
        {"a\tb", "a b", 0, 0, 0, 0},               // control characters compare as blanks
        {"\xE9", "f", 0, 0, 10, 1},                // unsigned bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.a ? c.a : "null") << " / " << (c.b ? c.b : "null"));
        EXPECT_EQ(compare_text_in_language(c.a, c.b, c.case_flag, c.max_length, c.language), c.expected);
    }
    EXPECT_EQ(compare_text("M\xFCller", "MULLER", 0, 0), 0);
}

TEST(Ordinals, EveryLanguageRule) {
    struct Case {
        uint32_t n;
        int kind, language;
        const char* expected;
    };
    const Case cases[] = {
        {1, 255, 0, "1st"},     {2, 255, 0, "2nd"},     {3, 255, 0, "3rd"},    {4, 255, 0, "4th"},
        {11, 255, 0, "11th"},   {12, 255, 0, "12th"},   {13, 255, 0, "13th"},  {20, 255, 0, "20th"},
        {21, 255, 0, "21st"},   {111, 255, 0, "111th"}, {112, 255, 0, "112th"}, {121, 255, 0, "121st"},
        {1, 1, 2, "1er"},       {2, 1, 2, "2"},         {1, 2, 2, "1\xE8re"}, {2, 2, 2, "2\xE8me"},
        {1, 255, 2, "1er"},     {2, 255, 2, "2\xE8me"}, {3, 1, 4, "3"},        {3, 1, 9, "3"},
        {3, 255, 4, "3rd"},     {3, 3, 10, "3"},        {3, 1, 10, "3rd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << " kind " << c.kind << " language " << c.language);
        EXPECT_STREQ(get_ordinal_text_in_language(c.n, c.kind, c.language), c.expected);
    }
    testing::internal::CaptureStderr();
    left_button_down = 1;
    EXPECT_STREQ(get_ordinal_text(0, 255), "");
    EXPECT_EQ(left_button_down, 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("v3.86 utils.cpp 967"), std::string::npos);
}

TEST(NumberWords, WordsUpToTwentyThenDigits) {
    char buffer[64];
    struct Case {
        int n, lower;
        const char* expected;
    };
    const Case cases[] = {{0, 0, "Zero"},   {7, 0, "Seven"},     {7, 1, "seven"}, {13, 0, "Thirteen"},
                          {20, 1, "twenty"}, {20, 0, "Twenty"}, {21, 0, "21"},   {-3, 0, "-3"}};
    for (const Case& c : cases) {
        EXPECT_EQ(get_number_word(c.n, buffer, 50, c.lower), 1);
        EXPECT_STREQ(buffer, c.expected);
    }
    testing::internal::CaptureStderr();
    EXPECT_EQ(get_number_word(7, buffer, 49, 0), 0);
    EXPECT_EQ(get_number_word(7, nullptr, 50, 0), 0);
    std::string reports = testing::internal::GetCapturedStderr();
    EXPECT_NE(reports.find("utils.cpp 1123"), std::string::npos);
    EXPECT_NE(reports.find("utils.cpp 1116"), std::string::npos);
}

TEST(SplitText, BreaksAtTheBlankNearestTheMiddle) {
    struct Case {
        const char* text;
        int left, right, result;
        const char* expected;
    };
    const Case cases[] = {
        {"ab cd ef", 1, 1, 1, "ab cd\nef"},
        {"ab cd ef", 1, 0, 1, "ab\ncd ef"},
        {"ab cd ef", 0, 1, 1, "ab cd\nef"},
        {"abcdef", 1, 1, 0, "abcdef"},
        {" abcdef", 1, 1, 0, " abcdef"},  // position 0 is never used
        {"abc def", 1, 1, 1, "abc\ndef"},
        {"", 1, 1, 0, ""},
    };
    for (const Case& c : cases) {
        char text[32];
        std::snprintf(text, sizeof text, "%s", c.text);
        EXPECT_EQ(split_text_in_two(text, c.left, c.right), c.result) << c.text;
        EXPECT_STREQ(text, c.expected);
    }
    EXPECT_EQ(split_text_in_two(nullptr, 1, 1), 0);
}

TEST(TrimControlChars, BothEnds) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {{"\t\r\nname\r\n", "name"}, {"\x01\x02", ""}, {"a b", "a b"}, {"\xE9t\xE9\n", "\xE9t\xE9"}};
    for (const Case& c : cases) {
        char text[32];
        std::snprintf(text, sizeof text, "%s", c.text);
        trim_control_chars(text);
        EXPECT_STREQ(text, c.expected);
    }
    testing::internal::CaptureStderr();
    trim_control_chars(nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("utils.cpp 388"), std::string::npos);
}

TEST(ConfigLines, SkipsBlanksCommentsAndEmptyLines) {
    TempFolder tmp;
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"  \r\n# comment line\n  KEY=1\r\n", {"KEY=1"}},
        {"  \r\n# comment line\n  KEY=1\r", {"KEY=1\r"}},  // a CR not before a line feed stays
        {"a\n\n\n\tb c \nlast", {"a", "b c ", "last"}},
        {"[clubs]\nx: a.rgn # note\ny: b.rgn\n", {"[clubs]", "x: a.rgn ", "y: b.rgn"}},
        {"one\n\xFFtwo\n", {"one"}},
        {"\n\n  \t\n", {}},
        {"# only a comment", {}},
    };
    for (const Case& c : cases) {
        std::string p = tmp.write("c.cfg", c.bytes);
        FILE* f = std::fopen(p.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        std::vector<std::string> got;
        char buffer[64];
        for (int i = 0; i < 20 && read_config_line(f, buffer, sizeof buffer); ++i) got.push_back(buffer);
        EXPECT_STREQ(buffer, "");
        std::fclose(f);
        EXPECT_EQ(got, c.lines) << c.bytes;
    }
}

TEST(ConfigLines, CutsLinesLongerThanTheBuffer) {
    TempFolder tmp;
    std::string p = tmp.write("long.cfg", std::string(500, 'x') + "\nnext\n");
    FILE* f = std::fopen(p.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    char buffer[17];
    std::memset(buffer, '!', sizeof buffer);
    ASSERT_EQ(read_config_line(f, buffer, 16), 1);
    EXPECT_EQ(std::string(buffer), std::string(15, 'x'));
    EXPECT_EQ(buffer[16], '!');
    ASSERT_EQ(read_config_line(f, buffer, 16), 1);
    EXPECT_STREQ(buffer, "next");
    EXPECT_EQ(read_config_line(f, buffer, 16), 0);
    std::fclose(f);
    EXPECT_EQ(read_config_line(nullptr, buffer, 16), 0);
}

TEST(GameRand, ClassicLinearCongruentialSequence) {
    game_srand(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
    for (int value : expected) EXPECT_EQ(game_rand(), value);
    game_srand(12345);
    int first = game_rand();
    game_srand(12345);
    EXPECT_EQ(game_rand(), first);
}

TEST(Random, RangesOfEveryArgument) {
    seed_random(777);
    struct Case {
        int32_t n, low, high;
    };
    const Case cases[] = {{1, 0, 0},          {2, 0, 1},          {-5, -4, 0},          {-1, 0, 0},
                          {65535, 0, 65534},  {100000, 0, 99999}, {3000000, 0, 2999999}, {-65535, -65534, 0},
                          {-100000, -99999, 0}};
    for (const Case& c : cases) {
        int32_t low = c.high, high = c.low;
        for (int i = 0; i < 5000; ++i) {
            int32_t r = get_random(c.n);
            ASSERT_GE(r, c.low) << c.n;
            ASSERT_LE(r, c.high) << c.n;
            low = std::min(low, r);
            high = std::max(high, r);
        }
        // Spread over the range, not stuck at one end.
        if (c.high - c.low >= 4) {
            EXPECT_GT(high - low, (c.high - c.low) / 2) << c.n;
        }
    }
    int32_t index = get_random_index();
    EXPECT_EQ(get_random(0), 0);
    EXPECT_EQ(get_random_index(), index);
}

TEST(Random, SameSeedSameSequence) {
    std::vector<int32_t> first, second;
    seed_random(2001);
    for (int i = 0; i < 200; ++i) first.push_back(get_random(1000 + i * 997));
    seed_random(2001);
    for (int i = 0; i < 200; ++i) second.push_back(get_random(1000 + i * 997));
    EXPECT_EQ(first, second);
    seed_random(2002);
    std::vector<int32_t> other;
    for (int i = 0; i < 200; ++i) other.push_back(get_random(1000 + i * 997));
    EXPECT_NE(first, other);
}

TEST(Random, SeedSetsIndexAndMixFromTheRunTimeGenerator) {
    seed_random(1);
    EXPECT_EQ(get_random_index(), 41);
    EXPECT_EQ(get_random_mix(), 18467);
    EXPECT_EQ(get_random(65535), (18467 + random_table[42]) % 65535);
}

TEST(Random, WalkRestartsWithANewMixAfterTheLastEntry) {
    seed_random(99);
    int32_t start = get_random_index();
    for (int i = start; i < random_table_size - 1; ++i) get_random(7);
    EXPECT_EQ(get_random_index(), random_table_size - 1);
    // The walk wraps to entry 0 and draws the mix from the run-time generator.
    game_srand(4242);
    int expected_mix = game_rand() & 0xFFFF;
    game_srand(4242);
    get_random(7);
    EXPECT_EQ(get_random_index(), 0);
    EXPECT_EQ(get_random_mix(), expected_mix);
}

TEST(RandomTable, FixedValuesInRange) {
    std::set<int32_t> distinct;
    for (int32_t v : random_table) {
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 65535);
        distinct.insert(v);
    }
    EXPECT_GT(distinct.size(), 20000u);
}

TEST(Files, ExistenceTestsAndUserFolders) {
    TempFolder tmp;
    std::string file = tmp.write("f.dat", "x");
    EXPECT_EQ(file_exists(file.c_str()), 1);
    EXPECT_EQ(file_exists(tmp.path().c_str()), 0);
    EXPECT_EQ(file_exists(tmp.file("none").c_str()), 0);
    EXPECT_EQ(directory_exists(tmp.path().c_str()), 1);
    EXPECT_EQ(directory_exists((tmp.path() + "/").c_str()), 1);
    EXPECT_EQ(directory_exists(file.c_str()), 0);
    EXPECT_EQ(directory_exists("/"), 1);

    testing::internal::CaptureStderr();
    EXPECT_EQ(directory_exists(nullptr), 0);
    EXPECT_EQ(directory_exists(""), 0);
    EXPECT_EQ(file_exists(nullptr), 0);
    EXPECT_EQ(file_exists(""), 0);
    std::string reports = testing::internal::GetCapturedStderr();
    for (const char* line : {"utils.cpp 646", "utils.cpp 653", "utils.cpp 721", "utils.cpp 728"})
        EXPECT_NE(reports.find(line), std::string::npos) << line;

    ScopedCwd cwd(tmp.path());
    char path[512];
    EXPECT_EQ(get_user_folder("tactics", path, sizeof path), 1);
    EXPECT_EQ(std::string(path), std::filesystem::current_path().string() + "/tactics");
    EXPECT_EQ(directory_exists(path), 1);
    EXPECT_EQ(get_user_folder("tactics", path, sizeof path), 1);
    EXPECT_EQ(get_user_folder("", path, sizeof path), 1);
    EXPECT_EQ(std::string(path), std::filesystem::current_path().string());
    testing::internal::CaptureStderr();
    char small[4];
    EXPECT_EQ(get_user_folder("print", small, sizeof small), 0);
    EXPECT_STREQ(small, "");
    tmp.write("blocked", "x");
    EXPECT_EQ(get_user_folder("blocked", path, sizeof path), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("utils.cpp 629"), std::string::npos);
}

TEST(Files, SwapMemory) {
    char a[] = "left", b[] = "righ";
    swap_memory(a, b, 4);
    EXPECT_STREQ(a, "righ");
    EXPECT_STREQ(b, "left");
    testing::internal::CaptureStderr();
    swap_memory(nullptr, b, 4);
    swap_memory(a, nullptr, 4);
    std::string reports = testing::internal::GetCapturedStderr();
    EXPECT_NE(reports.find("utils.cpp 352"), std::string::npos);
    EXPECT_NE(reports.find("utils.cpp 359"), std::string::npos);
    EXPECT_STREQ(a, "righ");
}

namespace {
int32_t hook_values[] = {5, 17, -3, 99};
int hook_next = 0;
int32_t hooked_draw(int32_t) { return hook_values[hook_next++ % 4]; }
}  // namespace

TEST(RandomHook, ScriptedDrawsAreBroughtIntoRangeAndLeaveTheWalkAlone) {
    seed_random(9);
    const int32_t index = get_random_index();
    hook_next = 0;
    random_hook = hooked_draw;
    EXPECT_EQ(get_random(10), 5);
    EXPECT_EQ(get_random(10), 7);
    EXPECT_EQ(get_random(-10), -3);
    EXPECT_EQ(get_random(0), 0);  // n = 0 asks nothing
    EXPECT_EQ(get_random(100000), 99);
    random_hook = nullptr;
    EXPECT_EQ(get_random_index(), index);
}
