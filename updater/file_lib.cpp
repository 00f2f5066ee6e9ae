#include "file_lib.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

NAME_KIND name_kind(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT || errno == ENOTDIR ? NAME_KIND::none : NAME_KIND::other;
    return S_ISREG(st.st_mode) ? NAME_KIND::plain_file : NAME_KIND::other;
}

const char* name_kind_text(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0) {
        if (S_ISLNK(st.st_mode)) return "a link";
        if (S_ISDIR(st.st_mode)) return "a folder";
    }
    return "not a plain file";
}

std::FILE* create_new_file(const std::string& path) {
    switch (name_kind(path)) {
    case NAME_KIND::none:
        break;
    case NAME_KIND::plain_file:
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) return nullptr;
        break;
    case NAME_KIND::other:
        return nullptr;
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, "wb");
    if (!file) ::close(fd);
    return file;
}

void clear_read_only(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) (void)::fchmod(fd, (st.st_mode & 07777) | S_IWUSR);
    ::close(fd);
}

DIRECTORY::DIRECTORY() { read_current(); }

DIRECTORY::~DIRECTORY() { end_search(); }

bool DIRECTORY::read_current() {
    std::error_code error;
    const std::string current = std::filesystem::current_path(error).string();
    if (error) {
        path_[0] = 0;
        return false;
    }
    set_path(current.c_str());
    return true;
}

void DIRECTORY::end_search() { search_handle_ = -1; }

void DIRECTORY::set_path(const char* folder) {
    std::snprintf(path_, sizeof path_, "%s", folder ? folder : "");
    const size_t n = std::strlen(path_);
    // The root keeps its one separator.
    if (n > 1 && path_[n - 1] == '/') path_[n - 1] = 0;
}

DATA_FILE::~DATA_FILE() { close(); }

bool DATA_FILE::open(const DIRECTORY* folder, const char* name, int swap, int mode) {
    static const char* const modes[] = {"r", "w", "rb", "wb", "a+b"};
    if (mode < 0 || mode > 4 || !folder || !name) return false;
    close();
    const std::string path = std::string(folder->path()) + "/" + name;
    file_ = std::fopen(path.c_str(), modes[mode]);
    if (!file_) return false;
    mode_ = mode;
    swap_ = static_cast<uint8_t>(swap);
    run_value_ = run_count_ = 0;
    if (mode == 4 && swap != 0) {
        close();
        return false;
    }
    return true;
}

bool DATA_FILE::read_int32(int32_t* value) {
    if (!file_ || (mode_ != 2 && mode_ != 4) || !value) return false;
    uint8_t b[4];
    if (std::fread(b, 4, 1, file_) != 1) return false;
    uint32_t u = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
                 static_cast<uint32_t>(b[3]) << 24;
    if (swap_ == 2) u = (u >> 24) | ((u >> 8) & 0xFF00u) | ((u << 8) & 0xFF0000u) | (u << 24);
    *value = static_cast<int32_t>(u);
    return true;
}

bool DATA_FILE::read_bytes(void* out, int64_t count) {
    if (!file_ || (mode_ != 2 && mode_ != 4) || count < 0 || (!out && count > 0)) return false;
    if (count == 0) return true;
    return std::fread(out, static_cast<size_t>(count), 1, file_) == 1;
}

int64_t DATA_FILE::remaining() {
    if (!file_) return -1;
    const long here = std::ftell(file_);
    if (here < 0 || std::fseek(file_, 0, SEEK_END) != 0) return -1;
    const long end = std::ftell(file_);
    if (std::fseek(file_, here, SEEK_SET) != 0 || end < here) return -1;
    return end - here;
}

bool DATA_FILE::write_byte(uint8_t value) {
    if (!file_ || (mode_ != 3 && mode_ != 4)) return false;
    return std::fputc(value, file_) != EOF;
}

void DATA_FILE::flush_run() {
    if (!file_ || mode_ != 3 || run_count_ == 0) return;
    if (run_count_ > 1 || (run_value_ & 0xC0) == 0xC0) std::fputc(0xC0 + run_count_, file_);
    std::fputc(run_value_, file_);
    run_value_ = run_count_ = 0;
}

void DATA_FILE::close() {
    if (!file_) return;
    flush_run();
    std::fclose(file_);
    file_ = nullptr;
    mode_ = 0;
    swap_ = 0;
}
