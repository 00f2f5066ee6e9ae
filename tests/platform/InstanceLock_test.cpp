#include "InstanceLock.h"

#include "PlatformTemp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Tries the lock from a child process; its exit status is the result.
qxp::LockResult try_from_other_process(const char* name) {
    pid_t child = fork();
    if (child == 0) _exit(static_cast<int>(qxp::acquire_instance_lock(name)));
    int status = 0;
    waitpid(child, &status, 0);
    return static_cast<qxp::LockResult>(WEXITSTATUS(status));
}
}

TEST(InstanceLock, SecondProcessFindsItHeldUntilReleased) {
    PlatformTemp tmp;
    PlatformEnv runtime("XDG_RUNTIME_DIR", tmp.path.c_str());
    const char* name = "Quixmoor 2000/01 Process";
    ASSERT_EQ(qxp::acquire_instance_lock(name), qxp::LockResult::acquired);
    EXPECT_TRUE(std::filesystem::exists(tmp.path + "/Quixmoor_2000_01_Process.lock"));
    EXPECT_EQ(try_from_other_process(name), qxp::LockResult::already_held);
    EXPECT_EQ(try_from_other_process("Another Name"), qxp::LockResult::acquired);
    qxp::release_instance_lock();
    EXPECT_EQ(try_from_other_process(name), qxp::LockResult::acquired);
}

TEST(InstanceLock, UnusableFolderHoldsNothing) {
    PlatformEnv runtime("XDG_RUNTIME_DIR", "/no/such/runtime/folder");
    EXPECT_EQ(qxp::acquire_instance_lock("Quixmoor 2000/01 Process"), qxp::LockResult::failed);
}
