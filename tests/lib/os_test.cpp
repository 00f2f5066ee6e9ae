#include "os.h"
#include "startup.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct FolderCase {
    const char* key;
    const char* default_folder;
};

const FolderCase folder_cases[] = {
    {"VL_DATA", "data"},       {"QX3_DATA", "data"},          {"QX3_TEMP", ""},         {"QX3_DEBUG", ""},
    {"QX3_PREFS", ""},         {"QX3_TACTICS", "data"},       {"QX3_TRAINING", "training"},
    {"QX3_HISTORY", "history"}, {"QX3_PICTURES", "pictures"}, {"QX3_SOUNDS", "sounds"},
    {"QX3_HELP", "help"},      {"QX3_QSTART", "qstart"},
};

// Restores the empty command line whatever a test kept.
struct CommandLine {
    explicit CommandLine(const char* text) { keep_command_line(text); }
    ~CommandLine() { keep_command_line(""); }
};

}

TEST(FolderKeys, EnvironmentDefaultsAndIgnoreEnv) {
    for (const FolderCase& c : folder_cases) {
        SCOPED_TRACE(c.key);
        {
            ScopedEnv env(c.key, nullptr);
            EXPECT_STREQ(get_folder_path(c.key), c.default_folder);
        }
        ScopedEnv env(c.key, "/srv/quix");
        EXPECT_STREQ(get_folder_path(c.key), "/srv/quix");
        std::string lower = c.key;
        for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_STREQ(get_folder_path(lower.c_str()), "/srv/quix");
        {
            CommandLine line("-windowed -IgnoreEnv -nosound");
            EXPECT_STREQ(get_folder_path(c.key), c.default_folder);
        }
        ScopedEnv empty(c.key, "");
        EXPECT_STREQ(get_folder_path(c.key), "");
    }
    EXPECT_EQ(get_folder_path("QX3_NOTHING"), nullptr);
    EXPECT_EQ(get_folder_path(nullptr), nullptr);
}

TEST(DataPath, JoinsFolderAndShortenedName) {
    {
        ScopedEnv env("QX3_DATA", "/srv/quix");
        EXPECT_STREQ(make_data_path("QX3_DATA", "club.dat"), "/srv/quix/club.dat");
        CommandLine line("-IGNOREENV");
        EXPECT_STREQ(make_data_path("QX3_DATA", "club.dat"), "data/club.dat");
    }
    ScopedEnv temp("QX3_TEMP", nullptr);
    EXPECT_STREQ(make_data_path("QX3_TEMP", "a.tmp"), "a.tmp");
    ScopedEnv empty("QX3_DATA", "");
    EXPECT_STREQ(make_data_path("QX3_DATA", "club.dat"), "club.dat");
    EXPECT_STREQ(make_data_path("NOT_A_KEY", "club.dat"), "club.dat");

    std::string long_name(300, 'n');
    long_name.replace(long_name.size() - 8, 8, "_end.dat");
    std::string path = make_data_path("QX3_DATA", long_name.c_str());
    EXPECT_EQ(path.size(), 255u);
    EXPECT_EQ(path.substr(247), "_end.dat");
}

TEST(DataPath, RefusesAFolderTooLongForAnyPath) {
    std::string folder(data_path_capacity + 10, 'f');
    ScopedEnv env("QX3_DATA", folder.c_str());
    testing::internal::CaptureStderr();
    EXPECT_STREQ(make_data_path("QX3_DATA", "club.dat"), "");
    std::string report = testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("Error: v3.86 os.cpp"), std::string::npos) << report;
}

