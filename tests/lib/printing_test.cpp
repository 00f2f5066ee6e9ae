#include "printing.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Pages = std::vector<std::vector<std::string>>;

// Each test prints into a temp folder of its own, with no printer.
class PrintingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp_folder.path().empty());
        dir = temp_folder.path();
        const char* old = std::getenv("TMPDIR");
        saved_tmpdir = old ? old : "";
        had_tmpdir = old != nullptr;
        setenv("TMPDIR", dir.c_str(), 1);
        unsetenv("QX3_PRINTER");
    }
    void TearDown() override {
        if (had_tmpdir) setenv("TMPDIR", saved_tmpdir.c_str(), 1);
        else unsetenv("TMPDIR");
    }
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    TempFolder temp_folder;
    std::string dir, saved_tmpdir;
    bool had_tmpdir = false;
};

}  // namespace

TEST(PrintPaging, PagesFollowNullEntriesAndPageLength) {
    const char* a[] = {"l1", "l2", "l3", nullptr, "l4", "l5"};
    const char* b[] = {"l1", "l2", nullptr};
    const char* c[] = {"l1", "l2", "l3", "l4", "l5"};
    const char* d[] = {nullptr, "l1", nullptr, nullptr, "l2"};
    const char* e[] = {nullptr};
    struct Case {
        const char* what;
        const char* const* lines;
        int count;
        int page_lines;
        Pages pages;
    };
    const Case cases[] = {
        {"null entry starts a page", a, 6, 60, {{"l1", "l2", "l3"}, {"l4", "l5"}}},
        {"last null prints no extra page", b, 3, 60, {{"l1", "l2"}}},
        {"full page continues on the next", c, 5, 2, {{"l1", "l2"}, {"l3", "l4"}, {"l5"}}},
        {"leading and doubled nulls", d, 5, 60, {{"l1"}, {}, {"l2"}}},
        {"a lone null is one empty page", e, 1, 60, {{}}},
        {"no lines", nullptr, 3, 60, {}},
        {"zero page length treated as one", c, 2, 0, {{"l1"}, {"l2"}}},
    };
    for (const Case& k : cases) EXPECT_EQ(paginate_print_lines(k.lines, k.count, k.page_lines), k.pages) << k.what;
    EXPECT_EQ(format_print_job({{"a", "b"}, {}, {"c"}}), "a\nb\n\f\fc\n");
}

TEST_F(PrintingTest, JobsBecomeTextFilesOfTheirOwn) {
    PRINTER p;
    EXPECT_FALSE(p.has_local_printer());
    const char* lines[] = {"Squad list", "\xC9quipe", nullptr, "Page two"};
    ASSERT_EQ(p.print_lines(lines, 4, 80), 1);
    std::string first = p.last_job_path();
    EXPECT_EQ(first.rfind(dir, 0), 0u) << first;
    EXPECT_EQ(read(first), "Squad list\n\xC9quipe\n\fPage two\n");

    ASSERT_EQ(p.print_lines(nullptr, 0, 80), 1) << "an empty job";
    EXPECT_NE(p.last_job_path(), first);
    EXPECT_EQ(read(p.last_job_path()), "");
    EXPECT_EQ(read(first), "Squad list\n\xC9quipe\n\fPage two\n") << "earlier job kept";

    setenv("TMPDIR", (dir + "/missing").c_str(), 1);
    EXPECT_EQ(p.print_lines(lines, 4, 80), 0) << "no folder to write in";
}

TEST_F(PrintingTest, ConfiguredPrinterGetsTheJobThroughLp) {
    // A stand-in lp that records its arguments and the job, then answers as told.
    std::string fake = dir + "/bin";
    std::filesystem::create_directory(fake);
    {
        std::ofstream lp(fake + "/lp");
        lp << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > " << dir << "/args\n"
           << "eval last=\\${$#}\ncp \"$last\" " << dir << "/job\nexit $(cat " << dir << "/answer)\n";
    }
    std::filesystem::permissions(fake + "/lp", std::filesystem::perms::owner_all);
    std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (fake + ":" + old_path).c_str(), 1);
    const char* name = "office; touch injected";
    setenv("QX3_PRINTER", name, 1);

    PRINTER p;
    EXPECT_TRUE(p.has_local_printer());
    const char* lines[] = {"x", nullptr, "y"};
    std::ofstream(dir + "/answer") << "0";
    EXPECT_EQ(p.print_lines(lines, 3, 40), 1);
    EXPECT_EQ(read(dir + "/args"), std::string("-d\n") + name + "\n-t\nQuixmoor 2000/01\n--\n" + p.last_job_path() + "\n");
    EXPECT_EQ(read(dir + "/job"), "x\n\fy\n");
    EXPECT_FALSE(std::filesystem::exists(p.last_job_path())) << "spool copy removed";
    EXPECT_FALSE(std::filesystem::exists("injected"));

    std::ofstream(dir + "/answer") << "1";
    EXPECT_EQ(p.print_lines(lines, 3, 40), 0) << "lp refused the job";
    setenv("PATH", old_path.c_str(), 1);
    unsetenv("QX3_PRINTER");
}

// With every printout number taken, the oldest printout makes room: printing
// never stops, and the temp folder keeps at most 9,999 printouts.
TEST_F(PrintingTest, OldestPrintoutMakesRoomWhenEveryNumberIsTaken) {
    char name[64];
    for (int n = 1; n <= 9999; ++n) {
        std::snprintf(name, sizeof name, "/qx3_print_%04d.txt", n);
        std::ofstream(dir + name) << "old " << n;
    }
    // Printout 4321 is the oldest.
    const std::string oldest = dir + "/qx3_print_4321.txt";
    std::filesystem::last_write_time(oldest, std::filesystem::last_write_time(oldest) - std::chrono::hours(24));
    PRINTER p;
    const char* lines[] = {"Fixtures"};
    ASSERT_EQ(p.print_lines(lines, 1, 80), 1);
    EXPECT_EQ(p.last_job_path(), oldest);
    EXPECT_EQ(read(oldest), "Fixtures\n");
    ASSERT_EQ(p.print_lines(lines, 1, 80), 1) << "and the next one too";
    EXPECT_NE(p.last_job_path(), oldest);
    EXPECT_EQ(read(p.last_job_path()), "Fixtures\n");
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) files += entry.is_regular_file();
    EXPECT_EQ(files, 9999);
}
