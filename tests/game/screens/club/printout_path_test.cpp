// A printout name typed on a display stays a file of the manager's print
// folder: base name only, ".txt" forced.
#include "printout_path.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PrintoutPath, TypedNamesStayInThePrintFolder) {
    struct CASE {
        const char* typed;
        const char* expected;  // null: refused
    } cases[] = {
        {"squad", "/home/m/print/squad.txt"},
        {"squad.txt", "/home/m/print/squad.txt"},
        {"Squad.TXT", "/home/m/print/Squad.TXT"},
        {"../../etc/passwd", "/home/m/print/passwd.txt"},
        {"/etc/cron.d/job", "/home/m/print/job.txt"},
        {"..\\..\\boot.ini", "/home/m/print/boot.ini.txt"},
        {"C:autoexec", "/home/m/print/autoexec.txt"},
        {"..", nullptr},
        {".", nullptr},
        {"dir/", nullptr},
        {"", nullptr},
        {"bad\nname", nullptr},
    };
    for (const CASE& c : cases) {
        char out[260] = "unchanged";
        const int ok = make_printout_path("/home/m/print", c.typed, out, sizeof out);
        if (c.expected) {
            EXPECT_EQ(ok, 1) << c.typed;
            EXPECT_EQ(std::string(out), c.expected) << c.typed;
        } else {
            EXPECT_EQ(ok, 0) << c.typed;
            EXPECT_EQ(out[0], 0) << c.typed;
        }
    }
    // A result longer than the buffer is refused.
    char small[16];
    EXPECT_EQ(make_printout_path("/home/m/print", "a_long_file_name", small, sizeof small), 0);
}

}  // namespace
