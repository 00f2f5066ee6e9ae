#include "Process.h"

#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace qxp {
namespace {
std::vector<std::string> arguments;
}

void keep_program_arguments(int argc, char** argv) {
    arguments.clear();
    for (int i = 0; i < argc && argv && argv[i]; ++i) arguments.emplace_back(argv[i]);
}

const std::vector<std::string>& program_arguments() { return arguments; }

void restart_with_same_arguments() {
    std::vector<char*> argv;
    std::string self = "qx0001";
    for (std::string& a : arguments) argv.push_back(a.data());
    if (argv.empty()) argv.push_back(self.data());
    argv.push_back(nullptr);
    std::fflush(nullptr);
    ::execv("/proc/self/exe", argv.data());
}

bool open_document(const std::string& path) {
    const char* headless = std::getenv("QX3_HEADLESS");
    if (headless && headless[0] == '1') return false;
    std::fflush(nullptr);
    // The grandchild runs the opener; the child ends at once and is reaped
    // here, so nothing is left waiting for this program.
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        if (::fork() == 0) {
            ::setsid();
            ::execlp("xdg-open", "xdg-open", path.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}
