#include "printing.h"

#include "Printer.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

PRINTER printer;

namespace {

const char* configured_printer() {
    const char* name = std::getenv("QX3_PRINTER");
    return name && *name ? name : nullptr;
}

std::string temp_folder() {
    const char* dir = std::getenv("TMPDIR");
    return dir && *dir ? dir : "/tmp";
}

constexpr int max_job_files = 9999;

std::string job_file_path(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "/qx3_print_%04d.txt", n);
    return temp_folder() + name;
}

// A new file of its own in the temp folder, never one that exists already.
// When every number is taken, the oldest printout (the lowest number among
// equals) makes room for the new one.
int create_job_file(std::string& path) {
    for (int n = 1; n <= max_job_files; ++n) {
        path = job_file_path(n);
        int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    int oldest = 0;
    struct timespec oldest_time {};
    for (int n = 1; n <= max_job_files; ++n) {
        struct stat st {};
        if (lstat(job_file_path(n).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        bool older = oldest == 0 || st.st_mtim.tv_sec < oldest_time.tv_sec ||
                     (st.st_mtim.tv_sec == oldest_time.tv_sec && st.st_mtim.tv_nsec < oldest_time.tv_nsec);
        if (older) {
            oldest = n;
            oldest_time = st.st_mtim;
        }
    }
    if (oldest == 0) return -1;
    path = job_file_path(oldest);
    if (unlink(path.c_str()) != 0) return -1;
    return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
}

bool write_all(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::vector<std::vector<std::string>> paginate_print_lines(const char* const* lines, int count, int page_lines) {
    std::vector<std::vector<std::string>> pages;
    if (!lines || count <= 0) return pages;
    if (page_lines < 1) page_lines = 1;
    for (int i = 0; i < count; ++i) {
        bool new_page;
        if (i == 0) new_page = true;
        else if (!lines[i]) new_page = i != count - 1;
        else new_page = static_cast<int>(pages.back().size()) >= page_lines;
        if (new_page) pages.emplace_back();
        if (lines[i]) pages.back().emplace_back(lines[i]);
    }
    return pages;
}

std::string format_print_job(const std::vector<std::vector<std::string>>& pages) {
    std::string text;
    for (size_t p = 0; p < pages.size(); ++p) {
        if (p > 0) text += '\f';
        for (const std::string& line : pages[p]) {
            text += line;
            text += '\n';
        }
    }
    return text;
}

bool PRINTER::has_local_printer() const { return configured_printer() != nullptr; }

int PRINTER::print_lines(const char* const* lines, int count, int characters_per_line) {
    (void)characters_per_line;  // a text page keeps the lines as laid out
    auto pages = paginate_print_lines(lines, count, page_lines);
    int fd = create_job_file(job_path);
    if (fd < 0) return 0;
    bool ok = write_all(fd, format_print_job(pages));
    ok = close(fd) == 0 && ok;
    if (!ok) {
        unlink(job_path.c_str());
        return 0;
    }
    const char* name = configured_printer();
    if (!name) return 1;
    if (pages.empty()) {
        unlink(job_path.c_str());
        return 1;
    }
    ok = qxp::send_file_to_printer(name, print_job_title, job_path.c_str());
    unlink(job_path.c_str());
    return ok ? 1 : 0;
}
