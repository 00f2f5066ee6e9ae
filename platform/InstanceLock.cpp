#include "InstanceLock.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace qxp {
namespace {

int lock_fd = -1;

std::string lock_folder() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) return runtime;
    std::error_code error;
    std::string temp = std::filesystem::temp_directory_path(error).string();
    return error || temp.empty() ? "/tmp" : temp;
}

}

LockResult acquire_instance_lock(const char* name) {
    std::string file;
    for (const char* c = name ? name : ""; *c; ++c) {
        bool plain = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9') || *c == '-' ||
                     *c == '.' || *c == '_';
        file += plain ? *c : '_';
    }
    std::string path = lock_folder() + "/" + file + ".lock";
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return LockResult::failed;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return held ? LockResult::already_held : LockResult::failed;
    }
    if (lock_fd >= 0) ::close(lock_fd);
    lock_fd = fd;
    return LockResult::acquired;
}

void release_instance_lock() {
    if (lock_fd < 0) return;
    ::flock(lock_fd, LOCK_UN);
    ::close(lock_fd);
    lock_fd = -1;
}

}
