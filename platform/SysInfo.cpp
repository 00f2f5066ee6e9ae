#include "SysInfo.h"

#include <sys/statvfs.h>
#include <sys/sysinfo.h>

#include <cstdio>
#include <cstring>

namespace qxp {

uint64_t physical_memory_bytes() {
    struct sysinfo info {};
    if (sysinfo(&info) != 0) return 0;
    return static_cast<uint64_t>(info.totalram) * info.mem_unit;
}

namespace {
// "MemAvailable" of /proc/meminfo in bytes, or 0 when the line is missing.
uint64_t meminfo_available() {
    FILE* f = std::fopen("/proc/meminfo", "r");
    if (!f) return 0;
    char line[256];
    uint64_t kb = 0;
    while (std::fgets(line, sizeof line, f)) {
        unsigned long long value = 0;
        if (std::sscanf(line, "MemAvailable: %llu kB", &value) == 1) {
            kb = value;
            break;
        }
    }
    std::fclose(f);
    return kb * 1024;
}
}

uint64_t available_memory_bytes() {
    struct sysinfo info {};
    if (sysinfo(&info) != 0) return 0;
    uint64_t physical = meminfo_available();
    if (physical == 0) physical = static_cast<uint64_t>(info.freeram + info.bufferram) * info.mem_unit;
    return physical + static_cast<uint64_t>(info.freeswap) * info.mem_unit;
}

bool free_disk_bytes(const char* path, uint64_t* bytes) {
    struct statvfs fs {};
    const char* where = (path && *path) ? path : ".";
    if (statvfs(where, &fs) != 0) return false;
    *bytes = static_cast<uint64_t>(fs.f_bavail) * fs.f_frsize;
    return true;
}

int32_t cpu_speed_class() { return 0; }

}
