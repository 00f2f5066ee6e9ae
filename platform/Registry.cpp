#include "Registry.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace qxp {
namespace {

bool same_text(const std::string& a, const char* b) {
    size_t n = std::strlen(b);
    if (a.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
        if (x != y) return false;
    }
    return true;
}

bool has_line_break(const char* text) { return std::strpbrk(text, "\r\n") != nullptr; }

std::vector<std::string> read_lines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    // A settings file is small; a damaged huge one is read only this far.
    for (int i = 0; i < 100000 && std::getline(in, line); ++i) {
        // Every carriage return at a line's end belongs to the line end, for
        // reading and rewriting alike.
        while (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// "[key]" -> key, else false.
bool section_name(const std::string& line, std::string* name) {
    if (line.size() < 2 || line.front() != '[' || line.back() != ']') return false;
    *name = line.substr(1, line.size() - 2);
    return true;
}

// "name=value" -> name and value, else false.
bool value_line(const std::string& line, std::string* name, std::string* value) {
    size_t equals = line.find('=');
    if (equals == std::string::npos || line.empty() || line[0] == '[' || line[0] == ';' || line[0] == '#') return false;
    *name = line.substr(0, equals);
    *value = line.substr(equals + 1);
    return true;
}

// The value of a name under a key, as the reader finds it.
bool find_value(const std::string& path, const char* key_path, const char* value_name, std::string* out) {
    bool in_key = false;
    for (const std::string& line : read_lines(path)) {
        std::string name, value;
        if (section_name(line, &name)) {
            in_key = same_text(name, key_path);
        } else if (in_key && value_line(line, &name, &value) && same_text(name, value_name)) {
            *out = value;
            return true;
        }
    }
    return false;
}

}

std::string registry_file_path() {
    if (const char* path = std::getenv("QX3_REGISTRY"); path && *path) return path;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        return std::string(config) + "/quixmoor/registry.ini";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.config/quixmoor/registry.ini";
    return "";
}

bool registry_read(const char* key_path, const char* value_name, char* out, size_t size) {
    if (!key_path || !value_name || !out || size == 0) return false;
    out[0] = 0;
    std::string path = registry_file_path();
    if (path.empty()) return false;
    std::string value;
    if (!find_value(path, key_path, value_name, &value) || value.size() >= size) return false;
    std::memcpy(out, value.c_str(), value.size() + 1);
    return true;
}

bool registry_write(const char* key_path, const char* value_name, const char* value) {
    if (!key_path || !value_name || !value || !*value_name) return false;
    if (std::strchr(key_path, ']') || has_line_break(key_path) || std::strchr(value_name, '=') ||
        has_line_break(value_name) || has_line_break(value))
        return false;
    std::string path = registry_file_path();
    if (path.empty()) return false;

    std::vector<std::string> lines = read_lines(path);
    const std::string new_line = std::string(value_name) + "=" + value;
    bool in_key = false, done = false;
    size_t key_end = std::string::npos;  // where a new value of the key goes
    for (size_t i = 0; i < lines.size() && !done; ++i) {
        std::string name, old;
        if (section_name(lines[i], &name)) {
            if (in_key) break;
            in_key = same_text(name, key_path);
            if (in_key) key_end = i + 1;
        } else if (in_key) {
            if (value_line(lines[i], &name, &old) && same_text(name, value_name)) {
                lines[i] = new_line;
                done = true;
            } else if (!lines[i].empty()) {
                key_end = i + 1;
            }
        }
    }
    if (!done) {
        if (key_end == std::string::npos) {
            if (!lines.empty() && !lines.back().empty()) lines.push_back("");
            lines.push_back("[" + std::string(key_path) + "]");
            lines.push_back(new_line);
        } else {
            lines.insert(lines.begin() + static_cast<long>(key_end), new_line);
        }
    }

    std::error_code error;
    std::filesystem::path target(path);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), error);
    std::string temp = path + ".XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) return false;
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    bool ok = true;
    for (size_t written = 0; ok && written < text.size();) {
        ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0) ok = false;
        else written += static_cast<size_t>(n);
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) std::remove(temp.c_str());
    // Success means the value reads back as written.
    std::string back;
    return ok && find_value(path, key_path, value_name, &back) && back == value;
}

}
