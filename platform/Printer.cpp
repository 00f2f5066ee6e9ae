#include "Printer.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace qxp {

bool send_file_to_printer(const char* printer, const char* title, const char* path) {
    if (!printer || !*printer || !title || !path) return false;
    char* argv[] = {const_cast<char*>("lp"), const_cast<char*>("-d"), const_cast<char*>(printer),
                    const_cast<char*>("-t"), const_cast<char*>(title), const_cast<char*>("--"),
                    const_cast<char*>(path), nullptr};
    pid_t pid;
    if (posix_spawnp(&pid, "lp", nullptr, nullptr, argv, environ) != 0) return false;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace qxp