TEST(ShortenFileName, KeepsShortNamesAndTheEndOfLongOnes) {
    struct Case {
        std::string source;
        std::string expected;
    };
    std::string blanks_fit, blanks_fit_expected;
    for (int i = 0; i < 100; ++i) blanks_fit += "ab ";  // 300 characters, 200 without blanks
    for (int i = 0; i < 100; ++i) blanks_fit_expected += "ab";
    std::string blank_free_too_long(290, 'x');
    for (int i = 0; i < 20; ++i) blank_free_too_long[i * 10] = ' ';
    blank_free_too_long.replace(282, 8, "1234.rgn");
    std::string kept_start;
    for (char c : blank_free_too_long)
        if (c != ' ') kept_start += c;
    const Case cases[] = {
        {"club.dat", "club.dat"},
        {std::string(255, 'y'), std::string(255, 'y')},
        {blanks_fit, blanks_fit_expected},
        {blank_free_too_long, kept_start.substr(0, 247) + "1234.rgn"},
    };
    for (const Case& c : cases) {
        char out[256];
        shorten_file_name(c.source.c_str(), out);
        EXPECT_EQ(std::string(out), c.expected);
        EXPECT_LE(std::strlen(out), 255u);
    }
    char out[256] = "stale";
    shorten_file_name(nullptr, out);
    EXPECT_STREQ(out, "");
}

TEST(EndMarker, ReadsTheLastFourBytesAndKeepsThePosition) {
    TempFolder tmp;
    struct Case {
        std::string bytes;
        uint32_t expected;
    };
    const Case cases[] = {
        {std::string("data") + "\xF1\xFF\xFF\xF1", end_marker_big_endian},
        {std::string("data") + "\xF2\xFF\xFF\xF2", end_marker_little_endian},
        {"abc", end_marker_none},
        {"", end_marker_none},
        {"abcdefgh", end_marker_none},
    };
    for (const Case& c : cases) {
        std::string p = tmp.write("m.bin", c.bytes);
        FILE* f = std::fopen(p.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        if (!c.bytes.empty()) std::fseek(f, 1, SEEK_SET);
        long before = std::ftell(f);
        EXPECT_EQ(read_file_end_marker(f), c.expected);
        EXPECT_EQ(std::ftell(f), before);
        std::fclose(f);
    }
}

TEST(EndMarker, AppendWritesLittleEndianAtTheEnd) {
    TempFolder tmp;
    std::string p = tmp.write("f.tct", "xy");
    FILE* f = std::fopen(p.c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(append_int32(f, end_marker_little_endian), 1);
    EXPECT_EQ(read_file_end_marker(f), end_marker_little_endian);
    EXPECT_EQ(append_int32(f, 0x01020304u), 1);
    std::fclose(f);
    FILE* r = std::fopen(p.c_str(), "rb");
    unsigned char bytes[10] = {};
    ASSERT_EQ(std::fread(bytes, 1, 10, r), 10u);
    std::fclose(r);
    const unsigned char expected[10] = {'x', 'y', 0xF2, 0xFF, 0xFF, 0xF2, 4, 3, 2, 1};
    EXPECT_EQ(std::memcmp(bytes, expected, 10), 0);
    EXPECT_EQ(append_int32(nullptr, 1), 0);
}

TEST(CopyFile, CopiesWholeFilesAndFailsCleanly) {
    TempFolder tmp;
    std::string content;
    for (int i = 0; i < 70000; ++i) content += static_cast<char>(i * 7);
    std::string source = tmp.write("src.bin", content);
    std::string destination = tmp.file("dst.bin");
    EXPECT_EQ(copy_file(source.c_str(), destination.c_str()), 1);
    FILE* f = std::fopen(destination.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::string copied(content.size() + 1, 0);
    EXPECT_EQ(std::fread(copied.data(), 1, copied.size(), f), content.size());
    std::fclose(f);
    copied.resize(content.size());
    EXPECT_EQ(copied, content);

    std::string empty = tmp.write("empty.bin", "");
    EXPECT_EQ(copy_file(empty.c_str(), tmp.file("empty2.bin").c_str()), 1);
    EXPECT_EQ(copy_file(tmp.file("missing").c_str(), destination.c_str()), 0);
    EXPECT_EQ(copy_file(source.c_str(), tmp.file("no/such/folder").c_str()), 0);
}

TEST(TempFiles, DeletesMatchingFilesInPasses) {
    TempFolder tmp;
    for (int i = 0; i < 250; ++i) tmp.write("work" + std::to_string(i) + ".tmp", "x");
    tmp.write("KEEP.TMPX", "x");
    tmp.write("names.lng", "x");
    tmp.write("UPPER.TMP", "x");
    std::filesystem::create_directory(tmp.file("folder.tmp"));
    ScopedEnv env("QX3_TEMP", tmp.path().c_str());
    delete_temp_files("*.tmp");
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(tmp.path())) left.push_back(entry.path().filename());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"KEEP.TMPX", "folder.tmp", "names.lng"}));
    delete_temp_files("*.lng");
    EXPECT_FALSE(std::filesystem::exists(tmp.file("names.lng")));
}

