#include "os.h"
#include "byte_codec.h"

#include "Clock.h"
#include "SysInfo.h"
#include "errors.h"
#include "startup.h"
#include "utils.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace {

struct FolderKey {
    const char* key;
    const char* default_folder;
};

// Every folder the game asks for, with the folder it uses when the
// environment does not name one. "" is the current folder.
constexpr FolderKey folder_keys[] = {
    {"VL_DATA", "data"},         {"QX3_DATA", "data"},         {"QX3_TEMP", ""},
    {"QX3_DEBUG", ""},           {"QX3_PREFS", ""},            {"QX3_TACTICS", "data"},
    {"QX3_TRAINING", "training"}, {"QX3_HISTORY", "history"}, {"QX3_PICTURES", "pictures"},
    {"QX3_SOUNDS", "sounds"},    {"QX3_HELP", "help"},         {"QX3_QSTART", "qstart"},
};

bool same_key(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b))) return false;
    return *a == *b;
}

char data_path[data_path_capacity];

}

const char* get_folder_path(const char* key) {
    if (!key) return nullptr;
    for (const FolderKey& entry : folder_keys) {
        if (!same_key(key, entry.key)) continue;
        if (!command_line_has("-ignoreenv"))
            if (const char* value = std::getenv(entry.key)) return value;
        return entry.default_folder;
    }
    return nullptr;
}

void shorten_file_name(const char* source, char* destination) {
    if (!destination) return;
    if (!source) source = "";
    size_t length = std::strlen(source);
    if (length < 256) {
        std::memcpy(destination, source, length + 1);
        return;
    }
    // Drop the blanks; when that is still too long keep the start and the
    // last eight characters, so the extension survives.
    size_t out = 0;
    for (size_t i = 0; i < length && out < 255; ++i)
        if (source[i] != ' ') destination[out++] = source[i];
    size_t blank_free = 0;
    for (size_t i = 0; i < length; ++i)
        if (source[i] != ' ') ++blank_free;
    if (blank_free >= 256) {
        std::memcpy(destination + 247, source + length - 8, 8);
        out = 255;
    }
    destination[out] = 0;
}

const char* make_data_path(const char* key, const char* file_name) {
    char name[256];
    shorten_file_name(file_name ? file_name : "", name);
    const char* folder = get_folder_path(key);
    int written;
    if (!folder || !*folder)
        written = std::snprintf(data_path, sizeof data_path, "%s", name);
    else
        written = std::snprintf(data_path, sizeof data_path, "%s/%s", folder, name);
    if (written < 0 || static_cast<size_t>(written) >= sizeof data_path) {
        // A folder longer than any path the system can open: refuse it
        // rather than hand out a path that names some other file.
        data_path[0] = 0;
        QX_REPORT();
    }
    return data_path;
}

uint32_t read_file_end_marker(FILE* file) {
    if (!file) return end_marker_none;
    long position = std::ftell(file);
    uint32_t result = end_marker_none;
    uint8_t bytes[4];
    if (position >= 0 && std::fseek(file, -4, SEEK_END) == 0 && std::fread(bytes, 1, 4, file) == 4) {
        uint32_t value = le::get_u32(bytes);
        if (value == end_marker_big_endian || value == end_marker_little_endian) result = value;
    }
    if (position >= 0) std::fseek(file, position, SEEK_SET);
    return result;
}

int append_int32(FILE* file, uint32_t value) {
    if (!file || std::fseek(file, 0, SEEK_END) != 0) return 0;
    uint8_t bytes[4];
    le::put_u32(bytes, value);
    return std::fwrite(bytes, 4, 1, file) == 1 ? 1 : 0;
}

int copy_file(const char* source_path, const char* destination_path) {
    if (!source_path || !destination_path) return 0;
    FILE* source = std::fopen(source_path, "rb");
    if (!source) return 0;
    FILE* destination = std::fopen(destination_path, "wb");
    if (!destination) {
        std::fclose(source);
        return 0;
    }
    std::fseek(source, 0, SEEK_END);
    long length = std::ftell(source);
    std::fseek(source, 0, SEEK_SET);
    // Take a buffer of the whole length, halving it while that fails.
    size_t size = length > 256 ? static_cast<size_t>(length) : 256;
    std::unique_ptr<char[]> buffer;
    for (;;) {
        buffer.reset(new (std::nothrow) char[size]);
        if (buffer || size == 256) break;
        size = size / 2 > 256 ? size / 2 : 256;
    }
    bool ok = buffer && length >= 0;
    long copied = 0;
    while (ok && copied < length) {
        size_t chunk = static_cast<size_t>(length - copied) < size ? static_cast<size_t>(length - copied) : size;
        size_t got = std::fread(buffer.get(), 1, chunk, source);
        if (got == 0 || std::fwrite(buffer.get(), 1, got, destination) != got) ok = false;
        copied += static_cast<long>(got);
    }
    std::fclose(source);
    if (std::fclose(destination) != 0) ok = false;
    return ok ? 1 : 0;
}

