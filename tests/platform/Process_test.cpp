#include "Process.h"

#include "PlatformTemp.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

TEST(Process, RestartRunsTheSameProgramWithTheSameArguments) {
    PlatformTemp tmp;
    // The restarted copy of this test program only lists one of its tests,
    // which shows that it ran with the arguments kept.
    std::string listing = tmp.path + "/listing";
    pid_t child = fork();
    if (child == 0) {
        if (!std::freopen(listing.c_str(), "w", stdout)) _exit(98);
        std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        std::string list = "--gtest_list_tests";
        std::string filter = "--gtest_filter=Process.KeepsTheArguments";
        char* argv[] = {self.data(), list.data(), filter.data(), nullptr};
        qxp::keep_program_arguments(3, argv);
        qxp::restart_with_same_arguments();
        _exit(99);  // the restart did not happen
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream in(listing);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("Process.\n  KeepsTheArguments\n"), std::string::npos) << text.str();
    EXPECT_EQ(text.str().find("Restart"), std::string::npos) << text.str();
}

TEST(Process, KeepsTheArguments) {
    char a[] = "qx0001", b[] = "-windowed";
    char* argv[] = {a, b, nullptr};
    qxp::keep_program_arguments(2, argv);
    EXPECT_EQ(qxp::program_arguments(), (std::vector<std::string>{"qx0001", "-windowed"}));
}