TEST(FindFile, FiltersDirectoriesAndFiles) {
    TempFolder tmp;
    tmp.write("a.sav", "12345");
    tmp.write("b.SAV", "1");
    tmp.write("c.txt", "1");
    std::filesystem::create_directory(tmp.file("d.sav"));
    auto collect = [&](const std::string& pattern, int32_t filter) {
        std::vector<std::string> names;
        FILE_FIND_RECORD record;
        for (int hit = find_first_file(pattern.c_str(), &record, filter); hit == 0 && names.size() < 10;
             hit = find_next_file(&record)) {
            names.push_back(record.name);
            EXPECT_EQ(record.attributes == find_attribute_directory, filter == 16);
        }
        find_close(&record);
        EXPECT_EQ(record.handle, -1);
        std::sort(names.begin(), names.end());
        return names;
    };
    EXPECT_EQ(collect(tmp.file("*.sav"), 0), (std::vector<std::string>{"a.sav", "b.SAV"}));
    EXPECT_EQ(collect(tmp.file("*.sav"), 16), (std::vector<std::string>{"d.sav"}));
    EXPECT_EQ(collect(tmp.file("?.txt"), 0), (std::vector<std::string>{"c.txt"}));
    EXPECT_TRUE(collect(tmp.file("*"), 5).empty());
    EXPECT_TRUE(collect(tmp.file("nothing*"), 0).empty());

    FILE_FIND_RECORD record;
    ASSERT_EQ(find_first_file(tmp.file("a.*").c_str(), &record, 0), 0);
    EXPECT_EQ(record.size, 5);
    find_close(&record);
    EXPECT_EQ(find_next_file(&record), -1);
}

TEST(Wildcard, MatchesStarsAndQuestionMarksIgnoringCase) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    const Case cases[] = {
        {"*.tmp", "a.tmp", true},   {"*.tmp", "A.TMP", true},     {"*.tmp", "a.tmpx", false},
        {"*", "", true},            {"a*b*c", "aXXbYYc", true},   {"a*b*c", "aXXbYY", false},
        {"?.lng", "ab.lng", false}, {"qs*.qst", "qs01.qst", true}, {"", "a", false},
    };
    for (const Case& c : cases) EXPECT_EQ(wildcard_match(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(ByteSwaps, ReverseEachValue) {
    uint16_t a[2] = {0x0102, 0x0304};
    swap_bytes_16(a, 2);
    EXPECT_EQ(a[0], 0x0201);
    EXPECT_EQ(a[1], 0x0403);
    uint32_t b[1] = {0x01020304u};
    swap_bytes_32(b, 1);
    EXPECT_EQ(b[0], 0x04030201u);
    uint64_t c[1] = {0x0102030405060708ull};
    swap_bytes_64(c, 1);
    EXPECT_EQ(c[0], 0x0807060504030201ull);
}

TEST(MachineQueries, AlwaysAnswer) {
    EXPECT_GT(get_physical_memory_mb(), 0);
    EXPECT_GT(get_available_memory_mb(), 0);
    int32_t disk = get_free_disk_space_mb("");
    EXPECT_GT(disk, 0);
    EXPECT_LE(disk, 4096);
    testing::internal::CaptureStderr();
    EXPECT_EQ(get_free_disk_space_mb("/no/such/folder/anywhere"), 150);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("os.cpp 343"), std::string::npos);
    int32_t cpu = get_cpu_speed_class();
    EXPECT_GE(cpu, 0);
    EXPECT_LE(cpu, 2);
    EXPECT_GE(get_clock_ticks(), 0);
}
