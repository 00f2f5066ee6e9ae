// The kept command line: lower-cased, and cut where the game's 100-byte
// copy ends.
#include "startup.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CommandLine, IsLowerCasedAndBounded) {
    keep_command_line("-Windowed -NOSOUND");
    EXPECT_EQ(lower_command_line, "-windowed -nosound");
    EXPECT_TRUE(command_line_has("-nosound"));
    keep_command_line(nullptr);
    EXPECT_EQ(lower_command_line, "");
    // 99 characters are kept; a switch beyond them is not seen.
    std::string long_line = "-windowed " + std::string(89, 'x') + " -nosound";
    keep_command_line(long_line.c_str());
    EXPECT_EQ(lower_command_line.size(), 99u);
    EXPECT_TRUE(command_line_has("-windowed"));
    EXPECT_FALSE(command_line_has("-nosound"));
    keep_command_line("");
}

}  // namespace
