#include "options.h"

#include <cstdio>
#include <cstdlib>
#include <strings.h>
#include <unistd.h>

#include "last_error.h"
#include "table_files.h"

namespace qxed {

editor_options_t editor_options;

namespace {
const char* const section = "zu3zo";

std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

bool same(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

// "[name]" gives name; anything else the empty text.
std::string section_name_of(const std::string& line) {
  std::string t = trim(line);
  if (t.size() < 2 || t.front() != '[' || t.back() != ']') return "";
  return trim(t.substr(1, t.size() - 2));
}

bool is_section(const std::string& line) { return !section_name_of(line).empty(); }

std::string key_of(const std::string& line) {
  size_t eq = line.find('=');
  if (eq == std::string::npos) return "";
  return trim(line.substr(0, eq));
}
} // namespace

void ini_file::parse(const std::string& text) {
  lines_.clear();
  size_t pos = 0;
  while (pos < text.size()) {
    size_t nl = text.find('\n', pos);
    size_t end = nl == std::string::npos ? text.size() : nl;
    std::string line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines_.push_back(line);
    pos = nl == std::string::npos ? text.size() : nl + 1;
  }
}

std::string ini_file::text() const {
  std::string out;
  for (const auto& l : lines_) out += l + "\n";
  return out;
}

int ini_file::section_line(const std::string& sec) const {
  for (size_t i = 0; i < lines_.size(); ++i)
    if (same(section_name_of(lines_[i]), sec)) return static_cast<int>(i);
  return -1;
}

int ini_file::key_line(const std::string& sec, const std::string& key) const {
  int s = section_line(sec);
  if (s < 0) return -1;
  for (size_t i = static_cast<size_t>(s) + 1; i < lines_.size() && !is_section(lines_[i]); ++i) {
    const std::string& l = lines_[i];
    if (!l.empty() && (l[0] == ';' || l[0] == '#')) continue;
    if (same(key_of(l), key)) return static_cast<int>(i);
  }
  return -1;
}

bool ini_file::has(const std::string& sec, const std::string& key) const { return key_line(sec, key) >= 0; }

std::string ini_file::read_string(const std::string& sec, const std::string& key,
                                  const std::string& def) const {
  int i = key_line(sec, key);
  if (i < 0) return def;
  const std::string& l = lines_[static_cast<size_t>(i)];
  return trim(l.substr(l.find('=') + 1));
}

int ini_file::read_integer(const std::string& sec, const std::string& key, int def) const {
  std::string v = read_string(sec, key, "");
  if (v.empty()) return def;
  char* end = nullptr;
  long n = std::strtol(v.c_str(), &end, 10);
  if (end == v.c_str() || *end != '\0') return def;
  return static_cast<int>(n);
}

void ini_file::write_string(const std::string& sec, const std::string& key, const std::string& value) {
  std::string line = key + "=" + value;
  int k = key_line(sec, key);
  if (k >= 0) {
    lines_[static_cast<size_t>(k)] = line;
    return;
  }
  int s = section_line(sec);
  if (s < 0) {
    lines_.push_back("[" + sec + "]");
    lines_.push_back(line);
    return;
  }
  // After the section's last non-empty line.
  size_t at = static_cast<size_t>(s) + 1;
  for (size_t i = at; i < lines_.size() && !is_section(lines_[i]); ++i)
    if (!trim(lines_[i]).empty()) at = i + 1;
  lines_.insert(lines_.begin() + static_cast<long>(at), line);
}

std::string options_file_path() {
  char buf[4096];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  std::string exe = n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
  size_t slash = exe.rfind('/');
  std::string folder = slash == std::string::npos ? "." : exe.substr(0, slash);
  return folder + "/zu3zo.ini";
}

bool load_options(const std::string& path) {
  std::string text;
  if (access(path.c_str(), F_OK) != 0 || !read_whole_file(path, text)) return false;
  ini_file ini;
  ini.parse(text);
  editor_options_t& o = editor_options;
  o.confirm_delete = ini.read_integer(section, "confirm_delete", 1) != 0;
  o.confirm_quit = ini.read_integer(section, "confirm_quit", 1) != 0;
  o.confirm_goto = ini.read_integer(section, "confirm_goto", 1) != 0;
  o.auto_load = ini.read_integer(section, "auto_load", 0) != 0;
  o.default_directory = ini.read_string(section, "default_directory", "");
  return true;
}

bool save_options(const std::string& path) {
  std::string text;
  if (access(path.c_str(), F_OK) == 0 && !read_whole_file(path, text)) {
    set_last_error("save_options(): Could not create INI file.");
    return false;
  }
  ini_file ini;
  ini.parse(text);
  const editor_options_t& o = editor_options;
  ini.write_integer(section, "confirm_delete", o.confirm_delete ? 1 : 0);
  ini.write_integer(section, "confirm_quit", o.confirm_quit ? 1 : 0);
  ini.write_integer(section, "confirm_goto", o.confirm_goto ? 1 : 0);
  ini.write_integer(section, "auto_load", o.auto_load ? 1 : 0);
  ini.write_string(section, "default_directory", o.default_directory);
  size_t slash = path.rfind('/');
  table_files out(slash == std::string::npos ? "" : path.substr(0, slash));
  out.replace(slash == std::string::npos ? path : path.substr(slash + 1), ini.text());
  if (!out.commit()) {
    set_last_error("save_options(): Could not create INI file.");
    return false;
  }
  return true;
}

} // namespace qxed
