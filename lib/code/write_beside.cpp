#include "write_beside.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

BESIDE_RESULT clear_staged_name(const std::string& staged) {
    if (staged.empty()) return BESIDE_RESULT::not_created;
    struct stat info {};
    if (lstat(staged.c_str(), &info) != 0) return errno == ENOENT ? BESIDE_RESULT::ok : BESIDE_RESULT::not_created;
    if (!S_ISREG(info.st_mode)) return BESIDE_RESULT::name_refused;
    return unlink(staged.c_str()) == 0 || errno == ENOENT ? BESIDE_RESULT::ok : BESIDE_RESULT::not_created;
}

int create_new_file(const std::string& path) {
    if (path.empty()) {
        errno = ENOENT;
        return -1;
    }
    int fd;
    do fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    return fd;
}

BESIDE_RESULT move_into_place(const std::string& staged, const std::string& path) {
    if (staged.empty() || path.empty() || staged == path) return BESIDE_RESULT::not_written;
    int fd = open(staged.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return BESIDE_RESULT::not_written;
    struct stat info {};
    bool synced = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && fsync(fd) == 0;
    close(fd);
    if (!synced || std::rename(staged.c_str(), path.c_str()) != 0) return BESIDE_RESULT::not_written;
    return BESIDE_RESULT::ok;
}

BESIDE_RESULT write_beside(const std::string& path, const BESIDE_WRITER& writer, const char* suffix) {
    if (path.empty() || !writer) return BESIDE_RESULT::not_created;
    const std::string staged = path + (suffix && *suffix ? suffix : BESIDE_SUFFIX);
    BESIDE_RESULT cleared = clear_staged_name(staged);
    if (cleared != BESIDE_RESULT::ok) return cleared;
    int fd = create_new_file(staged);
    if (fd < 0) return errno == EEXIST || errno == ELOOP ? BESIDE_RESULT::name_refused : BESIDE_RESULT::not_created;
    std::FILE* file = fdopen(fd, "wb");
    if (!file) {
        close(fd);
        unlink(staged.c_str());
        return BESIDE_RESULT::not_created;
    }
    bool ok = writer(file);
    ok = std::fflush(file) == 0 && std::ferror(file) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    if (!ok || move_into_place(staged, path) != BESIDE_RESULT::ok) {
        unlink(staged.c_str());
        return BESIDE_RESULT::not_written;
    }
    return BESIDE_RESULT::ok;
}

BESIDE_RESULT write_beside(const std::string& path, const void* bytes, size_t size, const char* suffix) {
    if (size && !bytes) return BESIDE_RESULT::not_created;
    return write_beside(
        path, [&](std::FILE* f) { return size == 0 || std::fwrite(bytes, 1, size, f) == size; }, suffix);
}
