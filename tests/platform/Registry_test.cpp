#include "Registry.h"

#include "PlatformTemp.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
}

TEST(Registry, FilePathFromTheEnvironment) {
    PlatformEnv registry("QX3_REGISTRY", "/x/reg.ini");
    EXPECT_EQ(qxp::registry_file_path(), "/x/reg.ini");
    PlatformEnv none("QX3_REGISTRY", nullptr);
    PlatformEnv config("XDG_CONFIG_HOME", "/cfg");
    EXPECT_EQ(qxp::registry_file_path(), "/cfg/quixmoor/registry.ini");
    PlatformEnv no_config("XDG_CONFIG_HOME", nullptr);
    PlatformEnv home("HOME", "/home/m");
    EXPECT_EQ(qxp::registry_file_path(), "/home/m/.config/quixmoor/registry.ini");
}

TEST(Registry, WritesAndReadsValuesUnderKeys) {
    PlatformTemp tmp;
    std::string file = tmp.path + "/sub/registry.ini";
    PlatformEnv registry("QX3_REGISTRY", file.c_str());
    char out[260];
    EXPECT_FALSE(qxp::registry_read(qxp::registry_game_key, "Location", out, sizeof out));

    ASSERT_TRUE(qxp::registry_write(qxp::registry_game_key, "Location", "/opt/quix"));
    ASSERT_TRUE(qxp::registry_write("Software\\Other", "Location", "/elsewhere"));
    ASSERT_TRUE(qxp::registry_write(qxp::registry_game_key, "Version", "3.86"));
    ASSERT_TRUE(qxp::registry_write(qxp::registry_game_key, "Location", "/opt/quix 2"));

    ASSERT_TRUE(qxp::registry_read(qxp::registry_game_key, "location", out, sizeof out));
    EXPECT_STREQ(out, "/opt/quix 2");
    ASSERT_TRUE(qxp::registry_read("SOFTWARE\\velmora ltd\\QUIXMOOR 00-01", "Version", out, sizeof out));
    EXPECT_STREQ(out, "3.86");
    ASSERT_TRUE(qxp::registry_read("Software\\Other", "Location", out, sizeof out));
    EXPECT_STREQ(out, "/elsewhere");
    EXPECT_FALSE(qxp::registry_read(qxp::registry_game_key, "Missing", out, sizeof out));
    EXPECT_EQ(slurp(file),
              "[Software\\Velmora Ltd\\Quixmoor 00-01]\nLocation=/opt/quix 2\nVersion=3.86\n\n"
              "[Software\\Other]\nLocation=/elsewhere\n");
    // No temp file is left beside it.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(tmp.path + "/sub")) files += entry.is_regular_file();
    EXPECT_EQ(files, 1);
}

TEST(Registry, RefusesWhatTheFileCannotHoldAndValuesTooLong) {
    PlatformTemp tmp;
    std::string file = tmp.path + "/registry.ini";
    PlatformEnv registry("QX3_REGISTRY", file.c_str());
    EXPECT_FALSE(qxp::registry_write("Key]", "Location", "x"));
    EXPECT_FALSE(qxp::registry_write("Key", "Loc=ation", "x"));
    EXPECT_FALSE(qxp::registry_write("Key", "Location", "line\nbreak"));
    EXPECT_FALSE(qxp::registry_write("Key\n[Other]", "Location", "x"));
    EXPECT_FALSE(qxp::registry_write("Key", "", "x"));
    EXPECT_FALSE(std::filesystem::exists(file));

    std::string long_value(300, 'p');
    ASSERT_TRUE(qxp::registry_write("Key", "Location", long_value.c_str()));
    char out[260];
    EXPECT_FALSE(qxp::registry_read("Key", "Location", out, sizeof out));
    EXPECT_STREQ(out, "");
    char big[400];
    ASSERT_TRUE(qxp::registry_read("Key", "Location", big, sizeof big));
    EXPECT_EQ(std::string(big), long_value);
}

TEST(Registry, ReadsHandWrittenFilesWithEitherLineEnd) {
    PlatformTemp tmp;
    std::string file = tmp.path + "/registry.ini";
    {
        std::ofstream out(file, std::ios::binary);
        out << "; comment\r\n[Software\\Velmora Ltd\\Quixmoor 00-01]\r\nLocation=C:/games=x\r\n\r\n[Next]\r\nA=1\r\n";
    }
    PlatformEnv registry("QX3_REGISTRY", file.c_str());
    char out[64];
    ASSERT_TRUE(qxp::registry_read(qxp::registry_game_key, "Location", out, sizeof out));
    EXPECT_STREQ(out, "C:/games=x");
    EXPECT_FALSE(qxp::registry_read(qxp::registry_game_key, "A", out, sizeof out));
    ASSERT_TRUE(qxp::registry_write(qxp::registry_game_key, "Version", "3.87"));
    ASSERT_TRUE(qxp::registry_read(qxp::registry_game_key, "Version", out, sizeof out));
    EXPECT_STREQ(out, "3.87");
    ASSERT_TRUE(qxp::registry_read("Next", "A", out, sizeof out));
    EXPECT_STREQ(out, "1");
}

// Lines ended by several carriage returns are read and rewritten alike: a
// value written under such a key reads back, and the write says so.
TEST(Registry, LinesEndedByCarriageReturnsReadAndWriteAlike) {
    struct Case {
        const char* what;
        const char* file;
        const char* old_value;  // what reads before the write, or null
    } cases[] = {
        {"key and value ended by two CRs", "[Key]\r\r\nName=old\r\r\n", "old"},
        {"key ended by three CRs", "[Key]\r\r\r\nName=old\n", "old"},
        {"value ended by two CRs under another key", "[Other]\r\r\nName=x\r\r\n[Key]\nName=old\r\n", "old"},
        {"CR lines between", "[Key]\r\n\r\r\nName=old\r\r\n", "old"},
    };
    for (const Case& c : cases) {
        PlatformTemp tmp;
        std::string file = tmp.path + "/registry.ini";
        {
            std::ofstream out(file, std::ios::binary);
            out << c.file;
        }
        PlatformEnv registry("QX3_REGISTRY", file.c_str());
        char out[64];
        ASSERT_TRUE(qxp::registry_read("Key", "Name", out, sizeof out)) << c.what;
        EXPECT_STREQ(out, c.old_value) << c.what;
        ASSERT_TRUE(qxp::registry_write("Key", "Name", "new")) << c.what;
        ASSERT_TRUE(qxp::registry_read("Key", "Name", out, sizeof out)) << c.what;
        EXPECT_STREQ(out, "new") << c.what;
        ASSERT_TRUE(qxp::registry_write("Key", "Second", "two")) << c.what;
        ASSERT_TRUE(qxp::registry_read("Key", "Second", out, sizeof out)) << c.what;
        EXPECT_STREQ(out, "two") << c.what;
        ASSERT_TRUE(qxp::registry_read("Key", "Name", out, sizeof out)) << c.what;
        EXPECT_STREQ(out, "new") << c.what;
    }
}