bool wildcard_match(const char* pattern, const char* name) {
    // Iterative match with one backtrack point for the last '*'.
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*name) {
        char p = *pattern;
        if (p == '*') {
            star = pattern++;
            resume = name;
        } else if (p && (p == '?' || std::tolower(static_cast<unsigned char>(p)) ==
                                         std::tolower(static_cast<unsigned char>(*name)))) {
            ++pattern;
            ++name;
        } else if (star) {
            pattern = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    while (*pattern == '*') ++pattern;
    return *pattern == 0;
}

namespace {

struct Search {
    std::vector<std::filesystem::directory_entry> entries;
    size_t next = 0;
    std::string pattern;
};

std::map<int32_t, std::unique_ptr<Search>> open_searches;
int32_t next_search_handle = 1;

// Moves the search on to the next entry that passes the record's filter.
int advance_search(Search& search, FILE_FIND_RECORD* record) {
    while (search.next < search.entries.size()) {
        const auto& entry = search.entries[search.next++];
        std::error_code error;
        bool directory = entry.is_directory(error);
        if (record->filter == 16 ? !directory : record->filter == 0 ? directory : true) continue;
        std::string name = entry.path().filename().string();
        if (!wildcard_match(search.pattern.c_str(), name.c_str())) continue;
        uintmax_t size = directory ? 0 : entry.file_size(error);
        if (error) size = 0;
        record->size = size > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int32_t>(size);
        record->attributes = directory ? find_attribute_directory : 0;
        std::snprintf(record->name, sizeof record->name, "%s", name.c_str());
        return 0;
    }
    return -1;
}

}

int find_first_file(const char* pattern, FILE_FIND_RECORD* record, int32_t filter) {
    if (!record) return -1;
    record->filter = filter;
    record->handle = -1;
    if (!pattern) return -1;
    std::string full = pattern;
    size_t slash = full.rfind('/');
    std::string folder = slash == std::string::npos ? "." : full.substr(0, slash);
    if (folder.empty()) folder = "/";
    auto search = std::make_unique<Search>();
    search->pattern = slash == std::string::npos ? full : full.substr(slash + 1);
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        search->entries.push_back(*it);
    if (advance_search(*search, record) != 0) return -1;
    record->handle = next_search_handle++;
    open_searches[record->handle] = std::move(search);
    return 0;
}

int find_next_file(FILE_FIND_RECORD* record) {
    if (!record || record->handle == -1) return -1;
    auto it = open_searches.find(record->handle);
    if (it == open_searches.end()) return -1;
    return advance_search(*it->second, record);
}

void find_close(FILE_FIND_RECORD* record) {
    if (!record || record->handle == -1) return;
    open_searches.erase(record->handle);
    record->handle = -1;
}

void delete_temp_files(const char* pattern) {
    if (!pattern) return;
    const char* folder = get_folder_path("QX3_TEMP");
    std::string prefix = (folder && *folder) ? std::string(folder) + "/" : std::string();
    std::string search_pattern = prefix + pattern;
    // Bounded: every full pass deletes 100 files, so the passes end when the
    // folder runs out of matches, or when a pass deletes nothing.
    for (;;) {
        std::vector<std::string> names;
        FILE_FIND_RECORD record;
        for (int hit = find_first_file(search_pattern.c_str(), &record, 0); hit == 0 && names.size() < 100;
             hit = find_next_file(&record))
            names.push_back(record.name);
        find_close(&record);
        int deleted = 0;
        for (const std::string& name : names)
            if (std::remove((prefix + name).c_str()) == 0) ++deleted;
        if (names.size() < 100 || deleted == 0) break;
    }
}

namespace {
template <size_t Width>
void reverse_each(void* values, int n) {
    auto* bytes = static_cast<unsigned char*>(values);
    for (int i = 0; values && i < n; ++i, bytes += Width)
        for (size_t a = 0, b = Width - 1; a < b; ++a, --b) std::swap(bytes[a], bytes[b]);
}
}

void swap_bytes_16(void* values, int n) { reverse_each<2>(values, n); }
void swap_bytes_32(void* values, int n) { reverse_each<4>(values, n); }
void swap_bytes_64(void* values, int n) { reverse_each<8>(values, n); }

int32_t get_physical_memory_mb() {
    uint64_t mb = qxp::physical_memory_bytes() / 1048576u;
    return mb > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int32_t>(mb);
}

int32_t get_available_memory_mb() {
    uint64_t mb = qxp::available_memory_bytes() / 1048576u;
    return mb > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int32_t>(mb);
}

int32_t get_free_disk_space_mb(const char* root_path) {
    uint64_t bytes = 0;
    if (!qxp::free_disk_bytes(root_path, &bytes)) {
        report_failure(__FILE__, 343);
        return 150;
    }
    if (bytes >> 32) return 4096;
    return static_cast<int32_t>(bytes / 1048576u);
}

int32_t get_cpu_speed_class() { return qxp::cpu_speed_class(); }

int32_t get_clock_ticks() { return qxp::clock_ms(); }
