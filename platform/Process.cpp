#include "Process.h"

#include <cstdio>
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

}
